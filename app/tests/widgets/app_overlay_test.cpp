/*
 * Checks that an overlay can insert views from QML files at run time, keep them working, remove
 * them once, and refuse those that cannot be shown. Each test loads an overlay, writes a small
 * view into a temporary folder and inserts it by its URL.
 */
#include "themed_view_test.h"

#include "app_overlay.h"

#include <QTemporaryDir>
#include <QFile>

namespace {

class AppOverlayTest : public ThemedViewTest
{
protected:
    AppOverlay *overlay()
    {
        // The expectation only reports a failed load and still returns null, so callers assert on
        // the pointer before using it.
        auto *item = qobject_cast<AppOverlay *>(load("AppOverlay { anchors.fill: parent }"));
        EXPECT_NE(item, nullptr) << pages().errors().join(u'\n').toStdString();
        return item;
    }

    QUrl writeView(const QByteArray &qml)
    {
        // The counter gives each view its own name, since a QML engine may reuse a component
        // already loaded from the same URL.
        const QString path = dir.filePath(QStringLiteral("View%1.qml").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qml);
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir dir;
    int files = 0;
};

// An entry's inline components are still usable after it was inserted: a list's footer or a
// loader switched on later is made from them.
TEST_F(AppOverlayTest, AnEntrysInlineComponentsStayUsableAfterInsertion)
{
    AppOverlay *root = overlay();
    ASSERT_NE(root, nullptr);
    const QUrl view = writeView(R"(
import QtQuick
Item {
    id: entry
    property alias later: laterLoader.active
    readonly property Item made: laterLoader.item
    component Footer: Rectangle { objectName: "madeLater"; width: 10; height: 10 }
    Loader { id: laterLoader; active: false; sourceComponent: Footer {} }
}
)");
    QPointer<QQuickItem> entry = root->insert(view, {{QStringLiteral("objectName"), QStringLiteral("entry")}});
    ASSERT_TRUE(entry) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(entry->objectName(), QStringLiteral("entry"));
    // The view sets no size of its own, so the overlay must have given it one.
    EXPECT_EQ(entry->size(), root->size());
    pages().render();

    entry->setProperty("later", true);
    pages().render();
    auto *made = entry->property("made").value<QQuickItem *>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), QStringLiteral("madeLater"));

    EXPECT_TRUE(AppOverlay::remove(entry));
    EXPECT_FALSE(AppOverlay::remove(entry));
}

TEST_F(AppOverlayTest, AViewThatDoesNotLoadInsertsNothing)
{
    AppOverlay *root = overlay();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->insert(writeView("import QtQuick\nItem { nosuchproperty: 1 }\n")), nullptr);
    // This one is valid QML, but its root is no visual item and cannot be placed.
    EXPECT_EQ(root->insert(writeView("import QtQuick\nQtObject {}\n")), nullptr);
    EXPECT_TRUE(root->entries().isEmpty());
}

} // namespace
