// The flash-card brainwash loop on the real background playback (silent player), and the session
// following it.
#include "../../global/services/tts/tts_fixture.h"

#include "global/services/background_audio_service.h"
#include "speech/tts_preload_manager.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_brainwash_service.h"

#include "utils/toast_utils.h"

#include "keep_awake.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

FlashcardData brainwashCard(const QString &id, const QString &word, const QString &translation, std::optional<QString> sentence = {})
{
    FlashcardData c;
    c.id = id;
    c.word = word;
    c.translation = translation;
    c.sentence = sentence;
    return c;
}

const QList<FlashcardData> kCards{brainwashCard("1", "дом", "房子"), brainwashCard("2", "кот", "猫"), brainwashCard("3", "вода", "水")};

class FlashcardBrainwashTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        startServices();
        auto &container = zf::Container::instance();
        audio = container.put(std::make_unique<BackgroundAudioService>());
        container.put(std::make_unique<TtsPreloadManager>());
        loop = container.put(std::make_unique<FlashcardBrainwashService>());
    }
    QStringList queue() const
    {
        QStringList out;
        for (const QVariantMap &item : audio->playQueue())
            out << item.value(QStringLiteral("text")).toString();
        return out;
    }
    bool playUntil(const std::function<bool()> &done)
    {
        return zt::runUntil(
            [&] {
                time.advance(100ms);
                return done();
            },
            60s);
    }

    zf::FakeKeepAwake keepAwake;
    zf::KeepAwakeScope keepAwakeScope{keepAwake};
    BackgroundAudioService *audio = nullptr;
    FlashcardBrainwashService *loop = nullptr;
};

} // namespace

// Resolving a selection: empty means all, out-of-range members drop, no cards gives nothing.
TEST_F(FlashcardBrainwashTest, SelectionResolution)
{
    struct Case
    {
        int count;
        QSet<int> given;
        QSet<int> expected;
    };
    const Case cases[] = {{3, {}, {0, 1, 2}}, {3, {2, 0}, {0, 2}}, {3, {-1, 2, 7}, {2}}, {3, {5, 9}, {}}, {0, {}, {}}, {0, {1}, {}}};
    for (const Case &c : cases)
        EXPECT_EQ(FlashcardBrainwashService::_resolveSelection(c.count, c.given), c.expected) << c.count;
    loop->setSelectedIndices(3, {});
    EXPECT_EQ(loop->brainwashSelectedCount(), 3) << "choosing nothing stores all";
}

// Two cards, three repeats: each card's Russian then Chinese three times before the next; a
// sentence card without a sentence gives only its Chinese.
TEST_F(FlashcardBrainwashTest, QueueOrderAndSentenceCards)
{
    loop->startBrainwash(kCards.mid(0, 2), false, {});
    EXPECT_TRUE(loop->isBrainwashMode());
    EXPECT_EQ(loop->brainwashSelectedCount(), 2) << "the start stores the whole deck";
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    EXPECT_EQ(queue(), (QStringList{"дом", "房子", "дом", "房子", "дом", "房子", "кот", "猫", "кот", "猫", "кот", "猫"}));
    loop->stopBrainwash();

    const auto items = FlashcardBrainwashService::queueItems({brainwashCard("s", "Мой дом.", "我的家", "Мой дом."), brainwashCard("t", "кот", "猫")},
                                                             {0, 1}, true);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value("russian").toString(), "Мой дом.");
    EXPECT_EQ(items[1].value("russian").toString(), "") << "no sentence: Chinese only";
    EXPECT_EQ(items[1].value("sourceIndex").toString(), "1");
}

// A selection beyond the deck plays nothing and says nothing; the loop stays on until stopped.
TEST_F(FlashcardBrainwashTest, ASelectionBeyondTheDeckPlaysNothing)
{
    int toasts = 0;
    QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, loop, [&] { ++toasts; });
    loop->startBrainwash(kCards, false, {7, 8});
    EXPECT_TRUE(loop->isBrainwashMode());
    EXPECT_EQ(loop->brainwashSelectedCount(), 0);
    time.advance(1s);
    zt::processEvents();
    EXPECT_EQ(audio->totalLength.value(), 0);
    EXPECT_EQ(toasts, 0);
    loop->stopBrainwash();
    EXPECT_FALSE(loop->isBrainwashMode());
}

// The end of the queue turns the loop off (the open dialog is told); a stop from elsewhere leaves
// it paused, and resuming goes on at the last position over the same cards.
TEST_F(FlashcardBrainwashTest, EndOfQueueVersusAStopFromElsewhere)
{
    int ends = 0;
    QObject::connect(loop, &FlashcardBrainwashService::finishedAll, [&] { ++ends; });
    loop->setBrainwashRepeatCount(1);
    loop->startBrainwash(kCards.mid(0, 1), false, {});
    ASSERT_TRUE(playUntil([&] { return !loop->isBrainwashMode(); }));
    EXPECT_FALSE(loop->isBrainwashPaused());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loop->brainwashRepeatCount(), 1) << "the settings stay";

    loop->startBrainwash(kCards, false, {});
    ASSERT_TRUE(playUntil([&] { return audio->currentIndex.value() >= 3; }));
    const int reached = audio->currentIndex.value();
    drive(finished(audio->stopBackgroundPlayback()));
    ASSERT_TRUE(playUntil([&] { return loop->isBrainwashPaused(); }));
    EXPECT_TRUE(loop->isBrainwashMode());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loop->lastQueueIndex(), reached);
    drive(finished(loop->resumeBrainwash()));
    EXPECT_FALSE(loop->isBrainwashPaused());
    EXPECT_EQ(audio->currentIndex.value(), reached);
    EXPECT_EQ(audio->totalLength.value(), 6);

    loop->stopBrainwash();
    EXPECT_FALSE(loop->isBrainwashMode());
    EXPECT_EQ(loop->brainwashCurrentWordIndex(), 0);
    EXPECT_EQ(loop->lastQueueIndex(), 0);
    EXPECT_EQ(loop->brainwashSelectedCount(), 3);
}

// The speed of a run reaches the player; the learner's stored speech rate is left alone.
TEST_F(FlashcardBrainwashTest, SpeedGoesToTheRunNotToTheStoredRate)
{
    const std::pair<double, double> table[] = {{0.5, -0.5}, {0.75, -0.25}, {1.0, 0.0}, {1.25, 0.25}, {1.5, 0.5}, {1.6, 0.5}, {2.0, 0.5}};
    for (const auto &[speed, rate] : table)
        EXPECT_DOUBLE_EQ(BackgroundAudioService::rateForSpeed(speed), rate) << speed;
    drive(sp->setDouble("hybrid_tts_rate", 0.2));
    loop->startBrainwash(kCards, false, {});
    ASSERT_TRUE(playUntil([&] { return audio->totalLength.value() > 0; }));
    loop->setBrainwashPlaybackSpeed(1.5);
    loop->setBrainwashPlaybackSpeed(2.0);
    time.advance(1s);
    EXPECT_DOUBLE_EQ(sp->getDouble("hybrid_tts_rate", 0.0), 0.2);
    loop->stopBrainwash();
}

// Each property of the loop tells its own change: a new speed is no new repeat count, a second
// setting of the same count tells nothing, and the loop's start and stop tell the mode.
TEST_F(FlashcardBrainwashTest, EachSettingTellsOnlyItsOwnChange)
{
    QSignalSpy mode(loop, &FlashcardBrainwashService::isBrainwashModeChanged);
    QSignalSpy repeats(loop, &FlashcardBrainwashService::brainwashRepeatCountChanged);
    QSignalSpy speed(loop, &FlashcardBrainwashService::brainwashPlaybackSpeedChanged);
    loop->setBrainwashRepeatCount(5);
    loop->setBrainwashRepeatCount(5);
    loop->setBrainwashPlaybackSpeed(1.5);
    const int repeatsAfterTheSettings = int(repeats.count());
    EXPECT_EQ(repeatsAfterTheSettings, 1) << "the same count set twice tells once; the speed tells no count";
    EXPECT_EQ(speed.count(), 1);
    EXPECT_EQ(loop->brainwashRepeatCount(), 5);
    const int modeBefore = int(mode.count());
    loop->startBrainwash(kCards, false, {});
    ASSERT_TRUE(loop->isBrainwashMode());
    EXPECT_EQ(mode.count(), modeBefore + 1);
    loop->stopBrainwash();
    EXPECT_FALSE(loop->isBrainwashMode());
    EXPECT_EQ(mode.count(), modeBefore + 2);
    EXPECT_EQ(repeats.count(), repeatsAfterTheSettings) << "start and stop keep the count";
}
