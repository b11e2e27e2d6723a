/*
 * Loads one QML page of buttons and popups into a test window, sends double clicks and double taps
 * at it, and reads the page's counters to tell which clicks arrived. The fixture builds the page
 * afresh for each test, ties its check button to an error toast, and offers helpers that find
 * items, open popups and let the window catch up. One test walks a table of cases in which the
 * first click changes the window and the second must do nothing. The other covers the opposite
 * side: unchanged buttons, swipes and clicks apart, where each press has to count.
 */
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "utils/toast_utils.h"

#include <QAction>
#include <QPointingDevice>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace {

// A double click does what its first click does: the second click goes nowhere when the first one
// changed what the window shows (a popup opened or closed, a toast asked for), and arrives as always
// when it did not.
class DoubleClickGuardTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so its setup spans all that this fixture
        // does.
        ThemedViewTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        // The positions carry the test. The centre of opensSheet, (60, 40), lies outside the
        // sheet, so a second press there would close it. The centre of opensMenu, (60, 220), falls
        // inside the menu, which spans 0 to 150 by 180 to 280. The centre of behindDialog, (240,
        // 40), is under the dialog. The card's centre, (100, 460), is covered by addButton from y
        // 450 on. Move an item and its case may pass without testing anything.
        root = load(R"qml(
Item {
    id: root
    property int pageClicks: 0
    property int menuClicks: 0
    property int doubleClicks: 0
    property bool started: false
    property int answers: 0
    property int checks: 0
    property bool selected: false
    property int added: 0
    property bool relabelled: false
    property int steps: 0
    property bool turned: false
    property bool playing: false
    property int plays: 0
    property int stops: 0
    property int bumps: 0
    // A check button that stays in place and says how the answer went.
    signal checked()
    MouseArea { objectName: "opensSheet"; x: 20; y: 20; width: 80; height: 40; onClicked: sheet.open() }
    MouseArea { objectName: "opensMenu"; x: 20; y: 200; width: 80; height: 40; onClicked: menu.open() }
    MouseArea { objectName: "behindDialog"; x: 200; y: 20; width: 80; height: 40; onClicked: root.pageClicks++ }
    MouseArea {
        objectName: "plain"; x: 200; y: 200; width: 80; height: 40
        onClicked: root.pageClicks++
        onDoubleClicked: root.doubleClicks++
    }
    // A start button whose view gives way to the first question's option at the same spot.
    MouseArea { objectName: "start"; x: 20; y: 300; width: 80; height: 40; visible: !root.started; onClicked: root.started = true }
    MouseArea { objectName: "option"; x: 20; y: 300; width: 80; height: 40; visible: root.started; onClicked: root.answers++ }
    MouseArea { objectName: "check"; x: 200; y: 300; width: 80; height: 40; onClicked: { root.checks++; root.checked() } }
    // A card whose selection brings an add button over its lower half, the card still shown beneath.
    MouseArea { objectName: "card"; x: 20; y: 420; width: 160; height: 80; onClicked: root.selected = !root.selected }
    MouseArea { objectName: "addButton"; x: 20; y: 450; width: 160; height: 50; visible: root.selected; onClicked: root.added++ }
    // A check button that stays where it is, says nothing and becomes the button that hands the
    // answer on.
    Item {
        objectName: "relabels"; x: 120; y: 300; width: 60; height: 40
        property string text: root.relabelled ? "继续" : "检查"
        TapHandler { onTapped: root.relabelled ? root.answers++ : root.relabelled = true }
    }
    // A page that a swipe turns: the next page's button lies where the swipe began.
    MouseArea { objectName: "pager"; x: 20; y: 560; width: 120; height: 40; visible: !root.turned; onReleased: root.turned = true }
    MouseArea { x: 20; y: 560; width: 120; height: 40; visible: root.turned; onClicked: root.pageClicks++ }
    // A stepper: its label stays, so a double click is two steps.
    Item {
        objectName: "stepper"; x: 120; y: 350; width: 60; height: 40
        property string text: "+"
        TapHandler { onTapped: root.steps++ }
    }
    // A play button drawn by its icon, a tap area laid over it: the icon turns into a stop.
    Item {
        x: 200; y: 420; width: 60; height: 60
        Text { anchors.centerIn: parent; text: root.playing ? "stop" : "play_arrow" }
        MouseArea {
            objectName: "playButton"
            anchors.fill: parent
            onClicked: {
                if (root.playing) {
                    root.playing = false
                    root.stops++
                } else {
                    root.playing = true
                    root.plays++
                }
            }
        }
    }
    // A stepper drawn the same way, its count shown beside its tap area: its own label stays.
    Item {
        x: 280; y: 420; width: 100; height: 40
        Text { width: 40; height: 40; text: "+" }
        Text { x: 60; width: 40; height: 40; text: root.bumps }
        MouseArea { objectName: "drawnStepper"; width: 40; height: 40; onClicked: root.bumps++ }
    }
    Popup {
        objectName: "sheet"; id: sheet
        modal: true; padding: 0; x: 150; y: 400; width: 100; height: 100
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }
    // Its own button lies over the button that opens it.
    Popup {
        objectName: "menu"; id: menu
        modal: true; padding: 0; x: 0; y: 180; width: 150; height: 100
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        contentItem: MouseArea { onClicked: root.menuClicks++ }
    }
    // Its button, which closes it, lies over a button of the page.
    Popup {
        objectName: "dialog"; id: dialog
        modal: true; padding: 0; x: 180; y: 0; width: 120; height: 80
        closePolicy: Popup.NoAutoClose
        contentItem: MouseArea { onClicked: dialog.close() }
    }
})qml");
        // A fatal failure in SetUp makes gtest skip the test body, so no helper meets a null root;
        // TearDown still runs.
        ASSERT_NE(root, nullptr);
        // The same toast each time: a repeat that the toast layer drops still counts.
        QObject::connect(root, SIGNAL(checked()), &checkAction, SLOT(trigger()));
        QObject::connect(&checkAction, &QAction::triggered, [] {
            ToastUtils::showError(QStringLiteral("正确答案: дом"), QStringLiteral("答案错误"));
        });
        harness->render();
    }

    // Returns a plain QObject because a Popup is not a QQuickItem. The callers use the result
    // unchecked, so the name must match an objectName in the QML.
    QObject *popup(const char *name) { return root->findChild<QObject *>(QString::fromLatin1(name)); }
    // Gives the item's middle in scene coordinates, which the simulated events take as window
    // positions. A function that returns a value can't use ASSERT, so an unknown name records a
    // failure and yields (0, 0) instead of crashing.
    QPoint centreOf(const char *name)
    {
        auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    }
    void settle()
    {
        // The condition never holds, so the time limit is what ends this wait: events get 30 ms to
        // run, then the result is rendered.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(30));
        harness->render();
    }
    void openPopup(const char *name)
    {
        QMetaObject::invokeMethod(popup(name), "open");
        // Popup's opened turns true only once its enter transition is over, while visible is true
        // from the start. Rendering at each poll lets the transition move on.
        zt::runUntil([&] {
            harness->render();
            return popup(name)->property("opened").toBool();
        });
    }
    // A name that root lacks reads as an invalid variant and so as 0, which would satisfy a check
    // for zero; spell names exactly as in the QML.
    int counted(const char *name) const { return root->property(name).toInt(); }

    void TearDown() override
    {
        // The toast centre is reached through a shared instance, while toastHost dies with the
        // fixture, so it has to be detached here.
        ToastCenter::instance().detach(&toastHost);
        ThemedViewTest::TearDown();
    }

    QQuickItem *root = nullptr;
    QObject toastHost;
    // A signal declared in QML has no C++ member pointer, so it is connected by name to a real
    // slot. This action's trigger() is that slot, and its triggered signal runs the lambda that
    // shows the toast.
    QAction checkAction;
};

TEST_F(DoubleClickGuardTest, TheSecondClickGoesNowhereWhenTheFirstChangedTheWindow)
{
    QQuickWindow *window = &harness->window();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    const auto doubleClick = [&](QPoint at) { QTest::mouseDClick(window, Qt::LeftButton, {}, at); };
    // Both taps follow at the same point with no settle() between them, so the second comes while
    // the first one's change is fresh.
    const auto doubleTap = [&](QPoint at) {
        for (int i = 0; i < 2; ++i) {
            QTest::touchEvent(window, touchScreen).press(0, at, window).commit();
            QTest::touchEvent(window, touchScreen).release(0, at, window).commit();
        }
    };
    // One row of the table. A null opened, openAfter or closedAfter skips that step, and the three
    // counts are the totals expected after both clicks.
    struct Case
    {
        const char *name;
        std::function<void(QPoint)> twice;
        const char *opened; // a popup to open first
        // Also selects the extra checks in the loop below, which compare this name.
        const char *target;
        const char *openAfter;
        const char *closedAfter;
        int pageClicks;
        int menuClicks;
        // Last and defaulted, so that only the check button's rows need to give it.
        int checks = 0;
    };
    const QList<Case> cases{
        {"a double click that opens a sheet leaves it open", doubleClick, nullptr, "opensSheet", "sheet", nullptr, 0, 0},
        {"a double tap likewise", doubleTap, nullptr, "opensSheet", "sheet", nullptr, 0, 0},
        {"a double click that opens a menu presses none of it", doubleClick, nullptr, "opensMenu", "menu", nullptr, 0, 0},
        {"a double click that closes a dialog presses nothing behind it", doubleClick, "dialog", "behindDialog", nullptr,
         "dialog", 0, 0},
        {"a double click on a start button answers nothing in the view it brings", doubleClick, nullptr, "start", nullptr,
         nullptr, 0, 0},
        {"a double click on a check button that answers with a toast checks once", doubleClick, nullptr, "check", nullptr,
         nullptr, 0, 0, 1},
        {"a double tap likewise", doubleTap, nullptr, "check", nullptr, nullptr, 0, 0, 1},
        {"a double click on a card presses nothing that its selection brought over it", doubleClick, nullptr, "card",
         nullptr, nullptr, 0, 0},
        {"a double click on a check button hands nothing on under its new label", doubleClick, nullptr, "relabels",
         nullptr, nullptr, 0, 0},
        {"a double tap likewise", doubleTap, nullptr, "relabels", nullptr, nullptr, 0, 0},
        {"a double click on a play button whose drawn icon turns into a stop plays once", doubleClick, nullptr,
         "playButton", nullptr, nullptr, 0, 0},
        {"a double tap likewise", doubleTap, nullptr, "playButton", nullptr, nullptr, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A modal popup left open by the previous row would take the next row's clicks.
        for (const char *name : {"sheet", "menu", "dialog"})
            QMetaObject::invokeMethod(popup(name), "close");
        settle();
        // All rows share one page, so the state they change or check goes back to its start. The
        // properties left out, such as steps and turned, belong to items no row clicks.
        root->setProperty("pageClicks", 0);
        root->setProperty("menuClicks", 0);
        root->setProperty("started", false);
        root->setProperty("relabelled", false);
        root->setProperty("answers", 0);
        root->setProperty("checks", 0);
        root->setProperty("selected", false);
        root->setProperty("added", 0);
        root->setProperty("playing", false);
        root->setProperty("plays", 0);
        root->setProperty("stops", 0);
        // Lets the page show its reset state before the clicks, so that the reset is not mistaken
        // for a change made by the first click.
        settle();
        if (c.opened)
            openPopup(c.opened);
        c.twice(centreOf(c.target));
        settle();
        if (c.openAfter)
            EXPECT_TRUE(popup(c.openAfter)->property("visible").toBool());
        if (c.closedAfter)
            EXPECT_FALSE(popup(c.closedAfter)->property("visible").toBool());
        EXPECT_EQ(counted("pageClicks"), c.pageClicks);
        EXPECT_EQ(counted("menuClicks"), c.menuClicks);
        // Holds for every row: a second click that reached the option behind the start button, or
        // the relabelled button, would make this 1.
        EXPECT_EQ(counted("answers"), 0);
        EXPECT_EQ(counted("checks"), c.checks);
        // Zero counts would also result if no click arrived at all; this and the checks like it
        // below prove that the first one did.
        if (QString::fromLatin1(c.target) == QLatin1String("start"))
            EXPECT_TRUE(root->property("started").toBool());
        EXPECT_EQ(counted("added"), 0);
        // A second click on the card itself would toggle selected back to false, and one on the
        // add button would raise added to 1.
        if (QString::fromLatin1(c.target) == QLatin1String("card"))
            EXPECT_TRUE(root->property("selected").toBool());
        if (QString::fromLatin1(c.target) == QLatin1String("relabels"))
            EXPECT_TRUE(root->property("relabelled").toBool());
        if (QString::fromLatin1(c.target) == QLatin1String("playButton")) {
            // Had both clicks arrived, the first would make plays 1 and the second stops 1.
            EXPECT_EQ(counted("plays"), 1);
            EXPECT_EQ(counted("stops"), 0) << "the second click stopped what the first started";
        }
    }

    // The press that went nowhere leaves nothing behind: the next click is a click.
    for (const char *name : {"sheet", "menu", "dialog"})
        QMetaObject::invokeMethod(popup(name), "close");
    settle();
    root->setProperty("pageClicks", 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf("behindDialog"));
    // With the dialog closed, the same spot that took no click in its case now counts one.
    EXPECT_EQ(counted("pageClicks"), 1);
}

TEST_F(DoubleClickGuardTest, ADoubleClickThatChangesNothingArrivesWhole)
{
    QTest::mouseDClick(&harness->window(), Qt::LeftButton, {}, centreOf("plain"));
    settle();
    // MouseArea emits clicked for the first click only when doubleClicked is handled, so a whole
    // double click gives one of each. Losing the second press would leave doubleClicks at 0.
    EXPECT_EQ(counted("pageClicks"), 1);
    EXPECT_EQ(counted("doubleClicks"), 1);
    QTest::mouseDClick(&harness->window(), Qt::LeftButton, {}, centreOf("stepper"));
    settle();
    // The handler fires once per tap, so a dropped second click would leave 1.
    EXPECT_EQ(counted("steps"), 2) << "a button whose label stays takes both clicks";
    QTest::mouseDClick(&harness->window(), Qt::LeftButton, {}, centreOf("drawnStepper"));
    settle();
    // The count goes from 0 to 1 between the clicks, but its text starts at x 60, beyond the 40
    // wide tap area.
    EXPECT_EQ(counted("bumps"), 2) << "a count shown beside a drawn button is none of its label";
    // A swipe is no click: a tap at once where it began is a tap, though the swipe turned the page.
    QQuickWindow *window = &harness->window();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    const QPoint start = centreOf("pager");
    // The double click on plain has already left this at 1.
    root->setProperty("pageClicks", 0);
    QTest::touchEvent(window, touchScreen).press(0, start, window).commit();
    // Moves in steps of 20 up to 100 to the right, from (80, 580) to (180, 580). That is past the
    // pager's edge at 140, where a release still emits released but no click.
    for (int step = 1; step <= 5; ++step)
        QTest::touchEvent(window, touchScreen).move(0, start + QPoint(20 * step, 0), window).commit();
    QTest::touchEvent(window, touchScreen).release(0, start + QPoint(100, 0), window).commit();
    // Only a render, not settle(), so the tap follows the swipe without a pause.
    harness->render();
    // Without the turned page the tap below would land on the pager again and its count would mean
    // nothing.
    ASSERT_TRUE(root->property("turned").toBool());
    QTest::touchEvent(window, touchScreen).press(0, start, window).commit();
    QTest::touchEvent(window, touchScreen).release(0, start, window).commit();
    settle();
    EXPECT_EQ(counted("pageClicks"), 1);
    // Two clicks apart are two clicks, though the first opened a sheet.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centreOf("opensSheet"));
    settle();
    ASSERT_TRUE(popup("sheet")->property("visible").toBool());
    // The press at (60, 40) is outside the sheet and closes it. The sheet is modal, so the button
    // beneath does not get the click and open it again.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centreOf("opensSheet"));
    settle();
    EXPECT_FALSE(popup("sheet")->property("visible").toBool()) << "a later click outside the sheet closes it";
    // And two clicks apart on a button that answers with a toast are two answers.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centreOf("check"));
        settle();
    }
    // Nothing earlier in this test presses the check button, so both counts come from this loop,
    // though the second toast has the same text as the first.
    EXPECT_EQ(counted("checks"), 2);
}

} // namespace
