// StressController against the stand-in stress host: which query a text becomes, the results and
// the error text, the history, the preload plan, speaking with its estimated playing time, the
// reference site's address, and overlapping queries.
#include "stress_fixture.h"

#include "base/sp_service.h"

#include "developer_log.h"
#include "harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Parses the body of the last request to `path`. With no such request it returns an empty object,
// so a lookup in it gives an undefined value and the comparison fails instead of the test
// dereferencing nothing.
QJsonObject lastBody(const zt::StandInBackend &backend, const QString &path)
{
    const auto request = backend.lastFor(path);
    return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
}

// Pins the rule that picks the endpoint: trimmed text with no space and at most 50 characters is a
// single query, the rest is split at spaces into a list.
TEST_F(StressTest, ATextGoesToTheSingleOrTheListQuery)
{
    struct Case
    {
        QString text;
        bool single;
        QJsonValue sent; // the word, or the list of pieces
    };
    // These two sit on either side of the limit: 50 letters still go out as one word, 51 as a
    // list.
    const QString letters51(51, u'а');
    const QString letters50(50, u'а');
    const QString tabbed = QStringLiteral("молоко\tи\nхлеб");
    const Case cases[] = {
        {QStringLiteral("молоко"), true, QStringLiteral("молоко")},
        {QStringLiteral("  хлеб  "), true, QStringLiteral("хлеб")},
        {letters50, true, letters50},
        // No space but more than 50 characters: one piece of a list query.
        {letters51, false, QJsonArray{letters51}},
        // Tabs and line breaks are no space character: one string for the single query.
        {tabbed, true, tabbed},
        {QStringLiteral("молоко и  хлеб"), false, QJsonArray{"молоко", "и", "хлеб"}},
        // Punctuation stays with its word.
        {QStringLiteral("Молоко, хлеб."), false, QJsonArray{"Молоко,", "хлеб."}},
    };
    auto controller = started();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Drops the requests of the previous case, so the 1 and 0 below count this query alone.
        backend.clearRequests();
        query(*controller, c.text);
        EXPECT_EQ(backend.countFor(StressService::singlePath), c.single ? 1 : 0);
        EXPECT_EQ(backend.countFor(StressService::batchPath), c.single ? 0 : 1);
        if (c.single)
            EXPECT_EQ(lastBody(backend, StressService::singlePath).value("word"), c.sent);
        else
            EXPECT_EQ(lastBody(backend, StressService::batchPath).value("words"), c.sent);
        EXPECT_TRUE(controller->errorText().isEmpty()) << controller->errorText().toStdString();
        EXPECT_FALSE(controller->isLoading());
    }
}

// Walks one controller through success, empty input, both kinds of failure and a refusal. The
// order matters, as the failures are judged by the results an earlier step left behind.
TEST_F(StressTest, ResultsAndErrorsOfQueries)
{
    auto controller = started();
    query(*controller, QStringLiteral("Старый замок стоит на берегу реки."));
    const QList<StressResult> &results = controller->results();
    // The sentence splits at its spaces into six pieces, counted from 0: "замок" is 1, "на" is 3
    // and "реки." is 5.
    ASSERT_EQ(results.size(), 6);
    EXPECT_EQ(results[0].stressedWord, stressed("Ста'рый"));
    EXPECT_TRUE(results[1].isMultiStress);
    EXPECT_EQ(results[1].alternatives, (QStringList{stressed("за'мок"), stressed("замо'к")}));
    EXPECT_TRUE(results[2].isMultiStress) << "сто́ит and стои́т";
    EXPECT_FALSE(results[3].hasStress) << "the stand-in does not guess the preposition";
    EXPECT_EQ(results[3].stressedWord, QStringLiteral("на"));
    EXPECT_EQ(results[5].stressedWord, stressed("реки'.")) << "the full stop stays after the word";
    EXPECT_TRUE(results[5].isMultiStress);
    EXPECT_FALSE(controller->showsEmptyState());

    // An empty query keeps the results and runs nothing.
    backend.clearRequests();
    query(*controller, QStringLiteral("   "));
    EXPECT_EQ(controller->errorText(), QStringLiteral("请输入俄语单词或句子"));
    EXPECT_EQ(controller->results().size(), 6);
    EXPECT_TRUE(backend.requests().isEmpty());

    // A failed list query leaves the previous results; a failed single query empties them.
    backend.setFault(StressService::batchPath, zt::StandInFault{.status = 500});
    // The spaces send this text to the batch path, where the fault waits; the six results are
    // still those of the first sentence.
    query(*controller, QStringLiteral("молоко и хлеб"));
    EXPECT_TRUE(controller->errorText().startsWith(QStringLiteral("API请求失败: "))) << controller->errorText().toStdString();
    EXPECT_EQ(controller->results().size(), 6);
    backend.setFault(StressService::singlePath, zt::StandInFault{.status = 500});
    query(*controller, QStringLiteral("хлеб"));
    EXPECT_TRUE(controller->errorText().startsWith(QStringLiteral("API请求失败: ")));
    EXPECT_TRUE(controller->results().isEmpty());
    EXPECT_FALSE(controller->isLoading());

    // The service's own refusal with no message of its own.
    backend.clearFaults();
    backend.setFault(StressService::singlePath, zt::StandInFault{.body = QByteArrayLiteral("{\"success\":false}")});
    query(*controller, QStringLiteral("хлеб"));
    EXPECT_EQ(controller->errorText(), QStringLiteral("查询失败"));

    // The results are already empty here after the failed single queries; what this step clears is
    // the text and the error.
    controller->clearInput();
    EXPECT_TRUE(controller->queryText().isEmpty());
    EXPECT_TRUE(controller->errorText().isEmpty());
    EXPECT_TRUE(controller->showsEmptyState());
}

// History takes in successful queries, holds distinct texts and is saved under historyKey, from
// which the next controller loads it.
TEST_F(StressTest, HistoryKeepsTwentySuccessfulQueriesNewestFirst)
{
    auto controller = started();
    query(*controller, QStringLiteral("молоко и хлеб"));
    query(*controller, QStringLiteral("хлеб"));
    query(*controller, QStringLiteral("молоко и хлеб"));
    // Moving the repeat to the front would swap these two entries.
    EXPECT_EQ(controller->history(), (QStringList{"хлеб", "молоко и хлеб"})) << "a repeat stays in its old place";

    backend.setFault(StressService::singlePath, zt::StandInFault{.status = 500});
    query(*controller, QStringLiteral("замок"));
    EXPECT_EQ(controller->history().size(), 2) << "a failed query is not kept";
    backend.clearFaults();

    // Eighteen more distinct queries make 20; the 21st drops the oldest.
    for (int i = 1; i <= 18; ++i)
        query(*controller, QStringLiteral("хлеб %1").arg(i));
    // The two entries from above plus eighteen give 20, so nothing has been dropped yet and the
    // very first query is still last.
    ASSERT_EQ(controller->history().size(), 20);
    EXPECT_EQ(controller->history().first(), QStringLiteral("хлеб 18"));
    EXPECT_EQ(controller->history().last(), QStringLiteral("молоко и хлеб"));
    query(*controller, QStringLiteral("хлеб 20"));
    EXPECT_EQ(controller->history().size(), 20);
    // The 21st entry pushed out "молоко и хлеб", which leaves the second query as the oldest.
    EXPECT_EQ(controller->history().last(), QStringLiteral("хлеб"));
    // query() does not wait for the save, so the store is compared after a few rounds of events
    // and clock.
    settle();
    EXPECT_EQ(sp->getList(StressController::historyKey), controller->history());

    // A new controller reads it back; a history chosen again runs its whole text.
    auto again = started();
    EXPECT_EQ(again->history(), controller->history());
    backend.clearRequests();
    again->selectFromHistory(QStringLiteral("хлеб 20"));
    // The query started by the choice is not awaited, so wait for its request and for loading to
    // end. The request count alone is met before the answer has been handled.
    settle([&] { return backend.countFor(StressService::batchPath) == 1 && !again->isLoading(); });
    EXPECT_EQ(again->queryText(), QStringLiteral("хлеб 20"));
    EXPECT_EQ(lastBody(backend, StressService::batchPath).value("words"), QJsonArray({"хлеб", "20"}));

    // Clearing has to reach the store as well, or the next controller would load the old list.
    again->clearHistory();
    settle();
    EXPECT_TRUE(again->history().isEmpty());
    EXPECT_TRUE(sp->getList(StressController::historyKey).isEmpty());
}

// The rules are static functions, so these tests need no fixture, services or clock.
TEST(StressControllerRulesTest, PreloadPlanJoinsMoreThanThreeWords)
{
    // Puts the silent results ahead of the playable ones, so a plan that merely took the first
    // entries would show up.
    auto make = [](int playable, int silent) {
        QList<StressResult> results;
        for (int i = 0; i < silent; ++i) {
            StressResult r;
            r.success = true;
            r.stressedWord = QStringLiteral("и");
            results << r;
        }
        for (int i = 0; i < playable; ++i) {
            StressResult r;
            r.success = true;
            r.hasStress = true;
            // Gives words of growing length with the accent on the last letter: i = 0 makes "а́"
            // and i = 2 makes "ааа́", so no two are equal.
            r.stressedWord = QString(i + 1, u'а') + QChar(0x0301);
            results << r;
        }
        return results;
    };
    // Five results, but three of them playable: the limit for joining counts the words in the
    // plan, not the results.
    const auto three = StressController::preloadPlan(make(3, 2));
    EXPECT_EQ(three.words.size(), 3) << "the unstressed results are left out";
    EXPECT_FALSE(three.joined.has_value());
    // The fourth playable word crosses the limit: the separate words stay in the plan and a text
    // joined with single spaces comes on top.
    const auto four = StressController::preloadPlan(make(4, 0));
    EXPECT_EQ(four.words.size(), 4);
    ASSERT_TRUE(four.joined.has_value());
    EXPECT_EQ(*four.joined, four.words.join(u' '));
    EXPECT_TRUE(StressController::preloadPlan(make(0, 3)).words.isEmpty());
}

TEST(StressControllerRulesTest, ConfidenceLevelsAndChips)
{
    struct Case
    {
        double confidence;
        bool hasStress;
        const char *level;
    };
    // Both limits are inclusive: 0.7 is already the top level and 0.4 the middle one. Under 0.4
    // the stress flag decides, so 0.35 gives two different labels; above it the flag changes
    // nothing, as 0.69 without a stress shows.
    for (const Case c : {Case{0.95, true, "极高"}, Case{0.7, true, "极高"}, Case{0.69, false, "可靠"}, Case{0.4, true, "可靠"},
                         Case{0.35, true, "参考"}, Case{0.35, false, "重音库未收录"}, Case{0.0, false, "重音库未收录"}}) {
        SCOPED_TRACE(c.confidence);
        EXPECT_EQ(StressController::confidenceLevel(c.confidence, c.hasStress), QString::fromUtf8(c.level));
    }
    // A longer text keeps its first 15 characters, here "молоко и хлеб с", and gets three dots;
    // one of exactly 15 stays whole.
    EXPECT_EQ(StressController::historyChipText(QStringLiteral("молоко и хлеб с маслом")), QStringLiteral("молоко и хлеб с..."));
    EXPECT_EQ(StressController::historyChipText(QString(15, u'а')), QString(15, u'а'));
    // The flag and the text must both agree: a matching text while the flag is off does not count
    // as playing.
    EXPECT_TRUE(StressController::playsWord(true, QStringLiteral("正在播放: молоко́"), QStringLiteral("молоко́")));
    EXPECT_FALSE(StressController::playsWord(false, QStringLiteral("正在播放: молоко́"), QStringLiteral("молоко́")));
    EXPECT_FALSE(StressController::playsWord(true, QStringLiteral("正在播放: хлеб"), QStringLiteral("молоко́")));
}

// Outside the tests no environment names a stand-in: the tab opens the reference site's own
// search page, on a host that exists.
TEST_F(StressTest, WithoutAStandInTheReferenceTabOpensTheReferenceSite)
{
    // qgetenv() returns a null array for an unset variable, so the isNull() check below puts back
    // just a variable that was there.
    const QByteArray saved = qgetenv(Api::referenceSiteUrlVariable);
    qunsetenv(Api::referenceSiteUrlVariable);
    Api defaults;
    defaults.applyEnvironment();
    if (!saved.isNull())
        qputenv(Api::referenceSiteUrlVariable, saved);
    const QString standIn = Api::settings().gramotaBaseUrl;
    Api::settings().gramotaBaseUrl = defaults.gramotaBaseUrl;
    auto controller = started();
    controller->setInputText(QStringLiteral("молоко"));
    EXPECT_EQ(controller->getGramotaUrl(), QStringLiteral("https://gramota.ru/poisk?query=%D0%BC%D0%BE%D0%BB%D0%BE%D0%BA%D0%BE&mode=all"));
    controller->setInputText(QString());
    // With nothing to search for, the query parameter is left out rather than sent empty.
    EXPECT_EQ(controller->getGramotaUrl(), QStringLiteral("https://gramota.ru/poisk?mode=all"));
    Api::settings().gramotaBaseUrl = standIn;
}

// The term is the first word with Cyrillic letters in the input, else the first result, else none.
TEST_F(StressTest, ReferenceAddressTakesTheFirstCyrillicWordOrTheFirstResult)
{
    auto controller = started();
    const QString page = backend.baseUrl() + QStringLiteral("/poisk?");
    EXPECT_EQ(controller->getGramotaUrl(), page + QStringLiteral("mode=all"));
    controller->setInputText(QStringLiteral("  hello молоко, хлеб"));
    // "hello" is skipped. Words are cut at spaces alone, so the comma stays with its word and
    // becomes %2C.
    EXPECT_EQ(controller->getGramotaUrl(), page + QStringLiteral("query=%D0%BC%D0%BE%D0%BB%D0%BE%D0%BA%D0%BE%2C&mode=all"));
    controller->setInputText(QStringLiteral("hello 123"));
    EXPECT_EQ(controller->getGramotaUrl(), page + QStringLiteral("mode=all"));

    query(*controller, QStringLiteral("молоко"));
    controller->setInputText(QString());
    // The empty input falls back to the result of the query. The address holds plain "молоко"; a
    // stress mark in it would show as %CC%81.
    EXPECT_EQ(controller->getGramotaUrl(), page + QStringLiteral("query=%D0%BC%D0%BE%D0%BB%D0%BE%D0%BA%D0%BE&mode=all"));
    // A term that needs escaping beyond letters.
    controller->setInputText(QStringLiteral("до&после"));
    // Typed text goes before the result still held. The ampersand must become %26, or it would end
    // the query value at "до".
    EXPECT_EQ(controller->getGramotaUrl(), page + QStringLiteral("query=%D0%B4%D0%BE%26%D0%BF%D0%BE%D1%81%D0%BB%D0%B5&mode=all"));

    controller->switchTab(1);
    EXPECT_EQ(controller->selectedTabIndex(), 1);
    // 2 and -1 are out of range and leave the selection at 1.
    controller->switchTab(2);
    controller->switchTab(-1);
    EXPECT_EQ(controller->selectedTabIndex(), 1);
}

// Adds speech to the stress fixture: a voice that records what it is asked to say, and a
// controller ready to play.
class StressPlaybackTest : public StressTest
{
protected:
    void SetUp() override
    {
        StressTest::SetUp();
        // Must come before started(), since the controller finds these services in the container.
        startSpeech();
        controller = started();
    }
    void TearDown() override
    {
        // Fixture members outlive TearDown(), so without this the controller would still exist
        // while the base fixture takes down what it works with.
        controller.reset();
        StressTest::TearDown();
    }
    // Starts a play and lets the speech start.
    void play(const QString &text) { driveVoid(controller->playStressWord(text)); }

    std::unique_ptr<StressController> controller;
};

// The expected times fit 300 ms per character held between 1 s and 10 s: 2 characters give 600 ms,
// raised to 1 s; 20 give 6 s; 60 give 18 s, cut to 10 s.
TEST_F(StressPlaybackTest, PlayingStateLastsTheEstimatedTime)
{
    struct Case
    {
        int length;
        std::chrono::milliseconds wait;
    };
    for (const Case c : {Case{2, 1s}, Case{20, 6s}, Case{60, 10s}}) {
        SCOPED_TRACE(c.length);
        const QString word(c.length, u'д');
        // Each round has to end with playback over, because a play call during playback would stop
        // it instead of starting the next word.
        play(word);
        ASSERT_TRUE(controller->isPlayingAudio());
        EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ") + word);
        EXPECT_EQ(spoken.last(), word);
        // The estimate runs from the moment the voice started; the drive above may have moved the
        // clock on past it (the speech throttle's pause between two requests).
        const std::chrono::milliseconds sinceSpoken(zf::Clock::instance().nowMs() - spokenAt.last());
        // Goes to 1 ms before the end, then steps onto it. With a wait of 1 s and 300 ms already
        // gone, the clock moves 699 ms and then 1 ms.
        time.advance(c.wait - sinceSpoken - 1ms);
        EXPECT_TRUE(controller->isPlayingAudio());
        time.advance(1ms);
        EXPECT_FALSE(controller->isPlayingAudio());
        EXPECT_TRUE(controller->currentPlayingText().isEmpty());
    }
}

// Both words have an estimate of 10 s. Roughly, the first runs from 0 s and is stopped at 1 s,
// where the second starts; at 10.5 s the first estimate would have run out, while the second lasts
// until 11 s.
TEST_F(StressPlaybackTest, AStoppedPlaysEstimateNeverEndsALaterPlay)
{
    const QString first(60, u'а');
    const QString second(60, u'б');
    play(first);
    time.advance(1s);
    // A tap while something plays only stops it.
    play(second);
    EXPECT_FALSE(controller->isPlayingAudio());
    // The stopping tap is not queued: the second word reaches the voice with the next call.
    EXPECT_EQ(spoken, QStringList{first});
    play(second);
    ASSERT_TRUE(controller->isPlayingAudio());
    time.advance(9500ms); // past the first play's end
    EXPECT_TRUE(controller->isPlayingAudio());
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放: ") + second);
    time.advance(500ms);
    EXPECT_FALSE(controller->isPlayingAudio());

    // Closing the page stops the speech and its estimate.
    play(first + first);
    // Called on a controller that stays alive, so its cleared state can still be read.
    controller->onClose();
    EXPECT_FALSE(controller->isPlayingAudio());
}

TEST_F(StressPlaybackTest, PlayAllSpeaksOnlyTheStressedResults)
{
    query(*controller, QStringLiteral("и молоко на"));
    driveVoid(controller->playAllStressResults());
    // Of "и молоко на" just the middle word has a stress, so the voice gets that one word.
    EXPECT_EQ(spoken, QStringList{stressed("молоко'")});
    EXPECT_TRUE(controller->isPlayingAll());
    EXPECT_EQ(controller->currentPlayingText(), QStringLiteral("正在播放所有重音结果..."));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("正在播放所有重音结果")));
    // Pressed again while all play: it stops.
    driveVoid(controller->playAllStressResults());
    EXPECT_FALSE(controller->isPlayingAudio());

    // A word playing: play-all only stops it.
    time.advance(1s);
    play(stressed("молоко'"));
    // isPlayingAll() tells the two modes apart: a single word sets the audio flag but not this
    // one.
    EXPECT_FALSE(controller->isPlayingAll());
    driveVoid(controller->playAllStressResults());
    EXPECT_FALSE(controller->isPlayingAudio());
    // The two are the first play-all and the single word; neither of the stopping presses spoke.
    EXPECT_EQ(spoken.size(), 2);

    // This word yields no stressed result, so play-all ends with a toast and without playing.
    query(*controller, QStringLiteral("абракадабра"));
    // This calls the recorder's own reset; `toasts.reset()` would delete the recorder and leave
    // toastMessages() empty.
    toasts->reset();
    driveVoid(controller->playAllStressResults());
    EXPECT_FALSE(controller->isPlayingAudio());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("没有可播放的重音结果")});
}

// The page is destroyed while its play coroutine waits for the voice. The coroutine must still
// finish without an error, and must show no toast for a page that no longer exists.
TEST_F(StressPlaybackTest, APageGoneBeforeTheSpeechStartsShowsNothing)
{
    query(*controller, QStringLiteral("и молоко на"));
    // The voice holds a reference to this field, so the new delay applies although the speech
    // services were set up earlier.
    voiceStartsAfter = 500ms;
    toasts->reset();
    // Takes the controller by reference and does not touch it after the await, since it is gone by
    // then.
    auto pending = zt::start([](StressController &page) -> QCoro::Task<bool> {
        co_await page.playAllStressResults();
        co_return true;
    }(*controller));
    ASSERT_FALSE(pending->done) << "the speech started at once: the case needs a start still awaited";
    controller.reset();
    // Each waiting round adds 10 ms of fake time, up to 3 s in 300 rounds, which is enough to pass
    // the 500 ms delay.
    settle([&] { return pending->done; });
    ASSERT_TRUE(pending->done);
    EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
    // The voice notes the text before its delay, so the word is recorded whatever happens to the
    // page.
    EXPECT_EQ(spoken, QStringList{stressed("молоко'")}) << "the speech itself runs on";
    EXPECT_TRUE(toastMessages().isEmpty());
}

// Without a speech service the start itself fails: each play shows its error, clears the playing
// state and logs the failure with its stack under its own tag.
TEST_F(StressTest, APlayThatCannotStartLogsItsFailureWithItsStack)
{
    auto controller = started();
    query(*controller, QStringLiteral("и молоко на"));
    // Play-all needs a stressed result to get as far as the start; with none it would show its
    // "nothing to play" toast instead of the failure.
    ASSERT_FALSE(controller->results().isEmpty());
    struct Case
    {
        std::function<QCoro::Task<void>(StressController &)> play;
        QString tag;
        QString failure;
    };
    const Case cases[] = {
        {[](StressController &c) { return c.playStressWord(stressed("молоко'")); }, QStringLiteral("StressController.playStressWord"),
         QStringLiteral("播放重音单词失败: ")},
        {[](StressController &c) { return c.playAllStressResults(); }, QStringLiteral("StressController.playAllStressResults"),
         QStringLiteral("播放所有重音结果失败: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // Made anew for each case, so the search below is about this play.
        zt::DeveloperLog developer;
        toasts->reset();
        driveVoid(c.play(*controller));
        EXPECT_FALSE(controller->isPlayingAudio());
        EXPECT_TRUE(controller->currentPlayingText().isEmpty());
        const QStringList shown = toastMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(c.failure)) << shown.first().toStdString();
        // What follows the fixed prefix is the error itself. The log line must carry the same text
        // after its tag, which ties the toast and the log together.
        const QString error = shown.first().mid(c.failure.size());
        const auto logged = std::find_if(developer.lines().begin(), developer.lines().end(), [&](const QString &line) {
            return line.contains(c.tag + QStringLiteral(": ") + c.failure + error);
        });
        ASSERT_NE(logged, developer.lines().end()) << developer.lines().join(u'\n').toStdString();
        EXPECT_TRUE(logged->startsWith(QStringLiteral("[Error] ErrorStack "))) << logged->toStdString();
    }
}

TEST_F(StressTest, ANewerQueryWinsOverAnOlderAnswer)
{
    auto controller = started();
    // Holds just one request: "хлеб" goes to the same path later and must get its answer.
    backend.setFault(StressService::singlePath, zt::StandInFault{.hold = true, .times = 1});
    controller->setInputText(QStringLiteral("молоко"));
    // What the page's bindings see of the flag: its own signal, and the empty state following it.
    StressController *page = controller.get();
    QSignalSpy loadingChanges(page, &StressController::loadingChanged);
    QList<bool> emptyStates;
    QObject::connect(page, &StressController::contentChanged, page, [&] { emptyStates << page->showsEmptyState(); });
    // Started without waiting, because query() would wait for the held answer.
    auto older = zt::start(asBool(controller->queryStress()));
    // The older request must have arrived before the newer one is sent, otherwise the newer one
    // could be the one held.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(loadingChanges.count(), 1);
    // While loading, the page does not count as empty although it has no results yet.
    EXPECT_EQ(emptyStates, QList<bool>{false});

    query(*controller, QStringLiteral("хлеб"));
    EXPECT_FALSE(controller->isLoading()) << "the loading flag follows the current query";
    // The second query starts with the flag already on and so adds no signal; the count goes from
    // 1 to 2 when it ends.
    EXPECT_EQ(loadingChanges.count(), 2) << "on once for both queries, off once";
    ASSERT_EQ(controller->results().size(), 1);
    EXPECT_EQ(controller->results().first().stressedWord, stressed("хле'б"));

    backend.releaseHeld();
    // The older call has to run to its end first, or the checks below would pass before its answer
    // was handled.
    ASSERT_TRUE(zt::runUntil([&] { return older->done; }));
    EXPECT_EQ(controller->results().first().stressedWord, stressed("хле'б")) << "the older answer is dropped";
    EXPECT_FALSE(controller->isLoading());
    // The dropped answer leaves no entry for "молоко", though its request was answered.
    EXPECT_EQ(controller->history(), QStringList{"хлеб"});
}

} // namespace
