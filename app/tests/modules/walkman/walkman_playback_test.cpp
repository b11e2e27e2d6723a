// The local loop on the fake clock: the order and timing of a word's items, repeats, the move to
// the next word, stops and pauses, and letter spelling with its speech fallback.
#include "walkman_fixture.h"

#include "modules/walkman/managers/walkman_letter_spelling_service.h"
#include "modules/walkman/managers/walkman_playback_manager.h"

#include "modules/alphabet/alphabet_controller.h"

#include "speech/tts_playback_device.h"

using namespace std::chrono_literals;

namespace {

// The letter recordings without sound: plays the paths in `bundled`, ends at once.
class SilentLetterPlayer final : public TtsPlaybackDevice
{
public:
    explicit SilentLetterPlayer(QStringList &played, QSet<QString> bundled) : m_played(played), m_bundled(std::move(bundled)) {}
    QCoro::Task<bool> play(QString path) override
    {
        const bool known = m_bundled.contains(path);
        if (known) {
            m_played << path;
            zf::Clock::instance().singleShot(300ms, this, [this] { emit stateChanged(State::completed); });
        }
        co_return known;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void setVolume(double) override {}
    void setPlaybackRate(double) override {}

private:
    QStringList &m_played;
    QSet<QString> m_bundled;
};

class WalkmanPlaybackTest : public WalkmanTest
{
protected:
    void SetUp() override
    {
        WalkmanTest::SetUp();
        scripted = std::make_unique<ScriptedSpeech>(speech);
    }
    void TearDown() override
    {
        manager.reset();
        spelling.reset();
        WalkmanLetterSpellingService::setPlayerMaker({});
        AlphabetController::setPlayerMaker({});
        WalkmanTest::TearDown();
    }

    // A manager over `word` with `config`; the next word is only counted.
    void make(const WalkmanWord &word)
    {
        current = word;
        spelling = std::make_unique<WalkmanLetterSpellingService>(scripted.get());
        manager = std::make_unique<WalkmanPlaybackManager>(
            scripted.get(), WalkmanPlaybackManager::Callbacks{
                                .onStartRotation = {},
                                .onStopRotation = {},
                                .onPlaybackStateChanged = [this](PlaybackState state) { states << state; },
                                .onPlaybackItemChanged = {},
                                .onRepeatCountChanged = [this](int count) { repeats << count; },
                                .onNextWord = [this] { nextWordAt << now(); },
                                .getCurrentWord = [this] { return current; },
                                .getConfig = [this] { return config; },
                                .onLetterSpelling = [this](QString text, QString) -> QCoro::Task<void> {
                                    return spellWord(spelling.get(), std::move(text));
                                },
                                .onPreloadNextWord = {}});
        manager->localLoop = true;
    }
    static QCoro::Task<void> spellWord(WalkmanLetterSpellingService *service, QString text)
    {
        const bool heard = co_await service->playLetterSpellingSequence(text);
        Q_UNUSED(heard);
    }
    void start()
    {
        start0 = now();
        manager->updatePlaybackState(PlaybackState::playing);
        manager->playCurrentItem();
    }
    // When each text was asked for, from the start.
    QList<std::pair<qint64, QString>> timeline() const
    {
        QList<std::pair<qint64, QString>> out;
        for (const SpeechLog::Said &s : speech.said)
            out << std::pair{s.at - start0, s.text};
        return out;
    }

    // The alphabet's controller, registered as the alphabet page would, its own player silent.
    AlphabetController *registerAlphabet(QStringList &played)
    {
        AlphabetController::setPlayerMaker([&played] { return std::make_unique<SilentLetterPlayer>(played, QSet<QString>{}); });
        return zf::Container::instance().put(std::make_unique<AlphabetController>());
    }
    static RussianLetter letterOf(AlphabetController *alphabet, const QString &upper)
    {
        for (const RussianLetter &letter : alphabet->letters())
            if (letter.upperCase == upper)
                return letter;
        return {};
    }

    std::unique_ptr<ScriptedSpeech> scripted;
    std::unique_ptr<WalkmanLetterSpellingService> spelling;
    std::unique_ptr<WalkmanPlaybackManager> manager;
    std::optional<WalkmanWord> current;
    WalkmanConfig config;
    QList<PlaybackState> states;
    QList<int> repeats;
    QList<qint64> nextWordAt;
    qint64 start0 = 0;
};

using Timeline = QList<std::pair<qint64, QString>>;

} // namespace

TEST_F(WalkmanPlaybackTest, DefaultsSpeakEachItemWithHalfSecondGapsThenTheWordInterval)
{
    make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
    start();
    advance(7s);
    // Each text lasts 1 s: word, 500 ms, meaning, 500 ms, example, 500 ms, translation, 1 s, next.
    EXPECT_EQ(timeline(), (Timeline{{0, "дом"}, {1500, "房子"}, {3000, "Это дом."}, {4500, "这是房子。"}}));
    ASSERT_EQ(nextWordAt.size(), 1);
    EXPECT_EQ(nextWordAt.first() - start0, 6500);
    EXPECT_EQ(speech.said.first().language, "ru");
    EXPECT_EQ(speech.said[1].language, "zh");
}

TEST_F(WalkmanPlaybackTest, SkippedItemsCostTheirGapAndTheSpeedGoesWithEachRequest)
{
    config.skipExamples = true;
    config.playbackSpeed = 1.5;
    make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
    start();
    advance(6s);
    EXPECT_EQ(timeline(), (Timeline{{0, "дом"}, {1500, "房子"}}));
    // The meaning, 500 ms, the skipped example, 500 ms, the skipped translation, then the interval.
    ASSERT_EQ(nextWordAt.size(), 1);
    EXPECT_EQ(nextWordAt.first() - start0, 1500 + 1000 + 500 + 500 + 1000);
    EXPECT_DOUBLE_EQ(speech.said.first().speed, 1.5);
}

TEST_F(WalkmanPlaybackTest, RepeatsPassOverTheWordAndReportEachFinishedPass)
{
    config.repeatCount = 3;
    config.onlyPlayWord = true;
    config.skipExamples = true;
    make(walkmanWord("1", "кот", "猫"));
    start();
    advance(12s);
    EXPECT_EQ(speech.texts(), QStringList({"кот", "кот", "кот"}));
    EXPECT_EQ(repeats, QList<int>({1, 2, 3, 0}));
    EXPECT_EQ(nextWordAt.size(), 1);
}

TEST_F(WalkmanPlaybackTest, WithoutAutoPlayNextTheLastPassStopsThePlayback)
{
    config.autoPlayNext = false;
    config.skipExamples = true;
    make(walkmanWord("1", "кот", "猫"));
    start();
    advance(8s);
    EXPECT_TRUE(nextWordAt.isEmpty());
    EXPECT_EQ(manager->state(), PlaybackState::idle);
    EXPECT_EQ(states, QList<PlaybackState>({PlaybackState::playing, PlaybackState::idle}));
    EXPECT_FALSE(keepAwake.isEnabled());
}

TEST_F(WalkmanPlaybackTest, AStopInTheWordIntervalStartsNoNextWord)
{
    config.wordInterval = 3;
    make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
    start();
    advance(6s); // the last item ended at 5.5 s; the interval runs until 8.5 s
    manager->stopPlayback();
    advance(5s);
    EXPECT_TRUE(nextWordAt.isEmpty());
    EXPECT_EQ(speech.said.size(), 4);
}

TEST_F(WalkmanPlaybackTest, APauseBetweenItemsResumesWithTheNextItem)
{
    make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
    start();
    advance(1200ms); // in the gap after the word
    ASSERT_TRUE(manager->pausePlayback());
    advance(3s);
    EXPECT_EQ(speech.texts(), QStringList({"дом"}));
    ASSERT_TRUE(manager->resumePlayback());
    advance(1s);
    EXPECT_EQ(speech.texts(), QStringList({"дом", "房子"}));
}

// A pause and a resume inside a gap (between items, in the interval between passes or before the
// next word) go on from that gap when it is over: the item just heard is not spoken again, and
// what the gap leads to comes once.
TEST_F(WalkmanPlaybackTest, APauseAndResumeInsideAGapGoOnFromThatGap)
{
    struct Case
    {
        const char *name;
        int repeatCount;
        int wordInterval;
        bool onlyTheWord;
        std::chrono::milliseconds pauseAt;
        std::chrono::milliseconds until;
        QStringList heard;
        qsizetype nextWords;
    };
    const Case cases[] = {
        // The word ends at 1 s; the meaning comes after its 500 ms gap.
        {"between two items", 1, 1, false, 1100ms, 2700ms, {"дом", "房子"}, 0},
        // The last item ends at 5.5 s; the interval of 3 s runs to 8.5 s.
        {"before the next word", 1, 3, false, 6000ms, 9000ms, {"дом", "房子", "Это дом.", "这是房子。"}, 1},
        // The word, three skipped items of 500 ms each, then the 3 s interval before the next pass.
        {"between two passes", 2, 3, true, 3000ms, 6000ms, {"дом", "дом"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        speech = SpeechLog{};
        nextWordAt.clear();
        config = WalkmanConfig{};
        config.repeatCount = c.repeatCount;
        config.wordInterval = c.wordInterval;
        config.onlyPlayWord = c.onlyTheWord;
        config.skipExamples = c.onlyTheWord;
        make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
        start();
        advance(c.pauseAt);
        ASSERT_TRUE(manager->pausePlayback());
        advance(100ms);
        ASSERT_TRUE(manager->resumePlayback());
        advance(c.until - c.pauseAt - 100ms);
        EXPECT_EQ(speech.texts(), c.heard);
        EXPECT_EQ(nextWordAt.size(), c.nextWords);
        manager->stopPlayback();
        manager.reset();
    }
}

// A pause while the word is heard or while it is still being synthesised holds it, however long
// (past the speech's time-out too): nothing is heard meanwhile, and a resume finishes that word
// before the meaning comes after its gap.
TEST_F(WalkmanPlaybackTest, APauseHoldsTheItemItCameIn)
{
    struct Case
    {
        const char *name;
        std::chrono::milliseconds synthesis;
        std::chrono::milliseconds pauseAt;
        qint64 heardBeforePause;
    };
    const Case cases[] = {{"while it is heard", 0ms, 300ms, 300}, {"while it is synthesised", 500ms, 100ms, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        speech = SpeechLog{};
        speech.synthesis = c.synthesis;
        make(walkmanWord("1", "дом", "房子", "Это дом.", "这是房子。"));
        start();
        advance(c.pauseAt);
        ASSERT_TRUE(manager->pausePlayback());
        advance(200s);
        EXPECT_EQ(speech.texts(), QStringList({"дом"}));
        EXPECT_EQ(speech.heardMs, c.heardBeforePause) << "audio was heard under the pause";
        EXPECT_TRUE(nextWordAt.isEmpty());

        const qint64 resumedAt = now();
        ASSERT_TRUE(manager->resumePlayback());
        advance(2500ms);
        ASSERT_EQ(speech.said.size(), 2);
        EXPECT_EQ(speech.said[1].text, "房子");
        EXPECT_EQ(speech.said[1].at - resumedAt, 1000 - c.heardBeforePause + 500) << "the meaning came over the paused word";
        manager->stopPlayback();
        manager.reset();
    }
}

TEST_F(WalkmanPlaybackTest, SpellingUsesRecordingsFirstAndSpeechForLettersWithout)
{
    // The alphabet's own letters and paths; only the machine recording of ж is bundled here.
    QStringList played;
    AlphabetController *alphabet = registerAlphabet(played);
    alphabet->setPronunciationType(QStringLiteral("machine"));
    const QString zhe = letterOf(alphabet, QStringLiteral("Ж")).machineAudioPath;
    ASSERT_FALSE(zhe.isEmpty());
    WalkmanLetterSpellingService::setPlayerMaker([&] { return std::make_unique<SilentLetterPlayer>(played, QSet<QString>{zhe}); });
    config.spellLettersEnabled = true;
    config.skipExamples = true;
    make(walkmanWord("1", "ёж-2", "刺猬"));
    start();
    advance(8s);
    EXPECT_EQ(played, QStringList({zhe}));
    // ё has no playable recording and is spoken; ж played from its recording; then the meaning.
    EXPECT_EQ(speech.texts(), QStringList({"ёж-2", "ё", "刺猬"}));
    EXPECT_EQ(spelling->findLetterAudioAsset(QStringLiteral("Ж")), zhe);
    EXPECT_EQ(nextWordAt.size(), 1);
}

TEST_F(WalkmanPlaybackTest, ALatinWordWithSpellingGoesOnWithTheMeaning)
{
    config.spellLettersEnabled = true;
    config.skipExamples = true;
    make(walkmanWord("1", "OK", "好的"));
    start();
    advance(6s);
    EXPECT_EQ(speech.texts(), QStringList({"OK", "好的"}));
    EXPECT_EQ(nextWordAt.size(), 1);
}

TEST_F(WalkmanPlaybackTest, WithNoRecordingsEveryLetterIsSpoken)
{
    QStringList played;
    AlphabetController *alphabet = registerAlphabet(played);
    WalkmanLetterSpellingService::setPlayerMaker([&] { return std::make_unique<SilentLetterPlayer>(played, QSet<QString>{}); });
    WalkmanLetterSpellingService service(scripted.get());
    EXPECT_EQ(WalkmanLetterSpellingService::buildRussianLetterSpelling(QStringLiteral("Привет, мир!")), "П р и в е т м и р");
    bool heard = false;
    driveVoid([](WalkmanLetterSpellingService *s, bool *out) -> QCoro::Task<void> {
        *out = co_await s->playLetterSpellingSequence(QStringLiteral("Да!"));
    }(&service, &heard));
    EXPECT_TRUE(heard);
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(speech.texts(), QStringList({"Д", "а"}));
    // Recordings follow the learner's choice, human first.
    const RussianLetter de = letterOf(alphabet, QStringLiteral("Д"));
    EXPECT_EQ(service.findLetterAudioAsset(QStringLiteral("д")), de.humanAudioPath.isEmpty() ? de.machineAudioPath : de.humanAudioPath);
}
