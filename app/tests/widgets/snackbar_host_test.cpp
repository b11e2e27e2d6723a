/*
 * Drives the process-wide Snackbar through one overlay in a test window and follows three requests
 * in turn: one with its own settings, one with the defaults that replaces it, and one that is
 * tapped away. Requests go in through Snackbar::show, the bridge tells whether one is showing, and
 * the fixture's clock decides when it ends.
 */
#include "themed_view_test.h"

#include "snackbar.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

using SnackbarHostTest = ThemedViewTest;

// The overlay shows the latest snackbar at its edge in its colours for its duration on the
// application's clock; a newer one replaces it and runs its own time; a tap dismisses it.
TEST_F(SnackbarHostTest, ShowsTheLatestForItsDurationAtItsEdge)
{
    QQuickItem *root = load("Item { width: 420; height: 760; SnackbarHost {} }");
    ASSERT_TRUE(root);
    auto *bridge = root->findChild<SnackbarBridge *>();
    ASSERT_TRUE(bridge);
    Snackbar::instance().resetForTest();
    EXPECT_EQ(find("snackbar"), nullptr) << "the bar is made with the first snackbar";
    Snackbar::show(SnackbarRequest{.title = QStringLiteral("成功"),
                                   .message = QStringLiteral("打卡成功！"),
                                   .backgroundColor = QColor::fromRgba(0xB34CAF50),
                                   .colorText = QColor::fromRgba(0xFFFFFFFF),
                                   .position = SnackPosition::bottom,
                                   .duration = 2000ms,
                                   .margin = 16});
    pages().render();
    QQuickItem *bar = find("snackbar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bridge->showing());
    EXPECT_EQ(find("snackbarTitle")->property("text").toString(), "成功");
    EXPECT_EQ(find("snackbarMessage")->property("text").toString(), "打卡成功！");
    EXPECT_EQ(bar->property("color").value<QColor>().rgba(), 0xB34CAF50);
    EXPECT_GT(bar->y(), 760 / 2) << "at the bottom";
    EXPECT_LE(bar->y() + bar->height(), 760 - 16);
    EXPECT_EQ(bar->x(), 16);

    time.advance(1999ms);
    EXPECT_TRUE(bridge->showing());
    Snackbar::show(QStringLiteral("提示"), QStringLiteral("请稍后再试"));
    pages().render();
    // This reaches 2000 ms after the first show, where the replaced snackbar would have ended; the
    // second has now run for 1 ms.
    time.advance(1ms);
    EXPECT_TRUE(bridge->showing()) << "the first one's time no longer counts";
    EXPECT_EQ(find("snackbarTitle")->property("text").toString(), "提示");
    EXPECT_LT(bar->y(), 760 / 2) << "the default is the top";
    EXPECT_EQ(bar->property("color").value<QColor>().rgba(), Snackbar::defaultBackground().rgba());
    // With 1 ms already used, this stops 1 ms short of the default duration, so the next 1 ms is
    // the one that ends it.
    time.advance(Snackbar::defaultDuration - 2ms);
    EXPECT_TRUE(bridge->showing());
    time.advance(1ms);
    EXPECT_FALSE(bridge->showing());
    EXPECT_EQ(Snackbar::instance().shownCount(), 2);

    Snackbar::show(QStringLiteral("错误"), QStringLiteral("加载失败，请重试"));
    ASSERT_TRUE(zt::runUntil([&] {
        pages().render();
        return bar->opacity() == 1.0;
    })) << "faded in";
    // The same bar item serves the later snackbars, and the tap comes only after the fade has
    // brought it to full opacity.
    ASSERT_TRUE(pages().tap(bar));
    EXPECT_FALSE(bridge->showing()) << "a tap dismisses it";
}

} // namespace
