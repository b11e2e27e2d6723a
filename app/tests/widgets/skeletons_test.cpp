/*
 * Checks the shimmer, the skeleton lists, the loading boxes and pull-to-refresh, first as plain
 * numbers and then in rendered windows. The plain tests pin timing, gradient stops, colours and
 * widths; the view tests load a QML scene, act on it and read back pixels or properties. The
 * shimmer's position follows the fixture's clock, so time is advanced before the render whose
 * pixels are read. The fixture supplies the window, theme, clock and haptic recorder, while
 * ScreenUtils is shared and is put back by the test that sets it.
 */
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "custom_shimmer_widget_state.h"
#include "design/design_tokens.h"
#include "global/services/haptic_feedback_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "harness.h"
#include "loading_box_style.h"
#include "refresh_control_state.h"
#include "skeleton_style.h"
#include "page_harness.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "preferences_store.h"

#include <QFont>
#include <QQuickItem>

#include <functional>
#include <tuple>

namespace {

TEST(ShimmerTimingTest, BandCrossesTheContentOnceEvery1200Ms)
{
    // The value is the time within the current 1200 ms cycle divided by 1200: 1800 ms is 600 ms
    // into the second cycle, hence 0.5. At 1200 it wraps to 0 instead of reaching 1, and a
    // negative time is held at 0.
    const QList<std::pair<qint64, double>> cases{{0, 0.0}, {300, 0.25}, {600, 0.5}, {1199, 1199.0 / 1200},
                                                 {1200, 0.0}, {1800, 0.5}, {-5, 0.0}};
    for (const auto &[ms, v] : cases)
        EXPECT_DOUBLE_EQ(CustomShimmerWidgetState::valueAt(ms), v) << ms << " ms";

    // The gradient rectangle starts one width to the left and ends one width to the right.
    EXPECT_EQ(CustomShimmerWidgetState::bandSpan(200, 0), std::make_pair(-200.0, 0.0));
    // The left edge is -width + 2 * width * value, here -200 + 400 * 0.5 = 0, so at half a cycle
    // the band lies exactly over the content.
    EXPECT_EQ(CustomShimmerWidgetState::bandSpan(200, 0.5), std::make_pair(0.0, 200.0));
    EXPECT_EQ(CustomShimmerWidgetState::bandSpan(200, 1), std::make_pair(200.0, 400.0));
    // The second argument is the colour of the middle stop. With the outer stops at 0.1 and 0.9, a
    // band 200 wide has its stops 20, 100 and 180 from its left edge.
    const auto stops = CustomShimmerWidgetState::bandStops(Qt::red, Qt::blue);
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[1], QGradientStop(0.5, QColor(Qt::blue)));
    EXPECT_DOUBLE_EQ(stops[0].first, 0.1);
    EXPECT_DOUBLE_EQ(stops[2].first, 0.9);
}

TEST(SkeletonStyleTest, ColoursForLightAndDark)
{
    // In both themes the highlight has twice the opacity of the base: 0.10 and 0.20 of grey on
    // light, 0.05 and 0.10 of white on dark.
    EXPECT_EQ(SkeletonStyle::shimmerBase(false), withOpacity(QColor::fromRgba(0xFF9E9E9E), 0.10));
    EXPECT_EQ(SkeletonStyle::shimmerHighlight(false), withOpacity(QColor::fromRgba(0xFF9E9E9E), 0.20));
    EXPECT_EQ(SkeletonStyle::shimmerBase(true), withOpacity(Qt::white, 0.05));
    EXPECT_EQ(SkeletonStyle::shimmerHighlight(true), withOpacity(Qt::white, 0.10));
    EXPECT_EQ(SkeletonStyle::card(SkeletonStyle::favoriteCategory, true).fill, QColor::fromRgba(0xFF2C2C2E));
    EXPECT_EQ(SkeletonStyle::card(SkeletonStyle::learningRecord, false).border, withOpacity(QColor::fromRgba(0xFF9E9E9E), 0.15));
    // The flag turns the cap on: 1400 is cut to 900, 700 is under it and stays, and without the
    // flag 1400 passes unchanged.
    EXPECT_DOUBLE_EQ(adaptiveContentWidth(1400, 900, true), 900);
    EXPECT_DOUBLE_EQ(adaptiveContentWidth(700, 900, true), 700);
    EXPECT_DOUBLE_EQ(adaptiveContentWidth(1400, 900, false), 1400);
}

class SkeletonViewTest : public ThemedViewTest
{
protected:
    SkeletonViewTest() : ThemedViewTest(QSize(400, 300)) {}
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        haptic = installHaptics();
    }

    // Null until SetUp has run; the pull-to-refresh test reads the recorded events through it.
    RecordingHapticDevice *haptic = nullptr;
};

TEST_F(SkeletonViewTest, PlaceholderShimmerSweepsOnTheClockInsideItsShape)
{
    load(R"qml(
Item {
    CustomShimmerWidget {
        objectName: "circle"
        width: 100; height: 100
        circle: true
        baseColor: "#1a000000"
        highlightColor: "#ccffffff"
    }
})qml");
    QQuickItem *shimmer = find("circle");
    const QColor grey = QColor::fromRgba(0xFFF7F7F7);
    // Renders a new frame on each call and samples the row through the circle's centre, so the
    // answer reflects the clock at that moment.
    auto brightness = [&](int x) { return harness->render().pixelColor(x, 50).lightness(); };

    // Value 0: the highlight lies one width to the left; the box is the grey under the base colour.
    EXPECT_DOUBLE_EQ(shimmer->property("value").toDouble(), 0);
    EXPECT_LT(brightness(50), grey.lightness());
    // Outside the circle nothing is painted (the window's white shows).
    const QColor corner = harness->render().pixelColor(3, 3);
    // Pixel (3, 3) is about 66 from the centre (50, 50), beyond the radius of 50 though still
    // inside the item's square.
    EXPECT_EQ(corner, QColor(Qt::white));

    // Half a cycle: the band's highlight crosses the middle.
    time.advance(std::chrono::milliseconds(600));
    harness->render();
    EXPECT_NEAR(shimmer->property("value").toDouble(), 0.5, 1e-9);
    // At value 0.5 the band spans 0 to 100: its highlight is at x 50, while x 12 is just past the
    // first stop at 10 and still close to the base colour.
    EXPECT_GT(brightness(50), brightness(12));
    EXPECT_EQ(harness->render().pixelColor(3, 3), QColor(Qt::white));

    // A full cycle later it starts over.
    time.advance(std::chrono::milliseconds(600));
    harness->render();
    EXPECT_DOUBLE_EQ(shimmer->property("value").toDouble(), 0);
}

// On a renderer without shaders the band over a shimmer's content still colours only the
// content's painted pixels: the gap between two blocks stays the window's white.
TEST_F(SkeletonViewTest, ABandOverContentColoursOnlyTheContentsPixels)
{
    // The base colour is fully transparent and the blocks are neutral grey, so in a block red
    // exceeds green only where the highlight has tinted it.
    load(R"qml(
Item {
    CustomShimmerWidget {
        objectName: "shimmer"
        baseColor: "#00ff0000"
        highlightColor: "#ffff0000"
        Item {
            width: 120; height: 40
            Rectangle { x: 0; width: 40; height: 40; color: "#808080" }
            Rectangle { x: 80; width: 40; height: 40; color: "#808080" }
        }
    }
})qml");
    ASSERT_NE(find("shimmer"), nullptr);
    // At 600 ms the band spans 0 to 120, so x 30 falls at 0.25 of it, between the stops at 0.1 and
    // 0.5, and takes part of the highlight.
    time.advance(std::chrono::milliseconds(600));
    const auto pixel = [&](int x) { return harness->render().pixelColor(x, 20); };
    // Once the content's picture is taken, the band's middle (x 60) falls in the gap.
    zt::runUntil([&] { return pixel(30).red() > pixel(30).green(); }, std::chrono::seconds(2));
    // The result of the wait is dropped, so a band that has not appeared within two seconds is
    // reported here.
    EXPECT_GT(pixel(30).red(), pixel(30).green()) << "the band colours a block";
    EXPECT_EQ(pixel(60), QColor(Qt::white)) << "the band stays off the gap";
    EXPECT_EQ(pixel(140), QColor(Qt::white));
}

// A placeholder whose content has come is hidden, and a band drawn by the shader paints nothing:
// neither holds a picture of its size, and a placeholder shown again paints its box at once.
TEST_F(SkeletonViewTest, AShimmerHoldsNoPictureWhileItPaintsNothing)
{
    load(R"qml(
Item {
    Item {
        objectName: "holder"
        CustomShimmerWidget {
            objectName: "box"
            x: 20; y: 20; width: 200; height: 60
            radius: 8
            baseColor: "#1a000000"
            highlightColor: "#ccffffff"
        }
    }
})qml");
    QQuickItem *box = find("box");
    QQuickItem *state = find("shimmerState");
    ASSERT_TRUE(box && state);
    // Qt Quick asks an item for something to draw only while it carries this flag, so a state item
    // without it adds nothing to the scene.
    const auto hasContents = [&] { return state->flags().testFlag(QQuickItem::ItemHasContents); };
    const auto painted = [&] { return harness->render().pixelColor(120, 50) != QColor(Qt::white); };
    ASSERT_TRUE(painted());
    EXPECT_TRUE(hasContents());

    // One way to stop the shimmer painting: true applies it and false undoes it, so the next case
    // starts from a painting box again.
    struct Case
    {
        const char *name;
        std::function<void(bool)> paintNothing;
    };
    const QList<Case> cases{
        {"hidden", [&](bool on) { box->setVisible(!on); }},
        {"under a hidden item", [&](bool on) { find("holder")->setVisible(!on); }},
        {"the band drawn elsewhere", [&](bool on) { state->setProperty("painting", !on); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.paintNothing(true);
        EXPECT_FALSE(painted());
        EXPECT_FALSE(hasContents());
        c.paintNothing(false);
        EXPECT_TRUE(painted());
        EXPECT_TRUE(hasContents());
    }
}

TEST_F(SkeletonViewTest, SkeletonListsHaveTheirFixedCardCountAndThemeColours)
{
    QQuickItem *page = load(R"qml(
Row {
    FavoriteWordsSkeleton { objectName: "words"; width: 400; height: 200 }
    FavoriteCategorySkeleton { objectName: "categories"; width: 400; height: 200 }
    LearningRecordSkeleton { objectName: "records"; width: 400; height: 200 }
}
)qml", QSize(1200, 200));
    ASSERT_TRUE(page);
    const QList<std::pair<const char *, int>> cases{{"words", 8}, {"categories", 6}, {"records", 8}};
    for (const auto &[name, count] : cases) {
        QQuickItem *list = find(name);
        EXPECT_EQ(list->property("count").toInt(), count) << name;
        // Taller than the window: the list scrolls.
        EXPECT_GT(list->property("contentHeight").toDouble(), 200) << name;
        EXPECT_TRUE(list->property("interactive").toBool()) << name;
    }
    QList<CustomShimmerWidgetState *> shimmers;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (auto *s = qobject_cast<CustomShimmerWidgetState *>(item))
            shimmers << s;
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(find("words"));
    ASSERT_FALSE(shimmers.isEmpty());
    EXPECT_EQ(shimmers.front()->baseColor(), SkeletonStyle::shimmerBase(false));
    // The cards are rebuilt in the dark colours.
    theme->toggleTheme();
    harness->render();
    // The theme change replaces the cards, so the pointers gathered before it must not be used
    // again; the tree is walked anew once a frame has been rendered.
    shimmers.clear();
    collect(find("words"));
    ASSERT_FALSE(shimmers.isEmpty());
    EXPECT_EQ(shimmers.front()->baseColor(), SkeletonStyle::shimmerBase(true));
    EXPECT_EQ(shimmers.front()->highlightColor(), SkeletonStyle::shimmerHighlight(true));
}

// Every size shows the same animated picture in the square of its size, with the message in the
// size's text size; the picture moves on while it is shown.
TEST_F(SkeletonViewTest, LoadingPictureBySize)
{
    QQuickItem *page = load(R"qml(
Row {
    LoadingAnimation { objectName: "small"; size: 0; message: "加载中" }
    LoadingAnimation { objectName: "medium"; size: 1; message: "加载中" }
    LoadingAnimation { objectName: "large"; size: 2; showBackground: true }
})qml");
    ASSERT_TRUE(page);
    // Side of the square and text size in pixels; a text size of 0 marks the large one, which is
    // given no message, and skips that check.
    for (const auto &[name, square, text] : {std::tuple{"small", 24, 12}, std::tuple{"medium", 32, 14}, std::tuple{"large", 48, 0}}) {
        SCOPED_TRACE(name);
        // The search starts from the named animation because the three share the inner object name
        // loadingIndicator.
        QQuickItem *picture = zt::findItem(find(QString::fromLatin1(name)), QStringLiteral("loadingIndicator"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), square);
        EXPECT_EQ(picture->height(), square);
        EXPECT_EQ(picture->property("dots").toInt(), int(LoadingBoxStyle::pictureColors().size()));
        if (text > 0)
            EXPECT_EQ(zt::findItem(find(QString::fromLatin1(name)), QStringLiteral("loadingMessage"))->property("font").value<QFont>().pixelSize(), text);
    }
    QQuickItem *picture = zt::findItem(find("medium"), QStringLiteral("loadingIndicator"));
    const int first = picture->property("frame").toInt();
    EXPECT_TRUE(zt::runUntil([&] { return picture->property("frame").toInt() != first; }, std::chrono::seconds(3)));
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

TEST_F(SkeletonViewTest, LoadingBoxesAndLargeScreenContainer)
{
    QQuickItem *page = load(R"qml(
Item {
    Column {
        objectName: "column"
        CustomLoading { objectName: "modal"; visible: false }
        SearchLoadingWidget { width: 220; message: "正在查询..." }
    }
    TabletAdaptiveContainer {
        objectName: "adaptive"
        y: 120
        width: parent.width
        height: 100
        maxWidth: 900
        Rectangle { anchors.fill: parent; color: "teal" }
    }
})qml", QSize(1400, 800));
    ASSERT_TRUE(page);
    ScreenUtils::_instance().setWindow(&harness->window());
    ScreenUtils::_instance().initScreenSize();
    harness->render();
    // The hidden modal box takes no room: the search box sits at the top.
    EXPECT_EQ(find("searchLoadingBox")->mapToScene(QPointF(0, 0)).y(), 12);
    EXPECT_TRUE(harness->visibleTexts().contains("正在查询..."));
    find("modal")->setVisible(true);
    harness->render();
    // A Column gives no room to an invisible child. Once shown, the modal takes 120 and the search
    // box keeps its own offset of 12 below it.
    EXPECT_EQ(find("searchLoadingBox")->mapToScene(QPointF(0, 0)).y(), 120 + 12);

    QQuickItem *content = find("adaptiveContent");
    EXPECT_EQ(content->width(), 900);
    // Capped at 900 and centred: (1400 - 900) / 2 = 250.
    EXPECT_EQ(content->x(), 250);
    harness->resize(QSize(500, 800));
    harness->render();
    EXPECT_EQ(content->width(), 500);
    EXPECT_EQ(content->x(), 0);
    // The shared instance must not keep a pointer to a window that goes away with the harness. The
    // checks since setWindow are EXPECTs, which carry on after a failure; an ASSERT among them
    // could return before this line.
    ScreenUtils::_instance().setWindow(nullptr);
}

TEST_F(SkeletonViewTest, PullToRefreshStartsOncePastTheTriggerAndEndsWithThePromise)
{
    // The action returns a promise and keeps its resolve function in finish, so the test decides
    // when the refresh ends.
    QQuickItem *page = load(R"qml(
Item {
    id: page
    property int calls: 0
    property var finish: null
    RefreshControlState {
        refreshAction: function() {
            page.calls++
            return new Promise(resolve => { page.finish = resolve })
        }
    }
})qml");
    ASSERT_TRUE(page);
    auto *refresh = page->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);

    refresh->pull(50);
    EXPECT_DOUBLE_EQ(refresh->indicatorOpacity(), 0.5);
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(page->property("calls").toInt(), 0);

    // 101 starts the refresh; 140 continues the same pull while it runs and must add neither a
    // second call nor a second haptic event.
    refresh->pull(101);
    refresh->pull(140);
    EXPECT_TRUE(refresh->refreshing());
    EXPECT_DOUBLE_EQ(refresh->keptExtent(), 60);
    EXPECT_DOUBLE_EQ(refresh->indicatorOpacity(), 1);
    EXPECT_EQ(page->property("calls").toInt(), 1);
    EXPECT_EQ(haptic->events, QStringList{"light"});

    // Settling the promise ends the refresh; the same pull does not start another.
    QJSValue finish = page->property("finish").value<QJSValue>();
    ASSERT_TRUE(finish.isCallable());
    finish.call();
    // Promise reactions run later from the JavaScript engine's job queue, not inside
    // finish.call(), so the end of the refresh has to be waited for.
    zt::runUntil([&] { return !refresh->refreshing(); }, std::chrono::seconds(2));
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_DOUBLE_EQ(refresh->keptExtent(), 0);
    refresh->pull(150);
    EXPECT_EQ(page->property("calls").toInt(), 1);
    // Let go and pull again: a new refresh.
    refresh->pull(0);
    // The return to 0 arms the trigger again; without it 120 would be ignored just as 150 was.
    refresh->pull(120);
    EXPECT_EQ(page->property("calls").toInt(), 2);
}

} // namespace
