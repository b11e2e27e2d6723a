#include <gtest/gtest.h>

#include "themed_view_test.h"

#include <QQuickItem>
#include <QTest>

namespace {

// Back over an open popup is the popup's Escape: the close policy decides, the popup's own keys
// come first, and the page below never gets the key. With no popup open Back reaches the page.
class PopupKeysTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        load(R"qml(
Item {
    id: root
    property int pageKeys: 0
    property int lastPageKey: 0
    Item {
        objectName: "page"
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => { root.pageKeys++; root.lastPageKey = event.key }
    }
    Popup {
        objectName: "closes"
        modal: true; focus: true; width: 200; height: 200
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        contentItem: Column { Item { width: 10; height: 10; focus: true } }
    }
    Dialog {
        objectName: "dialog"
        property bool wasRejected: false
        modal: true; focus: true; width: 200; height: 200
        onRejected: wasRejected = true
    }
    Popup {
        objectName: "holds"
        modal: true; focus: true; width: 200; height: 200
        closePolicy: Popup.CloseOnPressOutside
    }
    Popup {
        id: ownKeys
        objectName: "ownKeys"
        property int escapes: 0
        modal: true; focus: true; width: 200; height: 200
        closePolicy: Popup.CloseOnEscape
        contentItem: Item {
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    ownKeys.escapes++
                }
            }
        }
    }
})qml");
    }

    QObject *open(const char *name)
    {
        QObject *popup = harness->root()->findChild<QObject *>(QString::fromLatin1(name));
        EXPECT_NE(popup, nullptr) << name;
        QMetaObject::invokeMethod(popup, "open");
        zt::runUntil([&] {
            harness->render();
            return popup->property("opened").toBool();
        }, std::chrono::milliseconds(2000));
        return popup;
    }
    void back()
    {
        QTest::keyClick(&harness->window(), Qt::Key_Back);
        zt::runUntil([&] {
            harness->render();
            return false;
        }, std::chrono::milliseconds(400));
    }
    int pageKeys() const { return harness->root()->property("pageKeys").toInt(); }
};

TEST_F(PopupKeysTest, BackOverAPopupIsItsEscape)
{
    const struct {
        const char *popup;
        bool staysOpen;
        const char *marker;  // a property the popup sets when its own handling ran
        QVariant markerValue;
    } cases[] = {
        {"closes", false, nullptr, {}},
        {"dialog", false, "wasRejected", true},
        {"holds", true, nullptr, {}},
        {"ownKeys", true, "escapes", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.popup);
        QObject *popup = open(c.popup);
        ASSERT_TRUE(popup->property("opened").toBool());
        back();
        EXPECT_EQ(popup->property("visible").toBool(), c.staysOpen);
        if (c.marker)
            EXPECT_EQ(popup->property(c.marker), c.markerValue);
        EXPECT_EQ(pageKeys(), 0);
        QMetaObject::invokeMethod(popup, "close");
        zt::runUntil([&] {
            harness->render();
            return !popup->property("visible").toBool();
        }, std::chrono::milliseconds(2000));
    }
}

// However a popup closes, the keys go back to the item that had them before it opened.
TEST_F(PopupKeysTest, AClosedPopupGivesTheKeysBack)
{
    QQuickItem *page = harness->root()->findChild<QQuickItem *>(QStringLiteral("page"));
    page->forceActiveFocus();
    const struct {
        const char *popup;
        std::function<void(QObject *)> close;
    } cases[] = {
        {"closes", [&](QObject *) { back(); }},
        {"closes", [&](QObject *) { QTest::keyClick(&harness->window(), Qt::Key_Escape); }},
        {"dialog", [&](QObject *popup) { QMetaObject::invokeMethod(popup, "accept"); }},
        {"holds", [&](QObject *popup) { QMetaObject::invokeMethod(popup, "close"); }},
    };
    int expected = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.popup);
        QObject *popup = open(c.popup);
        c.close(popup);
        zt::runUntil([&] {
            harness->render();
            return !popup->property("visible").toBool();
        }, std::chrono::milliseconds(2000));
        ASSERT_FALSE(popup->property("visible").toBool());
        EXPECT_EQ(harness->window().activeFocusItem(), page);
        QTest::keyClick(&harness->window(), Qt::Key_Escape);
        EXPECT_EQ(pageKeys(), ++expected);
    }
}

// An overlay that took the keys and went away leaves them to the page again.
TEST_F(PopupKeysTest, AnOverlayGoneGivesTheKeysBack)
{
    QQuickItem *page = harness->root()->findChild<QQuickItem *>(QStringLiteral("page"));
    ASSERT_NE(page, nullptr);
    page->forceActiveFocus();
    auto *overlay = new QQuickItem(harness->window().contentItem());
    overlay->forceActiveFocus();
    ASSERT_EQ(harness->window().activeFocusItem(), overlay);
    delete overlay;
    zt::runUntil([&] {
        harness->render();
        return false;
    }, std::chrono::milliseconds(50));
    EXPECT_EQ(harness->window().activeFocusItem(), page);
    QTest::keyClick(&harness->window(), Qt::Key_Escape);
    EXPECT_EQ(pageKeys(), 1);
}

TEST_F(PopupKeysTest, WithNoPopupOpenBackReachesThePageAsBack)
{
    harness->root()->findChild<QQuickItem *>(QStringLiteral("page"))->forceActiveFocus();
    back();
    EXPECT_EQ(pageKeys(), 1);
    EXPECT_EQ(harness->root()->property("lastPageKey").toInt(), int(Qt::Key_Back));
}

} // namespace

namespace {

// A sheet drawn as a plain item over a page, fenced: Tab and Backtab go round its own controls
// and never reach the page's field under it; one with no control keeps the keys on itself; Escape
// still reaches the sheet afterwards. A fence not shown holds nothing.
class TabFenceTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        load(R"qml(
Item {
    TextField { objectName: "below"; width: 100 }
    Button { objectName: "belowButton"; y: 50; text: "b" }
    Item {
        objectName: "controls"
        anchors.fill: parent
        visible: false
        TabFence.enabled: true
        property int escapes: 0
        Keys.onEscapePressed: escapes++
        Column {
            y: 100
            TextField { objectName: "first"; width: 100 }
            Slider { objectName: "second" }
            Item { width: 10; height: 10; visible: false; TextField { objectName: "hiddenField" } }
            Button { objectName: "third"; text: "c" }
        }
    }
    Item {
        objectName: "bare"
        anchors.fill: parent
        visible: false
        TabFence.enabled: true
        property int escapes: 0
        Keys.onEscapePressed: escapes++
    }
})qml");
    }
    QQuickItem *focused() { return harness->window().activeFocusItem(); }
    QString focusedName()
    {
        QQuickItem *item = focused();
        return item ? item->objectName() : QString();
    }
};

TEST_F(TabFenceTest, TabGoesRoundTheSheetsOwnControls)
{
    QQuickItem *sheet = find("controls");
    sheet->setVisible(true);
    sheet->forceActiveFocus();
    const struct {
        Qt::Key key;
        const char *then;
    } steps[] = {
        {Qt::Key_Tab, "first"}, {Qt::Key_Tab, "second"}, {Qt::Key_Tab, "third"}, {Qt::Key_Tab, "first"},
        {Qt::Key_Backtab, "third"}, {Qt::Key_Backtab, "second"},
    };
    for (const auto &step : steps) {
        QTest::keyClick(&harness->window(), step.key);
        EXPECT_EQ(focusedName(), QString::fromLatin1(step.then));
    }
    QTest::keyClick(&harness->window(), Qt::Key_Escape);
    EXPECT_EQ(sheet->property("escapes").toInt(), 1);
}

TEST_F(TabFenceTest, ASheetWithNoControlKeepsTheKeys)
{
    QQuickItem *sheet = find("bare");
    sheet->setVisible(true);
    sheet->forceActiveFocus();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(&harness->window(), key);
        EXPECT_EQ(focused(), sheet);
    }
    QTest::keyClick(&harness->window(), Qt::Key_Escape);
    EXPECT_EQ(sheet->property("escapes").toInt(), 1);
}

TEST_F(TabFenceTest, AHiddenFenceHoldsNothing)
{
    find("below")->forceActiveFocus();
    QTest::keyClick(&harness->window(), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("belowButton"));
}

} // namespace
