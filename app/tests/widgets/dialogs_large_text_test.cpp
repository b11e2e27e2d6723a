#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "large_text.h"

#include <QQuickItem>

namespace {

using DialogsLargeTextTest = ThemedViewTest;

// Dialogs that hold no controller of their own, opened at the largest text size on a narrow phone
// and on a phone held sideways: each reads whole inside the window (a long word in the note
// editor's chip, the invite rules' closing note, the colour picker on a phone narrower than it).
TEST_F(DialogsLargeTextTest, DialogsReadWholeAtTheLargestTextSize)
{
    const struct
    {
        const char *module;
        const char *body;
    } cases[] = {
        {"Zorkamo.Handwriting", "PracticeHelpDialog { id: d }\n function go() { d.open() }"},
        {"Zorkamo.Morphology", "MorphologyHelpDialog { id: d }\n function go() { d.open() }"},
        {"Zorkamo.Invite", "InviteRulesDialog { id: d; rule: \"邀请好友注册并完成首次学习，双方各得 7 天会员。\" }\n function go() { d.open() }"},
        {"Zorkamo.Favorites", "WordNoteEditDialog { id: d }\n function go() { d.showCreateDialog(\"w1\", \"достопримечательность\") }"},
        {"Zorkamo.Widgets", "EpubReaderColorPickerDialog { id: d }\n function go() { d.show(\"red\") }"},
    };
    for (const QSize size : {QSize(320, 640), QSize(760, 360)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.module << " at " << size.width() << "x" << size.height());
            QQuickItem *root = loadSnippet(QStringLiteral("import QtQuick\nimport %1\nItem { width: %2; height: %3\n %4 }\n")
                                               .arg(QString::fromUtf8(c.module))
                                               .arg(size.width())
                                               .arg(size.height())
                                               .arg(QString::fromUtf8(c.body))
                                               .toUtf8(),
                                           size);
            ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            QMetaObject::invokeMethod(root, "go");
            // Past the opening's transition.
            for (int step = 0; step < 8; ++step) {
                time.advance(std::chrono::milliseconds(50));
                pages().render();
            }
            const QList<QQuickItem *> popups = zt::shownPopups(pages().window().contentItem());
            ASSERT_EQ(popups.size(), 1);
            EXPECT_TRUE(zt::popupTextFaults(popups.first()).isEmpty()) << zt::popupTextFaults(popups.first()).join(u" | ").toStdString();
            ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        }
    }
}

} // namespace
