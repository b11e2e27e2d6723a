// The course controller: the rule filter, one practice run, and every sound against a fake asset
// player and the speech stack with its stand-in voices.
#include "pronunciation_fixture.h"

#include "modules/pronunciation/services/pronunciation_audio_mapper.h"
#include "modules/pronunciation/services/pronunciation_service.h"

#include "container.h"
#include "developer_log.h"

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace {

using PronunciationControllerTest = PronunciationTest;

// Keeps the list order, so comparing the result with an expected list checks which rules pass and
// their sequence; an empty list stays empty and equals {}.
QStringList ids(const QList<PronunciationRule> &rules)
{
    QStringList out;
    for (const PronunciationRule &rule : rules)
        out << rule.id;
    return out;
}

// All cases run on one controller without a reset. Each sets both the category and the difficulty,
// so a filter left by the case before cannot leak into the next.
TEST_F(PronunciationControllerTest, RuleFilterByCategoryAndDifficulty)
{
    startCourse();
    // No category and difficulty 0 both mean no limit, and the two filters combine. Advanced alone
    // gives rules 6, 7 and 8; with difficulty 3 it gives 6 and 7; basic with difficulty 5 shares
    // no rule and gives an empty list.
    const struct
    {
        std::optional<RuleCategory> category;
        int difficulty;
        QStringList ids;
    } cases[] = {
        {std::nullopt, 0, QStringLiteral("1 2 3 4 5 6 7 8 9 10").split(u' ')},
        {RuleCategory::basic, 0, QStringLiteral("1 2 3 4 5").split(u' ')},
        {RuleCategory::advanced, 0, QStringLiteral("6 7 8").split(u' ')},
        {RuleCategory::special, 0, QStringLiteral("9 10").split(u' ')},
        {RuleCategory::advanced, 3, QStringLiteral("6 7").split(u' ')},
        {std::nullopt, 5, {QStringLiteral("10")}},
        {RuleCategory::basic, 5, {}},
        {std::nullopt, 1, QStringLiteral("1 2").split(u' ')},
    };
    for (const auto &c : cases) {
        controller->switchRuleCategory(c.category);
        controller->switchDifficulty(c.difficulty);
        EXPECT_EQ(ids(controller->filteredRules()), c.ids) << c.difficulty;
        // The cards follow the same filter as the rules, so their number has to match in each
        // case, including zero for the empty one.
        EXPECT_EQ(controller->ruleCards().size(), c.ids.size());
    }
    // The difficulty narrows the rules only: the practice still asks all questions.
    EXPECT_EQ(controller->questions().size(), 20);
    EXPECT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));

    // One rule is expanded at a time: toggling 5 while 3 is open moves the expansion to 5, and
    // toggling 5 again leaves none open.
    controller->expandRule(QStringLiteral("3"));
    controller->toggleRule(QStringLiteral("5"));
    EXPECT_EQ(controller->expandedRuleId(), QStringLiteral("5"));
    controller->toggleRule(QStringLiteral("5"));
    EXPECT_FALSE(controller->expandedRuleId().has_value());
}

TEST_F(PronunciationControllerTest, TableLayoutAndPlayAllLabel)
{
    startCourse();
    const QVariantMap table = controller->table();
    EXPECT_EQ(table.value(u"vowels"_qs).toStringList().join(QString()), QStringLiteral("аоуыэяёие"));
    const QVariantList rows = table.value(u"rows"_qs).toList();
    ASSERT_EQ(rows.size(), 20);
    // Blank places in the table carry an empty syllable, so they are left out of the first count;
    // the second counts the cells marked soft.
    int cells = 0;
    int green = 0;
    for (const QVariant &row : rows)
        for (const QVariant &cell : row.toMap().value(u"cells"_qs).toList()) {
            const QVariantMap map = cell.toMap();
            cells += map.value(u"syllable"_qs).toString().isEmpty() ? 0 : 1;
            green += map.value(u"isSoft"_qs).toBool() ? 1 : 0;
        }
    EXPECT_EQ(cells, 130);
    EXPECT_EQ(green, 40);
    // The blanks are kept as cells so that each syllable stays under its vowel. The щ row has four
    // of them between щу and щи, for ы, э, я and ё, and split() keeps these empty parts.
    const QVariantList shcha = rows.last().toMap().value(u"cells"_qs).toList();
    QStringList shown;
    for (const QVariant &cell : shcha)
        shown << cell.toMap().value(u"syllable"_qs).toString();
    EXPECT_EQ(shown, QStringLiteral("ща,що,щу,,,,,щи,ще").split(u','));
    EXPECT_EQ(controller->playAllLabel(), QStringLiteral("播放所有组合"));
    // The status may carry a play-all position after the syllable and still match. A shorter text
    // such as б must not light up ба, and nothing matches while no sound plays, even when the text
    // is equal.
    EXPECT_TRUE(PronunciationController::playingMatches(true, QStringLiteral("正在播放: ба (1/130)"), QStringLiteral("ба")));
    EXPECT_FALSE(PronunciationController::playingMatches(true, QStringLiteral("正在播放: б"), QStringLiteral("ба")));
    EXPECT_FALSE(PronunciationController::playingMatches(false, QStringLiteral("正在播放: ба"), QStringLiteral("ба")));
}

TEST_F(PronunciationControllerTest, PracticeCountsAndAccuracy)
{
    startCourse();
    // The four numbers are the position counted from 1, the total, the right answers and the wrong
    // answers. With nothing answered the accuracy reads 0.0%, so the zero divisor needs its own
    // case.
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
    EXPECT_EQ(controller->accuracyText(), QStringLiteral("正确率: 0.0%"));

    // A choice is graded 200 ms after the tap, not at once, so the helper moves the clock by just
    // that much and returns while the result is still showing.
    auto answer = [&](const QString &label) {
        controller->chooseOption(label);
        time.advance(200ms);
    };
    answer(QStringLiteral("A"));
    EXPECT_TRUE(controller->isAnswered());
    EXPECT_EQ(controller->correctAnswer(), QStringLiteral("A"));
    EXPECT_EQ(lastToast(), QStringLiteral("恭喜你答对了！"));
    // A second submit while the result shows does nothing.
    controller->submitAnswer();
    // The result stays for two seconds, then the next question comes up with the choice cleared.
    // One right answer, not two, shows that the extra submit was not counted.
    time.advance(2s);
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{2, 20, 1, 0}));
    EXPECT_EQ(controller->accuracyText(), QStringLiteral("正确率: 100.0%"));
    EXPECT_FALSE(controller->isAnswered());
    EXPECT_FALSE(controller->selectedAnswer().has_value());
    EXPECT_EQ(controller->currentQuestion()->id, QStringLiteral("2"));

    answer(QStringLiteral("A"));
    time.advance(2s);
    // Question 3, two taps within 200 ms: graded once, with the last.
    controller->chooseOption(QStringLiteral("A"));
    // The second tap replaces the choice but does not restart the wait. The result is due 200 ms
    // after the tap on A, which is only 100 ms after the tap on C, and it grades C.
    time.advance(100ms);
    controller->chooseOption(QStringLiteral("C"));
    time.advance(100ms);
    // The toast for a wrong answer names the text of the right option, not its letter.
    EXPECT_EQ(lastToast(), QStringLiteral("正确答案是: да"));
    const QVariantList options = controller->questionView().value(u"options"_qs).toList();
    // After grading, the right option and the wrongly chosen one are marked, and an option that is
    // neither gets "other". Here A at index 0 is right and C at index 2 was chosen.
    EXPECT_EQ(options.at(0).toMap().value(u"state"_qs), u"right"_qs);
    EXPECT_EQ(options.at(2).toMap().value(u"state"_qs), u"wrong"_qs);
    EXPECT_EQ(options.at(1).toMap().value(u"state"_qs), u"other"_qs);
    time.advance(2s);
    // Three questions are answered, so the position is 4. Two right out of three gives 66.7%: the
    // accuracy divides by the answers given so far, not by the total of 20.
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{4, 20, 2, 1}));
    EXPECT_EQ(controller->accuracyText(), QStringLiteral("正确率: 66.7%"));

    // The rest, all right: the run ends after question 20.
    while (controller->currentQuestion()) {
        // Questions 4 to 17 have A as the right answer and 18 to 20 have B. The loop relies on the
        // current question becoming empty after the last one.
        answer(controller->currentQuestion()->id.toInt() < 18 ? QStringLiteral("A") : QStringLiteral("B"));
        time.advance(2s);
    }
    // The position runs one past the total to 21 when the run is over, while the shown text stops
    // at 20/20. The 2 earlier right answers and 17 more make 19 of 20, or 95.0%.
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{21, 20, 19, 1}));
    EXPECT_EQ(controller->progressText(), QStringLiteral("20/20"));
    EXPECT_EQ(controller->accuracyText(), QStringLiteral("正确率: 95.0%"));

    controller->resetPractice();
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
    EXPECT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));
}

// Grading starts a two-second wait before the next question. A reset in that time has to cancel
// it, or the old wait would push the fresh run on to question 2.
TEST_F(PronunciationControllerTest, ResetDuringTheResultWinsOverThePendingAdvance)
{
    startCourse();
    controller->submitAnswer(); // nothing chosen: nothing happens
    EXPECT_FALSE(controller->isAnswered());
    controller->chooseOption(QStringLiteral("B"));
    time.advance(200ms);
    ASSERT_TRUE(controller->isAnswered());
    controller->resetPractice();
    // Three seconds is longer than the wait for the next question, so an advance that survived the
    // reset would show here as position 2.
    time.advance(3s);
    EXPECT_EQ(controller->practiceProgress(), (PracticeProgress{1, 20, 0, 0}));
    EXPECT_EQ(controller->currentQuestion()->id, QStringLiteral("1"));
    EXPECT_FALSE(controller->isAnswered());
    EXPECT_FALSE(controller->correctAnswer().has_value());
}

// Recordings first, in the consonant's preferred order; speech only when none can be played.
TEST_F(PronunciationControllerTest, SyllablePlaysItsRecordingElseSpeaks)
{
    // ба prefers mp3 over wav and ла prefers wav over mp3. Upper-case input finds the lower-case
    // file but is shown as typed. мама has to be spoken although ma.wav is present, since a word
    // is not looked up as a syllable.
    const struct
    {
        const char *text;
        QStringList present;
        const char *played; // "" for speech
    } cases[] = {
        {"ба", {"rupd/б/ba.mp3", "rupd/б/ba.wav"}, "rupd/б/ba.mp3"},
        {"ба", {"rupd/б/ba.wav"}, "rupd/б/ba.wav"},
        {"БА", {"rupd/б/ba.mp3"}, "rupd/б/ba.mp3"},
        {"ла", {"rupd/л/la.wav", "rupd/л/la.mp3"}, "rupd/л/la.wav"},
        {"ба", {}, ""},
        {"мама", {"rupd/м/ma.wav"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.present.join(u',').toStdString());
        // The fake player copies this set when the factory makes it, so the set has to be filled
        // before the course starts.
        assets = QSet<QString>(c.present.begin(), c.present.end());
        startCourse();
        // Drops whatever the speech proxy was asked during start-up, so spokenTexts() holds this
        // case's request alone.
        edgeV2.clearRequests();
        run(controller->playPronunciation(QString::fromUtf8(c.text)));
        EXPECT_TRUE(controller->isPlayingAudio());
        EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ") + QString::fromUtf8(c.text));
        if (*c.played) {
            EXPECT_EQ(player->played, QStringList{QString::fromUtf8(c.played)});
            EXPECT_TRUE(spokenTexts().isEmpty());
            player->finish();
        } else {
            EXPECT_TRUE(player->played.isEmpty());
            EXPECT_EQ(spokenTexts(), QStringList{QString::fromUtf8(c.text)});
            if (QString::fromUtf8(c.text) == u"мама") {
                EXPECT_TRUE(player->existsAsked.isEmpty()) << "a word is no syllable: straight to speech";
            }
            // A spoken sound ends through the audio device, not the asset player, and the
            // controller learns of it only after the clock has moved. settleFor() takes the 200 ms
            // in four steps of 50 and settles after each.
            device->finish();
            settleFor(200ms);
        }
        EXPECT_FALSE(controller->isPlayingAudio());
        EXPECT_TRUE(controller->currentPlayingText().isEmpty());
        restartProcess();
    }
}

TEST_F(PronunciationControllerTest, ASecondTapStopsTheSoundAndTheNextPlays)
{
    assets = {QStringLiteral("rupd/д/da.mp3")};
    startCourse();
    run(controller->playPronunciation(QStringLiteral("да")));
    ASSERT_TRUE(player->playing);
    // The tap is on another syllable, yet it only stops да and starts nothing itself. The syllable
    // has to be tapped again once the sound is off.
    run(controller->playPronunciation(QStringLiteral("ба")));
    EXPECT_FALSE(player->playing);
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_EQ(player->played.size(), 1);
    run(controller->playPronunciation(QStringLiteral("да")));
    EXPECT_EQ(player->played.size(), 2);
    EXPECT_TRUE(controller->isPlayingAudio());
}

// A recording that breaks off before its end ends the sound it belongs to: the status does not
// stay on "正在播放", and the next tap plays instead of stopping.
TEST_F(PronunciationControllerTest, ARecordingThatBreaksOffEndsItsSound)
{
    const struct
    {
        bool letter;
        const char *text;
    } cases[] = {{false, "да"}, {true, "д"}};
    // The letter recording is filed under the capital Д although the test asks for д.
    assets = {QStringLiteral("rupd/д/da.mp3"), QStringLiteral("audio/fayingtwo/Д.m4a")};
    startCourse();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Both taps of a case go through the same call, so the second differs from the first only
        // by the state the broken recording left behind.
        const auto tap = [&] {
            run(c.letter ? controller->playLetterPronunciation(text) : controller->playPronunciation(text));
        };
        tap();
        ASSERT_TRUE(player->playing);
        // breakOff() emits stopped() and never completed(), and nobody called stop(). The
        // controller has to end the sound on that signal as well, not just on completed().
        player->breakOff();
        EXPECT_FALSE(controller->isPlayingAudio());
        EXPECT_TRUE(controller->currentPlayingText().isEmpty());
        // Counted after the break. If the controller still believed a sound was playing, the next
        // tap would merely stop it and the count would not grow.
        const qsizetype played = player->played.size();
        tap();
        EXPECT_EQ(player->played.size(), played + 1);
        EXPECT_TRUE(controller->isPlayingAudio());
        // Both cases share one controller, so the sound has to end here or the next case's first
        // tap would stop it instead of playing.
        player->finish();
    }
}

TEST_F(PronunciationControllerTest, SpeechThatFailsEndsInAToast)
{
    startCourse();
    // With no recordings present the syllable falls through to speech, and each speech path given
    // a fault here answers with status 500. One left working could still produce a sound and hide
    // the failure toast.
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::statusFault(500));
    edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
    backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));
    run(controller->playPronunciation(QStringLiteral("ба")));
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_EQ(lastToast(), QStringLiteral("TTS播放失败，请稍后重试"));
}

TEST_F(PronunciationControllerTest, LetterPlaysHumanThenMachineRecordingAndNoSpeech)
{
    assets = {QStringLiteral("audio/zimump3/Б.mp3")};
    startCourse();
    run(controller->playLetterPronunciation(QStringLiteral("б")));
    // attempts also holds starts that failed, so it shows the order: the first path is tried and
    // throws as missing, then the second plays. Both use the capital letter, while the status
    // keeps the letter as given.
    EXPECT_EQ(player->attempts, (QStringList{QStringLiteral("audio/fayingtwo/Б.m4a"), QStringLiteral("audio/zimump3/Б.mp3")}));
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: б"));
    player->finish();
    EXPECT_FALSE(controller->isPlayingAudio());

    // Cleared so that the check for no speech below covers just this letter, which has no
    // recording at all.
    edgeV2.clearRequests();
    run(controller->playLetterPronunciation(QStringLiteral("ж")));
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_EQ(lastToast(), QStringLiteral("字母音频播放失败，请检查文件是否存在"));
    EXPECT_TRUE(spokenTexts().isEmpty());
}

// A failure of the player that is no std::exception is a failure like any other: the next
// recording is tried, and when none is left the sound ends the way a missing one does.
TEST_F(PronunciationControllerTest, AnyPlayerFailureMovesOnToTheNextRecording)
{
    const struct
    {
        bool letter;
        const char *text;
        // A broken path is listed in present too. exists() then still says yes, and the failure
        // comes from starting the file, not from its absence.
        QStringList broken;
        QStringList present;
        const char *played; // "" when nothing can play
        const char *logged; // how each broken recording's failure is logged, before its path
    } cases[] = {
        // First: the toasts are collected in the process the test starts with.
        {true, "б", {"audio/fayingtwo/Б.m4a", "audio/zimump3/Б.mp3"}, {"audio/fayingtwo/Б.m4a", "audio/zimump3/Б.mp3"}, "",
         "PronunciationController.playLetterPronunciation: 音频文件不存在或播放失败: "},
        {false, "ба", {"rupd/б/ba.mp3"}, {"rupd/б/ba.mp3", "rupd/б/ba.wav"}, "rupd/б/ba.wav",
         "PronunciationController.playPronunciation: 播放音频文件时出错: "},
        {true, "б", {"audio/fayingtwo/Б.m4a"}, {"audio/fayingtwo/Б.m4a", "audio/zimump3/Б.mp3"}, "audio/zimump3/Б.mp3",
         "PronunciationController.playLetterPronunciation: 音频文件不存在或播放失败: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " broken " + c.broken.join(u',').toStdString());
        assets = QSet<QString>(c.present.begin(), c.present.end());
        brokenDevice = QSet<QString>(c.broken.begin(), c.broken.end());
        startCourse();
        const QString text = QString::fromUtf8(c.text);
        // Created before the sound starts, so that the failures logged during the run can be found
        // in it.
        zt::DeveloperLog developer;
        // DeviceGone does not derive from std::exception, so a handler for std::exception alone
        // would let it escape through the task and fail here.
        EXPECT_NO_THROW(run(c.letter ? controller->playLetterPronunciation(text) : controller->playPronunciation(text)));
        // A caught failure of the player goes to the log with its stack.
        for (const QString &path : c.broken) {
            // The expected text joins the method's prefix, the path and the error label, such as
            // "...: rupd/б/ba.mp3, 错误: ". What follows the label is left open, as the thrown type
            // carries no message.
            const QString line = QString::fromUtf8(c.logged) + path + QStringLiteral(", 错误: ");
            const auto logged = std::find_if(developer.lines().begin(), developer.lines().end(),
                                             [&](const QString &l) { return l.contains(line); });
            // This has to be an ASSERT: the next check dereferences the iterator, which is not
            // allowed at the end of the list.
            ASSERT_NE(logged, developer.lines().end()) << developer.lines().join(u'\n').toStdString();
            EXPECT_TRUE(logged->startsWith(QStringLiteral("[Error] ErrorStack "))) << logged->toStdString();
        }
        if (*c.played) {
            EXPECT_EQ(player->played, QStringList{QString::fromUtf8(c.played)});
            EXPECT_TRUE(controller->isPlayingAudio());
            player->finish();
        } else {
            EXPECT_TRUE(player->played.isEmpty());
            EXPECT_EQ(lastToast(), QStringLiteral("字母音频播放失败，请检查文件是否存在"));
        }
        EXPECT_FALSE(controller->isPlayingAudio());
        EXPECT_TRUE(controller->currentPlayingText().isEmpty());
        restartProcess();
    }
}

TEST_F(PronunciationControllerTest, PlayAllWalksTheTableAndEndsWithItsToast)
{
    // Only the first path of each syllable is present, so each one plays on its first try and the
    // number of recordings equals the number of syllables.
    for (const PronunciationCombination &c : PronunciationService().getPronunciationCombinations())
        assets.insert(PronunciationAudioMapper::getAudioPaths(c.syllable).first());
    startCourse();
    controller->playAll();
    settle();
    ASSERT_TRUE(controller->isPlayingAll());
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ба (1/130)"));
    EXPECT_EQ(controller->playAllLabel(), QStringLiteral("停止播放 (1/130)"));
    // On entry to pass i, syllable i is playing and exactly i recordings have started. Ending it
    // must not start the next at once; that happens within the 300 ms added at the end of the
    // pass.
    for (int i = 1; i <= 130; ++i) {
        ASSERT_EQ(controller->playAllIndex(), i);
        ASSERT_TRUE(player->playing);
        player->finish();
        // The next syllable waits for the gap.
        if (i < 130) {
            EXPECT_EQ(player->played.size(), i);
        }
        time.advance(300ms);
    }
    EXPECT_EQ(player->played.size(), 130);
    // Index 7 is the eighth recording, so seven syllables are played before the walk reaches да.
    EXPECT_EQ(player->played.at(7), QStringLiteral("rupd/д/da.mp3"));
    EXPECT_FALSE(controller->isPlayingAll());
    EXPECT_FALSE(controller->isPlayingAudio());
    // The index counts from 1 during a run and returns to 0 when it ends.
    EXPECT_EQ(controller->playAllIndex(), 0);
    EXPECT_EQ(lastToast(), QStringLiteral("所有组合播放完成"));
}

TEST_F(PronunciationControllerTest, PlayAllStopsOnASecondPressAndOnASyllableTap)
{
    assets = {QStringLiteral("rupd/б/ba.mp3"), QStringLiteral("rupd/б/bo.mp3"), QStringLiteral("rupd/б/bu.mp3"),
              QStringLiteral("rupd/л/la.wav")};
    startCourse();
    controller->playAll();
    settle();
    player->finish();
    time.advance(300ms);
    ASSERT_EQ(controller->playAllIndex(), 2);
    // A head letter stops the syllable only; play-all goes on.
    run(controller->playLetterPronunciation(QStringLiteral("а")));
    EXPECT_TRUE(controller->isPlayingAll());
    // The stopped syllable counts as done: after the usual gap the walk moves from 2 to 3 and does
    // not repeat the second. The letter itself was not played.
    time.advance(300ms);
    EXPECT_EQ(controller->playAllIndex(), 3);
    EXPECT_EQ(player->played.last(), QStringLiteral("rupd/б/bu.mp3"));

    // While a run is on, the same call stops it, and the label goes back to its idle text.
    controller->playAll();
    settle();
    EXPECT_FALSE(controller->isPlayingAll());
    EXPECT_EQ(controller->playAllLabel(), QStringLiteral("播放所有组合"));
    // A second is longer than three gaps. The count stays at the three recordings ба, бо and бу,
    // and the completion toast must not appear for a run that was cut short.
    settleFor(1s);
    EXPECT_EQ(player->played.size(), 3);
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("所有组合播放完成")));

    controller->playAll();
    settle();
    ASSERT_TRUE(controller->isPlayingAll());
    // Unlike a head letter, a syllable ends the whole run, and it plays on this same tap without
    // needing a second one.
    run(controller->playPronunciation(QStringLiteral("ла")));
    EXPECT_FALSE(controller->isPlayingAll());
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ла"));
    EXPECT_EQ(player->played.last(), QStringLiteral("rupd/л/la.wav"));
    settleFor(1s);
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ла")) << "the stopped run left it alone";
}

// Without recordings play-all skips every syllable quietly and still ends with its toast.
TEST_F(PronunciationControllerTest, PlayAllWithoutRecordingsSkipsThrough)
{
    startCourse();
    controller->playAll();
    // The limit of 140 rounds lies above the 130 syllables, so a run that never ends fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 140 && controller->isPlayingAll(); ++i)
        time.advance(300ms);
    EXPECT_FALSE(controller->isPlayingAll());
    // Failed starts are counted as well: two tries for each of the 130 syllables make 260.
    EXPECT_EQ(player->attempts.size(), 260);
    EXPECT_EQ(lastToast(), QStringLiteral("所有组合播放完成"));
}

// The course left while a sound waits (on a recording, on speech, between play-all's syllables)
// or an answer waits for its result: what comes back later touches nothing and shows nothing.
TEST_F(PronunciationControllerTest, NothingPendingTouchesAClosedController)
{
    const struct
    {
        const char *name;
        QStringList present;
        // Called after startCourse(), so the lambdas read the controller of the current case
        // through this, not one from an earlier case.
        std::function<void()> start;
    } cases[] = {
        {"play-all and an answer",
         {"rupd/б/ba.mp3"},
         [this] {
             controller->playAll();
             settle();
             controller->chooseOption(QStringLiteral("A"));
         }},
        {"a syllable spoken", {}, [this] { controller->play(QStringLiteral("ба")); }},
        {"a letter", {"audio/zimump3/Б.mp3"}, [this] { controller->playLetter(QStringLiteral("б")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        assets = QSet<QString>(c.present.begin(), c.present.end());
        startCourse();
        c.start();
        time.advance(200ms);
        settle();
        ASSERT_TRUE(controller->isPlayingAudio()) << "the sound still waits";
        // Taken after the 200 ms, so the toast for the graded answer in the first case is already
        // counted. What is still waiting there is the move to the next question.
        const qsizetype shown = toasts->size();
        zf::Container::instance().remove<PronunciationController>();
        // The fixture holds a plain pointer that owns nothing, so it is dropped along with the
        // course. The controller pointer must not be used either until startCourse() sets it
        // again.
        player = nullptr;
        device->finish();
        // Three seconds outlast both the two-second result and the gap between syllables, so each
        // of these waits comes due after the controller is gone.
        settleFor(3s);
        EXPECT_EQ(toasts->size(), shown);
        restartProcess();
    }
}

// A head letter tapped between two syllables of play-all plays; the next syllable replaces it,
// and the letter's end, which that syllable's start brings about, leaves the syllable shown as
// playing, so the next head letter only stops it.
TEST_F(PronunciationControllerTest, PlayAllReplacesALetterTappedBetweenSyllables)
{
    assets = {QStringLiteral("rupd/б/ba.mp3"), QStringLiteral("rupd/б/bo.mp3"), QStringLiteral("rupd/б/bu.mp3"),
              QStringLiteral("audio/fayingtwo/А.m4a")};
    startCourse();
    controller->playAll();
    settle();
    ASSERT_EQ(controller->playAllIndex(), 1);
    run(controller->playLetterPronunciation(QStringLiteral("а")));
    ASSERT_FALSE(controller->isPlayingAudio()) << "the first tap only stops the syllable";
    // No time passes between the two taps, so the gap before the second syllable is still open and
    // the letter can start inside it.
    run(controller->playLetterPronunciation(QStringLiteral("а")));
    ASSERT_EQ(player->played.last(), QStringLiteral("audio/fayingtwo/А.m4a"));

    time.advance(300ms);
    settle();
    ASSERT_EQ(controller->playAllIndex(), 2);
    // Counted once the second syllable has started: ба, the letter and бо make three.
    const qsizetype played = player->played.size();
    EXPECT_TRUE(player->playing);
    EXPECT_TRUE(controller->isPlayingAudio());
    EXPECT_TRUE(controller->currentPlayingText().endsWith(QStringLiteral(" (2/130)"))) << controller->currentPlayingText().toStdString();

    // If the letter's end had cleared the playing state of the syllable that replaced it, this tap
    // would start the letter again and the count would rise to four.
    run(controller->playLetterPronunciation(QStringLiteral("а")));
    EXPECT_EQ(player->played.size(), played) << "a tap while the syllable plays plays no letter";
    EXPECT_TRUE(controller->isPlayingAll());
}

} // namespace
