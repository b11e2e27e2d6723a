#include "screenshots.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "dialog_bridge.h"
#include "widgets/dialog_utils.h"
#include "utils/toast_utils.h"

#include <QQuickItem>
#include <QTest>

namespace {

using Answer = std::optional<std::optional<bool>>;

class DialogViewTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        ToastUtils::resetForTest();
    }
    void loadHosts()
    {
        load(R"qml(
Rectangle {
    color: Tokens.pageBackground
    Column {
        x: 20; y: 120; spacing: 12
        Repeater {
            model: ["基础俄语", "大学俄语", "商务俄语"]
            delegate: Rectangle {
                required property string modelData
                width: 380; height: 64; radius: 24; color: Tokens.categoryColor(modelData)
                Text { anchors.centerIn: parent; text: parent.modelData; color: "white"; font.pixelSize: 18 }
            }
        }
    }
    ToastHost {}
    DialogHost {}
})qml");
    }
    void tap(const char *objectName)
    {
        QMetaObject::invokeMethod(find(QString::fromLatin1(objectName)), "tapped");
    }
    QString shownTitle() { return zt::isShown(find("dialogCard")) ? find("dialogTitle")->property("text").toString() : QString(); }
    // Lets queued answers reach their callers.
    void settle() { zt::runUntil([] { return false; }, std::chrono::milliseconds(20)); }
};

TEST_F(DialogViewTest, DialogsQueueAndEachCallerGetsItsOwnAnswer)
{
    loadHosts();
    QStringList confirmed;
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "第一个", [&] { confirmed << "first"; }, "一"));
    auto second = zt::start(DialogUtils::showConfirmDialog("好", "第二个", [&] { confirmed << "second"; }, "二"));
    harness->render();
    EXPECT_EQ(shownTitle(), "一");
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 2);

    tap("dialogConfirm");
    settle();
    harness->render();
    ASSERT_TRUE(first->done);
    EXPECT_EQ(first->value, Answer(std::optional<bool>(true)));
    EXPECT_FALSE(second->done);
    EXPECT_EQ(confirmed, QStringList{"first"});
    // The later dialog comes on screen once the earlier one has been answered.
    EXPECT_EQ(shownTitle(), "二");

    tap("dialogCancel");
    settle();
    ASSERT_TRUE(second->done);
    EXPECT_EQ(second->value, Answer(std::optional<bool>(false)));
    EXPECT_EQ(confirmed, QStringList{"first"});
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
    harness->render();
    EXPECT_FALSE(zt::isShown(find("dialogCard")));
}

TEST_F(DialogViewTest, ADialogOpenedOnConfirmWaitsBehindTheQueue)
{
    loadHosts();
    std::shared_ptr<zt::Pending<std::optional<bool>>> third;
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "内容", [&] {
        third = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "三"));
    }, "一"));
    auto second = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "二"));
    tap("dialogConfirm");
    settle();
    harness->render();
    ASSERT_TRUE(third);
    EXPECT_EQ(shownTitle(), "二");
    tap("dialogConfirm");
    settle();
    harness->render();
    EXPECT_EQ(shownTitle(), "三");
    QMetaObject::invokeMethod(harness->root()->findChild<DialogBridge *>(), "tapOutside");
    settle();
    ASSERT_TRUE(third->done);
    EXPECT_EQ(third->value, Answer(std::optional<bool>(std::nullopt)));
}

TEST_F(DialogViewTest, TheOverlayGoingAwayAnswersTheOpenAndTheWaitingDialogs)
{
    loadHosts();
    bool confirmCalled = false;
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "内容", [&] { confirmCalled = true; }, "一"));
    auto second = zt::start(DialogUtils::showDeleteConfirmDialog("单词", [&] { confirmCalled = true; }));
    harness.reset();
    settle();
    ASSERT_TRUE(first->done);
    ASSERT_TRUE(second->done);
    EXPECT_EQ(first->value, Answer(std::optional<bool>(false)));
    EXPECT_EQ(second->value, Answer(std::optional<bool>(false)));
    EXPECT_FALSE(confirmCalled);
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
    // No overlay: false at once.
    EXPECT_EQ(zt::await(DialogUtils::showConfirmDialog("好", "内容", {}, "一")), Answer(false));
}

TEST(DeleteDialogTextTest, SingleAndBatchForms)
{
    struct Case
    {
        int count;
        QString title, message;
    };
    const QList<Case> cases{
        {0, "确认删除", "确定要删除浏览记录吗？\n删除后无法恢复。"},
        {1, "确认删除", "确定要删除浏览记录吗？\n删除后无法恢复。"},
        {2, "批量删除", "确定要删除选中的 2 个浏览记录吗？\n删除后无法恢复。"},
        {12, "批量删除", "确定要删除选中的 12 个浏览记录吗？\n删除后无法恢复。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(DialogUtils::deleteDialogTitle(c.count), c.title);
        EXPECT_EQ(DialogUtils::deleteDialogMessage("浏览记录", c.count), c.message);
    }
}

TEST_F(DialogViewTest, DeleteDialogIsTheDangerConfirmDialog)
{
    loadHosts();
    bool deleted = false;
    auto task = zt::start(DialogUtils::showDeleteConfirmDialog("单词 \"дом\"", [&] { deleted = true; }));
    harness->render();
    EXPECT_EQ(shownTitle(), "确认删除");
    EXPECT_EQ(find("dialogMessage")->property("text").toString(), "确定要删除单词 \"дом\"吗？\n删除后无法恢复。");
    EXPECT_EQ(find("dialogConfirm")->property("label").toString(), "删除");
    EXPECT_EQ(find("dialogCancel")->property("label").toString(), "取消");
    EXPECT_TRUE(find("dialogConfirm")->property("isDanger").toBool());
    tap("dialogConfirm");
    settle();
    ASSERT_TRUE(task->done);
    EXPECT_EQ(task->value, Answer(std::optional<bool>(true)));
    EXPECT_TRUE(deleted);
}

TEST_F(DialogViewTest, SlashWordDialogAsksUntilConfirmedOnce)
{
    const QString key = QString::fromLatin1(DialogUtils::slashWordShownKey);
    // No overlay: false, and nothing is stored.
    EXPECT_EQ(zt::await(DialogUtils::showSlashWordDialog("дом")), Answer(false));
    loadHosts();

    struct Case
    {
        const char *name;
        std::function<void()> act;
        std::optional<bool> result;
        bool stored;
    };
    const QList<Case> cases{
        {"再想想", [&] { tap("dialogCancel"); }, false, false},
        {"tap outside", [&] { harness->root()->findChild<DialogBridge *>()->tapOutside(); }, std::nullopt, false},
        {"确认斩词", [&] { tap("dialogConfirm"); }, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = zt::start(DialogUtils::showSlashWordDialog("<b>дом</b>"));
        harness->render();
        ASSERT_EQ(shownTitle(), "确认斩词");
        EXPECT_TRUE(zt::isShown(find("slashWordBadge")));
        EXPECT_FALSE(zt::isShown(find("dialogMessage")));
        const QString message = find("slashWordMessage")->property("text").toString();
        EXPECT_TRUE(message.contains("确定要将\"")) << message.toStdString();
        EXPECT_TRUE(message.contains("&lt;b&gt;дом&lt;/b&gt;")) << "the word is shown as typed";
        EXPECT_TRUE(message.contains("标记为已掌握吗？"));
        EXPECT_TRUE(message.contains("斩词后不再在当前词书中出现不再进行复习。"));
        EXPECT_EQ(find("dialogCancel")->property("label").toString(), "再想想");
        EXPECT_EQ(find("dialogConfirm")->property("label").toString(), "确认斩词");
        EXPECT_TRUE(find("dialogConfirm")->property("useGradient").toBool());
        c.act();
        ASSERT_TRUE(zt::runUntil([&] { return task->done; }));
        EXPECT_EQ(task->value, Answer(std::optional<bool>(c.result)));
        EXPECT_EQ(sp->getBool(key, false), c.stored);
    }

    // Confirmed once: true at once for any word, nothing shown.
    auto later = zt::start(DialogUtils::showSlashWordDialog("вода"));
    EXPECT_TRUE(later->done);
    EXPECT_EQ(later->value, Answer(true));
    harness->render();
    EXPECT_FALSE(zt::isShown(find("dialogCard")));
}

TEST_F(DialogViewTest, ButtonPressSpreadsInk)
{
    loadHosts();
    auto task = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "一"));
    harness->render();
    QQuickItem *button = find("dialogConfirm");
    QQuickItem *ink = nullptr;
    for (QQuickItem *child : button->childItems())
        if (child->objectName() == "dialogButtonInk")
            ink = child;
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->opacity(), 0);
    const QPoint at = button->mapToScene(QPointF(10, 10)).toPoint();
    QTest::mousePress(&harness->window(), Qt::LeftButton, {}, at);
    zt::runUntil([&] { return ink->property("spread").toDouble() >= 1; }, std::chrono::milliseconds(1000));
    EXPECT_GT(ink->opacity(), 0);
    EXPECT_EQ(ink->property("spread").toDouble(), 1.0);
    EXPECT_EQ(ink->property("center").toPointF(), QPointF(10, 10));
    QTest::mouseRelease(&harness->window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(zt::runUntil([&] { return task->done; }));
    EXPECT_EQ(task->value, Answer(std::optional<bool>(true)));
}

TEST_F(DialogViewTest, ToastLeavesWithItsExitAnimation)
{
    loadHosts();
    EXPECT_FALSE(zt::isShown(find("toastBar")));
    ToastUtils::showError("网络错误");
    harness->render();
    QQuickItem *bar = find("toastBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->state(), "shown");
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return bar->opacity() == 1 && bar->y() == 8;
    }, std::chrono::milliseconds(2000)));

    // The icon pulses while the toast is up.
    QQuickItem *icon = find("toastIcon");
    EXPECT_TRUE(zt::runUntil([&] {
        harness->render();
        return icon->opacity() < 0.9;
    }, std::chrono::milliseconds(1500)));

    // Its time is up: it stays in the tree, fading and sliding up, then it is gone.
    time.advance(std::chrono::milliseconds(3000));
    EXPECT_EQ(bar->state(), "leaving");
    EXPECT_TRUE(zt::isShown(bar));
    QList<double> opacities;
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        if (bar->state() == "leaving")
            opacities << bar->opacity();
        return !zt::isShown(bar);
    }, std::chrono::milliseconds(2000)));
    ASSERT_GE(opacities.size(), 3);
    EXPECT_LT(opacities.back(), opacities.front());
    for (int i = 1; i < opacities.size(); ++i)
        EXPECT_LE(opacities[i], opacities[i - 1]);
    EXPECT_EQ(bar->state(), "");
    EXPECT_FALSE(harness->visibleTexts().contains("网络错误"));
}

// The toast's bar and the dialog's card are made the first time one shows, not with the window,
// and the same views serve every later toast and dialog.
TEST_F(DialogViewTest, TheBarAndTheCardAreMadeOnFirstUseAndKept)
{
    loadHosts();
    harness->render();
    EXPECT_EQ(find("toastBar"), nullptr);
    EXPECT_EQ(find("dialogCard"), nullptr);

    ToastUtils::showSuccess("已保存");
    harness->render();
    QQuickItem *bar = find("toastBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->state(), "shown");
    EXPECT_TRUE(harness->visibleTexts().contains("已保存"));
    EXPECT_EQ(find("dialogCard"), nullptr) << "a toast makes no dialog card";
    time.advance(std::chrono::milliseconds(3000));
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return !zt::isShown(bar);
    }, std::chrono::milliseconds(2000)));
    ToastUtils::showError("网络错误");
    harness->render();
    EXPECT_EQ(find("toastBar"), bar);
    EXPECT_EQ(bar->state(), "shown");
    EXPECT_TRUE(harness->visibleTexts().contains("网络错误"));

    auto first = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "一"));
    harness->render();
    QQuickItem *card = find("dialogCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(shownTitle(), "一");
    tap("dialogCancel");
    settle();
    harness->render();
    ASSERT_TRUE(first->done);
    EXPECT_EQ(find("dialogCard"), card);
    EXPECT_FALSE(zt::isShown(card));

    auto second = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "二"));
    harness->render();
    EXPECT_EQ(find("dialogCard"), card);
    EXPECT_EQ(shownTitle(), "二");
    tap("dialogConfirm");
    settle();
    ASSERT_TRUE(second->done);
    EXPECT_EQ(second->value, Answer(std::optional<bool>(true)));
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

TEST_F(DialogViewTest, ToastAndDialogScreenshotsLightAndDark)
{
    for (const bool dark : {false, true}) {
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        ToastUtils::resetForTest();
        harness = std::make_unique<zt::PageHarness>(QSize(420, 760));
        loadHosts();
        ToastUtils::showSuccess("词书已添加到学习计划");
        QQuickItem *bar = find("toastBar");
        zt::runUntil([&] {
            harness->render();
            return bar->opacity() == 1 && bar->y() == 8;
        }, std::chrono::milliseconds(2000));
        const QString suffix = dark ? "-dark.png" : "-light.png";
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("toast")) + suffix));

        auto task = zt::start(DialogUtils::showDeleteConfirmDialog("浏览记录", {}, 3));
        harness->render();
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("dialog")) + suffix));
        tap("dialogCancel");
        settle();
        auto slash = zt::start(DialogUtils::showSlashWordDialog("здравствуйте"));
        harness->render();
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("slash-word-dialog")) + suffix));
        tap("dialogCancel");
        settle();
    }
}

} // namespace
