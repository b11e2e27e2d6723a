/*
 * Drives the check-in page's controller through its route, with the backend's replies scripted and
 * the clock set by hand. A test sets the activity and calendar replies first, opens the page and
 * lets it settle, then acts on the controller and reads its state, the last snackbar and the
 * requests sent. A reply changed later has no effect until the controller loads again. Replies can
 * also be held back, which shows the state between a request and its answer and lets a grid arrive
 * too late.
 */
#include <gtest/gtest.h>

#include "check_in_fixture.h"

#include "config/app_routes.h"

#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QJsonArray>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A Wednesday. June 2025 starts on a Sunday, so its grid has six May cells in front and day d sits
// at 6 + d - 1.
const QDate kToday(2025, 6, 18);

// Shortens the scripting of the activity and calendar replies and the opening of the page, so that
// each test states only the figures it is about.
class CheckInControllerTest : public CheckInFixture
{
protected:
    // The clock is set before a page opens because the controller takes its first month from it; a
    // test that needs another month sets it again before calling open.
    void SetUp() override
    {
        CheckInFixture::SetUp();
        time.clock.setNow(QDateTime(kToday, QTime(10, 0)));
    }
    // One entry of the calendar reply. The defaults describe a day without any learning that the
    // backend has not opened for a make-up.
    static QJsonObject day(const QDate &date, const char *status, int words = 0, int minutes = 0, bool canMakeUp = false)
    {
        return {{"date", date.toString("yyyy-MM-dd")}, {"status", status}, {"learnedWords", words}, {"learningMinutes", minutes},
                {"canMakeUp", canMakeUp}};
    }
    void activity(const QJsonObject &data) { answer(CheckInApi::activityInfoPath, ok(data)); }
    // A reply without success leaves the controller with no activity, which is how the tests reach
    // its built-in targets.
    void noActivity() { answer(CheckInApi::activityInfoPath, QJsonObject{{"success", false}, {"code", 5000}, {"message", "x"}}); }
    void calendar(const QJsonArray &days) { answer(CheckInApi::calendarPath, ok(days)); }
    CheckInController *open()
    {
        // The pages' errors are printed if the route gives no page. The test goes on after that,
        // so callers assert the returned pointer before using it.
        EXPECT_NE(openRoute(Routes::checkIn), nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        return controller();
    }
    // Gives an empty map if today is not in the shown month; its status then equals no expected
    // text and the check fails.
    QVariantMap todayCell(CheckInController *c)
    {
        for (const QVariant &cell : c->calendarCells())
            if (cell.toMap().value("date") == kToday.toString("yyyy-MM-dd"))
                return cell.toMap();
        return {};
    }
};

// The targets: 20 words and 15 minutes without an activity; a target of 0 is always met; the
// task needs both.
TEST_F(CheckInControllerTest, DailyTargetsDecideTheButton)
{
    noActivity();
    // One word short of 20 but twice the minutes needed: a surplus in one figure must not make up
    // for the other.
    calendar({day(kToday, "AVAILABLE", 19, 30)});
    CheckInController *c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->view(), "skeleton") << "no activity known";
    EXPECT_EQ(c->wordsTarget(), 20);
    EXPECT_EQ(c->minutesTarget(), 15);
    EXPECT_EQ(c->todayLearnedWords(), 19);
    EXPECT_FALSE(c->isTodayTaskCompleted());
    EXPECT_EQ(c->buttonState(), "locked");
    c->pressCheckIn();
    EXPECT_EQ(lastSnackbar(), "提示|请先完成今日学习任务（单词和时长）后再打卡");
    EXPECT_EQ(Snackbar::instance().last()->position, SnackPosition::bottom);
    EXPECT_EQ(Snackbar::instance().last()->duration, 2000ms);
    EXPECT_EQ(backend.countFor(CheckInApi::checkInPath), 0) << "the locked button sends nothing";

    // Exactly 20 words and 15 minutes, so reaching a target is enough and it need not be passed.
    calendar({day(kToday, "AVAILABLE", 20, 15)});
    // The new reply is only seen through a reload. The activity has not changed, so loading the
    // calendar will do here, while the next step needs refreshAll.
    driveVoid(c->loadCalendar(kToday.year(), kToday.month()));
    EXPECT_TRUE(c->isTodayTaskCompleted());
    EXPECT_EQ(c->buttonState(), "ready");

    // An activity without a minutes target: the minutes are met with none, yet their item is open.
    activity({{"partStatus", "JOIN_COMPLETED"}, {"dailyWordsRequired", 20}});
    calendar({day(kToday, "AVAILABLE", 25, 0)});
    driveVoid(c->refreshAll());
    EXPECT_EQ(c->view(), "content");
    // The activity left out its minutes and the target is 0, not the 15 that applies without an
    // activity.
    EXPECT_EQ(c->minutesTarget(), 0);
    EXPECT_TRUE(c->isTodayTaskCompleted());
    // The items are judged apart from the task: 25 of 20 words is reached, while 0 of 0 minutes is
    // shown as not reached although the task counts as completed.
    const QVariantList targets = c->targets();
    EXPECT_TRUE(targets[0].toMap()["reached"].toBool());
    EXPECT_EQ(targets[0].toMap()["targetText"], "/20");
    EXPECT_FALSE(targets[1].toMap()["reached"].toBool());
    EXPECT_EQ(targets[1].toMap()["targetText"], "/0分");

    // Only 3 of 20 words, so a button that looked at the targets first would be locked.
    calendar({day(kToday, "CHECKED", 3, 0)});
    driveVoid(c->loadCalendar(kToday.year(), kToday.month()));
    EXPECT_EQ(c->buttonState(), "checkedIn") << "checked in, whatever the targets";
}

// The check-in's reply codes, each with its snackbar; only 2000 changes anything.
TEST_F(CheckInControllerTest, CheckInRepliesByCode)
{
    activity({{"partStatus", "JOIN_COMPLETED"}, {"dailyWordsRequired", 20}, {"dailyTimesRequired", 15}});
    calendar({day(kToday, "AVAILABLE", 22, 16)});
    CheckInController *c = open();
    ASSERT_TRUE(c);
    // Starts as false under the name the controller uses, so that a change can only come from a
    // check-in. The container owns the observable; the test keeps a plain pointer to read it.
    auto *learningCompleted = zf::Container::instance().put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false),
                                                                                 QStringLiteral("learning_completed"));
    struct Case
    {
        QByteArray body;
        const char *snackbar;
        // Left empty where the colour is not checked.
        std::optional<QRgb> colour;
    };
    // The first two refusals show the backend's own message. The third has none and falls back to
    // a general text, and the empty body ends in the error branch with the envelope's message. In
    // a QRgb the alpha comes first, so 0xB3 is 179 of 255, about 70 percent opaque.
    for (const Case &k : {Case{R"({"code":6101,"message":"今日学习任务未完成"})", "提示|今日学习任务未完成", 0xB3FF9800},
                          Case{R"({"code":6102,"message":"今天已经打过卡了"})", "提示|今天已经打过卡了", 0xB3FF9800},
                          Case{R"({"code":5000})", "失败|打卡失败", 0xB3F44336},
                          Case{QByteArray(), "错误|打卡失败: 响应数据为空", std::nullopt}}) {
        SCOPED_TRACE(k.snackbar);
        backend.setFault(CheckInApi::checkInPath, zt::StandInFault{.body = k.body});
        // Calls the check-in itself instead of pressing the button, so that the test can wait for
        // its end.
        ASSERT_TRUE(zt::awaitVoid(c->realizeCheckIn()));
        EXPECT_EQ(lastSnackbar(), k.snackbar);
        if (k.colour)
            EXPECT_EQ(Snackbar::instance().last()->backgroundColor->rgba(), *k.colour);
        EXPECT_FALSE(c->showCelebration());
        // The running flag has to fall after a refusal as well, or the button would stay at
        // checkingIn and take no further press.
        EXPECT_FALSE(c->isCheckingIn());
        EXPECT_EQ(todayCell(c)["status"], "available");
        EXPECT_FALSE(learningCompleted->value()) << "a refused check-in changes no figure";
    }
    EXPECT_EQ(Snackbar::instance().last()->duration, Snackbar::defaultDuration);

    // Success: today's cell turns at once, before the backend's grid (held here; the stand-in
    // makes a reply when the request comes, so the checked day is in place first); the confetti
    // for 3.5 s.
    backend.setFault(CheckInApi::checkInPath, zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"打卡成功"})")});
    calendar({day(kToday, "CHECKED", 22, 16)});
    // Holding the calendar reply freezes the check-in between its own answer and the reload of the
    // grid.
    backend.setFault(CheckInApi::calendarPath, zt::StandInFault{.hold = true});
    auto running = zt::start(asBool(c->realizeCheckIn()));
    // A held calendar request means that the check-in's reply has been dealt with and the reload
    // has begun.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_EQ(lastSnackbar(), "成功|打卡成功！");
    // The backend's grid is still held, so this status can only come from the controller's own
    // change to the cell. The learned words must survive that change.
    EXPECT_EQ(todayCell(c)["status"], "checked");
    EXPECT_EQ(c->todayLearnedWords(), 22);
    EXPECT_TRUE(c->showCelebration());
    // The reload belongs to the check-in, so the button stays busy although today is already
    // checked.
    EXPECT_EQ(c->buttonState(), "checkingIn");
    c->pressCheckIn();
    // Four refused check-ins and the successful one make 5; the press just made would be the
    // sixth.
    EXPECT_EQ(backend.countFor(CheckInApi::checkInPath), 5) << "a second tap while it runs sends nothing";
    // The fault goes first, so that later calendar requests are not held again; then the waiting
    // reply is let through.
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }));
    EXPECT_EQ(c->buttonState(), "checkedIn");
    EXPECT_TRUE(learningCompleted->value()) << "the pages with the day's figures read them again";
    // The two steps add up to 3500 ms and pin the border: still shown at 3499, gone at 3500.
    time.advance(3499ms);
    EXPECT_TRUE(c->showCelebration());
    time.advance(1ms);
    EXPECT_FALSE(c->showCelebration());
}

// Months cross years both ways; a grid that arrives after the header moved on is dropped.
TEST_F(CheckInControllerTest, MonthsAndStaleGrids)
{
    // Replaces the day set in SetUp, so that a single step back crosses into the previous year.
    time.clock.setNow(QDateTime(QDate(2026, 1, 20), QTime(10, 0)));
    noActivity();
    CheckInController *c = open();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->monthTitle(), "2026年1月");
    c->previousMonth();
    settle();
    // The current month is kept as its first day, and the request must carry the new year along
    // with the new month.
    EXPECT_EQ(c->currentMonth(), QDate(2025, 12, 1));
    EXPECT_EQ(c->monthTitle(), "2025年12月");
    EXPECT_EQ(backend.lastFor(CheckInApi::calendarPath)->query.queryItemValue("month"), "12");
    EXPECT_EQ(backend.lastFor(CheckInApi::calendarPath)->query.queryItemValue("year"), "2025");
    // 1 December 2025 is a Monday and takes index 0; 1 January 2026 is a Thursday and takes index
    // 3.
    EXPECT_EQ(c->calendarDays().at(0).date, "2025-12-01");
    c->nextMonth();
    settle();
    EXPECT_EQ(c->currentMonth(), QDate(2026, 1, 1));
    EXPECT_EQ(c->calendarDays().at(3).date, "2026-01-01");

    backend.setFault(CheckInApi::calendarPath, zt::StandInFault{.hold = true});
    c->nextMonth();
    // February's request must have reached the backend before the fault is cleared, or it would be
    // answered normally and not come late.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    backend.clearFaults();
    // Back to January while February is still waiting; this request is no longer held and gets its
    // answer first.
    c->previousMonth();
    settle();
    EXPECT_EQ(c->calendarDays().at(3).date, "2026-01-01");
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->currentMonth(), QDate(2026, 1, 1));
    // February's grid starts on 26 January, so if it had been taken over, index 3 would read
    // 2026-01-29.
    EXPECT_EQ(c->calendarDays().at(3).date, "2026-01-01") << "February's late grid is dropped";
}

// The make-up reminder comes only from days the backend reports open: a failed calendar reply
// shows none, however many days lie before today.
TEST_F(CheckInControllerTest, MakeUpReminderOnlyFromTheBackend)
{
    activity({{"partStatus", "JOIN_COMPLETED"}, {"challengeId", "c1"}, {"activityStartTime", "2025-06-01T00:00:00"}});
    answer(CheckInApi::challengeDetailPath, ok(QJsonObject{{"challengeId", "c1"}, {"totalCheckInDays", 3}, {"remainingDays", 4}}));
    backend.setFault(CheckInApi::calendarPath, zt::StandInFault{.status = 500});
    CheckInController *c = open();
    ASSERT_TRUE(c);
    // The long wait gives a reminder time to appear before its absence is checked.
    settle(7000ms);
    ASSERT_TRUE(c->hasChallenge());
    // There may have been no snackbar at all, in which case an empty request stands in for the
    // last one.
    EXPECT_NE(Snackbar::instance().last().value_or(SnackbarRequest{}).title, "补签提醒");
    EXPECT_EQ(c->calendarDays().at(6).status, CheckInDayStatus::past) << "the first load knew the activity's start";
    // Index 16 is 11 June, a week before today: a day gone by does not open a make-up by itself.
    EXPECT_FALSE(c->calendarDays().at(6 + 10).canMakeUp);

    backend.clearFaults();
    // 16 June is reported as missed and open for a make-up, and this one day is enough for the
    // reminder.
    calendar({day(kToday.addDays(-2), "MISSED", 0, 0, true)});
    c->refresh();
    settle();
    EXPECT_EQ(lastSnackbar(), "补签提醒|您有需要补签的日期，请尽快补签，超过补签期限未补签将视为挑战失败哦。");
    EXPECT_EQ(Snackbar::instance().last()->duration, 8000ms);
    EXPECT_EQ(Snackbar::instance().last()->position, SnackPosition::top);

    // The day offers the make-up; the invitation then opens the invite dialog.
    const int index = 6 + kToday.day() - 3;
    // The index is 6 + 18 - 3 = 21, the cell of the 16th, two days before today. The assertion
    // makes sure of this before the tap, which goes by index alone.
    ASSERT_EQ(c->calendarDays().at(index).date, kToday.addDays(-2).toString("yyyy-MM-dd"));
    c->tapDay(index);
    EXPECT_EQ(c->dialogs()->dialog()["kind"], "makeUp");
    // Set before the choice is made, because choosing the invitation sends the request.
    answer(CheckInApi::inviteMakeUpPath, QJsonObject{{"success", true}, {"data", QJsonObject{{"inviteUrl", "u"}, {"inviteCode", "MU100001"}, {"expireTime", "2025-06-19 23:59"}}}});
    c->dialogs()->chooseInviteMakeUp();
    settle();
    EXPECT_EQ(c->dialogs()->dialog()["kind"], "invite");
    EXPECT_EQ(c->dialogs()->dialog()["code"], "MU100001");
    EXPECT_EQ(c->dialogs()->dialog()["expiryText"], "有效期至: 2025-06-19 23:59");
    // The challenge is the one the activity reply named; the user does not enter it.
    EXPECT_EQ(backend.lastFor(CheckInApi::inviteMakeUpPath)->query.queryItemValue("challengeId"), "c1");
}

// The invitation's failures: a reply without success, one whose data lacks a text.
TEST_F(CheckInControllerTest, InviteFailures)
{
    noActivity();
    CheckInController *c = open();
    ASSERT_TRUE(c);
    answer(CheckInApi::inviteMakeUpPath, QJsonObject{{"success", false}});
    // Called directly, without the dialog in front, since the failures arise from the reply alone.
    driveVoid(c->generarInviteLink("2025-06-16"));
    EXPECT_EQ(lastSnackbar(), "失败|生成邀请链接失败");
    EXPECT_FALSE(Snackbar::instance().last()->backgroundColor.has_value()) << "the snackbar's own look, not the check-in's red";
    EXPECT_EQ(backend.lastFor(CheckInApi::inviteMakeUpPath)->query.toString(), "makeUpDate=2025-06-16") << "no challenge, only the date";
    // The reply claims success but lacks inviteUrl and gives a number as its expiry, so reading
    // the data fails and the error text is shown instead of the plain failure.
    answer(CheckInApi::inviteMakeUpPath, QJsonObject{{"success", true}, {"data", QJsonObject{{"inviteCode", "X"}, {"expireTime", 5}}}});
    driveVoid(c->generarInviteLink("2025-06-16"));
    // Only the beginning is compared, because the rest describes the reading error.
    EXPECT_TRUE(lastSnackbar().startsWith("错误|生成邀请链接失败: ")) << lastSnackbar().toStdString();
    // A failed invitation must leave neither a half-filled dialog nor a page that still counts as
    // loading.
    EXPECT_TRUE(c->dialogs()->dialog().isEmpty());
    EXPECT_FALSE(c->isLoading());
}

} // namespace
