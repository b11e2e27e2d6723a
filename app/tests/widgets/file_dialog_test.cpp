// The file picker of the shelf's import and of the sign-up's avatar is Qt Quick's own dialog (no
// platform dialog here), which needs the folder-list QML module: without it the dialog fails to
// load and opening it takes the application down.
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include <QQuickItem>
#include <QWindow>

namespace {

class FileDialogTest : public ThemedViewTest
{
};

TEST_F(FileDialogTest, ThePickerOpensAndClosesInTheWindow)
{
    QQuickItem *page = load(R"qml(import QtQuick.Dialogs
Item {
    property alias picker: picker
    FileDialog { id: picker; title: "选择 EPUB 电子书"; nameFilters: ["EPUB 电子书 (*.epub)"] }
})qml", QSize(900, 700));
    ASSERT_TRUE(page);
    QObject *picker = qvariant_cast<QObject *>(page->property("picker"));
    ASSERT_TRUE(picker);
    // As on a page already in the window (the snippet is put in the window after it is made).
    picker->setProperty("parentWindow", QVariant::fromValue<QWindow *>(&pages().window()));
    ASSERT_TRUE(QMetaObject::invokeMethod(picker, "open"));
    zt::runUntil([&] { return picker->property("visible").toBool(); }, std::chrono::seconds(2));
    harness->render();
    EXPECT_TRUE(picker->property("visible").toBool());
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains(QStringLiteral("选择 EPUB 电子书")));
    ASSERT_TRUE(QMetaObject::invokeMethod(picker, "close"));
    harness->render();
    EXPECT_FALSE(picker->property("visible").toBool());
}

} // namespace
