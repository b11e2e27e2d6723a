#include "screenshots.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "harness.h"
#include "large_text.h"
#include "page_harness.h"
#include "search_bar_state.h"
#include "text_fit.h"
#include "utils/toast_utils.h"
#include "config/app_routes.h"

#include "container.h"
#include "preferences_store.h"
#include "router.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

TEST(SearchBarSyncTest, NewInitialTextReplacesTheFieldOnlyWhenItChanged)
{
    struct Case
    {
        const char *name;
        QString previous, next, field;
        bool focused;
        int selStart, selEnd;
        bool replace;
        int expStart, expEnd;
    };
    const QList<Case> cases{
        {"same initial text keeps what was typed", "при", "при", "привет", true, 3, 3, false, 0, 0},
        {"field already holds the new text", "a", "при", "при", true, 1, 1, false, 0, 0},
        {"focused: cursor stays", "a", "привет мир", "abc", true, 2, 2, true, 2, 2},
        {"focused: cursor cut back to a shorter text", "a", "да", "длинный текст", true, 9, 12, true, 2, 2},
        {"unfocused: cursor to the end", "a", "汉字😀", "x", false, 0, 0, true, 4, 4}, // UTF-16 units
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = SearchBarState::sync(c.previous, c.next, c.field, c.focused, c.selStart, c.selEnd);
        EXPECT_EQ(s.replace, c.replace);
        if (c.replace) {
            EXPECT_EQ(s.text, c.next);
            EXPECT_EQ(s.selectionStart, c.expStart);
            EXPECT_EQ(s.selectionEnd, c.expEnd);
        }
    }
}

class KitViewTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        ToastUtils::resetForTest();
    }
};

TEST_F(KitViewTest, AppBarShowsTitleLeadingAndFollowsDarkMode)
{
    QQuickItem *page = load(R"qml(
Item {
    UnifiedAppBar {
        objectName: "bar"
        width: parent.width
        title: "我的词书"
        actions: [ UnifiedAppBarButton { objectName: "refresh"; icon: "R"; tooltip: "刷新数据"; isLoading: true } ]
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *bar = find("bar");
    EXPECT_TRUE(harness->visibleTexts().contains("我的词书"));
    EXPECT_TRUE(zt::isShown(find("leadingBox")));
    EXPECT_EQ(bar->implicitHeight(), 80);
    QQuickItem *title = find("appBarTitle");
    EXPECT_EQ(title->property("color").value<QColor>().rgb(), theme->primaryColor().rgb());

    // A loading button shows the spinner in place of its icon.
    EXPECT_FALSE(zt::isShown(find("appBarButtonIcon")));
    EXPECT_TRUE(zt::isShown(find("appBarButtonSpinner")));

    theme->toggleTheme();
    harness->render();
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(Qt::white));

    bar->setProperty("hideBackButton", true);
    harness->render();
    EXPECT_FALSE(zt::isShown(find("leadingBox")));
}

// The simple bar's back button goes back one page; on the first page, with nothing to go back to,
// it opens the home page instead. With the back button hidden there is no leading control.
TEST_F(KitViewTest, SimpleBarBackGoesBackOrOpensHome)
{
    QQuickItem *page = load(R"qml(
Item {
    UnifiedAppBar { objectName: "bar"; width: parent.width; title: "开发者"; barStyle: "simple" }
})qml");
    ASSERT_TRUE(page);
    zf::Router &router = zf::Router::instance();
    zf::RouteEntry home;
    home.name = Routes::home;
    zf::RouteEntry other;
    other.name = QStringLiteral("/other");
    router.setRoutes({home, other});
    ASSERT_EQ(router.depth(), 0);
    QQuickItem *back = find("simpleBackButton");
    ASSERT_TRUE(zt::isShown(back));
    ASSERT_TRUE(harness->tap(back));
    ASSERT_EQ(router.depth(), 1);
    EXPECT_EQ(router.current()->location(), Routes::home);

    router.to(QStringLiteral("/other"));
    ASSERT_EQ(router.depth(), 2);
    ASSERT_TRUE(harness->tap(back));
    ASSERT_TRUE(zt::runUntil([&] { return router.depth() == 1; }));
    EXPECT_EQ(router.current()->location(), Routes::home);

    find("bar")->setProperty("hideBackButton", true);
    harness->render();
    EXPECT_FALSE(zt::isShown(back));
    router.reset();
}

// An app-bar button's tap runs its action; while it loads the tap does nothing.
TEST_F(KitViewTest, AppBarButtonTapsRunTheActionUnlessLoading)
{
    QQuickItem *page = load(R"qml(
Item {
    property int presses: 0
    UnifiedAppBarButton { objectName: "button"; icon: "R"; tooltip: "刷新数据"; onPressed: parent.presses += 1 }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *button = find("button");
    ASSERT_TRUE(harness->tap(button));
    EXPECT_EQ(page->property("presses").toInt(), 1);
    button->setProperty("isLoading", true);
    harness->render();
    ASSERT_TRUE(harness->tap(button));
    EXPECT_EQ(page->property("presses").toInt(), 1);
}

// The kit's button and slider draw their own parts: a filled button on its tone, a text button
// without a fill, a disabled one faded; the slider's fill follows its value.
TEST_F(KitViewTest, KitButtonsAndSlidersDrawTheirOwnLook)
{
    QQuickItem *page = load(R"qml(
Column {
    width: 300
    KitButton { objectName: "filled"; text: "开始" }
    KitButton { objectName: "quiet"; text: "稍后再说"; kind: "text"; enabled: false }
    KitSlider { objectName: "slider"; width: 200; from: 0; to: 10; value: 5 }
    KitSlider { objectName: "toned"; width: 200; tone: "#2E7D32"; value: 0.5 }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *filled = find("filled");
    EXPECT_EQ(zt::findItem(filled, QStringLiteral("kitButtonFill"))->property("color").value<QColor>().rgb(),
              theme->primaryColor().rgb());
    QQuickItem *quiet = find("quiet");
    EXPECT_EQ(zt::findItem(quiet, QStringLiteral("kitButtonFill"))->property("color").value<QColor>().alpha(), 0);
    EXPECT_LT(quiet->opacity(), 1);
    EXPECT_EQ(filled->opacity(), 1);
    QQuickItem *fill = zt::findItem(find("slider"), QStringLiteral("kitSliderFill"));
    ASSERT_TRUE(fill);
    const double half = fill->width();
    EXPECT_GT(half, 0);
    find("slider")->setProperty("value", 10);
    harness->render();
    EXPECT_NEAR(fill->width(), 2 * half, 1);
    EXPECT_EQ(fill->property("color").value<QColor>().rgb(), theme->primaryColor().rgb());
    // A slider given a tone fills its track with it.
    EXPECT_EQ(zt::findItem(find("toned"), QStringLiteral("kitSliderFill"))->property("color").value<QColor>(), QColor(0x2E7D32));
}

// A switch without a label at the end of a row keeps its track inside the row; a button's icon
// stands before its text, inside the button.
TEST_F(KitViewTest, AnUnlabelledSwitchAndAButtonsIconStayInside)
{
    QQuickItem *page = load(R"qml(
import QtQuick.Layouts
Column {
    width: 300
    RowLayout {
        objectName: "row"
        width: 300
        Text { Layout.fillWidth: true; text: "分享给其他用户" }
        KitSwitch { objectName: "switch" }
    }
    KitButton { objectName: "withIcon"; width: 200; iconName: "search"; text: "去词典查词" }
})qml");
    ASSERT_TRUE(page);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem *track = zt::findItem(find("switch"), QStringLiteral("kitSwitchTrack"));
    ASSERT_TRUE(track);
    EXPECT_LE(sceneRect(track).right(), sceneRect(find("row")).right() + 0.5);
    EXPECT_GE(find("switch")->width(), track->width());

    QQuickItem *button = find("withIcon");
    QQuickItem *icon = nullptr;
    for (QQuickItem *each : button->property("contentItem").value<QQuickItem *>()->childItems())
        if (each->property("name").toString() == QStringLiteral("search"))
            icon = each;
    ASSERT_TRUE(icon) << "the icon font's search icon";
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(sceneRect(button).contains(sceneRect(icon)));
    QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
    const double textLeft = label->mapToScene(QPointF(label->property("leftPadding").toDouble()
                                                      + (label->width() - label->property("leftPadding").toDouble()
                                                         - label->property("contentWidth").toDouble()) / 2, 0)).x();
    EXPECT_LE(sceneRect(icon).right(), textLeft + 0.5) << "before the text";
    EXPECT_GT(sceneRect(icon).left(), sceneRect(button).left() + 8) << "next to the centred text, not at the edge";
}

// At the largest text size a button's label reads whole and its icon stands before it: in a wide
// button, and in one of two sharing a narrow phone's row, where the label is set smaller.
TEST_F(KitViewTest, AButtonsIconAndLabelReadWholeAtTheLargestTextSize)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    QQuickItem *page = load(R"qml(
Column {
    width: 300
    KitButton { objectName: "wide"; width: 260; iconName: "search"; text: "去词典查词" }
    KitButton { objectName: "narrow"; width: 130; iconName: "search"; text: "立即清除" }
})qml");
    ASSERT_TRUE(page);
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const char *name : {"wide", "narrow"}) {
        SCOPED_TRACE(name);
        QQuickItem *button = find(name);
        ASSERT_TRUE(button);
        QQuickItem *label = button->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString() << " is cut";
        QQuickItem *icon = nullptr;
        for (QQuickItem *each : label->childItems())
            if (each->property("name").toString() == QStringLiteral("search"))
                icon = each;
        ASSERT_TRUE(icon);
        const double textLeft = label->mapToScene(QPointF(label->property("leftPadding").toDouble()
                                                          + (label->width() - label->property("leftPadding").toDouble()
                                                             - label->property("contentWidth").toDouble()) / 2, 0)).x();
        EXPECT_TRUE(sceneRect(button).contains(sceneRect(icon)));
        EXPECT_LE(sceneRect(icon).right(), textLeft + 0.5) << "the icon runs into the text";
    }
    zt::setTextScale(pages(), 1.0);
}

// A switch without a label, as at the end of a settings row, is as wide as its track, so a row
// that gives it its implicit width does not push the track past its own edge.
TEST_F(KitViewTest, ASwitchWithoutALabelHoldsItsTrack)
{
    QQuickItem *page = load(R"qml(
Row {
    width: 300
    KitSwitch { objectName: "bare" }
    KitSwitch { objectName: "labelled"; text: "夜间模式" }
})qml");
    ASSERT_TRUE(page);
    for (const char *name : {"bare", "labelled"}) {
        SCOPED_TRACE(name);
        QQuickItem *toggle = find(name);
        QQuickItem *track = zt::findItem(toggle, QStringLiteral("kitSwitchTrack"));
        ASSERT_TRUE(track);
        EXPECT_GE(track->x(), 0);
        EXPECT_LE(track->x() + track->width(), toggle->width());
    }
}

// The actions stay inside the panel's inner spacing (16 + 12 from the bar's right edge) whether
// the last one is an app-bar button or any other item; a button's box keeps its own right margin
// of 12 on top of that.
TEST_F(KitViewTest, TheLastActionKeepsClearOfThePanelsCorner)
{
    QQuickItem *page = load(R"qml(
Item {
    id: host
    property bool counterLast: true
    UnifiedAppBar {
        objectName: "bar"
        width: parent.width
        title: "快速刷词"
        actions: [
            UnifiedAppBarButton { objectName: "settings"; icon: "S"; visible: !host.counterLast },
            Rectangle { objectName: "counter"; width: 60; height: 32; visible: host.counterLast }
        ]
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *bar = find("bar");
    const double limit = bar->width() - 16 - 12;
    QQuickItem *counter = find("counter");
    EXPECT_DOUBLE_EQ(counter->mapToItem(bar, QPointF(counter->width(), 0)).x(), limit);

    page->setProperty("counterLast", false);
    harness->render();
    QQuickItem *settings = find("settings");
    EXPECT_DOUBLE_EQ(settings->mapToItem(bar, QPointF(settings->width(), 0)).x(), limit);
    const double boxRight = settings->mapToItem(bar, QPointF(settings->width() - settings->property("trailingMargin").toDouble(), 0)).x();
    EXPECT_DOUBLE_EQ(boxRight, limit - 12);
}

// A pill among the actions keeps a button's margin: a gap before the next action, and clear of
// the corner when it is the last.
TEST_F(KitViewTest, AnAppBarPillKeepsAButtonsMargin)
{
    load(R"qml(
Item {
    UnifiedAppBar {
        objectName: "bar"
        width: parent.width
        title: "单词详情"
        actions: [
            AppBarPill { objectName: "pill"; Text { text: "1" } Text { text: "/20" } },
            UnifiedAppBarButton { objectName: "hide"; icon: "H" },
            AppBarPill { objectName: "lastPill"; Text { text: "3" } }
        ]
    }
})qml");
    QQuickItem *bar = find("bar");
    const auto rightOf = [&](QQuickItem *pill) {
        QQuickItem *shape = zt::findItem(pill, QStringLiteral("appBarPill"));
        return shape->mapToItem(bar, QPointF(shape->width(), 0)).x();
    };
    QQuickItem *hide = find("hide");
    EXPECT_GE(hide->mapToItem(bar, QPointF(0, 0)).x() - rightOf(find("pill")), 12);
    EXPECT_DOUBLE_EQ(rightOf(find("lastPill")), bar->width() - 16 - 12 - 12);
}

TEST_F(KitViewTest, PageTemplateLaysContentUnderItsBarAndLeavesBackToThePage)
{
    QQuickItem *page = load(R"qml(
AppPage {
    property int backs: 0
    anchors.fill: parent
    title: "关于"
    appBar.objectName: "bar"
    hasLeadingHandler: true
    contentSpacing: Tokens.spacingSmall
    onBackPressed: backs++
    actions: [ UnifiedAppBarButton { objectName: "action"; icon: "R" } ]
    Rectangle { objectName: "body"; anchors.fill: parent; color: "red" }
})qml");
    ASSERT_TRUE(page);
    EXPECT_TRUE(harness->visibleTexts().contains("关于"));
    EXPECT_TRUE(zt::isShown(find("action")));
    EXPECT_TRUE(zt::isShown(find("backgroundPattern"))); // the themed background under it all

    // The content fills what the bar and the gap leave.
    QQuickItem *bar = find("bar");
    QQuickItem *body = find("body");
    EXPECT_EQ(body->mapToScene(QPointF(0, 0)).y(), bar->height() + 8);
    EXPECT_EQ(body->width(), page->width());
    EXPECT_EQ(body->height(), page->height() - bar->height() - 8);

    // With a leading handler the way back is the page's, not the router's.
    ASSERT_TRUE(harness->tap(find("leadingBox")));
    EXPECT_EQ(page->property("backs").toInt(), 1);
}

TEST_F(KitViewTest, LongTitleIsElidedAndActionsStay)
{
    load(R"qml(
Item {
    UnifiedAppBar {
        width: parent.width
        title: "一个非常非常非常非常非常非常非常非常非常非常非常非常非常长的标题"
        actions: [ UnifiedAppBarButton { objectName: "settings"; icon: "S" } ]
    }
})qml");
    QQuickItem *title = find("appBarTitle");
    QQuickItem *button = find("settings");
    EXPECT_TRUE(title->property("truncated").toBool());
    const QPointF buttonRight = button->mapToScene(QPointF(button->width(), 0));
    EXPECT_LE(buttonRight.x(), 420);
}

TEST_F(KitViewTest, SearchBarReportsEditsButNotComposition)
{
    QQuickItem *page = load(R"qml(
Item {
    property var events: []
    UnifiedSearchBar {
        objectName: "search"
        width: parent.width
        initialText: ""
        hintText: "搜索单词..."
        showSearchButton: true
        showRefreshButton: false
        onChanged: text => parent.events.push("changed:" + text)
        onSubmitted: parent.events.push("submitted")
        onClear: parent.events.push("cleared")
    }
})qml");
    ASSERT_TRUE(page);
    EXPECT_FALSE(zt::isShown(find("clearButton")));
    EXPECT_FALSE(zt::isShown(find("refreshButton")));
    EXPECT_TRUE(zt::isShown(find("searchButton")));

    QQuickItem *field = find("searchField");
    field->forceActiveFocus();
    harness->render();
    {
        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QCoreApplication::sendEvent(field, &composing);
    }
    {
        QInputMethodEvent composing(QStringLiteral("nihao"), {});
        QCoreApplication::sendEvent(field, &composing);
    }
    {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("你好"));
        QCoreApplication::sendEvent(field, &commit);
    }
    harness->render();
    EXPECT_EQ(page->property("events").toStringList(), QStringList{"changed:你好"});
    EXPECT_TRUE(zt::isShown(find("clearButton")));

    // Clear: the field empties, then cleared, then the empty text.
    page->setProperty("events", QStringList{});
    QMetaObject::invokeMethod(find("clearButton"), "pressed");
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_EQ(page->property("events").toStringList(), (QStringList{"cleared", "changed:"}));

    // Submitting an empty field still reports the empty text, then submits; focus leaves.
    page->setProperty("events", QStringList{});
    QMetaObject::invokeMethod(find("searchButton"), "pressed");
    EXPECT_EQ(page->property("events").toStringList(), (QStringList{"changed:", "submitted"}));
    EXPECT_FALSE(field->hasActiveFocus());
}

// Focus switches the border and the search symbol at once, while the box grows to 1.02 and its
// glow comes up over the animation; losing focus switches them back at once. The field asks the
// input method not to learn from what is typed, and leaves its suggestions on.
TEST_F(KitViewTest, SearchBarFocusSwitchesBorderAndSymbolAtOnce)
{
    load(R"qml(
UnifiedSearchBar {
    width: 400
    initialText: ""
    hintText: "搜索单词..."
    showSearchButton: false
    showRefreshButton: false
})qml");
    QQuickItem *field = find("searchField");
    QQuickItem *box = find("searchBox");
    QQuickItem *icon = find("searchIcon");
    QQuickItem *surface = find("searchBoxSurface");
    ASSERT_TRUE(field && box && icon && surface);
    const QColor primary = theme->primaryColor();
    const QColor idle = icon->property("color").value<QColor>();
    ASSERT_NE(idle.rgb(), primary.rgb());

    const Qt::InputMethodHints hints(field->inputMethodQuery(Qt::ImHints).toInt());
    EXPECT_TRUE(hints.testFlag(Qt::ImhSensitiveData));
    EXPECT_FALSE(hints.testFlag(Qt::ImhNoPredictiveText));

    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(icon->property("color").value<QColor>().rgb(), primary.rgb());
    EXPECT_DOUBLE_EQ(surface->property("borderWidth").toDouble(), 2);
    EXPECT_LT(box->scale(), 1.02);
    ASSERT_TRUE(zt::runUntil([&] { return box->scale() == 1.02 && box->property("glow").toDouble() == 1; }));

    field->setFocus(false);
    ASSERT_FALSE(field->hasActiveFocus());
    EXPECT_EQ(icon->property("color").value<QColor>(), idle);
    EXPECT_DOUBLE_EQ(surface->property("borderWidth").toDouble(), 1);
    ASSERT_TRUE(zt::runUntil([&] { return box->scale() == 1.0 && box->property("glow").toDouble() == 0; }));
}

// A hint too long for a narrow bar wraps to two lines in the same size instead of running past
// the field; a wide bar keeps the field's own one-line hint, and a typed text hides either.
TEST_F(KitViewTest, ASearchHintTooLongForTheFieldWrapsInsteadOfBeingCut)
{
    QQuickItem *page = load(R"qml(
Item {
    UnifiedSearchBar {
        objectName: "search"
        width: parent.width
        initialText: ""
        hintText: "输入俄语单词（如：делает, книги...）"
        showSearchButton: true
        showRefreshButton: false
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *field = find("searchField");
    QQuickItem *hint = find("wrappedHint");
    ASSERT_TRUE(field && hint);
    const QString longHint = QStringLiteral("输入俄语单词（如：делает, книги...）");
    for (const int width : {400, 1280}) {
        SCOPED_TRACE(width);
        page->setWidth(width);
        harness->render();
        const bool narrow = width == 400;
        EXPECT_EQ(zt::isShown(hint), narrow);
        EXPECT_EQ(field->property("placeholderText").toString(), narrow ? QString() : longHint);
        EXPECT_TRUE(zt::placeholderFits(field));
        if (narrow) {
            EXPECT_EQ(hint->property("lineCount").toInt(), 2);
            EXPECT_FALSE(hint->property("truncated").toBool());
            EXPECT_EQ(hint->property("font").value<QFont>().pixelSize(), field->property("font").value<QFont>().pixelSize());
            EXPECT_LE(hint->height(), field->height());
        }
    }
    page->setWidth(400);
    field->setProperty("text", QStringLiteral("книга"));
    harness->render();
    EXPECT_FALSE(zt::isShown(hint));
}

// On a 320 and a 360 px phone at the largest text size a hint that two lines of its size do not
// hold is drawn smaller, whole inside the bar's box, rather than cut with an ellipsis or run over
// the box's edges.
TEST_F(KitViewTest, ASearchHintOnAPhoneAtTheLargestTextSizeReadsWholeInsideTheBox)
{
    ASSERT_TRUE(zt::setTextScale(*harness, 1.6));
    QQuickItem *page = load(R"qml(
Item {
    UnifiedSearchBar {
        objectName: "search"
        width: parent.width
        initialText: ""
        hintText: "输入单词、句子或中文（建议单词）"
        showSearchButton: true
        showRefreshButton: false
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *surface = find("searchBoxSurface");
    QQuickItem *hint = find("wrappedHint");
    ASSERT_TRUE(surface && hint);
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        page->setWidth(width);
        harness->render();
        ASSERT_TRUE(zt::isShown(hint));
        EXPECT_FALSE(hint->property("truncated").toBool());
        const QRectF box = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        const QRectF drawn = hint->mapRectToScene(QRectF(0, (hint->height() - hint->property("contentHeight").toReal()) / 2,
                                                         hint->property("contentWidth").toReal(), hint->property("contentHeight").toReal()));
        EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << "the hint runs past the box";
    }
    ASSERT_TRUE(zt::setTextScale(*harness, 1.0));
}


// A bar that opens with a text longer than its field (a search taken back to a narrow page) lays
// its row out once: the field keeps to the room between the symbol and the buttons at every width,
// and after a resize a cleared field shows the hint that fits it. (A loop in the layout fails the
// test through the harness.)
TEST_F(KitViewTest, ASearchBarOpeningWithALongTextKeepsItsFieldBetweenTheSymbolAndTheButtons)
{
    QQuickItem *page = load(R"qml(
Item {
    width: 400
    UnifiedSearchBar {
        objectName: "search"
        width: parent.width
        initialText: "достопримечательностями достопримечательностями достопримечательностями"
        hintText: "输入俄语单词（如：делает, книги...）"
        showSearchButton: true
        showRefreshButton: true
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *field = find("searchField");
    QQuickItem *icon = find("searchIcon");
    QQuickItem *clear = find("clearButton");
    QQuickItem *hint = find("wrappedHint");
    ASSERT_TRUE(field && icon && clear && hint);
    for (const int width : {400, 1280, 400}) {
        SCOPED_TRACE(width);
        page->setWidth(width);
        harness->render();
        const QRectF f = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        EXPECT_GE(f.left(), icon->mapToScene(QPointF(icon->width(), 0)).x());
        EXPECT_LE(f.right(), clear->mapToScene(QPointF(0, 0)).x() + 0.5);
    }
    field->setProperty("text", QString());
    harness->render();
    EXPECT_TRUE(zt::isShown(hint));
    EXPECT_TRUE(zt::placeholderFits(field));
}

TEST_F(KitViewTest, SearchBarTakesANewInitialText)
{
    load(R"qml(
UnifiedSearchBar {
    objectName: "search"
    initialText: "дом"
    hintText: "搜索"
    showSearchButton: false
    showRefreshButton: false
})qml");
    QQuickItem *field = find("searchField");
    EXPECT_EQ(field->property("text").toString(), "дом");
    find("search")->setProperty("initialText", "домик");
    EXPECT_EQ(field->property("text").toString(), "домик");
    EXPECT_EQ(field->property("cursorPosition").toInt(), 5);

    // With the cursor in the field, it stays where the user left it, cut back to a shorter text.
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    struct Step
    {
        const char *next;
        int cursorBefore;
        int cursorAfter;
    };
    for (const Step step : {Step{"домики", 2, 2}, Step{"до", 5, 2}}) {
        SCOPED_TRACE(step.next);
        field->setProperty("cursorPosition", step.cursorBefore);
        find("search")->setProperty("initialText", QString::fromUtf8(step.next));
        EXPECT_EQ(field->property("text").toString(), QString::fromUtf8(step.next));
        EXPECT_EQ(field->property("cursorPosition").toInt(), step.cursorAfter);
    }
}

TEST_F(KitViewTest, LoadingViewsAndToasts)
{
    QQuickItem *page = load(R"qml(
Item {
    PageLoading { objectName: "withMessage"; message: "正在获取词书单词... (3/10)" }
    Item { width: 200; height: 200; PageLoading { objectName: "plain" } }
    Item { objectName: "square"; width: 16; height: 16; ButtonLoading { anchors.fill: parent } }
    ToastHost {}
})qml");
    ASSERT_TRUE(page);
    EXPECT_TRUE(harness->visibleTexts().contains("正在获取词书单词... (3/10)"));
    QQuickItem *plain = find("plain");
    EXPECT_EQ(plain->width(), 200);
    bool framed = false;
    for (QQuickItem *child : plain->childItems())
        framed = framed || (child->objectName() == "loadingCard" && child->isVisible());
    EXPECT_TRUE(framed);
    // A button's indicator keeps to the square it is given.
    QQuickItem *square = find("square");
    QQuickItem *indicator = find("buttonLoadingIndicator");
    const QRectF drawn = indicator->mapRectToItem(square, QRectF(0, 0, indicator->width(), indicator->height()));
    EXPECT_TRUE(QRectF(0, 0, 16, 16).adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << drawn.width();

    ToastUtils::showError("网络错误");
    harness->render();
    EXPECT_TRUE(harness->visibleTexts().contains("错误"));
    EXPECT_TRUE(harness->visibleTexts().contains("网络错误"));
    time.advance(std::chrono::milliseconds(3000));
    // Gone once its exit animation has played.
    zt::runUntil([&] {
        harness->render();
        return !zt::isShown(find("toastBar"));
    }, std::chrono::milliseconds(2000));
    EXPECT_FALSE(harness->visibleTexts().contains("网络错误"));
}

TEST_F(KitViewTest, KitPageScreenshotsLightAndDark)
{
    const char *kitPage = R"qml(
Rectangle {
    color: Tokens.pageBackground
    Column {
        width: parent.width
        spacing: 8
        UnifiedAppBar {
            width: parent.width
            title: "学习统计"
            actions: [ UnifiedAppBarButton { icon: "\u21BB"; tooltip: "刷新数据" } ]
        }
        UnifiedSearchBar {
            width: parent.width
            initialText: "привет"
            hintText: "搜索俄语单词或中文词汇"
            showSearchButton: true
            showRefreshButton: true
        }
        Repeater {
            model: ["基础俄语", "大学俄语", "商务俄语"]
            delegate: Rectangle {
                required property string modelData
                x: 20
                width: parent.width - 40
                height: 64
                radius: 24
                color: Tokens.card
                border.color: Tokens.border
                Rectangle { x: 16; anchors.verticalCenter: parent.verticalCenter; width: 32; height: 32; radius: 8; color: Tokens.categoryColor(parent.modelData) }
                Text { x: 60; anchors.verticalCenter: parent.verticalCenter; text: parent.modelData + " · Учим слова 😀"; color: Tokens.text; font.pixelSize: 16; font.family: Tokens.fontFamily }
            }
        }
        Item { width: parent.width; height: 220; PageLoading { message: "加载中..." } }
    }
})qml";
    load(kitPage);
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("kit-light.png"))));
    theme->toggleTheme();
    harness->render();
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("kit-dark.png"))));
}

// A sheet with the kit's drawn icons opened and closed again and again, drawn each time by the
// software renderer: its Shapes leave the window with the closed sheet and come back. (Before the
// Shapes were made anew on entering a window, a reopened sheet wrote its icon into a node it never
// set up, which crashed within a few rounds, or left the icon undrawn.)
TEST_F(KitViewTest, AReopenedSheetDrawsItsShapesEveryTime)
{
    QQuickItem *page = load(R"qml(
import QtQuick.Controls
Item {
    Popup {
        objectName: "sheet"
        x: 20; y: 20
        width: 200; height: 120
        background: Rectangle { color: "white" }
        Row {
            KitIcon { objectName: "icon"; name: "person"; size: 48; color: "black" }
            AudioPlayButton { size: 48 }
            ProgressRing { width: 24; height: 24 }
        }
    }
})qml");
    ASSERT_TRUE(page);
    QObject *sheet = page->findChild<QObject *>("sheet");
    ASSERT_TRUE(sheet);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(zt::runUntil([&] { return sheet->property("opened").toBool(); }));
        auto *icon = sheet->findChild<QQuickItem *>("icon");
        ASSERT_TRUE(icon);
        const QImage shot = harness->render();
        const QPoint centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
        int dark = 0;
        for (int dx = -12; dx <= 12; ++dx)
            for (int dy = -12; dy <= 12; ++dy)
                dark += qGray(shot.pixel(centre + QPoint(dx, dy))) < 128;
        EXPECT_GT(dark, 20) << "the icon is drawn";
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(zt::runUntil([&] { return !sheet->property("visible").toBool(); }));
        harness->render();
    }
}

// The kit's drawn icons in a list that clips, scrolled: an icon wholly out of the list's view
// draws nothing outside it (the software renderer once drew it uncut, over what lies above the
// list), one partly in view is cut at the list's edge, and one scrolled back shows again.
TEST_F(KitViewTest, AListCutsItsShapesWhenTheyScrollOutOfView)
{
    QQuickItem *page = load(R"qml(
Rectangle {
    color: "white"
    Flickable {
        objectName: "list"
        y: 100
        width: 200; height: 100
        clip: true
        contentHeight: 600
        Column {
            Repeater {
                model: 10
                KitIcon { name: "person"; size: 50; color: "black" }
            }
        }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *list = find("list");
    const auto darkIn = [](const QImage &shot, QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        return dark;
    };
    const QRect above(0, 0, 200, 100);
    const QRect inside(0, 100, 200, 100);
    EXPECT_EQ(darkIn(harness->render(), above), 0);
    // The first icon and a half out of view at the top, the next ones in it.
    for (const double y : {75.0, 120.0, 300.0}) {
        SCOPED_TRACE(y);
        list->setProperty("contentY", y);
        const QImage shot = harness->render();
        EXPECT_EQ(darkIn(shot, above), 0) << "nothing drawn above the list";
        EXPECT_EQ(darkIn(shot, QRect(0, 200, 200, 100)), 0) << "nothing drawn below it";
        EXPECT_GT(darkIn(shot, inside), 100) << "the icons in view are drawn";
    }
    list->setProperty("contentY", 0);
    const QImage back = harness->render();
    EXPECT_GT(darkIn(back, QRect(0, 100, 50, 50)), 100) << "the first icon shows again";
    EXPECT_EQ(darkIn(back, above), 0);
}

// Icons whose box lies only a pixel or a few into a clipping list's top or bottom edge, their ink
// still wholly outside it: nothing of them is drawn outside the list (the software renderer drew
// such a Shape whole, over what lies above or below the list, as the clip it was handed came out
// empty), and an icon scrolled into view shows.
TEST_F(KitViewTest, AnIconAFewPixelsIntoAListsEdgeIsCutThere)
{
    const struct
    {
        const char *name;
        double size;
    } icons[] = {{"volumeUp", 15}, {"bolt", 48}};
    for (const auto &c : icons) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.name).arg(c.size).toStdString());
        QQuickItem *page = load(QStringLiteral(R"qml(
Rectangle {
    color: "#101020"
    Flickable {
        objectName: "list"
        y: 100
        width: 200; height: 100
        clip: true
        contentHeight: 400
        KitIcon { objectName: "icon"; x: 20.5; y: 150.5; name: "%1"; size: %2; color: "white" }
    }
})qml").arg(QLatin1String(c.name)).arg(c.size).toUtf8(), QSize(200, 300));
        ASSERT_TRUE(page);
        QQuickItem *list = find("list");
        QQuickItem *icon = find("icon");
        ASSERT_TRUE(list && icon);
        const auto lightIn = [](const QImage &shot, QRect area) {
            int light = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    light += qGray(shot.pixel(x, y)) > 100;
            return light;
        };
        const QRect above(0, 0, 200, 100);
        const QRect inside(0, 100, 200, 100);
        const QRect below(0, 200, 200, 100);
        for (const bool atTheTop : {true, false}) {
            for (const double into : {0.5, 1.0, 2.0, 3.0, 4.0, 5.0}) {
                SCOPED_TRACE(QStringLiteral("%1 px into the %2").arg(into).arg(atTheTop ? "top" : "bottom").toStdString());
                const double top = icon->y();
                const double bottom = top + icon->height();
                list->setProperty("contentY", atTheTop ? bottom - into : top - list->height() + into);
                const QImage shot = harness->render();
                EXPECT_EQ(lightIn(shot, above), 0) << "nothing drawn above the list";
                EXPECT_EQ(lightIn(shot, below), 0) << "nothing drawn below it";
            }
        }
        list->setProperty("contentY", icon->y() - 20);
        const QImage whole = harness->render();
        EXPECT_GT(lightIn(whole, inside), int(c.size * c.size / 10)) << "the icon in view shows";
        EXPECT_EQ(lightIn(whole, above) + lightIn(whole, below), 0);
    }
}

// The icon painted for the software renderer draws the same ink as the Shape it stands in for, at
// the sizes and in the colours the pages use.
TEST_F(KitViewTest, APaintedIconDrawsWhatItsShapeDraws)
{
    const struct
    {
        const char *name;
        double size;
        const char *color;
    } cases[] = {
        {"volumeUp", 15, "white"}, {"volumeUp", 24, "#2196F3"}, {"person", 40, "black"},
        {"globe", 24, "#333333"},  {"wifiOff", 48, "red"},      {"categoryOutline", 30, "#4CAF50"},
        {"back", 20, "black"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.name).arg(c.size).toStdString());
        const QByteArray body = QStringLiteral(R"qml(import QtQuick.Shapes
Rectangle {
    color: "#808080"
    width: 200; height: 100
    Shape {
        objectName: "shape"
        x: 10.5; y: 20
        width: %2; height: %2
        ShapePath {
            fillColor: "%3"
            strokeWidth: -1
            fillRule: ShapePath.WindingFill
            scale: Qt.size(%2 / 24, %2 / 24)
            PathSvg { path: KitStyle.iconPath("%1") }
        }
    }
    KitIcon { objectName: "icon"; x: 110.5; y: 20; name: "%1"; size: %2; color: "%3" }
})qml").arg(QLatin1String(c.name)).arg(c.size).arg(QLatin1String(c.color)).toUtf8();
        ASSERT_TRUE(load(body, QSize(200, 100)));
        const QImage shot = harness->render().convertToFormat(QImage::Format_ARGB32);
        const double ratio = shot.devicePixelRatio();
        const int side = int(std::ceil((c.size + 1) * ratio));
        int ink = 0;
        int differing = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QColor shaped = shot.pixelColor(int(10 * ratio) + x, int(20 * ratio) + y);
                const QColor painted = shot.pixelColor(int(110 * ratio) + x, int(20 * ratio) + y);
                ink += shaped != QColor(0x80, 0x80, 0x80);
                const int apart = std::max({std::abs(shaped.red() - painted.red()), std::abs(shaped.green() - painted.green()),
                                            std::abs(shaped.blue() - painted.blue())});
                differing += apart > 64;
            }
        }
        EXPECT_GT(ink, side * side / 10) << "the Shape draws the icon";
        EXPECT_LT(differing, std::max(2, ink / 50)) << "of " << ink << " inked pixels";
    }
}

} // namespace

#include "dialog_bridge.h"
#include "widgets/dialog_utils.h"

namespace {

TEST_F(KitViewTest, ConfirmDialogAnswers)
{
    // No window: false at once, nothing shown.
    EXPECT_EQ(zt::await(DialogUtils::showConfirmDialog("删除", "确定删除吗？", [] {}, "提示")),
              std::optional<std::optional<bool>>(false));

    load(R"qml(
Item { DialogHost {} }
)qml");
    struct Case
    {
        const char *name;
        bool barrierDismissible;
        std::function<void(zt::PageHarness &)> act;
        std::optional<bool> result;
        bool confirmed;
    };
    auto tap = [](const char *objectName) {
        return [objectName](zt::PageHarness &h) {
            QMetaObject::invokeMethod(h.findByObjectName(QString::fromLatin1(objectName)), "tapped");
        };
    };
    auto outside = [](zt::PageHarness &h) {
        h.root()->findChild<DialogBridge *>()->tapOutside();
    };
    const QList<Case> cases{
        {"confirm", true, tap("dialogConfirm"), true, true},
        {"cancel", true, tap("dialogCancel"), false, false},
        {"tap outside", true, outside, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool confirmed = false;
        bool cardGoneFirst = false;
        auto task = DialogUtils::showConfirmDialog("删除", "确定删除吗？", [&] {
            confirmed = true;
            cardGoneFirst = !zt::isShown(harness->findByObjectName("dialogCard"));
        }, "提示", "取消", true, c.barrierDismissible);
        harness->render();
        EXPECT_TRUE(harness->visibleTexts().contains("确定删除吗？"));
        EXPECT_TRUE(harness->visibleTexts().contains("取消"));
        c.act(*harness);
        EXPECT_EQ(zt::await(std::move(task)), std::optional<std::optional<bool>>(c.result));
        EXPECT_EQ(confirmed, c.confirmed);
        if (c.confirmed) {
            EXPECT_TRUE(cardGoneFirst);
        }
    }

    // Not dismissible: a tap outside does nothing; the dialog stays until a button answers.
    auto task = DialogUtils::showConfirmDialog("好", "内容", {}, "标题", "取消", false, false);
    harness->render();
    outside(*harness);
    harness->render();
    EXPECT_TRUE(zt::isShown(harness->findByObjectName("dialogCard")));
    tap("dialogCancel")(*harness);
    EXPECT_EQ(zt::await(std::move(task)), std::optional<std::optional<bool>>(false));

    // Items listed under the message, one row each, and an outlined cancel button.
    const QStringList items{QStringLiteral("语速设置"), QStringLiteral("音量设置")};
    auto listed = DialogUtils::showConfirmDialog("确认重置", "这将重置以下设置：", {}, "确认重置", "取消", false, true, {}, {},
                                                 {{QStringLiteral("bullets"), items}, {QStringLiteral("cancelOutlined"), true}});
    harness->render();
    const QList<QQuickItem *> rows = zt::findItems(harness->window().contentItem(), QStringLiteral("dialogBullet"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->property("text").toString(), items[0]);
    EXPECT_EQ(rows[1]->property("text").toString(), items[1]);
    EXPECT_GT(rows[1]->mapToScene(QPointF()).y(), rows[0]->mapToScene(QPointF()).y()) << "one under the other";
    EXPECT_TRUE(harness->findByObjectName("dialogCancel")->property("outlined").toBool());
    tap("dialogCancel")(*harness);
    EXPECT_EQ(zt::await(std::move(listed)), std::optional<std::optional<bool>>(false));
}

} // namespace

#include "utils/screen_utils.h"

namespace {

TEST_F(KitViewTest, LayoutFollowsTheScreenClass)
{
    ScreenUtils::_instance().setWindow(&harness->window());
    ScreenUtils::_instance().initScreenSize();
    load(R"qml(
Item {
    Text { objectName: "layout"; text: Screens.isLargeScreen ? "wide" : "narrow" }
}
)qml");
    QQuickItem *label = find("layout");
    const QList<std::pair<QSize, QString>> cases{{{599, 800}, "narrow"}, {{1280, 720}, "wide"}, {{800, 800}, "narrow"},
                                                 {{1400, 1300}, "wide"}};
    for (const auto &[size, layout] : cases) {
        harness->resize(size);
        harness->render();
        EXPECT_EQ(label->property("text").toString(), layout) << size.width() << "x" << size.height();
    }
    ScreenUtils::_instance().setWindow(nullptr);
}

// A sheet's drag down, wherever it starts but its list: the sheet follows the finger and, past a
// quarter of its height or on a quick swipe, closes; a short slow drag lets it go back. A tap on
// its button still acts, a drag over its list scrolls the list and leaves the sheet in place, and
// the next opening starts at rest.
TEST_F(KitViewTest, ASheetFollowsADragDownFromAnywhereButItsList)
{
    QQuickItem *page = load(R"qml(
import QtQuick
import QtQuick.Controls
Item {
    Popup {
        id: sheet
        objectName: "sheet"
        property int taps: 0
        parent: Overlay.overlay
        width: parent.width
        height: 400
        x: 0
        y: parent.height - height + sheetDrag.offset
        modal: true
        focus: true
        padding: 0
        onAboutToShow: sheetDrag.reset()
        Item {
            anchors.fill: parent
            SheetDragHandler {
                id: sheetDrag
                sheetHeight: sheet.height
                onDismissed: sheet.close()
            }
            Text { objectName: "title"; y: 10; x: 20; text: "标题" }
            Rectangle {
                objectName: "button"
                x: 20; y: 50; width: 120; height: 40
                TapHandler { onTapped: sheet.taps++ }
            }
            ListView {
                id: list
                objectName: "list"
                y: 150; width: parent.width; height: 250
                clip: true
                model: 40
                delegate: Rectangle {
                    required property int index
                    width: ListView.view.width; height: 40
                    TapHandler {}
                }
            }
        }
    }
})qml",
                            QSize(420, 760));
    ASSERT_TRUE(page);
    QQuickWindow *window = &harness->window();
    QObject *sheet = page->findChild<QObject *>("sheet");
    ASSERT_TRUE(sheet);
    const auto item = [&](const char *name) { return sheet->findChild<QQuickItem *>(QString::fromLatin1(name)); };
    const auto openSheet = [&] {
        QMetaObject::invokeMethod(sheet, "open");
        return zt::runUntil([&] { return sheet->property("opened").toBool(); });
    };
    const auto drag = [&](QPoint at, int dy, int stepMs, const std::function<void()> &midway = {}) {
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), stepMs);
            if (step == 10 && midway)
                midway();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), stepMs);
        zt::runUntil([&] { return !sheet->property("visible").toBool(); }, std::chrono::milliseconds(300));
    };
    const auto centre = [](QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); };

    struct Drag
    {
        const char *from; // an item's centre, or the gap between the button and the list
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const auto &[from, share, stepMs, closes] :
         {Drag{"title", 0.1, 40, false}, Drag{"title", 0.1, 1, true}, Drag{"title", 0.5, 5, true}, Drag{"button", 0.1, 40, false},
          Drag{"button", 0.4, 5, true}, Drag{"gap", 0.1, 1, true}, Drag{"gap", 0.1, 40, false}}) {
        SCOPED_TRACE(testing::Message() << "from " << from << ", " << share << " in steps of " << stepMs << " ms");
        ASSERT_TRUE(openSheet());
        QQuickItem *title = item("title");
        const qreal top = title->mapToScene(QPointF(0, 0)).y();
        const QPoint at = QByteArray(from) == "gap" ? item("button")->mapToScene(QPointF(200, 80)).toPoint() : centre(item(from));
        const int dy = int(400 * share);
        drag(at, dy, stepMs, [&] { EXPECT_GT(title->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger"; });
        EXPECT_EQ(sheet->property("visible").toBool(), !closes);
        EXPECT_EQ(sheet->property("taps").toInt(), 0) << "a drag is no tap";
        if (!closes) {
            EXPECT_NEAR(title->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QMetaObject::invokeMethod(sheet, "close");
            ASSERT_TRUE(zt::runUntil([&] { return !sheet->property("visible").toBool(); }));
        }
    }

    // Opened again: at rest, the button takes a tap, and the list scrolls under a drag up and back
    // down under a drag down, the sheet staying where it is.
    ASSERT_TRUE(openSheet());
    QQuickItem *title = item("title");
    const qreal top = title->mapToScene(QPointF(0, 0)).y();
    EXPECT_NEAR(top, 760 - 400 + 10, 0.5);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre(item("button")));
    EXPECT_EQ(sheet->property("taps").toInt(), 1);
    QQuickItem *list = item("list");
    const QPoint inList = centre(list);
    drag(inList, -150, 5);
    EXPECT_TRUE(zt::runUntil([&] { return !list->property("moving").toBool(); }));
    const qreal scrolled = list->property("contentY").toReal();
    EXPECT_GT(scrolled, 50) << "the list scrolls";
    drag(inList, 100, 40);
    EXPECT_TRUE(sheet->property("visible").toBool()) << "a drag down over the list scrolls it back";
    EXPECT_TRUE(zt::runUntil([&] { return !list->property("moving").toBool(); }));
    EXPECT_LT(list->property("contentY").toReal(), scrolled - 30);
    EXPECT_NEAR(title->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "the sheet stays";
}

// A sheet whose header lies inside its scrolling list (a list's own header): with `headerHeight`
// a drag down from that band moves and closes the sheet, and one below it still scrolls the list.
TEST_F(KitViewTest, ASheetsHeaderOverItsListTakesTheDrag)
{
    QQuickItem *page = load(R"qml(
import QtQuick
import QtQuick.Controls
Item {
    Popup {
        id: sheet
        objectName: "sheet"
        parent: Overlay.overlay
        width: parent.width
        height: 400
        y: parent.height - height + sheetDrag.offset
        modal: true
        padding: 0
        onAboutToShow: sheetDrag.reset()
        Item {
            anchors.fill: parent
            SheetDragHandler {
                id: sheetDrag
                sheetHeight: sheet.height
                headerHeight: 60
                onDismissed: sheet.close()
            }
            ListView {
                objectName: "list"
                anchors.fill: parent
                model: 40
                header: Rectangle { objectName: "header"; width: ListView.view.width; height: 60 }
                delegate: Rectangle {
                    required property int index
                    width: ListView.view.width; height: 40
                }
            }
        }
    }
})qml",
                            QSize(420, 760));
    ASSERT_TRUE(page);
    QQuickWindow *window = &harness->window();
    QObject *sheet = page->findChild<QObject *>("sheet");
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(zt::runUntil([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *list = sheet->findChild<QQuickItem *>(QStringLiteral("list"));
    ASSERT_TRUE(list);
    const auto drag = [&](QPoint at, int dy) {
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 40);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 40);
        zt::runUntil([&] { return !list->property("moving").toBool() && !sheet->property("visible").toBool(); },
                     std::chrono::milliseconds(500));
    };
    const qreal top = list->mapToScene(QPointF(0, 0)).y();
    const qreal contentY = list->property("contentY").toReal();
    drag(list->mapToScene(QPointF(200, 30)).toPoint(), 60);
    EXPECT_TRUE(sheet->property("visible").toBool()) << "a short slow drag from the band lets the sheet go back";
    EXPECT_NEAR(list->property("contentY").toReal(), contentY, 0.5) << "and does not pull the list";
    drag(list->mapToScene(QPointF(200, 200)).toPoint(), -150);
    EXPECT_GT(list->property("contentY").toReal(), contentY + 50) << "below the band the list scrolls";
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "and the sheet stays";
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    drag(list->mapToScene(QPointF(200, 30)).toPoint(), 150);
    EXPECT_FALSE(sheet->property("visible").toBool()) << "a slow drag from the band past a quarter closes the sheet";
}

// A sheet whose drag sits in a column inside the popup's padding: with the padding as the
// handler's `margin`, a drag from the sheet's top band, its sides and its bottom band (all out of
// the column) moves it and closes it past a quarter of its height; a drag just above the sheet,
// out of the sheet, leaves it alone.
TEST_F(KitViewTest, APaddedSheetTakesADragFromItsEdges)
{
    QQuickItem *page = load(R"qml(
import QtQuick
import QtQuick.Controls
Item {
    Popup {
        id: sheet
        objectName: "sheet"
        parent: Overlay.overlay
        width: parent.width
        height: column.implicitHeight + sheet.topPadding + sheet.bottomPadding
        y: parent.height - height + sheetDrag.offset
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 16
        onAboutToShow: sheetDrag.reset()
        Column {
            id: column
            width: sheet.availableWidth
            SheetDragHandler {
                id: sheetDrag
                sheetHeight: sheet.height
                margin: sheet.padding
                onDismissed: sheet.close()
            }
            Rectangle {
                objectName: "row"
                width: parent.width; height: 200
                TapHandler {}
            }
        }
    }
})qml",
                            QSize(420, 760));
    ASSERT_TRUE(page);
    QQuickWindow *window = &harness->window();
    QObject *sheet = page->findChild<QObject *>(QStringLiteral("sheet"));
    ASSERT_TRUE(sheet);
    QQuickItem *row = sheet->findChild<QQuickItem *>(QStringLiteral("row"));
    ASSERT_TRUE(row);
    const qreal height = 200 + 2 * 16;
    struct Start
    {
        const char *where;
        QPoint at; // in the window; the sheet stands on its bottom edge, 232 px tall
        bool moves;
    };
    const int top = 760 - int(height);
    for (const auto &[where, at, moves] :
         {Start{"top band", {210, top + 5}, true}, Start{"left side", {5, top + 100}, true},
          Start{"right side", {415, top + 150}, true}, Start{"bottom band", {210, 760 - 5}, true},
          Start{"the row", {210, top + 100}, true}, Start{"above the sheet", {210, top - 5}, false}}) {
        SCOPED_TRACE(where);
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(zt::runUntil([&] { return sheet->property("opened").toBool(); }));
        harness->render();
        ASSERT_TRUE(zt::runUntil([&] { return std::abs(row->mapToScene(QPointF(0, 0)).y() - (top + 16)) < 0.5; }))
            << "the sheet stands on the window's bottom edge";
        const qreal rowTop = row->mapToScene(QPointF(0, 0)).y();
        const int dy = int(height * 0.6);
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 20);
        const qreal moved = row->mapToScene(QPointF(0, 0)).y() - rowTop;
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 20);
        zt::runUntil([&] { return !sheet->property("visible").toBool(); }, std::chrono::milliseconds(300));
        if (moves) {
            EXPECT_GT(moved, dy / 4) << "follows the finger";
            EXPECT_FALSE(sheet->property("visible").toBool()) << "closes past a quarter";
        } else {
            EXPECT_NEAR(moved, 0, 0.5);
            EXPECT_TRUE(sheet->property("visible").toBool());
        }
        if (sheet->property("visible").toBool()) {
            QMetaObject::invokeMethod(sheet, "close");
            ASSERT_TRUE(zt::runUntil([&] { return !sheet->property("visible").toBool(); }));
        }
    }
}


// A form that scrolls in a clipped list above the sheet's foot: a drag down from the foot, over
// the form's fields the list cuts off below it, moves the sheet and closes it past a quarter of its
// height; one that starts on a field in sight is the field's, and the sheet stays.
TEST_F(KitViewTest, AFieldCutOffByTheSheetsListLeavesTheDragToTheSheet)
{
    QQuickItem *page = load(R"qml(
import QtQuick
import QtQuick.Controls
Item {
    Popup {
        id: sheet
        objectName: "sheet"
        parent: Overlay.overlay
        width: parent.width
        height: 300
        y: parent.height - height + sheetDrag.offset
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        onAboutToShow: sheetDrag.reset()
        Item {
            anchors.fill: parent
            SheetDragHandler {
                id: sheetDrag
                sheetHeight: sheet.height
                onDismissed: sheet.close()
            }
            Flickable {
                objectName: "form"
                x: 20; y: 20; width: parent.width - 40; height: 240
                clip: true
                contentHeight: 600
                TextField { objectName: "seen"; y: 40; width: parent.width; height: 40 }
                // Under the sheet's foot while the form is at its top.
                TextField { objectName: "cutOff"; y: 250; width: parent.width; height: 80 }
            }
        }
    }
})qml",
                            QSize(420, 760));
    ASSERT_TRUE(page);
    QQuickWindow *window = &harness->window();
    QObject *sheet = page->findChild<QObject *>(QStringLiteral("sheet"));
    ASSERT_TRUE(sheet);
    QQuickItem *form = sheet->findChild<QQuickItem *>(QStringLiteral("form"));
    ASSERT_TRUE(form);
    struct Start
    {
        const char *where;
        QPoint at; // in the window; the sheet stands on its bottom edge, 300 px tall
        bool moves;
    };
    for (const auto &[where, at, moves] : {Start{"the foot over the cut-off field", {210, 760 - 20}, true},
                                           Start{"the field in sight", {210, 760 - 300 + 20 + 60}, false}}) {
        SCOPED_TRACE(where);
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(zt::runUntil([&] { return sheet->property("opened").toBool(); }));
        harness->render();
        const qreal formTop = form->mapToScene(QPointF(0, 0)).y();
        ASSERT_NEAR(formTop, 760 - 300 + 20, 0.5) << "the sheet stands on the window's bottom edge";
        const int dy = 150;
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 20);
        const qreal moved = form->mapToScene(QPointF(0, 0)).y() - formTop;
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 20);
        zt::runUntil([&] { return !sheet->property("visible").toBool(); }, std::chrono::milliseconds(300));
        if (moves) {
            EXPECT_GT(moved, dy / 4) << "follows the finger";
            EXPECT_FALSE(sheet->property("visible").toBool()) << "closes past a quarter";
        } else {
            EXPECT_NEAR(moved, 0, 0.5);
            EXPECT_TRUE(sheet->property("visible").toBool());
        }
        if (sheet->property("visible").toBool()) {
            QMetaObject::invokeMethod(sheet, "close");
            ASSERT_TRUE(zt::runUntil([&] { return !sheet->property("visible").toBool(); }));
        }
    }
}

} // namespace

// The bars and the search box draw their palette colours of the look in use, and switch with it.
TEST_F(KitViewTest, BarAndSearchBoxColoursFollowTheLookSwitch)
{
    QQuickItem *page = load(R"qml(
Column {
    width: 420
    UnifiedAppBar { width: parent.width; title: "简单"; barStyle: "simple" }
    UnifiedAppBar { width: parent.width; title: "标准" }
    UnifiedSearchBar { width: parent.width; initialText: ""; hintText: "搜索"; showSearchButton: false; showRefreshButton: false }
})qml");
    ASSERT_TRUE(page);
    struct Case
    {
        const char *object;
        const char *property;
        quint32 light;
        quint32 dark;
    };
    const Case cases[] = {
        {"simpleBar", "color", 0xFFFFFFFF, 0xFF2A2A3E},
        {"appBarPanel", "color", 0xD9FFFFFF, 0xD91E293B},
        {"searchField", "color", 0xFF2D3436, 0xFFFFFFFF},
        {"searchField", "placeholderTextColor", 0xFFBDBDBD, 0xFF9E9E9E},
        {"searchIcon", "color", 0xFF757575, 0xFFBDBDBD},
    };
    for (const bool dark : {false, true, false}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        harness->render();
        for (const Case &c : cases) {
            QQuickItem *item = find(c.object);
            ASSERT_TRUE(item) << c.object;
            EXPECT_EQ(item->property(c.property).value<QColor>().rgba(), dark ? c.dark : c.light)
                << c.object << '.' << c.property << (dark ? " (dark)" : " (light)");
        }
    }
}
