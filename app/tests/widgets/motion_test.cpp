#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "motion.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWindow>

namespace {

class MotionViewTest : public ThemedViewTest
{
protected:
    // Two tabs, each with a looping animation bound to Motion, and the loading picture at the end
    // of a list taller than its view.
    QQuickItem *loadTabs()
    {
        return root = load(R"qml(
import QtQuick.Layouts
Item {
    width: 400; height: 700
    StackLayout {
        objectName: "tabs"
        width: 400; height: 300
        Rectangle {
            NumberAnimation on rotation {
                objectName: "firstSpin"
                from: 0; to: 360; duration: 1000
                loops: Animation.Infinite
                running: Motion.allowed
            }
        }
        Rectangle {
            NumberAnimation on rotation {
                objectName: "secondSpin"
                from: 0; to: 360; duration: 1000
                loops: Animation.Infinite
                running: Motion.allowed
            }
        }
    }
    Flickable {
        objectName: "list"
        y: 300; width: 400; height: 200
        contentHeight: 2000
        clip: true
        LoadingPicture { objectName: "listEnd"; y: 1900 }
    }
})qml");
    }

    QObject *animation(const char *name) { return root ? root->findChild<QObject *>(QLatin1String(name)) : nullptr; }
    bool running(const char *name)
    {
        QObject *found = animation(name);
        EXPECT_NE(found, nullptr) << name;
        return found && found->property("running").toBool();
    }
    // The loading picture's frame timer.
    bool pictureRunning()
    {
        QQuickItem *picture = find(QStringLiteral("listEnd"));
        EXPECT_NE(picture, nullptr);
        if (!picture)
            return false;
        for (QObject *child : picture->children())
            if (qstrcmp(child->metaObject()->className(), "QQmlTimer") == 0)
                return child->property("running").toBool();
        ADD_FAILURE() << "no frame timer";
        return false;
    }

    QQuickItem *root = nullptr;
};

// A looping animation runs in the tab that is current and stops in the one that is not; it
// follows the tab back.
TEST_F(MotionViewTest, AnAnimationRunsOnlyInTheCurrentTab)
{
    ASSERT_TRUE(loadTabs());
    QQuickItem *tabs = find(QStringLiteral("tabs"));
    EXPECT_TRUE(running("firstSpin"));
    EXPECT_FALSE(running("secondSpin"));

    tabs->setProperty("currentIndex", 1);
    EXPECT_FALSE(running("firstSpin"));
    EXPECT_TRUE(running("secondSpin"));

    tabs->setProperty("currentIndex", 0);
    EXPECT_TRUE(running("firstSpin"));
    EXPECT_FALSE(running("secondSpin"));
}

// A hidden or minimised window stops every animation; it starts again when the window shows.
TEST_F(MotionViewTest, AHiddenWindowStopsItsAnimations)
{
    ASSERT_TRUE(loadTabs());
    QQuickWindow &window = harness->window();
    ASSERT_TRUE(running("firstSpin"));

    window.hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(running("firstSpin"));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(running("firstSpin"));

    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(running("firstSpin"));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(running("firstSpin"));
}

// A window that lost the focus keeps its animations for 30 s, then stops them until it has the
// focus again.
TEST_F(MotionViewTest, AnUnfocusedWindowStopsAfterThirtySeconds)
{
    ASSERT_TRUE(loadTabs());
    QQuickWindow &window = harness->window();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(running("firstSpin"));

    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(window.isActive());
    time.advance(Motion::unfocusedGrace - std::chrono::seconds(1));
    EXPECT_TRUE(running("firstSpin")) << "within the grace";
    time.advance(std::chrono::seconds(2));
    EXPECT_FALSE(running("firstSpin"));
    EXPECT_FALSE(pictureRunning());

    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(running("firstSpin"));
}

// In a flickable, the loading picture at the end of a long list is still while it is scrolled out
// of view and plays once it is in view.
TEST_F(MotionViewTest, ALoadingPictureOutOfViewIsStill)
{
    ASSERT_TRUE(loadTabs());
    QQuickItem *list = find(QStringLiteral("list"));
    EXPECT_FALSE(pictureRunning());

    list->setProperty("contentY", 1800);
    EXPECT_TRUE(pictureRunning());

    list->setProperty("contentY", 0);
    EXPECT_FALSE(pictureRunning());
}

} // namespace
