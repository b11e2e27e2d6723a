/*
 * Checks which class a size falls into, then how the shared ScreenUtils object tracks a live
 * window. The first test works on plain sizes; the second resizes a window that is never shown and
 * reads state and signals back.
 */
#include <gtest/gtest.h>

#include "utils/screen_utils.h"

#include <QSignalSpy>
#include <QWindow>

namespace {

TEST(ScreenClassTest, ThresholdsOnTheShortestSide)
{
    struct Case
    {
        QSizeF size;
        bool phone, tabletLandscape, desktop;
    };
    // Sizes sit on both sides of the 600 and 1200 limits: 900x599 is a phone and 900x600 a
    // landscape tablet, yet 1199x1500 is still a phone, as portrait needs 1200 to leave that
    // class.
    const QList<Case> cases{
        {{599, 900}, true, false, false},    {{900, 599}, true, false, false},
        {{600, 900}, true, false, false},    {{900, 600}, false, true, false},
        {{1199, 1500}, true, false, false},  {{1500, 1199}, false, true, false},
        {{1200, 1500}, false, false, true},  {{1500, 1200}, false, false, true},
        {{800, 800}, true, false, false}, // square is not landscape
        {{1280, 720}, false, true, false},   {{1400, 1300}, false, false, true},
    };
    for (const auto &c : cases) {
        const ScreenClass s = ScreenClass::of(c.size);
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        EXPECT_EQ(s.isPhone, c.phone);
        EXPECT_EQ(s.isTabletLandscape, c.tabletLandscape);
        EXPECT_EQ(s.isDesktop, c.desktop);
        EXPECT_EQ(s.isLargeScreen(), c.tabletLandscape || c.desktop);
        EXPECT_EQ(s.isLandscape, c.size.width() > c.size.height());
    }
}

TEST(ScreenUtilsTest, FollowsTheWindow)
{
    QWindow window;
    window.resize(1280, 720);
    ScreenUtils &screen = ScreenUtils::_instance();
    screen.setWindow(&window);
    screen.initScreenSize();
    screen.initScreenSize(); // registers once
    EXPECT_TRUE(screen.observerRegistered());
    EXPECT_TRUE(screen.isTabletLandscape());
    EXPECT_TRUE(screen.isLargeScreen());
    EXPECT_EQ(screen.preferredOrientations().size(), 4);

    // A new shortest side within the same class tells the side alone.
    QSignalSpy changed(&screen, &ScreenUtils::metricsChanged);
    // Both spies start after the set-up calls, so they count the resizes alone.
    QSignalSpy side(&screen, &ScreenUtils::shortestSideChanged);
    window.resize(1280, 700);
    // No event loop runs in between, so the signals must come from within resize().
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(side.count(), 1);
    EXPECT_EQ(screen.shortestSide(), 700);

    window.resize(500, 720);
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(screen.isPhone());
    EXPECT_FALSE(screen.isLargeScreen());
    EXPECT_EQ(screen.preferredOrientations(), (QStringList{"portraitUp", "portraitDown"}));
    // The window is a local, so the shared object must let go of it first.
    screen.setWindow(nullptr);
}

} // namespace
