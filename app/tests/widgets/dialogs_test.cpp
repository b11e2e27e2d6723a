/*
 * Drives the confirm, delete and slash-word dialogs and the toasts through a QML window, and
 * checks both what is on screen and what each caller gets back. A typical test loads a page with a
 * ToastHost and a DialogHost, starts a DialogUtils task with zt::start, renders so that the card
 * appears, answers it, and lets the event loop run before it reads the pending result. Dialogs
 * share one queue in DialogCenter, so an unanswered one holds back the next. Toasts end by the
 * fixture's clock, which the tests advance by hand, while slides and fades are polled for over
 * rendered frames.
 */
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

// Adds the dialog and toast helpers to the themed fixture, whose harness, clock, theme and
// settings store the tests use directly. A test loads its own page, because some need the state
// before any overlay exists.
class DialogViewTest : public ThemedViewTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The toasts are reached through static calls and not
        // through a member of the fixture, so they are put back to their starting state separately
        // for each test.
        ThemedViewTest::SetUp();
        ToastUtils::resetForTest();
    }
    void loadHosts()
    {
        // The three coloured cards are only a backdrop, which gives the screenshots something
        // behind the overlays. The two hosts are what the tests need: without a DialogHost a
        // question is answered false at once.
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
        // Invokes the button's tapped by name, with no pointer event, so it works wherever the
        // button lies and whatever covers it. Tests about who receives a tap send real mouse
        // clicks instead.
        QMetaObject::invokeMethod(find(QString::fromLatin1(objectName)), "tapped");
    }
    // Gives an empty string when no card is on screen, including before the first dialog, when the
    // card does not exist yet and find returns null. The card is kept after closing, so the
    // title's text alone would not tell whether a dialog is open.
    QString shownTitle() { return zt::isShown(find("dialogCard")) ? find("dialogTitle")->property("text").toString() : QString(); }
    // The toast's bar once it has slid in and stands at the top; null when it never did.
    QQuickItem *settledToast()
    {
        // The bar is looked up once, before the polling starts, so the toast must have been raised
        // before this is called.
        QQuickItem *bar = find("toastBar");
        const bool settled = bar && zt::runUntil([&] {
            harness->render();
            return bar->opacity() == 1 && bar->y() == 8;
        }, std::chrono::milliseconds(2000));
        // A bar that exists but did not come to rest within the 2000 ms gives null too, so callers
        // need just one check.
        return settled ? bar : nullptr;
    }
    // Lets queued answers reach their callers.
    void settle() { zt::runUntil([] { return false; }, std::chrono::milliseconds(20)); }
};

// Both questions are asked before either is answered, so the test can tell a queue from a
// replacement: the second must neither take the place of the first nor receive its answer.
TEST_F(DialogViewTest, DialogsQueueAndEachCallerGetsItsOwnAnswer)
{
    loadHosts();
    QStringList confirmed;
    // zt::start returns at once with a pending result, which lets two questions be open together;
    // awaiting the first here would wait for an answer that comes only further down.
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "第一个", [&] { confirmed << "first"; }, "一"));
    auto second = zt::start(DialogUtils::showConfirmDialog("好", "第二个", [&] { confirmed << "second"; }, "二"));
    harness->render();
    EXPECT_EQ(shownTitle(), "一");
    // The count takes in the dialog on screen as well as the one waiting behind it, hence 2 and
    // not 1.
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 2);

    tap("dialogConfirm");
    // settle waits on a condition that never holds, so it spends its whole 20 ms running the event
    // loop. The answer travels back to the caller through that loop, so done is read only
    // afterwards.
    settle();
    harness->render();
    ASSERT_TRUE(first->done);
    // The outer optional says that the task has delivered a result, the inner one holds the
    // answer: true for confirm, false for cancel, empty for a dismissal without choosing.
    EXPECT_EQ(first->value, Answer(std::optional<bool>(true)));
    EXPECT_FALSE(second->done);
    EXPECT_EQ(confirmed, QStringList{"first"});
    // The later dialog comes on screen once the earlier one has been answered.
    EXPECT_EQ(shownTitle(), "二");

    tap("dialogCancel");
    settle();
    ASSERT_TRUE(second->done);
    // Cancel gives a definite false, not an empty answer, and the list of callbacks still holds
    // just "first": cancelling runs no confirm callback.
    EXPECT_EQ(second->value, Answer(std::optional<bool>(false)));
    EXPECT_EQ(confirmed, QStringList{"first"});
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
    harness->render();
    EXPECT_FALSE(zt::isShown(find("dialogCard")));
}

// Checks the order when a confirm callback asks a further question while another is already
// waiting: the new one goes to the back of the queue and does not jump in as the follow-up of the
// first.
TEST_F(DialogViewTest, ADialogOpenedOnConfirmWaitsBehindTheQueue)
{
    loadHosts();
    // Stays null until the first dialog's callback runs. It is declared out here so that the
    // pending result outlives the callback and can be read at the end.
    std::shared_ptr<zt::Pending<std::optional<bool>>> third;
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "内容", [&] {
        third = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "三"));
    }, "一"));
    auto second = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "二"));
    tap("dialogConfirm");
    settle();
    harness->render();
    ASSERT_TRUE(third);
    // The third question was asked before the second came on screen, yet the second shows first,
    // since it joined the queue earlier.
    EXPECT_EQ(shownTitle(), "二");
    tap("dialogConfirm");
    settle();
    harness->render();
    EXPECT_EQ(shownTitle(), "三");
    // The bridge is found by its type in the loaded page, and its tapOutside stands for a tap on
    // the barrier around the card.
    QMetaObject::invokeMethod(harness->root()->findChild<DialogBridge *>(), "tapOutside");
    settle();
    ASSERT_TRUE(third->done);
    // The outer optional is filled and the inner one empty: the task has finished, but the user
    // chose neither button. A caller that treats this like an unfinished task would wait for
    // nothing.
    EXPECT_EQ(third->value, Answer(std::optional<bool>(std::nullopt)));
}

// A caller must not be left waiting when the window goes away, whether its dialog was on screen or
// still in the queue.
TEST_F(DialogViewTest, TheOverlayGoingAwayAnswersTheOpenAndTheWaitingDialogs)
{
    loadHosts();
    bool confirmCalled = false;
    auto first = zt::start(DialogUtils::showConfirmDialog("好", "内容", [&] { confirmCalled = true; }, "一"));
    auto second = zt::start(DialogUtils::showDeleteConfirmDialog("单词", [&] { confirmCalled = true; }));
    // Destroys the window with both questions open. The harness is null from here on, so nothing
    // below may call find, tap or render.
    harness.reset();
    settle();
    ASSERT_TRUE(first->done);
    ASSERT_TRUE(second->done);
    // Losing the overlay counts as a refusal: the answer is false and not the empty one of a tap
    // outside, and no confirm callback runs, so nothing is deleted by closing a window.
    EXPECT_EQ(first->value, Answer(std::optional<bool>(false)));
    EXPECT_EQ(second->value, Answer(std::optional<bool>(false)));
    EXPECT_FALSE(confirmCalled);
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
    // No overlay: false at once.
    EXPECT_EQ(zt::await(DialogUtils::showConfirmDialog("好", "内容", {}, "一")), Answer(false));
}

// The texts come from plain functions, so this needs neither a window nor the fixture.
TEST(DeleteDialogTextTest, SingleAndBatchForms)
{
    struct Case
    {
        int count;
        QString title, message;
    };
    // The wording changes between 1 and 2. A count of 0 takes the single form as 1 does, with no
    // number in it, while 2 and 12 take the batch title and have the count written into the
    // message.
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

// On a narrow phone the confirm dialogs the application asks show their title, their message and
// both buttons' labels whole: each label stays inside its button, each text inside the card.
TEST_F(DialogViewTest, TheAppsConfirmDialogsReadWholeOnANarrowPhone)
{
    // The rows vary what can break the layout: a long confirm label, a message with blank lines, a
    // title inside book marks in mixed scripts, and a short everyday case.
    const struct
    {
        const char *title;
        const char *content;
        const char *confirm;
        const char *cancel;
    } dialogs[] = {
        {"今日新学任务已完成", "恭喜你完成了今天的新学任务！\n\n是否切换到复习模式，复习已学单词？", "切换到复习模式", "取消"},
        {"确认重置", "确定要将所有语音设置恢复到默认值吗？\n这将重置以下设置：", "确认重置", "取消"},
        {"删除书籍", "确定要删除《Война и мир》吗？", "删除", "取消"},
        {"请先登录", "登录后即可添加词书到您的学习计划中", "去登录", "取消"},
    };
    // Boxes are compared in scene coordinates, because a text and the card or button it belongs to
    // have different parents and so different local origins.
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize window : {QSize(360, 640), QSize(320, 640)}) {
        // The window takes its new size before the page is loaded, so the hosts are laid out for
        // that width from the start.
        harness->resize(window);
        loadHosts();
        for (const auto &row : dialogs) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QString::fromUtf8(row.confirm)).arg(window.width()).toStdString());
            auto answer = zt::start(DialogUtils::showConfirmDialog(QString::fromUtf8(row.confirm), QString::fromUtf8(row.content), {},
                                                                   QString::fromUtf8(row.title), QString::fromUtf8(row.cancel)));
            harness->render();
            QQuickItem *card = find("dialogCard");
            ASSERT_TRUE(card && zt::isShown(card));
            // One pixel of slack on each side keeps fractional text positions from counting as an
            // overflow.
            const QRectF cardBox = sceneBox(card).adjusted(-1, -1, 1, 1);
            for (QQuickItem *text : card->findChildren<QQuickItem *>()) {
                // The text item's C++ class is private to Qt Quick, so it is recognised by its
                // class name. Hidden and empty texts are passed over, as their boxes say nothing
                // about what the user can read.
                if (!text->inherits("QQuickText") || !zt::isShown(text) || text->property("text").toString().isEmpty())
                    continue;
                SCOPED_TRACE(text->property("text").toString().toStdString());
                // A text cut short with an ellipsis still fits its box, so the geometry check
                // alone would let it pass.
                EXPECT_FALSE(text->property("truncated").toBool());
                EXPECT_TRUE(cardBox.contains(sceneBox(text))) << "the text leaves the card";
            }
            for (const char *name : {"dialogConfirm", "dialogCancel"}) {
                QQuickItem *button = find(QString::fromLatin1(name));
                ASSERT_NE(button, nullptr);
                // A label can stay inside the card and still run over the edge of its button, so
                // the buttons get a check of their own.
                const QRectF buttonBox = sceneBox(button).adjusted(-1, -1, 1, 1);
                for (QQuickItem *text : button->findChildren<QQuickItem *>())
                    if (text->inherits("QQuickText") && zt::isShown(text))
                        EXPECT_TRUE(buttonBox.contains(sceneBox(text))) << name << " spills its label past the button";
            }
            // Each dialog is answered before the next row. Left open, it would keep its place in
            // the queue, and the next round would measure the old texts again.
            tap("dialogCancel");
            settle();
            ASSERT_TRUE(answer->done);
        }
    }
}

// No count is passed, so the single form is expected. The item's name goes into the message with
// its quotation marks unchanged.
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
    // The confirm button carries the danger look, which sets a deletion apart from an ordinary
    // confirmation.
    EXPECT_TRUE(find("dialogConfirm")->property("isDanger").toBool());
    tap("dialogConfirm");
    settle();
    ASSERT_TRUE(task->done);
    EXPECT_EQ(task->value, Answer(std::optional<bool>(true)));
    EXPECT_TRUE(deleted);
}

// The slash-word dialog is asked again until it has been confirmed once. That is remembered under
// a settings key, which the test reads back after each answer.
TEST_F(DialogViewTest, SlashWordDialogAsksUntilConfirmedOnce)
{
    // Uses the constant from DialogUtils, so the test looks at the same entry that the dialog code
    // names.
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
    // The order matters: the confirming case must come last. Once it has stored the flag the
    // dialog no longer shows, and any case after it would fail at the title check.
    const QList<Case> cases{
        {"再想想", [&] { tap("dialogCancel"); }, false, false},
        {"tap outside", [&] { harness->root()->findChild<DialogBridge *>()->tapOutside(); }, std::nullopt, false},
        {"确认斩词", [&] { tap("dialogConfirm"); }, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The word is given with markup in it to show that it is escaped before it goes into the
        // message: the tags must arrive as &lt;b&gt; and not turn the word bold.
        auto task = zt::start(DialogUtils::showSlashWordDialog("<b>дом</b>"));
        harness->render();
        ASSERT_EQ(shownTitle(), "确认斩词");
        EXPECT_TRUE(zt::isShown(find("slashWordBadge")));
        // This dialog puts its own badge and message on the card, so the plain message item must
        // be hidden or the text would appear twice.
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
        // Waits for the task itself, since the answer is read and the stored flag compared right
        // after.
        ASSERT_TRUE(zt::runUntil([&] { return task->done; }));
        EXPECT_EQ(task->value, Answer(std::optional<bool>(c.result)));
        // A refusal and a tap outside leave the flag unset, so the question comes back the next
        // time; only the confirmation stores it.
        EXPECT_EQ(sp->getBool(key, false), c.stored);
    }

    // Confirmed once: true at once for any word, nothing shown.
    auto later = zt::start(DialogUtils::showSlashWordDialog("вода"));
    // Done is checked with no turn of the event loop in between: the task ends within start,
    // before any dialog is queued. The word differs from the earlier one because the flag holds
    // for all words.
    EXPECT_TRUE(later->done);
    EXPECT_EQ(later->value, Answer(true));
    harness->render();
    EXPECT_FALSE(zt::isShown(find("dialogCard")));
}

// On a short window (a phone held sideways, a low desktop window) a card dialog stays inside it,
// opened there or with the window made short while it shows: it shows from its title, its texts
// scroll above the buttons until the last line comes into sight by a drag, and both buttons stay
// whole in sight and take their taps.
TEST_F(DialogViewTest, OnAShortWindowACardDialogKeepsItsTextsAndButtonsInReach)
{
    loadHosts();
    // The reference stays valid through the test because the harness is resized here and not
    // replaced.
    QQuickWindow &window = harness->window();
    // Whether `item`, or only its lowest `band` px, lies whole in the part of the window it is seen
    // in: the window cut by every clipping item above it.
    const auto inSight = [&](QQuickItem *item, qreal band = 0) {
        // With a band only the lowest strip is tested. An item 400 px high and a band of 16 give
        // top 384, so the strip from 384 to 400 must be visible; an item 10 px high gives 0 and is
        // tested whole.
        const qreal top = band > 0 ? std::max<qreal>(0, item->height() - band) : 0;
        const QRectF rect = item->mapRectToScene(QRectF(0, top, item->width(), item->height() - top));
        // Starts from the window's area and narrows it by each clipping ancestor. Without this a
        // text scrolled out of its viewport would count as visible as long as it lay within the
        // window. Half a pixel of slack absorbs rounding.
        QRectF seen(QPointF(), QSizeF(window.size()));
        for (QQuickItem *above = item->parentItem(); above; above = above->parentItem())
            if (above->clip())
                seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        return seen.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect);
    };
    // Long texts are taller than the space they scroll in and can never be in sight whole, so the
    // test asks only for a strip at their lower end.
    constexpr qreal lineBand = 16;
    const auto press = [&](QQuickItem *item) {
        // A real click at the middle, so a button that is covered or pushed out of the window does
        // not answer and the wait for the result fails.
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };

    struct Case
    {
        const char *name;
        // A function and not a started dialog, because each case is asked afresh for both window
        // sizes and both ways of opening: 2 x 2 x 2 makes eight dialogs.
        std::function<QCoro::Task<std::optional<bool>>()> show;
        const char *lastText; // the lowest text of the card
        const char *button;
        bool answer;
    };
    // Texts from outside the application set no bound: an e-book's own title, a downloaded file's
    // name (up to the 255 bytes a file system allows).
    const QString title = QStringLiteral(
        "Полное собрание сочинений в девяноста томах. Том тринадцатый: Война и мир, черновые редакции и варианты, "
        "с комментариями, примечаниями переводчика, словарём устаревших слов, указателем исторических лиц "
        "и географических названий, а также статьями о работе автора над романом");
    const QString fileName = QStringLiteral("Russian_Grammar_Complete_Reference_with_Exercises_Answers_and_Audio_Transcripts_"
                                            "for_Chinese_Speaking_Learners_Levels_A1_to_C2_Second_Revised_and_Enlarged_"
                                            "Edition_Workbook_and_Teachers_Guide_in_One_Volume_Scanned_from_the_Printed_Copy_v2.pdf");
    // One case ends with Cancel and the other with Confirm, so both buttons prove that they take a
    // click on a short window.
    const QList<Case> cases{
        {"an e-book's deletion",
         [title] { return DialogUtils::showConfirmDialog("删除", QStringLiteral("确定要删除《%1》吗？").arg(title), {}, "删除书籍", "取消", true); },
         "dialogMessage", "dialogCancel", false},
        {"a downloaded file's opening",
         [fileName] { return DialogUtils::showConfirmDialog("打开", QStringLiteral("用系统默认程序打开「%1」吗？").arg(fileName), {}, "打开文件"); },
         "dialogMessage", "dialogConfirm", true},
    };
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open, " : ", ")
                                                << c.name);
                // For the second way of opening the card is first laid out in a tall window and
                // then squeezed, which tests that it adapts while showing and not just when it is
                // made.
                harness->resize(whileOpen ? QSize(420, 760) : size);
                auto answer = zt::start(c.show());
                harness->render();
                if (whileOpen) {
                    harness->resize(size);
                    // Rendered once more so that the positions read below belong to the short
                    // window and not to the tall one.
                    harness->render();
                }
                QQuickItem *card = find("dialogCard");
                ASSERT_TRUE(zt::isShown(card));
                EXPECT_TRUE(inSight(find("dialogTitle"))) << "the dialog shows from its title";
                QQuickItem *last = zt::findItems(window.contentItem(), QString::fromLatin1(c.lastText)).last();
                // Stops as soon as the end of the text is visible, so a text that fits needs no
                // drag. Six drags are the limit, which makes a text that will not scroll fail and
                // not hang.
                for (int drag = 0; drag < 6 && !inSight(last, lineBand); ++drag) {
                    harness->dragUp(card, 60, int(card->height() / 2));
                    // The condition never holds, so the full 400 ms pass and the movement left
                    // over from the drag can run out before the position is judged.
                    zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
                    harness->render();
                }
                EXPECT_TRUE(inSight(last, lineBand)) << "the last line of the card comes into sight";
                // Checked after the dragging, so this also shows that the buttons did not scroll
                // away along with the text.
                for (const char *name : {"dialogCancel", "dialogConfirm"})
                    EXPECT_TRUE(inSight(find(name))) << name << " stays whole in sight";
                press(find(c.button));
                ASSERT_TRUE(zt::runUntil([&] { return answer->done; }));
                EXPECT_EQ(answer->value, Answer(std::optional<bool>(c.answer)));
                // Draws the state after the answer before the next round resizes the window and
                // asks again.
                harness->render();
            }
        }
    }
}

// Holds the button down to watch the ink grow, then lets go to see that the same press still
// answers the dialog.
TEST_F(DialogViewTest, ButtonPressSpreadsInk)
{
    loadHosts();
    auto task = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "一"));
    harness->render();
    QQuickItem *button = find("dialogConfirm");
    QQuickItem *ink = nullptr;
    // Searched among the button's own children, so the ink found is sure to belong to the button
    // that gets pressed.
    for (QQuickItem *child : button->childItems())
        if (child->objectName() == "dialogButtonInk")
            ink = child;
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->opacity(), 0);
    // The point is chosen off the middle on purpose: an ink that simply started at the centre of
    // the button would not match it.
    const QPoint at = button->mapToScene(QPointF(10, 10)).toPoint();
    QTest::mousePress(&harness->window(), Qt::LeftButton, {}, at);
    zt::runUntil([&] { return ink->property("spread").toDouble() >= 1; }, std::chrono::milliseconds(1000));
    EXPECT_GT(ink->opacity(), 0);
    EXPECT_EQ(ink->property("spread").toDouble(), 1.0);
    // The centre is in the button's own coordinates, so the press at (10, 10) must come back as
    // (10, 10) after the way through the scene.
    EXPECT_EQ(ink->property("center").toPointF(), QPointF(10, 10));
    QTest::mouseRelease(&harness->window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(zt::runUntil([&] { return task->done; }));
    EXPECT_EQ(task->value, Answer(std::optional<bool>(true)));
}

// A question asked from a bottom sheet lies over the sheet and takes the taps; the sheet stays open
// under it and takes its own taps again once the question is answered.
TEST_F(DialogViewTest, ADialogOpensAboveTheSheetThatAskedIt)
{
    // The sheet is modal and closes on a press outside it, so a tap that the dialog let through
    // would show either as a count in sheetArea or as a closed sheet. Its size is bound with a
    // fallback of 0 for the time when it has no parent yet.
    load(R"qml(
Item {
    Popup {
        objectName: "sheet"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        y: parent ? parent.height / 3 : 0
        width: parent ? parent.width : 0
        height: parent ? parent.height * 2 / 3 : 0
        visible: true
        padding: 0
        Rectangle {
            anchors.fill: parent
            color: "white"
            MouseArea { objectName: "sheetArea"; anchors.fill: parent; property int taps: 0; onClicked: taps++ }
        }
    }
    ToastHost {}
    DialogHost {}
})qml");
    QQuickItem *sheetArea = find("sheetArea");
    ASSERT_TRUE(zt::isShown(sheetArea));
    auto answer = zt::start(DialogUtils::showDeleteConfirmDialog("笔记", {}));
    harness->render();
    QQuickItem *confirm = find("dialogConfirm");
    ASSERT_TRUE(zt::isShown(confirm));
    const QPoint onConfirm = confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint();
    // A real click, because the point of the test is which of the two layers receives it.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, onConfirm);
    settle();
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->value, Answer(std::optional<bool>(true)));
    EXPECT_EQ(sheetArea->property("taps").toInt(), 0) << "the tap went to the sheet under the dialog";
    // A Popup is not an item in the scene but a plain QObject, so it is looked up through the
    // object tree and not with find.
    QObject *sheet = harness->root()->findChild<QObject *>("sheet");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->property("visible").toBool()) << "answering the question closed the sheet";

    harness->render();
    // The sheet's upper left corner is clicked after a render without the dialog. A count of
    // exactly 1 means that the barrier is gone and that the earlier click was not delivered late.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, sheetArea->mapToScene(QPointF(10, 10)).toPoint());
    EXPECT_EQ(sheetArea->property("taps").toInt(), 1);
}

// Escape and Back answer a dialog as a tap outside does and reach neither the sheet that asked
// it nor the page below; the sheet has the keys again afterwards. A dialog the barrier does not
// dismiss keeps them.
TEST_F(DialogViewTest, EscapeAndBackAnswerADialogAsATapOutside)
{
    // The page holds the focus and counts the keys it receives, which reveals any key that slips
    // through. The sheet starts closed and takes the focus when it opens.
    load(R"qml(
Item {
    Item { objectName: "page"; anchors.fill: parent; focus: true; property int keys: 0; Keys.onPressed: keys++ }
    Popup {
        objectName: "sheet"
        parent: Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        y: parent ? parent.height / 3 : 0
        width: parent ? parent.width : 0
        height: parent ? parent.height * 2 / 3 : 0
    }
    ToastHost {}
    DialogHost {}
})qml");
    QQuickItem *page = find("page");
    QObject *sheet = harness->root()->findChild<QObject *>("sheet");
    ASSERT_TRUE(page && sheet);
    // Each round leaves the sheet closed, so the second key starts from the same state as the
    // first.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Back");
        QMetaObject::invokeMethod(sheet, "open");
        settle();
        harness->render();
        // The opened property is true only once the sheet's enter transition is over, so this is
        // stricter than visible and makes sure that the sheet is ready for keys.
        ASSERT_TRUE(sheet->property("opened").toBool());

        auto answer = zt::start(DialogUtils::showDeleteConfirmDialog("笔记", {}));
        harness->render();
        ASSERT_TRUE(zt::isShown(find("dialogConfirm")));
        // First press of the round: the dialog must use it up. If it went on to the sheet as well,
        // one press would close two layers.
        QTest::keyClick(&harness->window(), key);
        settle();
        ASSERT_TRUE(answer->done);
        EXPECT_EQ(answer->value, Answer(std::optional<bool>())) << "answered as a tap outside";
        EXPECT_TRUE(sheet->property("visible").toBool()) << "the key closed the dialog alone";

        // A dialog the barrier does not dismiss stays, and the sheet under it too.
        auto held = zt::start(DialogUtils::showConfirmDialog("确定", "内容", nullptr, "标题", QStringLiteral("取消"), false, false));
        harness->render();
        QTest::keyClick(&harness->window(), key);
        settle();
        // Second press: the dialog neither answers nor passes the key down, so the sheet stays
        // open even though Escape would close it.
        EXPECT_FALSE(held->done);
        EXPECT_TRUE(zt::isShown(find("dialogConfirm")));
        EXPECT_TRUE(sheet->property("visible").toBool());
        // This dialog has to be answered by its button, or it would keep the keys and its place in
        // the queue.
        tap("dialogConfirm");
        settle();
        ASSERT_TRUE(held->done);

        // The sheet has the keys again: the key now closes it, and the page got none of them.
        harness->render();
        // Third press, now with no dialog above the sheet. Over both rounds six presses are sent
        // and the page's count must still be 0.
        QTest::keyClick(&harness->window(), key);
        settle();
        EXPECT_FALSE(sheet->property("visible").toBool());
        EXPECT_EQ(page->property("keys").toInt(), 0);
    }
}

// While a card dialog shows, no key goes past it to the page: Tab and Backtab move no focus to a
// field under the barrier, so typing changes nothing there, and Escape still answers the dialog;
// the field has the keys again afterwards.
TEST_F(DialogViewTest, ACardDialogHoldsTabAndTyping)
{
    // The field and the button are both places Tab could move to, so there is somewhere under the
    // barrier for the focus to escape to.
    load(R"qml(
Item {
    TextField { objectName: "field"; width: 200; focus: true }
    Button { y: 60; text: "below" }
    ToastHost {}
    DialogHost {}
})qml");
    QQuickItem *field = find("field");
    ASSERT_NE(field, nullptr);
    // The field has the focus before the dialog opens; this is what must be taken away and later
    // given back.
    field->forceActiveFocus();
    auto answer = zt::start(DialogUtils::showDeleteConfirmDialog("笔记", {}));
    harness->render();
    ASSERT_TRUE(zt::isShown(find("dialogConfirm")));
    // Tab goes forward twice and back once, so a gap in either direction shows. X comes last:
    // typed into the field it would leave a letter there.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_X}) {
        QTest::keyClick(&harness->window(), key);
        EXPECT_FALSE(field->hasActiveFocus()) << "the keys went under the barrier";
    }
    EXPECT_EQ(field->property("text").toString(), QString());
    QTest::keyClick(&harness->window(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->value, Answer(std::optional<bool>()));
    harness->render();
    // Checked after a render, once the dialog is gone: the user can go on typing without tapping
    // the field again.
    EXPECT_TRUE(field->hasActiveFocus());
}

// A toast over the app bar of a wide window takes only the taps on its card: a tap beside or
// under the card reaches the button there at once; a tap on the card dismisses the toast.
TEST_F(DialogViewTest, ATapBesideAToastReachesTheButtonBelow)
{
    // The button is 200 px high, from y 8 to 208, so it extends below the toast and both taps can
    // land on it, one level with the card and one under it.
    load(R"qml(
Item {
    MouseArea { objectName: "backButton"; x: 16; y: 8; width: 40; height: 200; property int taps: 0; onClicked: taps++ }
    ToastHost {}
    DialogHost {}
})qml", QSize(1280, 720));
    QQuickItem *back = find("backButton");
    ToastUtils::showError("网络错误");
    QQuickItem *bar = settledToast();
    ASSERT_TRUE(bar);
    const QRectF card = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    // x 36 is the middle of the button, which spans 16 to 56. The first tap is at the height of
    // the card's centre, the second 10 px below its lower edge.
    for (const QPoint at : {QPoint(36, int(card.center().y())), QPoint(36, int(card.bottom()) + 10)}) {
        SCOPED_TRACE(at.y());
        // The count is taken before each tap, so each of the two has to arrive by itself and at
        // once.
        const int before = back->property("taps").toInt();
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, at);
        harness->render();
        EXPECT_EQ(back->property("taps").toInt(), before + 1);
        EXPECT_EQ(bar->state(), "shown") << "a tap beside the card is not the card's";
    }
    // The tap on the card comes last, since it sends the toast away.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, card.center().toPoint());
    harness->render();
    EXPECT_EQ(bar->state(), "leaving");
}

// A toast is swiped away upwards: far enough up it leaves, a short swipe or one downwards lets it
// settle back where it stood; what lies under the card hears nothing of the swipe.
TEST_F(DialogViewTest, AToastSwipedUpGoesAway)
{
    load(R"qml(
Item {
    MouseArea { objectName: "below"; anchors.fill: parent; property int taps: 0; onClicked: taps++ }
    ToastHost {}
    DialogHost {}
})qml", QSize(420, 760));
    // The distance is a share of the bar's height, so the cases keep their meaning whatever height
    // the text gives the card.
    struct Swipe
    {
        const char *name;
        double shareOfHeight; // negative: upwards
        bool leaves;
    };
    const Swipe swipes[] = {
        {"far up", -0.8, true},
        {"a little up", -0.2, false},
        {"down", 0.8, false},
    };
    // Numbers the toasts so that each round shows a text of its own.
    int shown = 0;
    for (const Swipe &swipe : swipes) {
        SCOPED_TRACE(swipe.name);
        ToastUtils::showError(QStringLiteral("网络错误 %1").arg(++shown));
        QQuickItem *bar = settledToast();
        ASSERT_TRUE(bar);
        const QPoint from = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
        // Negative values go up. For a bar 100 px high -0.8 gives -80, which the loop below covers
        // in steps of 10: -10, -20 and so on to -80.
        const int distance = int(swipe.shareOfHeight * bar->height());
        QTest::mousePress(&harness->window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&harness->window(), from + QPoint(0, distance * step / 8));
            // The short pauses spread the moves over time, so the gesture arrives as a drag and
            // not as one jump.
            QTest::qWait(10);
        }
        // Only for the upward swipes must the card have moved with the finger; for the downward
        // one just the outcome is checked.
        if (swipe.shareOfHeight < 0)
            EXPECT_GT(bar->property("pulled").toDouble(), 0) << "the card does not follow the finger";
        QTest::mouseRelease(&harness->window(), Qt::LeftButton, {}, from + QPoint(0, distance));
        harness->render();
        EXPECT_EQ(bar->state(), swipe.leaves ? "leaving" : "shown");
        // Either way the round ends with the toast off the screen, so the next one starts clean. A
        // toast that stayed first has to return to 0 and is then sent off by moving the clock on
        // by 3000 ms.
        if (swipe.leaves) {
            ASSERT_TRUE(zt::runUntil([&] {
                harness->render();
                return !zt::isShown(bar);
            }, std::chrono::milliseconds(2000)));
        } else {
            EXPECT_TRUE(zt::runUntil([&] {
                harness->render();
                return bar->property("pulled").toDouble() == 0;
            }, std::chrono::milliseconds(2000))) << "the card did not settle back";
            time.advance(std::chrono::milliseconds(3000));
            ASSERT_TRUE(zt::runUntil([&] {
                harness->render();
                return !zt::isShown(bar);
            }, std::chrono::milliseconds(2000)));
        }
        // The count is never reset, so this covers the swipes of the earlier rounds too, including
        // the release that could have passed for a click.
        EXPECT_EQ(find("below")->property("taps").toInt(), 0) << "the swipe reached what lies under the card";
    }
}

// A toast lies above an open sheet and a dialog: a tap on its card is the toast's, and the
// question under it stays unanswered.
TEST_F(DialogViewTest, AToastLiesAboveSheetsAndDialogs)
{
    // The popup fills the window and does not close by itself, so a toast placed below it would be
    // covered completely and get no tap.
    load(R"qml(
Item {
    Popup {
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: true
    }
    ToastHost {}
    DialogHost {}
})qml");
    // The dialog is asked before the toast is raised, which puts all three layers on screen
    // together.
    auto answer = zt::start(DialogUtils::showConfirmDialog("好", "内容", {}, "一"));
    ToastUtils::showSuccess("已复制");
    QQuickItem *bar = settledToast();
    ASSERT_TRUE(bar);
    // The click is on the card of the toast, with the dialog's barrier and the sheet beneath the
    // same point.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint());
    settle();
    EXPECT_EQ(bar->state(), "leaving");
    EXPECT_FALSE(answer->done) << "the tap went to the dialog's barrier under the toast";
}

// Titles, messages and toasts show outside text as it is: a book named like markup is its name.
TEST_F(DialogViewTest, MarkupInATitleIsShownAsText)
{
    loadHosts();
    const QString title = QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\"><b>书</b>");
    // The same text serves as the title and as part of the message, so one dialog tests both
    // places.
    auto answer = zt::start(DialogUtils::showConfirmDialog("删除", QStringLiteral("确定要删除《%1》吗？").arg(title), {}, title));
    harness->render();
    for (const char *name : {"dialogTitle", "dialogMessage"}) {
        SCOPED_TRACE(name);
        QQuickItem *text = find(name);
        ASSERT_TRUE(zt::isShown(text));
        EXPECT_EQ(text->property("textFormat").toInt(), 0) << "Text.PlainText";
        EXPECT_TRUE(text->property("text").toString().contains(title));
    }
    // Drawn as plain text, the markup takes the width of its characters.
    EXPECT_GT(find("dialogTitle")->property("contentWidth").toDouble(), 100);
    tap("dialogCancel");
    settle();

    // Passed as title and as message, so both texts of the toast are covered as well.
    ToastUtils::showError(title, title);
    harness->render();
    for (const char *name : {"toastTitle", "toastMessage"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find(name)->property("textFormat").toInt(), 0);
        EXPECT_EQ(find(name)->property("text").toString(), title);
    }
}

TEST_F(DialogViewTest, ToastLeavesWithItsExitAnimation)
{
    loadHosts();
    // Nothing has been shown yet, so the bar does not exist and the check runs on a null item.
    EXPECT_FALSE(zt::isShown(find("toastBar")));
    ToastUtils::showError("网络错误");
    harness->render();
    QQuickItem *bar = find("toastBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->state(), "shown");
    // Waits for the entry to finish, so that the opacities recorded later belong to the exit
    // alone.
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return bar->opacity() == 1 && bar->y() == 8;
    }, std::chrono::milliseconds(2000)));

    // The icon pulses while the toast is up.
    QQuickItem *icon = find("toastIcon");
    // Within 1500 ms the opacity must dip below 0.9, which an icon that stands still at full
    // opacity never does.
    EXPECT_TRUE(zt::runUntil([&] {
        harness->render();
        return icon->opacity() < 0.9;
    }, std::chrono::milliseconds(1500)));

    // Its time is up: it stays in the tree, fading and sliding up, then it is gone.
    time.advance(std::chrono::milliseconds(3000));
    // Read straight after the clock has moved, before any frame is drawn: the time limit starts
    // the exit, and the bar is still visible at this point.
    EXPECT_EQ(bar->state(), "leaving");
    EXPECT_TRUE(zt::isShown(bar));
    QList<double> opacities;
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        // Samples are taken only in the leaving state. Once the bar has gone back to its base
        // state its opacity no longer belongs to the fade.
        if (bar->state() == "leaving")
            opacities << bar->opacity();
        return !zt::isShown(bar);
    }, std::chrono::milliseconds(2000)));
    // Three samples or more show a gradual fade and not a sudden disappearance. It also makes sure
    // that the list is not empty before its first and last values are read.
    ASSERT_GE(opacities.size(), 3);
    EXPECT_LT(opacities.back(), opacities.front());
    for (int i = 1; i < opacities.size(); ++i)
        EXPECT_LE(opacities[i], opacities[i - 1]);
    // An empty state name is the base state, so the bar is ready to be shown again.
    EXPECT_EQ(bar->state(), "");
    EXPECT_FALSE(harness->visibleTexts().contains("网络错误"));
}

// The toast's bar and the dialog's card are made the first time one shows, not with the window,
// and the same views serve every later toast and dialog.
TEST_F(DialogViewTest, TheBarAndTheCardAreMadeOnFirstUseAndKept)
{
    loadHosts();
    harness->render();
    // The hosts are loaded and drawn, and still neither view exists: the cost is not paid by a
    // window that never shows one.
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
    // The pointers are compared, so it must be the very same object and not a new bar that looks
    // alike.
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
    // After the answer the card is hidden but not destroyed, which is why other tests ask whether
    // it is shown and not whether it is there.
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
    // Building the views late and using them again must leave no QML errors behind.
    EXPECT_TRUE(harness->errors().isEmpty()) << harness->errors().join(u'\n').toStdString();
}

TEST_F(DialogViewTest, ToastAndDialogScreenshotsLightAndDark)
{
    for (const bool dark : {false, true}) {
        // Toggled only when the theme is not already the wanted one, as the test may start in
        // either.
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        // The toast of the round before is cleared before the window is replaced, so it cannot
        // appear in the new one.
        ToastUtils::resetForTest();
        // A fresh window for each theme. Item pointers from the previous round are dead after
        // this, so the bar is looked up again below.
        harness = std::make_unique<zt::PageHarness>(QSize(420, 760));
        loadHosts();
        ToastUtils::showSuccess("词书已添加到学习计划");
        QQuickItem *bar = find("toastBar");
        // Waits until the toast is at rest, so the picture does not catch it halfway through its
        // slide.
        zt::runUntil([&] {
            harness->render();
            return bar->opacity() == 1 && bar->y() == 8;
        }, std::chrono::milliseconds(2000));
        const QString suffix = dark ? "-dark.png" : "-light.png";
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("toast")) + suffix));

        // A count of 3 brings up the batch form of the delete dialog.
        auto task = zt::start(DialogUtils::showDeleteConfirmDialog("浏览记录", {}, 3));
        harness->render();
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("dialog")) + suffix));
        // Answered so that the slash-word dialog does not have to wait behind it.
        tap("dialogCancel");
        settle();
        auto slash = zt::start(DialogUtils::showSlashWordDialog("здравствуйте"));
        harness->render();
        EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("slash-word-dialog")) + suffix));
        // Cancelled and not confirmed on purpose: confirming would store the flag, and the dialog
        // would not show for the dark picture.
        tap("dialogCancel");
        settle();
    }
}

} // namespace
