#include <gtest/gtest.h>

#include "themed_view_test.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace {

class LayoutRepeaterTest : public ThemedViewTest
{
};

// The delegates a layout arranges, in their order.
QList<QQuickItem *> arranged(QQuickItem *layout)
{
    QList<QQuickItem *> items;
    for (QQuickItem *child : layout->childItems()) {
        if (child->objectName() == u"row")
            items.append(child);
    }
    std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    return items;
}

// The models change, the dropped delegates are deleted, and the layout is resized before it
// draws again: the case in which a layout of Qt 6.4 arranged deleted items (a crash with a plain
// Repeater). Both the list model and the 0/1 model of an optional part are churned.
TEST_F(LayoutRepeaterTest, ALayoutResizedAfterItsDelegatesWereDeletedArrangesOnlyTheNewOnes)
{
    QQuickItem *page = load(R"qml(import QtQuick.Layouts
Item {
    id: host
    width: 300
    property var rows: ["a", "b", "c"]
    property int optional: 1
    ColumnLayout {
        objectName: "column"
        width: host.width
        spacing: 4
        LayoutRepeater {
            model: host.rows
            delegate: Rectangle {
                required property string modelData
                objectName: "row"
                Layout.fillWidth: true
                implicitHeight: 10
            }
        }
        LayoutRepeater {
            model: host.optional
            delegate: Rectangle { objectName: "row"; Layout.fillWidth: true; implicitHeight: 20 }
        }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *column = find("column");
    for (int round = 0; round < 12; ++round) {
        QVariantList rows;
        for (int i = 0; i <= round % 4; ++i)
            rows.append(QStringLiteral("r%1").arg(i));
        page->setProperty("rows", rows);
        page->setProperty("optional", round % 2);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page->setWidth(200 + round);

        const QList<QQuickItem *> items = arranged(column);
        ASSERT_EQ(items.size(), rows.size() + round % 2) << "round " << round;
        qreal y = 0;
        for (QQuickItem *item : items) {
            EXPECT_EQ(item->width(), 200 + round) << "round " << round;
            EXPECT_EQ(item->y(), y) << "round " << round;
            y += item->height() + 4;
        }
    }
}

// A dropped delegate leaves the layout's arrangement at once, so a layout resized after the
// delegate's deletion and before its own queued refresh touches nothing freed (what the sanitizer
// and valgrind see; the morphology card's tables crashed on it).
TEST_F(LayoutRepeaterTest, ADroppedDelegateLeavesTheLayoutBeforeAnythingElseRuns)
{
    QQuickItem *page = load(R"qml(import QtQuick.Layouts
Item {
    id: host
    width: 300
    property var rows: ["a", "b", "c"]
    ColumnLayout {
        objectName: "column"
        width: host.width
        spacing: 4
        LayoutRepeater {
            model: host.rows
            delegate: Rectangle {
                required property string modelData
                objectName: "row"
                Layout.fillWidth: true
                implicitHeight: 10
            }
        }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *column = find("column");
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(column->implicitHeight(), 3 * 10 + 2 * 4);
    page->setProperty("rows", QVariantList{QStringLiteral("x")});
    EXPECT_EQ(arranged(column).size(), 1);
    // The dropped delegates go first, and the layout is resized before its queued refresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page->setWidth(180);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(arranged(column).size(), 1);
    EXPECT_EQ(arranged(column).first()->width(), 180);
}

} // namespace
