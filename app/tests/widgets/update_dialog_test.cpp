#include "screenshots.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "global/services/update_service.h"
#include "widgets/dialog_utils.h"

#include "container.h"
#include "method_channel.h"

#include <QQuickItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The update dialog as the window shows it, over a page, driven by the update service's state.
class UpdateDialogViewTest : public ThemedViewTest
{
protected:
    UpdateDialogViewTest() : ThemedViewTest(QSize(420, 760)) {}

    void SetUp() override
    {
        ThemedViewTest::SetUp();
        service = zf::Container::instance().put<UpdateService>(std::make_unique<UpdateService>());
        launcher.setMethodCallHandler([this](zf::MethodCall call) -> QCoro::Task<zf::MethodResult> {
            const QString url = call.arguments.toMap().value(QStringLiteral("url")).toString();
            if (call.method == QLatin1String("canLaunch"))
                co_return zf::MethodResult::success(url.startsWith(QLatin1String("https://")));
            launched << url;
            co_return zf::MethodResult::success(true);
        });
        load(R"qml(
Rectangle {
    color: Tokens.pageBackground
    Column {
        x: 20; y: 80; spacing: 12
        Repeater {
            model: ["词书", "阅读", "词典", "我的"]
            delegate: Rectangle {
                required property string modelData
                width: 380; height: 96; radius: 24; color: Tokens.categoryColor(modelData)
                Text { anchors.centerIn: parent; text: parent.modelData; color: "white"; font.pixelSize: 18 }
            }
        }
    }
    // A field of the page under the dialog, which Tab would move to.
    TextInput { objectName: "belowField"; x: 20; y: 20; width: 100; height: 30; activeFocusOnTab: true }
    DialogHost {}
    UpdateDialog { objectName: "updateDialog" }
}
)qml");
    }

    static QString shortNotes()
    {
        return QStringLiteral("## 新功能\n- 单词本支持**离线**学习\n- 听力训练新增慢速播放\n\n"
                              "### 修复\n- 修复了部分设备上的闪退\n\n[查看完整说明](https://www.zorkamo.com/notes)");
    }

    void show(bool forced, const QString &notes = shortNotes())
    {
        service->dialog().show(
            forced, QStringLiteral("2.1.0"), forced ? QStringLiteral("更新以继续使用") : QStringLiteral("发现新版本"), notes,
            [this] { ++updates; }, [this](bool dontRemind) {
                laters << dontRemind;
                service->dialog().close();
            });
        // The entrance takes 400 ms and stays at its end.
        for (int i = 0; i < 30; ++i) {
            harness->render();
            QTest::qWait(20);
        }
    }

    void click(const QString &objectName)
    {
        QQuickItem *item = find(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString();
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, at);
        zt::processEvents();
        harness->render();
    }
    void clickOutside()
    {
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, QPoint(10, 10));
        zt::processEvents();
        harness->render();
    }

    UpdateService *service = nullptr;
    zf::MethodChannel launcher{QString::fromLatin1(UpdateService::urlLauncherChannel), zf::MethodChannel::Side::Platform};
    QStringList launched;
    int updates = 0;
    QList<bool> laters;
};

// Optional: rocket badge, version chip, notes, the do-not-remind toggle and "稍后再说"; a tap
// outside closes it without calling the close action; "稍后再说" passes the toggle's state.
TEST_F(UpdateDialogViewTest, AnOptionalUpdateCanBePutOff)
{
    EXPECT_FALSE(zt::isShown(find("updateCard")));
    show(false);
    ASSERT_TRUE(zt::isShown(find("updateCard")));
    EXPECT_EQ(find("updateCardBox")->scale(), 1.0);
    EXPECT_EQ(find("updateCardBox")->opacity(), 1.0);
    EXPECT_TRUE(zt::isShown(find("rocketIcon")));
    EXPECT_FALSE(zt::isShown(find("forcedWarning")));
    EXPECT_EQ(find("updateTitle")->property("text").toString(), QStringLiteral("发现新版本"));
    EXPECT_EQ(find("updateVersion")->property("text").toString(), QStringLiteral("v2.1.0"));
    const QStringList texts = harness->visibleTexts();
    for (const char *text : {"更新内容", "立即更新", "当前版本不再提示", "稍后再说"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    const double width = find("updateCard")->width();
    EXPECT_GE(width, 320);
    EXPECT_LE(width, 380);
    EXPECT_LE(find("updateCard")->height(), 600);
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("update-dialog-optional.png"))));

    clickOutside();
    EXPECT_FALSE(service->dialog().isOpen());
    EXPECT_TRUE(laters.isEmpty());

    // Opened again the toggle starts off; ticked, "稍后再说" passes true.
    show(false);
    EXPECT_EQ(find("dontRemindBox")->property("color").value<QColor>().alpha(), 0);
    click(QStringLiteral("dontRemindToggle"));
    EXPECT_NE(find("dontRemindBox")->property("color").value<QColor>().alpha(), 0);
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("update-dialog-optional-ticked.png"))));
    click(QStringLiteral("updateLater"));
    EXPECT_EQ(laters, QList<bool>{true});
    EXPECT_FALSE(service->dialog().isOpen());
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

// The barrier and the card are made when the dialog first opens, not with the window; closed, the
// card stays and serves the next opening.
TEST_F(UpdateDialogViewTest, TheCardIsMadeAtTheFirstOpenAndKept)
{
    harness->render();
    EXPECT_EQ(find("updateCard"), nullptr);
    EXPECT_EQ(find("updateBarrier"), nullptr);
    show(false);
    QQuickItem *card = find("updateCard");
    ASSERT_TRUE(zt::isShown(card));
    ASSERT_TRUE(zt::isShown(find("updateBarrier")));
    clickOutside();
    harness->render();
    EXPECT_EQ(find("updateCard"), card);
    EXPECT_FALSE(zt::isShown(card));

    show(true);
    EXPECT_EQ(find("updateCard"), card);
    EXPECT_EQ(find("updateCardBox")->opacity(), 1.0);
    EXPECT_EQ(find("updateTitle")->property("text").toString(), QStringLiteral("更新以继续使用"));
    EXPECT_TRUE(zt::isShown(find("forcedWarning")));
    click(QStringLiteral("updateNow"));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

// Forced: the system-update badge and the red warning, no toggle and no "稍后再说"; neither a tap
// outside nor back closes it, and no key goes past it; "立即更新" calls the update action.
TEST_F(UpdateDialogViewTest, AForcedUpdateOffersOnlyTheUpdate)
{
    show(true);
    ASSERT_TRUE(zt::isShown(find("updateCard")));
    EXPECT_TRUE(zt::isShown(find("systemUpdateIcon")));
    EXPECT_TRUE(zt::isShown(find("forcedWarning")));
    EXPECT_FALSE(zt::isShown(find("dontRemindToggle")));
    EXPECT_FALSE(zt::isShown(find("updateLater")));
    EXPECT_TRUE(harness->visibleTexts().contains(QStringLiteral("此版本包含重要安全更新，请立即升级。")));
    EXPECT_EQ(find("updateTitle")->property("text").toString(), QStringLiteral("更新以继续使用"));
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("update-dialog-forced.png"))));

    clickOutside();
    // No key reaches the page under it: Tab moves no focus to its field, typing changes nothing.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_X})
        QTest::keyClick(&harness->window(), key);
    zt::processEvents();
    EXPECT_TRUE(service->dialog().isOpen());
    EXPECT_FALSE(find("belowField")->hasActiveFocus()) << "the focus went under the dialog";
    EXPECT_EQ(find("belowField")->property("text").toString(), QString());
    service->dialog().later(false);
    EXPECT_TRUE(laters.isEmpty());

    click(QStringLiteral("updateNow"));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

// Back closes an optional dialog like a tap outside. A link in the notes opens only when the
// launcher says it can.
TEST_F(UpdateDialogViewTest, BackClosesAnOptionalDialogAndLinksGoToTheLauncher)
{
    show(false);
    service->dialog().openLink(QStringLiteral("https://www.zorkamo.com/notes"));
    service->dialog().openLink(QStringLiteral("javascript:alert(1)"));
    service->dialog().openLink(QStringLiteral("  "));
    ASSERT_TRUE(zt::runUntil([&] { return !launched.isEmpty(); }, 2s));
    for (int i = 0; i < 10; ++i)
        zt::processEvents();
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://www.zorkamo.com/notes")});

    QTest::keyClick(&harness->window(), Qt::Key_Escape);
    zt::processEvents();
    EXPECT_FALSE(service->dialog().isOpen());
    EXPECT_TRUE(laters.isEmpty());
}

// Notes from the update document render as Markdown but fetch no picture and open no file: the
// pictures and any raw HTML go, the text, its emphasis and its links stay.
TEST_F(UpdateDialogViewTest, TheNotesLoadNoPictureAndNoMarkup)
{
    struct Case { const char *notes; const char *shown; };
    const Case cases[] = {
        {"修复问题 ![x](https://tracker.example/p.png) 完成", "修复问题  完成"},
        {"![ref][1] 新功能\n\n[1]: https://tracker.example/p.png", " 新功能\n\n[1]: https://tracker.example/p.png"},
        {"<img src=\"file:///etc/passwd\"><b>粗体</b>说明", "粗体说明"},
        {"<!-- <img src=x> -->更新", "更新"},
        {"**重要**：见[说明](https://www.zorkamo.com/notes)", "**重要**：见[说明](https://www.zorkamo.com/notes)"},
        {"a < b 且 c > d", "a < b 且 c > d"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UpdateDialogState::safeNotes(QString::fromUtf8(c.notes)), QString::fromUtf8(c.shown)) << c.notes;

    show(false, QStringLiteral("说明 ![x](https://tracker.example/p.png) <img src=\"https://tracker.example/q.png\">"));
    EXPECT_EQ(service->dialog().content(), QStringLiteral("说明  "));
}

// List items keep their numbers and bullets, nested ones included, as text of the item.
TEST(UpdateNotesTest, ListItemsKeepTheirNumbersAndBullets)
{
    QTextDocument shown;
    shown.setHtml(UpdateDialogState::notesHtml(QStringLiteral("## 新功能\n1. 离线学习\n2. 慢速播放\n   - 听力\n3. 修复闪退\n\n- 其他"),
                                               Qt::black, Qt::gray, Qt::blue, QStringLiteral("sans-serif")));
    QStringList items;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty())
            items << block.text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("新功能"), QStringLiteral("1. 离线学习"), QStringLiteral("2. 慢速播放"),
                                  QStringLiteral("\u2022 听力"), QStringLiteral("3. 修复闪退"), QStringLiteral("\u2022 其他")}));
}

// Notes with code samples come in runs, text and code in turn, each sample in a run of its own:
// every line of the notes is in one run, in order, and none twice.
TEST(UpdateNotesTest, CodeSamplesStandInRunsOfTheirOwnAndNoLineIsLost)
{
    const QString notes = QStringLiteral("## 新功能\n离线学习\n\n```\nзапуск --offline\nстоп\n```\n\n> 注意\n\n修复闪退\n\n```\nкод\n```");
    const QVariantList runs = UpdateDialogState::notesBlocks(notes, Qt::black, Qt::gray, Qt::blue, QStringLiteral("sans-serif"));
    QList<bool> kinds;
    QStringList lines;
    for (const QVariant &run : runs) {
        const QVariantMap map = run.toMap();
        kinds << map.value(QStringLiteral("code")).toBool();
        QTextDocument shown;
        shown.setHtml(map.value(QStringLiteral("html")).toString());
        for (const QString &line : shown.toPlainText().split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
    }
    EXPECT_EQ(kinds, (QList<bool>{false, true, false, true}));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("新功能"), QStringLiteral("离线学习"), QStringLiteral("запуск --offline"),
                                  QStringLiteral("стоп"), QStringLiteral("注意"), QStringLiteral("修复闪退"), QStringLiteral("код")}));
}

// Release notes far taller than a small window: the card keeps 20 to the window's sides and 24
// above and below, the notes scroll inside it, and "立即更新" stays within the window, whether
// the update is forced or not.
TEST_F(UpdateDialogViewTest, LongNotesScrollAndTheUpdateButtonStaysInTheWindow)
{
    const QSize window(340, 520);
    harness->resize(window);
    QString notes = QStringLiteral("## 本次更新\n");
    for (int i = 1; i <= 60; ++i)
        notes += QStringLiteral("- 第 %1 项：词书、听力与跟读的体验改进\n").arg(i);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "optional");
        show(forced, notes);
        QQuickItem *card = find("updateCard");
        ASSERT_TRUE(zt::isShown(card));
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        EXPECT_EQ(box.width(), window.width() - 2 * 20);
        EXPECT_GE(box.left(), 20);
        EXPECT_LE(box.right(), window.width() - 20);
        EXPECT_GE(box.top(), 24);
        EXPECT_LE(box.bottom(), window.height() - 24);

        QQuickItem *button = find("updateNow");
        ASSERT_TRUE(zt::isShown(button));
        const QRectF at = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_TRUE(box.contains(at)) << at.top() << " " << at.bottom();

        QQuickItem *area = find("updateContentArea");
        EXPECT_GT(area->height(), 0);
        EXPECT_GT(area->property("contentHeight").toDouble(), area->height());
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(
            QStringLiteral("update-dialog-long-notes-%1.png").arg(forced ? QStringLiteral("forced") : QStringLiteral("optional")))));
        click(QStringLiteral("updateNow"));
        EXPECT_EQ(updates, forced ? 2 : 1);
        service->dialog().close();
        harness->render();
    }
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

// Long notes read down to their end, the dialog closed in each way an optional one closes, and
// the update checked again: the new dialog starts at the top of its notes.
TEST_F(UpdateDialogViewTest, AReopenedDialogShowsItsNotesFromTheTop)
{
    QString notes = QStringLiteral("## 本次更新\n");
    for (int i = 1; i <= 40; ++i)
        notes += QStringLiteral("- 第 %1 项：词书、听力与跟读的体验改进\n").arg(i);
    const std::vector<std::pair<const char *, std::function<void()>>> closings{
        {"tap outside", [this] { clickOutside(); }},
        {"Escape", [this] { QTest::keyClick(&harness->window(), Qt::Key_Escape); zt::processEvents(); }},
        {"稍后再说", [this] { click(QStringLiteral("updateLater")); }},
    };
    for (const auto &[name, close] : closings) {
        SCOPED_TRACE(name);
        show(false, notes);
        QQuickItem *area = find("updateContentArea");
        ASSERT_TRUE(zt::isShown(area));
        ASSERT_GT(area->property("contentHeight").toDouble(), area->height());
        EXPECT_EQ(area->property("contentY").toDouble(), 0.0);

        // The learner drags the notes up to read further.
        const QPoint from = area->mapToScene(QPointF(area->width() / 2, area->height() - 10)).toPoint();
        QTest::mousePress(&harness->window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&harness->window(), from - QPoint(0, step * 20));
            QTest::qWait(10);
        }
        QTest::mouseRelease(&harness->window(), Qt::LeftButton, {}, from - QPoint(0, 200));
        ASSERT_TRUE(zt::runUntil([&] { return !area->property("moving").toBool(); }, 5s));
        ASSERT_GT(area->property("contentY").toDouble(), 0.0) << "the drag scrolled nothing";

        close();
        ASSERT_FALSE(service->dialog().isOpen());
        show(false, notes);
        EXPECT_EQ(find("updateContentArea"), area);
        EXPECT_EQ(area->property("contentY").toDouble(), 0.0);
        service->dialog().close();
        harness->render();
    }
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

// The new-version card lies above a question shown with it, and takes the taps first; the
// question is there once the card is closed.
TEST_F(UpdateDialogViewTest, TheCardIsAboveTheOtherDialogs)
{
    auto question = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "一"));
    show(false);
    ASSERT_TRUE(zt::isShown(find("dialogCard")));
    click(QStringLiteral("updateLater"));
    EXPECT_EQ(laters, QList<bool>{false});
    EXPECT_FALSE(question->done);
    EXPECT_TRUE(zt::isShown(find("dialogCard")));
}

} // namespace
