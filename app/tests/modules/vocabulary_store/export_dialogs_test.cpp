// The export's two dialogs in the window's dialog overlay: what the preview and the result show,
// paging through the preview, and the answer each way of closing them gives.
#include "word_list_fixture.h"

#include "modules/vocabulary_store/word_list/wordbook_export_service.h"

#include "folders.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Puts a page with a DialogHost into the test window and sends it real mouse and key events.
// show() opens a dialog and records its answer, and the tap helpers press what a user would press.
class ExportDialogs : public WordListTest
{
protected:
    void SetUp() override
    {
        WordListTest::SetUp();
        // A page below that has the keyboard and counts the keys it gets.
        below = loadSnippet("Item { anchors.fill: parent; focus: true; property int keys: 0\n"
                            "  Keys.onPressed: event => { ++keys; event.accepted = true }\n"
                            "  DialogHost {} }",
                            QSize(390, 844));
        ASSERT_NE(below, nullptr) << pages().errors().join(u'\n').toStdString();
        // Active focus is needed for the key checks: the page has to be the one that gets keys
        // before a dialog opens and after it closes.
        below->forceActiveFocus();
    }
    // A key that slips past an open dialog shows up as a rise of this count.
    int keysBelow() const { return below->property("keys").toInt(); }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    // False both for an item that is hidden and for one that does not exist, so a negative check
    // does not tell the two apart.
    bool shown(const QString &name)
    {
        QQuickItem *found = item(name);
        return found && zt::isShown(found);
    }
    // Page images as the export writes them, in the temporary folder.
    QVariantList pageImages(int count)
    {
        QVariantList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(119, 168, QImage::Format_RGB32);
            // Each page gets its own hue. Hues must stay below 360, so this works for up to nine
            // images (40 * 8 = 320).
            image.fill(QColor::fromHsv(40 * i, 120, 240));
            const QString path = QDir(zf::Folders::temporary()).filePath(QStringLiteral("page_%1.png").arg(i));
            EXPECT_TRUE(image.save(path));
            paths.append(path);
        }
        return paths;
    }
    // Shows `dialog`; the answer lands in `answer`.
    void show(QVariantMap dialog)
    {
        // Forgets the answer of the dialog before, which would otherwise pass for the answer of
        // this one.
        answer.reset();
        DialogCenter::instance().enqueue(std::move(dialog), [this](const QVariant &result) { answer = result; });
        settle(std::chrono::milliseconds(100));
        pages().render();
    }
    // The map the overlay reads: "kind" picks the card and the other entries fill it. The images
    // are file paths, so the files must exist while the dialog is open.
    QVariantMap preview(const QVariantList &images, const QString &title)
    {
        return {{"kind", WordbookExportService::previewDialogKind}, {"title", QStringLiteral("预览单词")},
                {"subtitle", title}, {"images", images}, {"hint", QStringLiteral("左右滑动查看")},
                {"cancelText", QStringLiteral("取消")}, {"confirmText", QStringLiteral("导出压缩包")}};
    }
    QVariantMap success()
    {
        return {{"kind", WordbookExportService::successDialogKind}, {"title", QStringLiteral("导出成功！")},
                {"imageCount", QStringLiteral("4 张")}, {"wordCount", QStringLiteral("13 个")},
                {"cancelText", QStringLiteral("稍后")}, {"confirmText", QStringLiteral("打开文件")}};
    }
    // Rendered before the click so that it meets the current layout, and again afterwards so that
    // checks see the result.
    void tapAt(QPointF scenePoint)
    {
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, scenePoint.toPoint());
        settle(std::chrono::milliseconds(100));
        pages().render();
    }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        // Ends only this helper when the item is missing; the calling test goes on to its own
        // checks.
        ASSERT_NE(target, nullptr) << name.toStdString();
        tapAt(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
    }

    // Empty until the dialog has answered, which keeps "no answer yet" apart from the answer
    // false.
    std::optional<QVariant> answer;
    QQuickItem *below = nullptr;
};

TEST_F(ExportDialogs, PreviewShowsTheBookAndPagesThroughTheImages)
{
    show(preview(pageImages(3), QStringLiteral("<i>俄语</i> 日常")));
    // One card for one kind: neither the general dialog nor the success card may show along with
    // it.
    EXPECT_TRUE(shown(QStringLiteral("exportPreviewCard")));
    EXPECT_FALSE(shown(QStringLiteral("dialogCard")));
    EXPECT_FALSE(shown(QStringLiteral("exportSuccessCard")));
    EXPECT_TRUE(texts().contains(QStringLiteral("预览单词")));
    EXPECT_TRUE(texts().contains(QStringLiteral("左右滑动查看")));
    QQuickItem *subtitle = item(QStringLiteral("exportPreviewSubtitle"));
    // The title comes from the book, so markup in it must appear as typed and not as italics.
    EXPECT_EQ(subtitle->property("text").toString(), QStringLiteral("<i>俄语</i> 日常"));
    EXPECT_EQ(subtitle->property("textFormat").toInt(), int(Qt::PlainText));
    // The counter starts at 1 while the pager's index starts at 0: index 0 reads "1 / 3" and index
    // 2, set further down, "3 / 3".
    EXPECT_EQ(item(QStringLiteral("exportPreviewCounter"))->property("text").toString(), QStringLiteral("1 / 3"));

    // At most 600 wide and 70 % of the height; the images come from their files.
    QQuickItem *card = item(QStringLiteral("exportPreviewCard"));
    EXPECT_LE(card->width(), 600);
    // 70 % of 844 is 590.8; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(card->height(), 0.7 * 844, 1);
    // The image may still be loading when the card appears. The outcome of the wait is not used
    // because the next line checks the status itself.
    zt::runUntil([&] { return item(QStringLiteral("exportPreviewImage"))->property("status").toInt() == 1; },
                 std::chrono::milliseconds(2000));
    EXPECT_EQ(item(QStringLiteral("exportPreviewImage"))->property("status").toInt(), 1); // Image.Ready

    QQuickItem *pager = item(QStringLiteral("exportPreviewPages"));
    pager->setProperty("currentIndex", 2);
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(item(QStringLiteral("exportPreviewCounter"))->property("text").toString(), QStringLiteral("3 / 3"));
    // Paging must not count as an answer.
    EXPECT_FALSE(answer.has_value());
}

// All cases run one after another in the same window, so each also depends on the one before
// having closed its dialog and given back the focus.
TEST_F(ExportDialogs, EachWayOfClosingTheDialogsAnswersAsItShould)
{
    enum class Close { cancel, confirm, outside, escape, back };
    struct Case
    {
        bool previewDialog;
        Close close;
        bool expected;
    };
    // Only the confirm button answers true. The success dialog's "outside" row is special: the tap
    // itself does nothing, and its false comes from the button pressed afterwards.
    const Case cases[] = {
        {true, Close::cancel, false},  {true, Close::confirm, true},  {true, Close::outside, false},
        {true, Close::escape, false},  {true, Close::back, false},
        {false, Close::cancel, false}, {false, Close::confirm, true}, {false, Close::outside, false},
        {false, Close::escape, false}, {false, Close::back, false},
    };
    const QVariantList images = pageImages(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.previewDialog ? "preview " : "success ") + std::to_string(int(c.close)));
        show(c.previewDialog ? preview(images, QStringLiteral("词书")) : success());
        const QString prefix = c.previewDialog ? QStringLiteral("exportPreview") : QStringLiteral("exportSuccess");
        ASSERT_TRUE(shown(prefix + QStringLiteral("Card")));
        switch (c.close) {
        case Close::cancel:
            tap(prefix + (c.previewDialog ? QStringLiteral("Cancel") : QStringLiteral("Later")));
            break;
        case Close::confirm:
            tap(prefix + (c.previewDialog ? QStringLiteral("Confirm") : QStringLiteral("Open")));
            break;
        case Close::outside:
            // A point in the corner of the 390 x 844 window, beside the card.
            tapAt(QPointF(10, 10));
            break;
        case Close::escape:
        case Close::back: {
            // Escape and Back must close the dialog without reaching the page below, so its key
            // count has to stand still.
            const int before = keysBelow();
            QTest::keyClick(&pages().window(), c.close == Close::escape ? Qt::Key_Escape : Qt::Key_Back);
            settle(std::chrono::milliseconds(100));
            pages().render();
            EXPECT_EQ(keysBelow(), before) << "the key stays with the dialog";
            break;
        }
        }
        if (!c.previewDialog && c.close == Close::outside) {
            // The result stays until one of its buttons is pressed.
            EXPECT_FALSE(answer.has_value());
            EXPECT_TRUE(shown(prefix + QStringLiteral("Card")));
            // Closes the dialog that ignored the outside tap, so that the common checks below and
            // the next case find it gone.
            tap(prefix + QStringLiteral("Later"));
        }
        ASSERT_TRUE(answer.has_value());
        // Only a bool that is true counts as yes; an answer of another type counts as no.
        EXPECT_EQ(answer->typeId() == QMetaType::Bool && answer->toBool(), c.expected);
        EXPECT_FALSE(shown(prefix + QStringLiteral("Card")));
        // Closed, the dialog gives the keyboard back to the page.
        const int before = keysBelow();
        // The same key that closed the dialog before now reaches the page, exactly once.
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        EXPECT_EQ(keysBelow(), before + 1);
    }
}

TEST_F(ExportDialogs, ResultShowsTheCounts)
{
    show(success());
    EXPECT_TRUE(shown(QStringLiteral("exportSuccessCard")));
    EXPECT_TRUE(shown(QStringLiteral("exportSuccessAccent")));
    EXPECT_LE(item(QStringLiteral("exportSuccessCard"))->width(), 400);
    const QStringList shownTexts = texts();
    // The two labels are the card's own; success() passes only the title, the values and the
    // button texts.
    for (const QString &text : {QStringLiteral("导出成功！"), QStringLiteral("图片数量"), QStringLiteral("4 张"),
                                QStringLiteral("单词数量"), QStringLiteral("13 个")})
        EXPECT_TRUE(shownTexts.contains(text)) << text.toStdString();
}

} // namespace
