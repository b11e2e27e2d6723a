/*
 * Runs the process-wide StartupOptimizer against a fake platform whose callbacks count calls and
 * record what was asked for. optimizeStartup sets edge-to-edge, takes the first view's size, picks
 * orientations from it and starts the asset reads; waitForPreloadCompletion then clears the
 * pending ones. The optimizer keeps its state between runs, so a reset comes before a test or case
 * that expects a fresh start, and setPlatform comes before optimizeStartup.
 */
#include <gtest/gtest.h>

#include "startup_optimizer.h"

#include "developer_log.h"
#include "harness.h"

#include <stdexcept>

namespace {

class StartupOptimizerTest : public ::testing::Test
{
protected:
    void SetUp() override { StartupOptimizer::instance().reset(); }
    void TearDown() override { StartupOptimizer::instance().reset(); }

    // A platform with a view of `size` that counts its calls; assets in `failing` cannot be read.
    StartupOptimizer::Platform platform(std::optional<QSizeF> size, QStringList failing = {})
    {
        // The callbacks capture the fixture to reach its counters, so they may be called only
        // while the test is alive.
        StartupOptimizer::Platform p;
        p.setEdgeToEdge = [this]() -> QCoro::Task<void> {
            ++edgeToEdge;
            co_return;
        };
        p.firstViewSize = [size] { return size; };
        p.setPreferredOrientations = [this](QStringList o) -> QCoro::Task<void> {
            orientations << o.join(u',');
            co_return;
        };
        p.loadAsset = [this, failing](QString path) -> QCoro::Task<QByteArray> {
            reads << path;
            // Thrown inside the coroutine, so it comes out where the task is awaited, as a failed
            // read would.
            if (failing.contains(path))
                throw std::runtime_error("Unable to load asset");
            co_return QByteArray("bytes");
        };
        p.configurePerformance = [this] { ++performance; };
        return p;
    }
    StartupOptimizer &optimizer = StartupOptimizer::instance();
    zt::FakeTime time;
    int edgeToEdge = 0;
    int performance = 0;
    QStringList orientations;
    QStringList reads;
};

TEST_F(StartupOptimizerTest, RunsItsStepsOnceAndReadsTheAssets)
{
    optimizer.setPlatform(platform(QSizeF(1280, 720)));
    ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
    EXPECT_TRUE(optimizer.optimized());
    EXPECT_EQ(orientations, QStringList{"portraitUp,portraitDown,landscapeLeft,landscapeRight"});
    // The fake reads finish without suspending, yet the four stay counted until
    // waitForPreloadCompletion has run.
    EXPECT_EQ(optimizer.pendingPreloads(), 4);
    EXPECT_EQ(performance, 1);
    EXPECT_EQ(reads, (QStringList{"lib/assets/fonts/MarckScript-Regular.ttf", "lib/assets/fonts/GreatVibes-Regular.ttf",
                                  "lib/assets/images/app_logo_4x.jpg", "lib/assets/images/mask_head.png"}));

    ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
    // The optimizer already counts as optimized, so the second call repeats none of the steps and
    // the counts stay.
    EXPECT_EQ(edgeToEdge, 1);
    EXPECT_EQ(performance, 1);
    EXPECT_EQ(reads.size(), 4);

    ASSERT_TRUE(zt::awaitVoid(optimizer.waitForPreloadCompletion()));
    EXPECT_EQ(optimizer.pendingPreloads(), 0);
}

TEST_F(StartupOptimizerTest, OrientationsFollowTheShortestSide)
{
    // The shorter side decides, and 600 is enough for four orientations: 1280 x 720 has 720 and
    // gets 4, 500 x 720 has 500 and gets 2, and 599 falls just short.
    const QList<std::pair<QSizeF, int>> cases{{{1280, 720}, 4}, {{500, 720}, 2}, {{599, 599}, 2}, {{600, 900}, 4}};
    for (const auto &[size, count] : cases) {
        // Without the reset the optimizer would count as already run and skip the next size.
        StartupOptimizer::instance().reset();
        orientations.clear();
        optimizer.setPlatform(platform(size));
        ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
        EXPECT_EQ(optimizer.preferredOrientations().size(), count) << size.width() << "x" << size.height();
    }
}

TEST_F(StartupOptimizerTest, WithoutAViewItLogsAndRunsAgainLater)
{
    time.advance(std::chrono::seconds(1));
    zt::DeveloperLog log;
    optimizer.setPlatform(platform(std::nullopt));
    ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
    EXPECT_FALSE(optimizer.optimized());
    EXPECT_EQ(optimizer.pendingPreloads(), 0);
    EXPECT_TRUE(reads.isEmpty());
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().front().contains("启动优化失败: no platform view")) << log.lines().front().toStdString();

    optimizer.setPlatform(platform(QSizeF(800, 600)));
    ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
    EXPECT_TRUE(optimizer.optimized());
    // Edge-to-edge is set before the missing view stops the run, so the failed run counted once
    // and the successful one once more.
    EXPECT_EQ(edgeToEdge, 2);
}

TEST_F(StartupOptimizerTest, FailedReadsAreLoggedAndForgottenAfterWaiting)
{
    // Nothing pending: returns at once.
    ASSERT_TRUE(zt::awaitVoid(optimizer.waitForPreloadCompletion()));

    // Clear of the logger's burst window after earlier lines under the same tag.
    time.advance(std::chrono::hours(1));
    zt::DeveloperLog log;
    optimizer.setPlatform(platform(QSizeF(800, 600), {"lib/assets/images/mask_head.png"}));
    ASSERT_TRUE(zt::awaitVoid(optimizer.optimizeStartup()));
    // An unreadable asset does not fail the start; it is only logged, and waiting drops it with
    // the others.
    EXPECT_TRUE(optimizer.optimized());
    ASSERT_TRUE(zt::awaitVoid(optimizer.waitForPreloadCompletion()));
    EXPECT_EQ(optimizer.pendingPreloads(), 0);
    EXPECT_TRUE(log.lines().join('\n').contains("图片 lib/assets/images/mask_head.png 预加载失败: Unable to load asset"))
        << log.lines().join('\n').toStdString();
}

} // namespace
