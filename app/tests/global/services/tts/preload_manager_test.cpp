// Preloading: duplicates, the queue rules, the critical bypass, the workers and trimming.
#include "tts_fixture.h"

#include "speech/tts_preload_manager.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The tests control when fetches end. While the proxy holds them, tasks stay running and the rest
// stay queued, so both can be counted; releasing them lets the workers drain the queue.
class PreloadTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        startServices();
        // The container takes ownership of the manager, and the fixture keeps a plain pointer to
        // it.
        preloads = zf::Container::instance().put(std::make_unique<TtsPreloadManager>());
        // Every fetch is held by the proxy until the test lets it go.
        edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::holdFault());
    }
    // A fetch may go to either path, so both are counted, just as both are held in SetUp.
    int fetches() const { return calls(edgeV2, zt::EdgeTtsV2ProxyPaths::generate) + calls(edgeV2, zt::EdgeTtsV2ProxyPaths::stream); }
    QStringList queuedTexts() const
    {
        QStringList texts;
        for (const auto &task : preloads->queue())
            texts << task.text;
        return texts;
    }
    // With two workers free, q0 and q1 start and the rest wait: a count of 3 leaves 1 in the queue
    // and 22 leaves 20. The preloads are started without being awaited because their fetches are
    // held.
    void fillQueue(int count, TtsPreloadPriority priority = TtsPreloadPriority::normal)
    {
        for (int i = 0; i < count; ++i)
            zt::start(finished(preloads->preload(QStringLiteral("q%1").arg(i), QStringLiteral("ru"), priority)));
        settle();
    }

    TtsPreloadManager *preloads = nullptr;
};

TEST_F(PreloadTest, TwoWorkersTakeTheQueueInPriorityOrder)
{
    // Both workers are taken first, so the three tasks that follow can only wait and their order
    // can be read.
    fillQueue(2);
    EXPECT_EQ(preloads->activePreloads(), 2);
    zt::start(finished(preloads->preload(QStringLiteral("late-low"), QStringLiteral("ru"), TtsPreloadPriority::low)));
    zt::start(finished(preloads->preload(QStringLiteral("late-high"), QStringLiteral("ru"), TtsPreloadPriority::high)));
    zt::start(finished(preloads->preload(QStringLiteral("late-normal"), QStringLiteral("ru"), TtsPreloadPriority::normal)));
    settle();
    EXPECT_EQ(queuedTexts(), (QStringList{QStringLiteral("late-high"), QStringLiteral("late-normal"), QStringLiteral("late-low")}));
    // Called without an argument it sets the default limit, which the last check shows to be 3.
    // One more preload then fills the third place.
    preloads->setMaxConcurrentPreloads();
    zt::start(finished(preloads->preload(QStringLiteral("third"), QStringLiteral("ru"), TtsPreloadPriority::normal)));
    settle();
    EXPECT_EQ(preloads->activePreloads(), 3);
    EXPECT_EQ(preloads->maxConcurrentPreloads(), 3);
}

TEST_F(PreloadTest, DuplicatesAreDroppedWhileQueuedRunningOrDone)
{
    fillQueue(3);
    // q0 and q1 run, q2 waits.
    ASSERT_EQ(queuedTexts(), QStringList{QStringLiteral("q2")});
    // Language and voice are left to their defaults and still match the running q0. A task that
    // was taken would show up in the queue.
    zt::start(finished(preloads->preload(QStringLiteral("q0"))));
    zt::start(finished(preloads->preload(QStringLiteral("q2"), QStringLiteral("ru"), TtsPreloadPriority::high)));
    settle();
    EXPECT_EQ(queuedTexts(), QStringList{QStringLiteral("q2")});
    // The repeat asked for high priority, but the waiting task keeps the one it was queued with.
    EXPECT_EQ(preloads->queue().first().priority, TtsPreloadPriority::normal);
    // Another voice or language is another task.
    zt::start(finished(preloads->preload(QStringLiteral("q2"), QStringLiteral("zh"))));
    zt::start(finished(preloads->preload(QStringLiteral("q2"), QStringLiteral("ru"), TtsPreloadPriority::normal, QStringLiteral("v"))));
    settle();
    // The three are q2 in ru, q2 in zh, and q2 in ru with voice "v".
    EXPECT_EQ(preloads->queue().size(), 3);

    // Faults are cleared before the release; otherwise tasks that start as the workers come free
    // would be held in their turn.
    edgeV2.clearFaults();
    edgeV2.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(50ms);
        return preloads->activePreloads() == 0 && preloads->queue().isEmpty();
    }));
    // The five are q0, q1 and the three forms of q2. The dropped repeats leave no record.
    EXPECT_EQ(preloads->completedIds().size(), 5);
    const int before = fetches();
    EXPECT_TRUE(zt::awaitVoid(preloads->preload(QStringLiteral("q1"))));
    // An unchanged count shows that the finished q1 was answered without another fetch.
    EXPECT_EQ(fetches(), before);
    EXPECT_TRUE(preloads->queue().isEmpty());
}

TEST_F(PreloadTest, TwentyWaitingRefuseLowButQueueNormal)
{
    fillQueue(22);
    ASSERT_EQ(preloads->queue().size(), 20);
    zt::start(finished(preloads->preload(QStringLiteral("low"), QStringLiteral("ru"), TtsPreloadPriority::low)));
    zt::start(finished(preloads->preload(QStringLiteral("normal"), QStringLiteral("ru"), TtsPreloadPriority::normal)));
    settle();
    // 22 tasks less 2 running leave 20 waiting. At that length the low task is refused and the
    // normal one becomes the 21st.
    EXPECT_EQ(preloads->queue().size(), 21);
    EXPECT_FALSE(queuedTexts().contains(QStringLiteral("low")));
    EXPECT_EQ(queuedTexts().last(), QStringLiteral("normal"));
}

TEST_F(PreloadTest, CriticalRunsAtOnceBesideBusyWorkers)
{
    fillQueue(3);
    ASSERT_EQ(preloads->activePreloads(), 2);
    auto critical = zt::start(finished(preloads->preload(QStringLiteral("now"), QStringLiteral("ru"), TtsPreloadPriority::critical)));
    settle();
    EXPECT_EQ(preloads->activePreloads(), 3);
    EXPECT_TRUE(preloads->preloadingIds().contains(QStringLiteral("now:ru:default")));
    EXPECT_FALSE(queuedTexts().contains(QStringLiteral("now")));
    // A critical repeat of a queued task still runs at once.
    zt::start(finished(preloads->preload(QStringLiteral("q2"), QStringLiteral("ru"), TtsPreloadPriority::critical)));
    settle();
    // Two workers, "now" and the repeated q2 make four. The critical path is not bound by the
    // worker limit, and the waiting copy of q2 does not count as a duplicate for it.
    EXPECT_EQ(preloads->activePreloads(), 4);
    // Its fetch is still held, so the caller of a critical preload is still waiting.
    EXPECT_FALSE(critical->done);
}

TEST_F(PreloadTest, ClearingRunningTasksNeverDrivesTheCountBelowZero)
{
    fillQueue(2);
    // Clearing sets the count to zero but does not stop the two fetches, which still complete
    // below. If each then took one off the count, it would end at -2.
    preloads->clearAllTasks();
    EXPECT_EQ(preloads->activePreloads(), 0);
    edgeV2.clearFaults();
    edgeV2.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(50ms);
        return preloads->completedIds().size() == 2;
    }));
    time.advance(100ms);
    EXPECT_EQ(preloads->activePreloads(), 0);
}

TEST_F(PreloadTest, CompletionRecordsAreTrimmedToTheNewestHundred)
{
    // Every preload below is awaited to its end, so none may be held by the proxy.
    edgeV2.clearFaults();
    QList<QVariantMap> items;
    // The manager and the number are passed as parameters, not captured: a coroutine copies its
    // parameters into its own frame, while captures live in the lambda object.
    for (int i = 0; i < 130; ++i)
        ASSERT_TRUE(drive([](TtsPreloadManager *p, int n) -> QCoro::Task<bool> {
                        co_await p->preload(QStringLiteral("w%1").arg(n), QStringLiteral("ru"), TtsPreloadPriority::critical);
                        co_return true;
                    }(preloads, i)));
    ASSERT_EQ(preloads->completedIds().size(), 130);
    // Records are not trimmed as they are added, since all 130 are still there. Trimming comes
    // with time and drops the oldest thirty, w0 to w29.
    time.advance(300s);
    ASSERT_EQ(preloads->completedIds().size(), 100);
    EXPECT_EQ(preloads->completedIds().first(), QStringLiteral("w30:ru:default"));
    // A trimmed record is no longer a duplicate: the text is taken again.
    drive([](TtsPreloadManager *p) -> QCoro::Task<bool> {
        co_await p->preload(QStringLiteral("w0"), QStringLiteral("ru"), TtsPreloadPriority::critical);
        co_return true;
    }(preloads));
    // Had w0 still counted as a duplicate, the last record would be w129.
    EXPECT_EQ(preloads->completedIds().last(), QStringLiteral("w0:ru:default"));
}

TEST_F(PreloadTest, LearningWordsAreAdmittedFifteenAtMost)
{
    QList<QVariantMap> items;
    for (int i = 1; i <= 30; ++i)
        items << QVariantMap{{QStringLiteral("text"), QStringLiteral("w%1").arg(i)}};
    auto run = zt::start(finished(preloads->preloadLearningWords(items, 5)));
    // The first item runs critical and is awaited (held by the proxy).
    settle();
    EXPECT_TRUE(preloads->preloadingIds().contains(QStringLiteral("w1:ru:default")));
    edgeV2.clearFaults();
    edgeV2.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(50ms);
        // The call can return while workers still fetch the other words, so the workers and the
        // queue have to be empty too.
        return run->done && preloads->activePreloads() == 0 && preloads->queue().isEmpty();
    }));
    QStringList done = preloads->completedIds();
    done.sort();
    // Of 30 words the first 15 are taken: w15 is in, w16 is not.
    EXPECT_EQ(done.size(), 15);
    EXPECT_TRUE(done.contains(QStringLiteral("w15:ru:default")));
    EXPECT_FALSE(done.contains(QStringLiteral("w16:ru:default")));
}

TEST_F(PreloadTest, PlatformVoicePreloadsNothing)
{
    factory->currentEngine.setValue(TtsEngineType::system);
    // The fetch faults are still set, so a preload that went to the proxy would be held and this
    // wait would not succeed.
    EXPECT_TRUE(zt::awaitVoid(preloads->preloadBatch({QStringLiteral("a"), QStringLiteral("b")})));
    EXPECT_TRUE(preloads->queue().isEmpty());
    EXPECT_EQ(preloads->activePreloads(), 0);
    EXPECT_EQ(fetches(), 0);
}

} // namespace
