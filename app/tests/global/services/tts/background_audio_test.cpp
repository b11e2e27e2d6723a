// Hands-free word-list playback: the play queue, the rate rule, the waits and the keep-awake hold.
#include "tts_fixture.h"

#include "global/services/background_audio_service.h"

#include "keep_awake.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace std::chrono_literals;

namespace {

QVariantMap word(const QString &russian, const QString &chinese, const QString &id = QString())
{
    return {{QStringLiteral("russian"), russian}, {QStringLiteral("chinese"), chinese}, {QStringLiteral("id"), id}};
}

class BackgroundAudioTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        startServices();
        // Built last, once the fixture has started the services that playback speaks through. The
        // container takes ownership, so audio is a plain pointer that must not be deleted here.
        audio = zf::Container::instance().put(std::make_unique<BackgroundAudioService>());
    }
    // One string per queue item, spoken text and repeat number: the second round of "дом" reads
    // "дом/1".
    QStringList order() const
    {
        QStringList out;
        for (const QVariantMap &item : audio->playQueue())
            out << item.value(QStringLiteral("text")).toString() + QLatin1Char('/') + item.value(QStringLiteral("repeatIndex")).toString();
        return out;
    }

    zf::FakeKeepAwake keepAwake;
    // Declared after keepAwake because it is initialised from it; members are destroyed in reverse
    // order, so the scope ends while the fake still exists.
    zf::KeepAwakeScope keepAwakeScope{keepAwake};
    BackgroundAudioService *audio = nullptr;
};

TEST(BackgroundAudioRules, SpeedToRateAndDurationEstimate)
{
    // The rate is speed minus 1, held within -0.5 to 0.5: 1.2 gives 0.2, while 1.75 would give
    // 0.75 and stops at 0.5.
    const std::pair<double, double> rates[] = {{1.0, 0.0}, {1.5, 0.5}, {1.75, 0.5}, {0.4, -0.5}, {0.3, -0.5}, {1.2, 0.2}};
    for (const auto &[speed, rate] : rates)
        EXPECT_NEAR(BackgroundAudioService::rateForSpeed(speed), rate, 1e-9) << speed;
    const QString forty = QStringList(40, QStringLiteral("слово")).join(QLatin1Char(' '));
    // At 120 words a minute, 5 words take 2.5 s, rounded up to whole seconds: 3000 ms. One word
    // takes 0.5 s and gives 1000.
    EXPECT_EQ(BackgroundAudioService::estimatedWaitMs(QStringLiteral("раз два три четыре пять"), QStringLiteral("ru"), 0), 3000);
    EXPECT_EQ(BackgroundAudioService::estimatedWaitMs(QStringLiteral("дом"), QStringLiteral("ru"), 0), 1000);
    // 40 words would take 20 s; the estimate is capped at 15 s.
    EXPECT_EQ(BackgroundAudioService::estimatedWaitMs(forty, QStringLiteral("ru"), 0), 15000);
    // Faster speech waits longer per word: 5 words at 120 × 0.75 = 90 per minute → 3.33 s → 4 s.
    EXPECT_EQ(BackgroundAudioService::estimatedWaitMs(QStringLiteral("раз два три четыре пять"), QStringLiteral("ru"), 0.5), 4000);
}

TEST_F(BackgroundAudioTest, QueueOrderSkipsAndStartIndexClamp)
{
    // Repeats stay within a word: both languages of "дом" are queued for each round before "кот"
    // begins, so 2 words × 2 rounds × 2 languages make 8 items. Empty texts add no item, and the
    // start index is clamped to the queue that remains: 99 becomes 1 in a queue of two, and -3
    // becomes 0.
    const QList<QVariantMap> words{word(QStringLiteral("дом"), QStringLiteral("房子")), word(QStringLiteral("кот"), QStringLiteral("猫"))};
    struct Case
    {
        QList<QVariantMap> words;
        int repeats, start;
        QStringList order;
        int index;
    } cases[] = {
        {words, 2, 0,
         {QStringLiteral("дом/0"), QStringLiteral("房子/0"), QStringLiteral("дом/1"), QStringLiteral("房子/1"), QStringLiteral("кот/0"),
          QStringLiteral("猫/0"), QStringLiteral("кот/1"), QStringLiteral("猫/1")},
         0},
        {{word(QStringLiteral("дом"), QString()), word(QString(), QString())}, 2, 99, {QStringLiteral("дом/0"), QStringLiteral("дом/1")}, 1},
        {words, 1, -3, {QStringLiteral("дом/0"), QStringLiteral("房子/0"), QStringLiteral("кот/0"), QStringLiteral("猫/0")}, 0},
    };
    for (const Case &c : cases) {
        // Stopped right away: only the queue that was built matters here.
        auto started = zt::start(finished(audio->startBackgroundPlayback(c.repeats, c.start, c.words, 1.0)));
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(audio->totalLength.value(), c.order.size());
        EXPECT_EQ(audio->currentIndex.value(), c.index);
        drive(finished(audio->stopBackgroundPlayback()));
    }
    // A missing source index is the word's position; the Chinese item says which word it is.
    zt::start(finished(audio->startBackgroundPlayback(1, 0, words, 1.0)));
    // With one round the queue is дом, 房子, кот, 猫, so item 3 belongs to the word at position 1.
    const QVariantMap cat = audio->playQueue().at(3);
    EXPECT_EQ(cat.value(QStringLiteral("sourceIndex")).toString(), QStringLiteral("1"));
    EXPECT_EQ(cat.value(QStringLiteral("type")).toString(), QStringLiteral("chinese"));
    EXPECT_EQ(cat.value(QStringLiteral("language")).toString(), QStringLiteral("zh"));
    drive(finished(audio->stopBackgroundPlayback()));
}

TEST_F(BackgroundAudioTest, EmptyListReturnsAtOnceWithoutTheHold)
{
    drive(finished(audio->startBackgroundPlayback(3, 0, {}, 1.0)));
    // No call at all, not even an enable that is undone straight away.
    EXPECT_TRUE(keepAwake.calls.isEmpty());
    EXPECT_FALSE(audio->isPlaying.value());
    EXPECT_FALSE(audio->isWakelockEnabled.value());
}

TEST_F(BackgroundAudioTest, PlaysThroughOnceKeepingItsRateToItself)
{
    // Read before the start, since speed 1.5 plays at rate 0.5 and the user's own rate must be
    // back once the list ends.
    const double userRate = hybrid->rate();
    drive(finished(audio->startBackgroundPlayback(1, 0, {word(QStringLiteral("дом"), QStringLiteral("房子"))}, 1.5)));
    EXPECT_TRUE(audio->isPlaying.value());
    EXPECT_TRUE(audio->isWakelockEnabled.value());
    EXPECT_EQ(keepAwake.calls, QStringList{QStringLiteral("enable")});
    ASSERT_TRUE(zt::runUntil(
        [&] {
            // The condition also moves the clock, 100 ms per poll, so that waits measured on it
            // can run out.
            time.advance(100ms);
            return !audio->isPlaying.value();
        },
        30s));
    // One pair for the whole list: the hold is not dropped and retaken between items.
    EXPECT_EQ(keepAwake.calls, (QStringList{QStringLiteral("enable"), QStringLiteral("disable")}));
    EXPECT_DOUBLE_EQ(hybrid->rate(), userRate);
    // Two items need at least two requests. Both paths are summed because an item may be spoken by
    // download or by stream.
    EXPECT_GE(calls(edgeV2, zt::EdgeTtsV2ProxyPaths::stream) + calls(edgeV2, zt::EdgeTtsV2ProxyPaths::generate), 2);

    const QVariantMap info = audio->getCurrentPlaybackInfo();
    // The end of the list resets the position and length, and progress is 0 for the empty queue.
    // The language is not reset: it remains that of the last item, "zh".
    EXPECT_EQ(info.value(QStringLiteral("isPlaying")).toBool(), false);
    EXPECT_EQ(info.value(QStringLiteral("currentIndex")).toInt(), 0);
    EXPECT_EQ(info.value(QStringLiteral("totalLength")).toInt(), 0);
    EXPECT_EQ(info.value(QStringLiteral("currentSourceIndex")).toInt(), -1);
    EXPECT_EQ(info.value(QStringLiteral("progress")).toDouble(), 0.0);
    EXPECT_EQ(audio->currentLanguage.value(), QStringLiteral("zh"));
}

TEST_F(BackgroundAudioTest, PauseReleasesAndResumeRetakesTheHold)
{
    // Five rounds make 10 items, so the list is still far from its end when the pause comes.
    drive(finished(audio->startBackgroundPlayback(5, 0, {word(QStringLiteral("дом"), QStringLiteral("房子"))}, 1.0)));
    drive(finished(audio->pauseBackgroundPlayback()));
    EXPECT_TRUE(audio->isPaused.value());
    EXPECT_FALSE(audio->isPlaying.value());
    EXPECT_FALSE(audio->isWakelockEnabled.value());
    drive(finished(audio->resumeBackgroundPlayback()));
    EXPECT_TRUE(audio->isPlaying.value());
    EXPECT_TRUE(audio->isWakelockEnabled.value());
    drive(finished(audio->stopBackgroundPlayback()));
    // A new playback right after a stop is not advanced by the old chain's wait.
    drive(finished(audio->startBackgroundPlayback(1, 0, {word(QStringLiteral("кот"), QString())}, 1.0)));
    EXPECT_EQ(audio->currentIndex.value(), 0);
    // The word has no Chinese text, so it gives one item.
    EXPECT_EQ(audio->totalLength.value(), 1);
    drive(finished(audio->stopBackgroundPlayback()));
    EXPECT_EQ(keepAwake.calls.last(), QStringLiteral("disable"));
}

// A pause holds the playback on its item: an item that could not be spoken is not given up for the
// next one, and an item whose audio came in after the pause waits paused; a resume goes on.
TEST_F(BackgroundAudioTest, APauseHoldsThePlaybackOnItsItem)
{
    const QList<QVariantMap> words{word(QStringLiteral("дом"), QStringLiteral("房子")), word(QStringLiteral("кот"), QStringLiteral("猫"))};
    for (const bool voicesFail : {false, true}) {
        SCOPED_TRACE(voicesFail ? "every voice fails" : "the voice answers");
        // The faults cover the whole fallback chain; a single engine left answering would speak
        // the item and defeat this case.
        if (voicesFail) {
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::statusFault(500));
            edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
            backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));
        }
        drive(finished(audio->startBackgroundPlayback(1, 0, words, 1.0)));
        // Paused while the first item is still being fetched.
        drive(finished(audio->pauseBackgroundPlayback()));
        for (int i = 0; i < 60; ++i) {
            // A condition that stays false uses up the full 20 ms, giving replies time to arrive
            // before the clock moves. The 60 rounds add 6 s of test time, well over the 1 s
            // estimated for one word.
            zt::runUntil([] { return false; }, 20ms);
            time.advance(100ms);
        }
        EXPECT_TRUE(audio->isPaused.value());
        // The queue is kept during the pause: 2 words × 2 languages.
        EXPECT_EQ(audio->totalLength.value(), 4);
        EXPECT_EQ(audio->currentIndex.value(), 0);
        EXPECT_NE(player->ttsState.value(), TtsState::playing) << "audio plays under the pause";

        drive(finished(audio->resumeBackgroundPlayback()));
        // EXPECT rather than ASSERT, so that the stop and clean-up below still run if this fails.
        EXPECT_TRUE(zt::runUntil(
            [&] {
                time.advance(100ms);
                // Ends the clip when one plays; when the voices fail there may be none, and the
                // clock alone carries the list on.
                if (device && device->playing)
                    device->finish();
                // At least 1, as the list may pass more than one item between two polls.
                return audio->currentIndex.value() >= 1;
            },
            10s));
        drive(finished(audio->stopBackgroundPlayback()));
        for (auto *server : {&edge, &edgeV2, &backend})
            server->clearFaults();
        // The next case fetches its words afresh.
        QDir(TtsCacheManager::cacheFolderPath()).removeRecursively();
    }
}

} // namespace
