#include <gtest/gtest.h>

#include "check_in_fixture.h"
#include "in_reach.h"
#include "large_text.h"
#include "text_fit.h"
#include "screen_size.h"
#include "screenshots.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/check_in/check_in_texts.h"
#include "modules/check_in/past_activity_records_controller.h"
#include "modules/vocabulary_learning/completion/full_screen_confetti_widget.h"
#include "modules/share/share_utils.h"

#include "reactive.h"
#include "router.h"
#include "stand_in_accounts.h"
#include "widgets/refresh_control_state.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QFont>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

const QDate kStart(2025, 6, 10);
const QDate kPageToday(2025, 6, 13);

// A share sheet that answers at once, as if the user closed it.
class ClosedSheet : public ShareSheet
{
public:
    QCoro::Task<QString> open(ShareRequest request) override
    {
        texts << request.text;
        co_return QStringLiteral("dismissed");
    }
    QStringList texts;
};

class CheckInPageTest : public CheckInFixture
{
protected:
    QQuickItem *open(const QString &route = Routes::checkIn)
    {
        QQuickItem *page = openRoute(route);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    // On the stand-in: joined on the 10th, checked in on the 10th, the 11th made up by a friend,
    // the 12th missed and open for make-up, today the 13th with some learning done.
    void history()
    {
        CheckInApi api;
        time.clock.setNow(QDateTime(kStart, QTime(9, 0)));
        drive(api.getActivityInfo());
        report(20, 15);
        drive(api.checkIn());
        time.clock.setNow(QDateTime(kStart.addDays(3), QTime(9, 0)));
        const auto invite = drive(api.generateInviteMakeUp(std::nullopt, kStart.addDays(1).toString("yyyy-MM-dd")));
        ASSERT_TRUE(invite && invite->data);
        const QString code = QString::fromStdString((*invite->data)["data"]["inviteCode"].get<std::string>());
        zt::StandInAccounts accounts(backend.store());
        const auto sent = accounts.sendCode("friend@example.com");
        Json body{{"nickname", "朋友"}, {"email", "friend@example.com"}, {"password", "pass-1234"}, {"code", sent.code.toStdString()},
                  {"inviteCode", code.toStdString()}};
        drive(httpUtils().post<Json>(QStringLiteral("/api/auth/register"), PostBody(body)));
        report(12, 9);
    }
    void shot(const char *name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(name)))) << name;
    }
    void dark(bool on)
    {
        if (theme->isDarkMode() != on)
            theme->toggleTheme();
        pages().render();
    }
    void back()
    {
        zf::Router::instance().back();
        settle();
    }
};

// The joined page: the challenge card and the month with each look of a day; taps open the
// day's detail or its make-up options, a day of another month nothing.
TEST_F(CheckInPageTest, JoinedPageWithItsCalendarAndDialogs)
{
    history();
    zt::resizeScreen(pages(), {420, 900});
    ASSERT_TRUE(open());
    CheckInController *c = controller();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->view(), "content");
    EXPECT_TRUE(find("challengeCard")->isVisible());
    EXPECT_FALSE(find("todayTargetCard")->isVisible());
    EXPECT_TRUE(find("rulesButton")->isVisible());
    EXPECT_EQ(find("monthTitle")->property("text").toString(), "2025年6月");
    EXPECT_EQ(find("challengeTotal")->property("text").toString(), "2");
    EXPECT_EQ(find("challengeAll")->property("text").toString(), "/7天");
    EXPECT_EQ(find("challengeProgress")->property("text").toString(), "进度 28.6%");
    EXPECT_EQ(find("inlineCount0")->property("text").toString(), "12");
    const auto status = [c](const QDate &date) {
        for (const QVariant &cell : c->calendarCells())
            if (cell.toMap()["date"] == date.toString("yyyy-MM-dd"))
                return cell.toMap();
        return QVariantMap();
    };
    EXPECT_EQ(status(kStart.addDays(-1))["status"], "past");
    EXPECT_EQ(status(kStart)["status"], "checked");
    EXPECT_EQ(status(kStart.addDays(1))["isMakeUp"], true);
    EXPECT_EQ(status(kStart.addDays(2))["status"], "missed");
    EXPECT_EQ(status(kStart.addDays(2))["canMakeUp"], true);
    EXPECT_EQ(status(kPageToday)["status"], "available");
    EXPECT_EQ(status(kPageToday.addDays(1))["status"], "future");
    EXPECT_EQ(find("checkInButtonText")->property("text").toString(), "今日任务未完成，不可打卡");
    EXPECT_EQ(lastSnackbar().section(u'|', 0, 0), "补签提醒");
    shot("check-in-joined-light.png");
    dark(true);
    shot("check-in-joined-dark.png");

    // A day of the previous month's tail: nothing; the made-up day: its detail.
    c->tapDay(0);
    EXPECT_TRUE(c->dialogs()->dialog().isEmpty());
    const QVariantList cells = c->calendarCells();
    int madeUp = -1, missed = -1, future = -1;
    for (int i = 0; i < cells.size(); ++i) {
        const QString date = cells[i].toMap()["date"].toString();
        madeUp = date == kStart.addDays(1).toString("yyyy-MM-dd") ? i : madeUp;
        missed = date == kStart.addDays(2).toString("yyyy-MM-dd") ? i : missed;
        future = date == kPageToday.addDays(3).toString("yyyy-MM-dd") ? i : future;
    }
    c->tapDay(madeUp);
    EXPECT_EQ(c->dialogs()->dialog()["statusText"], "已补签");
    settle();
    shot("check-in-dialog-detail-dark.png");
    c->dialogs()->close();
    dark(false);
    c->tapDay(future);
    EXPECT_EQ(c->dialogs()->dialog()["statusText"], "坚持就是胜利");
    EXPECT_EQ(c->dialogs()->dialog()["note"], "该日期还未到来");
    settle();
    shot("check-in-dialog-future-light.png");
    c->dialogs()->close();
    c->tapDay(missed);
    EXPECT_EQ(c->dialogs()->dialog()["kind"], "makeUp");
    settle();
    shot("check-in-dialog-makeup-light.png");
    c->dialogs()->chooseInviteMakeUp();
    settle();
    ASSERT_EQ(c->dialogs()->dialog()["kind"], "invite");
    shot("check-in-dialog-invite-light.png");
    const QString code = c->dialogs()->dialog()["code"].toString();
    c->dialogs()->copyInviteCode();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
    EXPECT_EQ(toasts.last(), "success:邀请码已复制");
    EXPECT_EQ(c->dialogs()->dialog()["kind"], "invite") << "copying keeps the dialog";
    auto sheet = std::make_shared<ClosedSheet>();
    ShareUtils::setShareSheet(sheet);
    c->dialogs()->shareInvite();
    settle();
    EXPECT_TRUE(c->dialogs()->dialog().isEmpty());
    ASSERT_EQ(sheet->texts.size(), 1);
    EXPECT_TRUE(sheet->texts[0].contains("邀请码：" + code + "\n"));
    EXPECT_EQ(toasts.last(), "success:分享成功，邀请码已复制");

    // A wide window: the cards and the button take the whole width (8 and 16 from the edges).
    zt::resizeScreen(pages(), {1300, 740});
    settle();
    pages().render();
    QQuickItem *column = find("checkInColumn");
    QQuickItem *body = find("checkInBody");
    EXPECT_NEAR(column->width(), body->width() - 16, 1);
    EXPECT_NEAR(column->x(), 8, 1);
    QQuickItem *button = find("checkInButton");
    EXPECT_NEAR(button->width(), button->parentItem()->width() - 32, 1);
    shot("check-in-joined-wide-light.png");
}

// On a narrow phone, and on a phone with the text as large as the learner can make it, each
// check-in dialog shows its texts whole: none cut or wider than its box, none past the dialog or
// cut at a side of the area it is drawn in, none running into the text or the glyph beside it (a
// make-up choice's line into its arrow, a day's status into its label).
TEST_F(CheckInPageTest, TheDialogsReadWholeOnANarrowPhoneAndAtTheLargestTextSize)
{
    history();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The shown texts (glyphs included) of the open dialog, and what is wrong with them.
    const auto faults = [&]() {
        QStringList found;
        QQuickItem *dialog = nullptr;
        const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
            if (item->inherits("QQuickPopupItem") && zt::isShown(item))
                dialog = item;
            for (QQuickItem *child : item->childItems())
                look(child);
        };
        look(pages().window().contentItem());
        if (!dialog)
            return QStringList{QStringLiteral("no dialog open")};
        const QRectF box = sceneBox(dialog).adjusted(-1, -1, 1, 1);
        QList<QQuickItem *> texts;
        const std::function<void(QQuickItem *)> gather = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && zt::isShown(item) && !item->property("text").toString().isEmpty())
                texts << item;
            for (QQuickItem *child : item->childItems())
                gather(child);
        };
        gather(dialog);
        for (QQuickItem *text : std::as_const(texts)) {
            const QString shown = text->property("text").toString();
            if (text->property("truncated").toBool())
                found << QStringLiteral("cut: ") + shown;
            if (zt::clippedTextItems(text).contains(text))
                found << QStringLiteral("wider than its box: ") + shown;
            const QRectF painted = sceneBox(text);
            if (painted.left() < box.left() || painted.right() > box.right())
                found << QStringLiteral("past the dialog: ") + shown;
            // Inside the dialog but cut at a side by the area it is drawn in (the dialog's body).
            const QRectF seen = zt::sightOf(text);
            if (painted.intersects(seen) && (painted.left() < seen.left() - 0.5 || painted.right() > seen.right() + 0.5))
                found << QStringLiteral("cut at its side: ") + shown;
            // Within one scrolling area: a long text scrolls under the dialog's foot, out of sight.
            const auto area = [](QQuickItem *item) {
                while (item && !item->inherits("QQuickFlickable"))
                    item = item->parentItem();
                return item;
            };
            for (QQuickItem *other : std::as_const(texts))
                if (other != text && !text->isAncestorOf(other) && !other->isAncestorOf(text) && area(text) == area(other)
                    && painted.adjusted(0.5, 0.5, -0.5, -0.5).intersects(sceneBox(other)))
                    found << QStringLiteral("runs into \"%1\": %2").arg(other->property("text").toString(), shown);
        }
        found.removeDuplicates();
        return found;
    };
    const struct
    {
        QSize window;
        double scale;
    } screens[] = {{QSize(360, 640), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.6}, {QSize(760, 360), 1.6}};
    for (const auto &screen : screens) {
        const QSize window = screen.window;
        zt::resizeScreen(pages(), window);
        ASSERT_TRUE(zt::setTextScale(pages(), screen.scale));
        ASSERT_TRUE(open());
        CheckInController *c = controller();
        ASSERT_TRUE(c);
        int madeUp = -1, missed = -1, future = -1;
        const QVariantList cells = c->calendarCells();
        for (int i = 0; i < cells.size(); ++i) {
            const QString date = cells[i].toMap()["date"].toString();
            madeUp = date == kStart.addDays(1).toString("yyyy-MM-dd") ? i : madeUp;
            missed = date == kStart.addDays(2).toString("yyyy-MM-dd") ? i : missed;
            future = date == kPageToday.addDays(3).toString("yyyy-MM-dd") ? i : future;
        }
        const struct
        {
            const char *name;
            std::function<void()> open;
        } dialogs[] = {
            {"a made-up day", [&] { c->tapDay(madeUp); }},
            {"a day to come", [&] { c->tapDay(future); }},
            {"the make-up choices", [&] { c->tapDay(missed); }},
            {"the invitation", [&] { c->tapDay(missed); settle(); c->dialogs()->chooseInviteMakeUp(); }},
            {"the rules", [&] { QMetaObject::invokeMethod(find("rulesButton"), "pressed"); }},
            {"the words explained", [&] { QMetaObject::invokeMethod(find("checkInContent"), "explanationRequested", Q_ARG(int, 1)); }},
            {"the time explained", [&] { QMetaObject::invokeMethod(find("checkInContent"), "explanationRequested", Q_ARG(int, 0)); }},
        };
        for (const auto &row : dialogs) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide, text at %3").arg(QLatin1String(row.name)).arg(window.width()).arg(screen.scale).toStdString());
            row.open();
            settle();
            pages().render();
            const QStringList found = faults();
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            c->dialogs()->close();
            settle();
            pages().render();
        }
        back();
    }
}

// An invitation that comes back after the learner has opened another day does not take that
// day's dialog away; asked for again with nothing else open, it shows.
TEST_F(CheckInPageTest, ALateInvitationLeavesTheDialogOpenedMeanwhile)
{
    history();
    zt::resizeScreen(pages(), {420, 900});
    QQuickItem *page = open();
    ASSERT_TRUE(page);
    CheckInDialogHandler *dialogs = controller()->dialogs();
    QObject *frame = page->findChild<QObject *>("checkInDialog");
    ASSERT_TRUE(frame);
    const auto day = [this](const QDate &date) { return find("day_" + date.toString("yyyy-MM-dd")); };
    const auto kind = [dialogs] { return dialogs->dialog().value("kind").toString(); };
    const auto chooseInvite = [&] {
        ASSERT_TRUE(pages().tap(day(kStart.addDays(2))));
        settle();
        ASSERT_EQ(kind(), "makeUp");
        ASSERT_TRUE(pages().tap(find("inviteOption")));
        settle();
    };

    struct Case
    {
        const char *meanwhile;
        QDate tapped; // an invalid date: nothing is tapped
        QString expected;
        QString title;
    };
    const Case cases[] = {
        {"the made-up day's detail", kStart.addDays(1), "detail", "打卡详情"},
        {"the missed day's options again", kStart.addDays(2), "makeUp", "补签选项"},
        {"nothing", QDate(), "invite", "邀请好友补签"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        backend.setFault(CheckInApi::inviteMakeUpPath, zt::StandInFault{.hold = true, .times = 1});
        chooseInvite();
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        EXPECT_TRUE(kind().isEmpty()) << "the choice closes the options";
        if (c.tapped.isValid()) {
            ASSERT_TRUE(pages().tap(day(c.tapped)));
            settle();
        }
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([this] { return !controller()->isLoading(); }));
        settle();
        EXPECT_EQ(kind(), c.expected);
        QQuickItem *title = zt::findItem(frame->property("contentItem").value<QQuickItem *>(), QStringLiteral("dialogTitle"));
        ASSERT_TRUE(title);
        EXPECT_TRUE(frame->property("visible").toBool());
        EXPECT_EQ(title->property("text").toString(), c.title);
        dialogs->close();
        settle();
    }
}

// The invite code, the one thing the learner reads off its card, stays whole inside the card on a
// narrow phone, whatever its letters; a code that fits is drawn as large as on a wider window.
TEST_F(CheckInPageTest, TheInviteCodeStaysInsideItsCard)
{
    history();
    struct Case
    {
        const char *code;
        bool fullSizeAt360;
    };
    const Case cases[] = {
        {"MU100002", false},
        {"ZK000012", true},
        {"KWWWMMMM", false},
        {"WWWWWWWWWWWW", false},
    };
    for (const Case &c : cases) {
        qreal wideWidth = 0;
        for (const int width : {420, 360}) {
            SCOPED_TRACE(std::to_string(width) + " " + c.code);
            zt::resizeScreen(pages(), {width, 760});
            ASSERT_TRUE(open());
            controller()->dialogs()->mostrarInviteDialog(QString::fromLatin1(c.code), "2025-06-15 23:59");
            settle();
            pages().render();
            QQuickItem *card = find("inviteCodeCard");
            QQuickItem *code = find("inviteCode");
            ASSERT_TRUE(card && code);
            const qreal drawn = code->property("contentWidth").toReal();
            const QRectF box = card->mapRectToScene(card->boundingRect());
            const QRectF shown = code->mapRectToScene(QRectF((code->width() - drawn) / 2, 0, drawn, code->height()));
            EXPECT_GE(shown.left(), box.left());
            EXPECT_LE(shown.right(), box.right());
            const QList<QQuickItem *> row = code->parentItem()->childItems();
            const QRectF icon = row.last()->mapRectToScene(row.last()->boundingRect());
            EXPECT_LE(icon.right(), box.right()) << "the copy icon";
            EXPECT_EQ(code->property("text").toString(), QString::fromLatin1(c.code));
            if (width == 420)
                wideWidth = drawn;
            else if (c.fullSizeAt360)
                EXPECT_NEAR(drawn, wideWidth, 0.5) << "drawn at its full size";
            controller()->dialogs()->close();
            back();
        }
    }
}

// The month fits the body's view: on a phone its seven square cells fill the calendar's row; on
// a wide window they shrink until the whole calendar card (header, weekdays, six weeks and the
// legend) is no taller than the view, and the month stands centred with its weekdays over their
// columns.
TEST_F(CheckInPageTest, TheMonthFitsItsWindow)
{
    history();
    struct Size
    {
        QSize window;
        bool fillsRow;
    };
    for (const Size &size : {Size{{420, 900}, true}, Size{{1300, 720}, false}, Size{{1920, 1080}, false}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.window.width()).arg(size.window.height()).toStdString());
        zt::resizeScreen(pages(), size.window);
        ASSERT_TRUE(open());
        QQuickItem *calendar = find("calendar");
        QQuickItem *card = find("calendarCard");
        QQuickItem *body = find("checkInBody");
        QQuickItem *grid = find("calendarGrid");
        ASSERT_TRUE(calendar && card && body && grid);
        const double cell = calendar->property("cell").toDouble();
        const int rows = calendar->property("rows").toInt();
        EXPECT_GE(rows, 5);
        EXPECT_GT(cell, 30);
        EXPECT_NEAR(grid->height(), rows * cell + (rows - 1) * 3, 1);
        EXPECT_NEAR(grid->width(), 7 * cell + 6 * 3, 1);
        EXPECT_LE(card->height(), body->height() + 0.5) << "the calendar card runs below the view";
        const QRectF onCalendar = grid->mapRectToItem(calendar, QRectF(0, 0, grid->width(), grid->height()));
        EXPECT_NEAR(onCalendar.left(), calendar->width() - onCalendar.right(), 1) << "the month stands centred";
        if (size.fillsRow)
            EXPECT_NEAR(grid->width(), calendar->width(), 1);
        else
            EXPECT_LT(grid->width(), calendar->width() - 2 * cell);
        const QRectF weekdays = find("weekdayRow")->mapRectToItem(calendar, QRectF(0, 0, find("weekdayRow")->width(), 1));
        EXPECT_NEAR(weekdays.left(), onCalendar.left(), 1);
        EXPECT_NEAR(weekdays.width(), onCalendar.width(), 1);
        shot(size.fillsRow ? "check-in-month-phone.png" : size.window.width() == 1300 ? "check-in-month-1300.png" : "check-in-month-1920.png");
        back();
    }
}

// On a window too short for the whole month the day cells keep a size at which a day's number
// stays clear of its corner marks, and the page scrolls down to the month; a tap on a day there
// opens it as on any window.
TEST_F(CheckInPageTest, AShortWindowKeepsTheDaysReadable)
{
    history();
    const QString missedDay = QStringLiteral("day_") + kStart.addDays(2).toString("yyyy-MM-dd");
    zt::resizeScreen(pages(), {1280, 720});
    ASSERT_TRUE(open());
    for (const QSize &size : {QSize(1280, 600), QSize(1280, 520), QSize(900, 460)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        zt::resizeScreen(pages(), size);
        settle();
        pages().render();
        QQuickItem *day = find(missedDay.toUtf8().constData());
        ASSERT_TRUE(day);
        QQuickItem *number = nullptr;
        for (QQuickItem *child : day->childItems())
            if (child->property("text").toString() == QString::number(kStart.addDays(2).day()))
                number = child;
        QQuickItem *mark = zt::findItem(day, QStringLiteral("mark"));
        QQuickItem *makeUp = zt::findItem(day, QStringLiteral("makeUpSign"));
        ASSERT_TRUE(number && zt::isShown(mark) && zt::isShown(makeUp));
        const auto box = [day](QQuickItem *item) { return item->mapRectToItem(day, QRectF(0, 0, item->width(), item->height())); };
        const QRectF cell(0, 0, day->width(), day->height());
        const QRectF digits(box(number).center().x() - number->property("contentWidth").toReal() / 2,
                            box(number).center().y() - number->property("contentHeight").toReal() / 2,
                            number->property("contentWidth").toReal(), number->property("contentHeight").toReal());
        EXPECT_TRUE(cell.contains(digits)) << "the number runs out of its cell of " << day->width() << " px";
        EXPECT_FALSE(digits.intersects(box(mark))) << "the cross covers the number in a cell of " << day->width() << " px";
        EXPECT_FALSE(digits.intersects(box(makeUp))) << "the make-up sign covers the number in a cell of " << day->width() << " px";

        // The learner scrolls to the month and taps the missed day: its make-up options.
        QQuickItem *body = find("checkInBody");
        for (int i = 0; i < 8 && day->mapToItem(body, QPointF(0, day->height())).y() > body->height(); ++i) {
            pages().dragUp(body, int(body->height() / 2), int(body->height() / 4));
            settle();
        }
        ASSERT_LE(day->mapToItem(body, QPointF(0, day->height())).y(), body->height()) << "the month cannot be scrolled to";
        ASSERT_TRUE(pages().tap(day));
        settle();
        EXPECT_EQ(controller()->dialogs()->dialog()["kind"], "makeUp");
        controller()->dialogs()->close();
        settle();
    }
}

// The rules and the explanation: the Part's texts, and the link opened only over http(s).
TEST_F(CheckInPageTest, RulesAndExplanations)
{
    ActivityInfo info;
    info.description = QStringLiteral("   ");
    info.dailyWordsRequired = 20;
    info.dailyTimesRequired = 15;
    info.activityEndTime = QDateTime(QDate(2025, 7, 6), QTime(0, 0));
    EXPECT_EQ(check_in_texts::activityGoalText(info), "通过每日坚持学习，培养良好的学习习惯，提升俄语水平。");
    EXPECT_EQ(check_in_texts::checkInConditionsText(info).count(u'\n'), 9);
    EXPECT_TRUE(check_in_texts::checkInConditionsText(info).contains("（2）学习时长：至少 15 分钟\n"));
    EXPECT_TRUE(check_in_texts::importantTipsText(info).contains("（2）挑战截止时间：2025年7月6日\n"));
    info.activityEndTime.reset();
    EXPECT_FALSE(check_in_texts::importantTipsText(info).contains("截止"));
    for (const auto &[link, check] : {std::pair{"", "empty"}, std::pair{"  ", "empty"}, std::pair{"HTTPS://zorkamo.cn/rules", "ok"},
                                      std::pair{"http://zorkamo.cn", "ok"}, std::pair{"ftp://zorkamo.cn/rules", "invalid"},
                                      std::pair{"javascript:alert(1)", "invalid"}, std::pair{"zorkamo.cn/rules", "invalid"}})
        EXPECT_EQ(check_in_texts::rulesLinkCheck(QString::fromUtf8(link)), check) << link;
    const QVariantMap words = check_in_texts::taskDataExplanation(TaskDataType::wordCount);
    EXPECT_EQ(words["title"], "每日学习单词数量");
    EXPECT_EQ(words["sections"].toList().size(), 3);
    EXPECT_EQ(check_in_texts::taskDataExplanation(TaskDataType::learningDuration)["sections"].toList()[2].toMap()["text"].toString().count(u'\n'), 6);
    EXPECT_EQ(check_in_texts::formatDateRange(QDateTime(QDate(2025, 6, 1), QTime(0, 0)), std::nullopt), "时间：2025-06-01 至 未知");
    EXPECT_EQ(check_in_texts::formatDateRange(std::nullopt, std::nullopt), "时间未知");
    EXPECT_EQ(check_in_texts::inviteShareText("AB12", "https://d"), "🎁 邀请你加入Zorkamo！\n\n邀请码：AB12\n\n下载地址：https://d\n注册时填写邀请码即可~\n");

    time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
    zt::resizeScreen(pages(), {420, 900});
    QQuickItem *page = open();
    ASSERT_TRUE(page);
    CheckInController *c = controller();
    ASSERT_TRUE(c && c->hasActivity());
    QMetaObject::invokeMethod(find("rulesButton"), "pressed");
    settle();
    shot("check-in-rules-light.png");
    // The link button: the stand-in's rules are an https address, opened in the web page, and
    // the dialog closes.
    QObject *dialog = page->findChild<QObject *>("rulesDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
    // The goal, the conditions and the tips, each under its own section.
    QStringList expected, shown;
    for (const QVariant &section : c->ruleSections())
        expected << section.toMap().value("text").toString();
    for (const QQuickItem *text : zt::findItems(qvariant_cast<QQuickItem *>(dialog->property("contentItem")), "sectionText"))
        shown << text->property("text").toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(expected.size(), 3);
    QMetaObject::invokeMethod(dialog, "openFullRules");
    settle();
    EXPECT_EQ(int(zf::Router::instance().stack().size()), 2);
    EXPECT_FALSE(dialog->property("visible").toBool()) << "the dialog closed";
    back();
    dark(true);
    QQuickItem *content = find("checkInContent");
    ASSERT_TRUE(content);
    QMetaObject::invokeMethod(content, "explanationRequested", Q_ARG(int, 1));
    settle();
    shot("check-in-explanation-dark.png");
}

// The rules dialog is about the activity it was opened with: a reload meanwhile that brings the
// activity without its link leaves the dialog's link button opening the rules it showed.
TEST_F(CheckInPageTest, TheRulesLinkIsThatOfTheActivityTheDialogShows)
{
    time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
    zt::resizeScreen(pages(), {420, 900});
    QQuickItem *page = open();
    ASSERT_TRUE(page);
    CheckInController *c = controller();
    ASSERT_TRUE(c && c->hasActivity());
    QMetaObject::invokeMethod(find("rulesButton"), "pressed");
    settle();
    QObject *dialog = page->findChild<QObject *>("rulesDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->property("visible").toBool());

    CheckInApi api;
    const auto info = drive(api.getActivityInfo());
    ASSERT_TRUE(info && info->data && info->data->data);
    ActivityInfo withoutLink = *info->data->data;
    ASSERT_FALSE(withoutLink.rulesLink.isEmpty());
    withoutLink.rulesLink.clear();
    const Json reply{{"code", 2000}, {"success", true}, {"message", "ok"}, {"data", withoutLink.toJson()}};
    backend.setFault(CheckInApi::activityInfoPath, zt::StandInFault{.status = 200, .body = QByteArray::fromStdString(reply.dump())});
    const int asked = backend.countFor(CheckInApi::activityInfoPath);
    c->reloadActivity();
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(CheckInApi::activityInfoPath) > asked; }));
    settle();
    ASSERT_TRUE(dialog->property("visible").toBool());

    toasts.clear();
    QMetaObject::invokeMethod(dialog, "openFullRules");
    settle();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u' ').toStdString();
    EXPECT_EQ(int(zf::Router::instance().stack().size()), 2) << "the rules page opened";
    EXPECT_FALSE(dialog->property("visible").toBool());
    backend.clearFaults();
}

// The button's four states and the page without a challenge: today's targets.
// The check-in button with the text as large as the learner can make it: its label, the longest
// of the locked day, stays whole inside the button, and the button inside the window.
TEST_F(CheckInPageTest, TheButtonHoldsItsWholeLabelAtEveryTextSize)
{
    history();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(1280, 800), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        // The text size is chosen first, then the page opened.
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        if (&c == cases) {
            ASSERT_TRUE(open());
        } else {
            zf::Router::instance().offAll(Routes::checkIn);
            settle();
            pages().render();
        }
        QQuickItem *button = find("checkInButton");
        QQuickItem *label = find("checkInButtonText");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->property("text").toString(), "今日任务未完成，不可打卡");
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.window)).contains(sceneBox(button))) << "the button runs past the window";
        EXPECT_TRUE(sceneBox(button).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(label))) << "the label runs past the button";
        EXPECT_TRUE(zt::clippedTexts(button).isEmpty()) << zt::clippedTexts(button).join(u'|').toStdString();
    }
}

// With the text at its largest on a small phone, the challenge card of a joined learner and the
// card of one who has not joined keep their texts inside the card and the window, none over
// another: the challenge's progress chip beside the days done, the daily targets side by side.
TEST_F(CheckInPageTest, TheCardsKeepTheirTextsApartAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The drawn text of a label: its content, placed by its alignment inside its own box.
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = sceneBox(text);
        const qreal w = text->property("contentWidth").toReal();
        const int align = text->property("horizontalAlignment").toInt();
        const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
        return QRectF(left, own.top(), w, text->property("contentHeight").toReal());
    };
    for (const bool joined : {true, false}) {
        SCOPED_TRACE(joined ? "joined" : "not joined");
        if (joined) {
            history();
        } else {
            time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
            CheckInApi api;
            drive(api.getActivityStatus());
            time.clock.setNow(QDateTime(kPageToday.addDays(8), QTime(9, 0)));
        }
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        if (joined)
            ASSERT_TRUE(open());
        else
            zf::Router::instance().offAll(Routes::checkIn);
        settle();
        pages().render();
        QQuickItem *card = find(joined ? "challengeCard" : "notJoinedCard");
        ASSERT_TRUE(zt::isShown(card));
        const QRectF box = sceneBox(card);
        const QRectF window(0, 0, 360, 640);
        // The words only: the icons' glyphs are not texts.
        QList<QQuickItem *> texts = zt::visibleTextItems(card);
        texts.removeIf([](QQuickItem *text) { return text->property("font").value<QFont>().family() == QStringLiteral("Material Icons"); });
        ASSERT_GT(texts.size(), 3);
        for (int i = 0; i < texts.size(); ++i) {
            const QRectF drawn = ink(texts[i]);
            const std::string text = texts[i]->property("text").toString().toStdString();
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << text << " runs past the card";
            EXPECT_LE(drawn.right(), window.right() + 0.5) << text << " runs past the window";
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF both = drawn.intersected(ink(texts[j]));
                EXPECT_FALSE(both.width() > 1 && both.height() > 1)
                    << text << " over " << texts[j]->property("text").toString().toStdString();
            }
        }
    }
}

TEST_F(CheckInPageTest, ButtonStatesAndTodaysTargets)
{
    time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
    // Joined, but the challenge detail cannot be read: today's target card instead of the card.
    backend.setFault(CheckInApi::challengeDetailPath, zt::StandInFault{.status = 500, .body = QByteArray()});
    zt::resizeScreen(pages(), {420, 900});
    ASSERT_TRUE(open());
    CheckInController *c = controller();
    ASSERT_TRUE(c);
    settle(7000ms);
    EXPECT_EQ(c->view(), "content");
    EXPECT_TRUE(find("todayTargetCard")->isVisible());
    EXPECT_EQ(find("targetText1")->property("text").toString(), "/15分");
    EXPECT_EQ(c->buttonState(), "locked");
    shot("check-in-button-locked-light.png");
    report(25, 15);
    driveVoid(c->loadCalendar(kPageToday.year(), kPageToday.month()));
    pages().render();
    EXPECT_EQ(find("targetCount0")->property("text").toString(), "25");
    EXPECT_EQ(find("targetCount0")->property("color").value<QColor>(), QColor::fromRgba(0xFF10B981));
    EXPECT_EQ(c->buttonState(), "ready");
    shot("check-in-button-ready-light.png");
    backend.setFault(CheckInApi::checkInPath, zt::StandInFault{.hold = true});
    c->pressCheckIn();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_EQ(c->buttonState(), "checkingIn");
    dark(true);
    shot("check-in-button-checking-dark.png");
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isCheckingIn(); }));
    settle();
    EXPECT_EQ(c->buttonState(), "checkedIn");
    auto *confetti = qobject_cast<FullScreenConfettiWidget *>(find("checkInConfetti"));
    ASSERT_TRUE(confetti) << "confetti while celebrating";
    // The pieces start above the top and fall on the window's frames.
    const auto lowest = [confetti] {
        double y = -10;
        for (const ConfettiParticle &particle : confetti->particles())
            y = std::max(y, particle.y);
        return y;
    };
    const double before = lowest();
    EXPECT_TRUE(QTest::qWaitFor([&] { pages().render(); return lowest() > before + 0.05; }, 3000))
        << "the confetti does not move";
    time.advance(3500ms);
    settle();
    shot("check-in-button-checked-dark.png");
}

// A check-in the backend has stands when the learner goes back before its answer has come, or
// after the answer while the page still reloads the challenge and the month: the pages that show
// the day's figures (the me tab, the statistics) are told all the same, and only once it is made.
TEST_F(CheckInPageTest, ACheckInLeftBeforeItsAnswerStillReachesThePagesWithTheDaysFigures)
{
    zt::resizeScreen(pages(), {420, 900});
    auto *learningCompleted = zf::Container::instance().put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false),
                                                                                 QStringLiteral("learning_completed"));
    // The pages that listen lower the flag again after a raise: each raise is counted as they hear it.
    int raises = 0;
    const zf::Worker listening = zf::ever<bool>(learningCompleted->bindable(), [&raises](const bool &raised) { raises += raised ? 1 : 0; });
    struct Case
    {
        const char *leftDuring;
        QString heldPath;
    };
    const Case cases[] = {{"the check-in's answer", CheckInApi::checkInPath}, {"the month's reload after it", CheckInApi::calendarPath}};
    for (int i = 0; i < 2; ++i) {
        const Case &k = cases[i];
        SCOPED_TRACE(k.leftDuring);
        time.clock.setNow(QDateTime(kPageToday.addDays(i), QTime(9, 0)));
        learningCompleted->setValue(false);
        raises = 0;
        // Reached from the history, so that back leaves the page.
        ASSERT_TRUE(open(Routes::pastActivityRecords));
        zf::Router::instance().to(Routes::checkIn);
        settle();
        CheckInController *c = controller();
        ASSERT_TRUE(c);
        settle(7000ms);
        report(20, 15);
        driveVoid(c->loadCalendar(c->currentMonth().year(), c->currentMonth().month()));
        pages().render();
        ASSERT_EQ(c->buttonState(), "ready");
        const int checkIns = backend.countFor(CheckInApi::checkInPath);
        backend.setFault(k.heldPath, zt::StandInFault{.hold = true, .times = 1});
        ASSERT_TRUE(pages().tap(find("checkInButton")));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        back();
        ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::pastActivityRecords);
        ASSERT_EQ(controller(), nullptr) << "the page is gone";
        backend.releaseHeld();
        settle();
        backend.clearFaults();
        EXPECT_EQ(backend.countFor(CheckInApi::checkInPath), checkIns + 1);
        EXPECT_EQ(raises, 1) << "the check-in's day figures are read again, once";
    }
}

// A pull while the first load still waits for the month lasts until that load has ended, and asks
// for the activity and the month no second time.
TEST_F(CheckInPageTest, APullWhileTheFirstLoadRunsLastsUntilItHasEnded)
{
    history();
    zt::resizeScreen(pages(), {420, 900});
    backend.setFault(CheckInApi::calendarPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(openRoute(Routes::checkIn));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    pages().render();
    CheckInController *c = controller();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->view(), "content");
    auto *refresh = find("checkInRefresh")->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const int infos = backend.countFor(CheckInApi::activityInfoPath);
    const int months = backend.countFor(CheckInApi::calendarPath);
    refresh->pull(120);
    pages().render();
    EXPECT_TRUE(refresh->refreshing()) << "the month is still on its way";
    EXPECT_EQ(backend.countFor(CheckInApi::activityInfoPath), infos);
    EXPECT_EQ(backend.countFor(CheckInApi::calendarPath), months);
    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(backend.countFor(CheckInApi::activityInfoPath), infos);
    EXPECT_EQ(backend.countFor(CheckInApi::calendarPath), months);
    EXPECT_EQ(c->view(), "content");
    refresh->pull(0);
}

// Loading: the skeleton until the activity comes; a user past the join window sees the
// activity's introduction.
TEST_F(CheckInPageTest, SkeletonAndNotJoined)
{
    time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
    // The round starts today; a user who first asks after its join window has not joined.
    CheckInApi api;
    drive(api.getActivityStatus());
    time.clock.setNow(QDateTime(kPageToday.addDays(8), QTime(9, 0)));
    backend.setFault(CheckInApi::activityInfoPath, zt::StandInFault{.hold = true});
    zt::resizeScreen(pages(), {420, 900});
    ASSERT_TRUE(openRoute(Routes::checkIn));
    pages().render();
    CheckInController *c = controller();
    EXPECT_EQ(c->view(), "skeleton");
    EXPECT_TRUE(find("checkInSkeleton")->isVisible());
    shot("check-in-loading-light.png");
    dark(true);
    shot("check-in-loading-dark.png");
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    ASSERT_TRUE(c->hasActivity());
    EXPECT_EQ(c->view(), "notJoined");
    EXPECT_EQ(c->activityInfo()->partStatus, PartStatus::notJoin);
    EXPECT_TRUE(find("checkInNotJoined")->isVisible());
    EXPECT_EQ(find("activityName")->property("text").toString(), "七日打卡挑战");
    shot("check-in-not-joined-dark.png");
    dark(false);
    shot("check-in-not-joined-light.png");
}

// The not-joined view shows once the activity is known while the first load still waits for the
// month: its refresh tapped then asks the server nothing more, and works again once the load ends.
TEST_F(CheckInPageTest, TheNotJoinedRefreshWaitsForTheFirstLoad)
{
    time.clock.setNow(QDateTime(kPageToday, QTime(9, 0)));
    CheckInApi api;
    drive(api.getActivityStatus());
    time.clock.setNow(QDateTime(kPageToday.addDays(8), QTime(9, 0)));
    zt::resizeScreen(pages(), {420, 900});
    backend.setFault(CheckInApi::calendarPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(openRoute(Routes::checkIn));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    pages().render();
    CheckInController *c = controller();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->view(), "notJoined");
    QQuickItem *button = find("notJoinedRefresh");
    ASSERT_TRUE(button && zt::isShown(button));
    const int infos = backend.countFor(CheckInApi::activityInfoPath);
    const int months = backend.countFor(CheckInApi::calendarPath);
    ASSERT_TRUE(pages().tap(button));
    settle();
    EXPECT_EQ(backend.countFor(CheckInApi::activityInfoPath), infos);
    EXPECT_EQ(backend.countFor(CheckInApi::calendarPath), months);
    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_EQ(c->view(), "notJoined");
    ASSERT_TRUE(pages().tap(find("notJoinedRefresh")));
    settle();
    EXPECT_EQ(backend.countFor(CheckInApi::activityInfoPath), infos + 1);
}

// The history: the cards in the order received, the empty and error states, no overlapping loads.
TEST_F(CheckInPageTest, PastRecords)
{
    answer(CheckInApi::historiesPath, ok(QJsonArray{
        QJsonObject{{"activityName", "七日打卡挑战"}, {"activityType", "每日打卡"}, {"challengeStatus", "COMPLETED"}, {"partStatus", "JOIN_COMPLETED"},
                    {"startDate", "2025-05-01"}, {"endDate", "2025-05-07"}, {"totalCheckInDays", 7}, {"continuousDays", 7}},
        QJsonObject{{"challengeStatus", "FAILED"}, {"partStatus", "FAILED"}, {"startDate", "2025-04-01"}, {"totalCheckInDays", 2}}}));
    zt::resizeScreen(pages(), {420, 760});
    ASSERT_TRUE(open(Routes::pastActivityRecords));
    auto *c = zf::Container::instance().tryFind<PastActivityRecordsController>();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->records().size(), 2);
    const QVariantMap second = c->recordsView()[1].toMap();
    EXPECT_EQ(second["name"], "活动挑战");
    EXPECT_EQ(second["typeText"], "活动类型未知");
    EXPECT_EQ(second["dateRange"], "时间：2025-04-01 至 未知");
    EXPECT_EQ(second["chipText"], "失败");
    EXPECT_EQ(second["partText"], "已失败");
    EXPECT_TRUE(find("recordsList")->isVisible());
    shot("check-in-history-light.png");
    dark(true);
    shot("check-in-history-dark.png");
    dark(false);

    // Two cards leave the list short of its view; a pull on it still reloads.
    {
        QQuickItem *list = find("recordsList");
        const int asked = backend.countFor(CheckInApi::historiesPath);
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 10; step <= 240; step += 10)
            QTest::mouseMove(&pages().window(), from + QPoint(0, step));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, 240));
        settle();
        EXPECT_EQ(backend.countFor(CheckInApi::historiesPath), asked + 1);
        EXPECT_EQ(c->records().size(), 2);
    }

    // A failed reload keeps the list; pressing refresh while a load runs starts nothing.
    backend.setFault(CheckInApi::historiesPath, zt::StandInFault{.body = QByteArray(R"({"success":false,"message":"服务繁忙"})"), .hold = true});
    const int before = backend.countFor(CheckInApi::historiesPath);
    c->refresh();
    c->refresh();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_EQ(backend.countFor(CheckInApi::historiesPath), before + 1);
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->records().size(), 2);
    EXPECT_EQ(c->errorMessage(), "服务繁忙");
    EXPECT_TRUE(find("recordsList")->isVisible());

    // A fresh page whose first load throws (a `success` that is no boolean).
    backend.setFault(CheckInApi::historiesPath, zt::StandInFault{.body = QByteArray(R"({"success":"yes"})")});
    zf::Router::instance().offAll(Routes::pastActivityRecords);
    settle();
    pages().render();
    c = zf::Container::instance().tryFind<PastActivityRecordsController>();
    EXPECT_EQ(c->errorMessage(), "获取失败，请稍后重试");
    EXPECT_TRUE(find("recordsError")->isVisible());
    // "重试" brings the loading view back while nothing is held, then the empty state.
    backend.setFault(CheckInApi::historiesPath,
                     zt::StandInFault{.body = QByteArray(R"({"success":true,"code":2000,"data":[]})"), .hold = true});
    c->retry();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    pages().render();
    EXPECT_TRUE(find("recordsLoading")->isVisible());
    EXPECT_FALSE(find("recordsError")->isVisible());
    backend.releaseHeld();
    settle();
    EXPECT_TRUE(find("recordsEmpty")->isVisible());
    shot("check-in-history-empty-light.png");
}

// A list longer than the window scrolls under the app bar, never over it: the bar looks the same
// before and after a drag up of the cards. At rest the first card lies 20 below the bar's foot.
TEST_F(CheckInPageTest, ScrolledRecordsStayBelowTheAppBar)
{
    QJsonArray records;
    for (int i = 0; i < 8; ++i)
        records.append(QJsonObject{{"activityName", QStringLiteral("七日打卡挑战 %1").arg(i + 1)}, {"activityType", "每日打卡"},
                                   {"challengeStatus", "COMPLETED"}, {"partStatus", "JOIN_COMPLETED"}, {"startDate", "2025-05-01"},
                                   {"endDate", "2025-05-07"}, {"totalCheckInDays", 7}, {"continuousDays", 7}});
    answer(CheckInApi::historiesPath, ok(records));
    zt::resizeScreen(pages(), {420, 760});
    ASSERT_TRUE(open(Routes::pastActivityRecords));
    QQuickItem *list = find("recordsList");
    QQuickItem *bar = find("title");
    ASSERT_TRUE(list && bar);
    const QRect barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).toAlignedRect();
    QQuickItem *first = find("record0");
    ASSERT_TRUE(first);
    const QRectF firstAtRest = first->mapRectToItem(list, QRectF(0, 0, first->width(), first->height()));
    EXPECT_NEAR(firstAtRest.top(), 20, 0.5);
    EXPECT_NEAR(firstAtRest.left(), 20, 0.5);
    EXPECT_NEAR(list->width() - firstAtRest.right(), 20, 0.5);
    pages().render();
    const QImage before = pages().window().grabWindow();

    const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 40)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    for (int step = 10; step <= 300; step += 10)
        QTest::mouseMove(&pages().window(), from - QPoint(0, step));
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
    settle();
    pages().render();
    ASSERT_GT(list->property("contentY").toReal() - list->property("originY").toReal(), 100) << "the list scrolled";
    const QImage after = pages().window().grabWindow();
    EXPECT_EQ(after.copy(barArea), before.copy(barArea)) << "the bar shows no card";
}

// Long texts of a record stay on its card on a phone: the name wraps whole beside the chip and
// the two details wrap in the card's width; a long failure message wraps inside the window.
TEST_F(CheckInPageTest, LongHistoryTextsStayInsideTheCardAndTheWindow)
{
    const QString name = QStringLiteral("二〇二五年寒假俄语单词三十天坚持打卡挑战赛（第二期）");
    const QString type = QStringLiteral("每日打卡：单词与学习时长双目标挑战活动（含邀请好友补签）");
    answer(CheckInApi::historiesPath, ok(QJsonArray{QJsonObject{{"activityName", name}, {"activityType", type}, {"challengeStatus", "IN_PROGRESS"},
                                                                {"partStatus", "JOIN_NOT_COMPLETED"}, {"startDate", "2025-01-10"}}}));
    zt::resizeScreen(pages(), {360, 760});
    ASSERT_TRUE(open(Routes::pastActivityRecords));
    QQuickItem *card = find("record0");
    ASSERT_TRUE(card);
    // The drawn text of a label, in the card's coordinates.
    const auto textIn = [card](QQuickItem *item, const QString &text) -> QRectF {
        QList<QQuickItem *> open{item};
        while (!open.isEmpty()) {
            QQuickItem *next = open.takeFirst();
            if (next->inherits("QQuickText") && next->property("text").toString() == text) {
                // Left-aligned: a text wider than its item runs past the item's right edge.
                const qreal drawn = std::max<qreal>(next->width(), next->property("contentWidth").toReal());
                return next->mapRectToItem(card, QRectF(0, 0, drawn, next->height()));
            }
            open << next->childItems();
        }
        return {};
    };
    QQuickItem *nameText = find("recordName");
    ASSERT_TRUE(nameText);
    EXPECT_FALSE(nameText->property("truncated").toBool());
    EXPECT_GT(nameText->property("lineCount").toInt(), 1);
    for (const char *label : {"recordName", "recordType", "recordPart"}) {
        SCOPED_TRACE(label);
        QQuickItem *item = find(label);
        ASSERT_TRUE(item);
        const QRectF drawn = textIn(item, item->property("text").toString());
        ASSERT_FALSE(drawn.isNull());
        EXPECT_GE(drawn.left(), 0);
        EXPECT_LE(drawn.right(), card->width());
    }

    backend.setFault(CheckInApi::historiesPath,
                     zt::StandInFault{.body = QStringLiteral(R"({"success":false,"message":"活动记录服务正在升级维护中，预计今晚二十二点前恢复，请稍后再来查看您的挑战记录"})").toUtf8()});
    zf::Router::instance().offAll(Routes::pastActivityRecords);
    settle();
    pages().render();
    QQuickItem *message = find("recordsErrorText");
    ASSERT_TRUE(message);
    ASSERT_TRUE(message->isVisible());
    const QRectF shown = message->mapRectToScene(QRectF(0, 0, message->width(), message->height()));
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), pages().window().width());
    EXPECT_LE(message->property("contentWidth").toReal(), message->width() + 0.5);
}

} // namespace
