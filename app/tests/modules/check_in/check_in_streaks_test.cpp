#include <gtest/gtest.h>

#include "check_in_fixture.h"
#include "zone_scope.h"

#include "stand_in_accounts.h"

#include <QJsonArray>

namespace {

// The stand-in's streaks through the application's own client, in the user's zone: the day
// begins at local midnight, whatever the machine's zone.
class CheckInStreaksTest : public CheckInFixture, public ::testing::WithParamInterface<const char *>
{
protected:
    const char *zone() const { return GetParam(); }
    // The date and time are read in the test's zone, so the same arguments give a different
    // instant for each parameter.
    void at(const QDate &date, const QTime &clock) { time.clock.setNow(ZoneScope::at(zone(), date, clock)); }

    ActivityInfo activity()
    {
        const auto reply = drive(api().getActivityInfo());
        EXPECT_TRUE(reply && reply->data && reply->data->data);
        return reply && reply->data && reply->data->data ? *reply->data->data : ActivityInfo{};
    }
    // Gives the code in the reply body, so that refusals can be compared like successes; -1 means
    // that no body arrived.
    int checkIn()
    {
        const auto reply = drive(api().checkIn());
        return reply && reply->data ? (*reply->data)["code"].get<int>() : -1;
    }
    ChallengeDetail detail(const QString &id)
    {
        const auto reply = drive(api().getChallengeDetail(id));
        EXPECT_TRUE(reply && reply->data && reply->data->data);
        return reply && reply->data && reply->data->data ? *reply->data->data : ChallengeDetail{};
    }
    // Fetches the whole month around the date and picks the day by its ISO text. If the day is
    // absent, a failure is recorded and the caller goes on with a default CalendarDay.
    CalendarDay dayOf(const QDate &date)
    {
        const auto reply = drive(api().getCheckInCalendar(date.year(), date.month()));
        if (reply && reply->data && reply->data->data)
            for (const CalendarDay &day : *reply->data->data)
                if (day.date == date.toString("yyyy-MM-dd"))
                    return day;
        ADD_FAILURE() << "no day " << date.toString().toStdString();
        return {};
    }
    QList<PastActivityStatus> history()
    {
        const auto reply = drive(api().getPastActivityStatusList());
        return reply && reply->data && reply->data->data ? *reply->data->data : QList<PastActivityStatus>();
    }
    // A new account registered with `invite` as its invitation code.
    void registerWith(const QString &invite)
    {
        // The counter gives each registration within a test its own address: friend1, friend2 and
        // so on.
        const QString email = QStringLiteral("friend%1@example.com").arg(++m_friends);
        zt::StandInAccounts accounts(backend.store());
        const auto sent = accounts.sendCode(email);
        Json body{{"nickname", "新朋友"}, {"email", email.toStdString()}, {"password", "pass-1234"}, {"registerType", "email"},
                  {"code", sent.code.toStdString()}, {"inviteCode", invite.toStdString()}, {"gender", 0}};
        const auto reply = drive(httpUtils().post<Json>(QStringLiteral("/api/auth/register"), PostBody(body)));
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(reply && reply->data);
        // Success is expected for an unknown or already used invitation code too: such a code does
        // not block the registration, it just makes up no day.
        ASSERT_EQ((*reply->data)["code"], 2000) << reply->data->dump();
    }

    // Made per call: the shared client is set up after the fixture is constructed.
    static CheckInApi api() { return CheckInApi(); }
    int m_friends = 0;
};

// Days 1-2-3 checked (the third a second before local midnight), day 4 missed, made up on day 5
// by a friend's registration, then checked through to the seventh day: completed.
TEST_P(CheckInStreaksTest, AMissedDayMadeUpByInvitationAndCompleted)
{
    ZoneScope scope(zone());
    // Day 4 is the 29th, which lasts only 23 hours in Berlin, so days counted in blocks of 24
    // hours would drift away from local midnight.
    const QDate d1(2026, 3, 26); // Berlin moves its clocks on the 29th
    at(d1, QTime(9, 0));
    // No join request comes before this: the first read of the activity already shows the account
    // as joined, with a challenge that starts today.
    const ActivityInfo info = activity();
    ASSERT_EQ(info.partStatus, PartStatus::joinCompleted);
    ASSERT_TRUE(info.challengeId);
    ASSERT_TRUE(info.activityStartTime);
    EXPECT_EQ(info.activityStartTime->toLocalTime().date(), d1);
    EXPECT_EQ(info.dailyWordsRequired, 20);
    EXPECT_EQ(info.dailyTimesRequired, 15);
    const QString id = *info.challengeId;

    EXPECT_EQ(checkIn(), 6101) << "targets not met";
    // Reports add up within a day. The 20 words are enough at once, but 14 of the 15 minutes are
    // not; the later report of 0 words and 1 minute brings the total to 15.
    report(20, 14);
    EXPECT_EQ(checkIn(), 6101) << "one minute short";
    report(0, 1);
    EXPECT_EQ(checkIn(), 2000);
    EXPECT_EQ(checkIn(), 6102) << "once a day";

    at(d1.addDays(1), QTime(8, 0));
    report(25, 20);
    EXPECT_EQ(checkIn(), 2000);
    // This check-in and the next step lie fifteen seconds apart on either side of local midnight,
    // so the first must count for day 3 and the second must already see day 4.
    at(d1.addDays(2), QTime(23, 59, 50));
    report(20, 15);
    EXPECT_EQ(checkIn(), 2000);
    at(d1.addDays(3), QTime(0, 0, 5));
    EXPECT_EQ(dayOf(d1.addDays(2)).status, CheckInDayStatus::checked);
    EXPECT_EQ(dayOf(d1.addDays(3)).learnedWords, 0) << "a new day starts from nothing";
    EXPECT_EQ(checkIn(), 6101);
    // Day 4 is still running, so it does not break the streak yet; it does so once it has ended
    // unchecked.
    EXPECT_EQ(detail(id).continuousDays, 3);

    // Day 4 passes without a check-in; on day 5 it is missed, open for make-up, the streak broken.
    at(d1.addDays(4), QTime(12, 0));
    const CalendarDay missed = dayOf(d1.addDays(3));
    EXPECT_EQ(missed.status, CheckInDayStatus::missed);
    EXPECT_TRUE(missed.canMakeUp);
    EXPECT_EQ(detail(id).continuousDays, 0);
    EXPECT_FALSE(dayOf(d1.addDays(1)).canMakeUp) << "a checked day has nothing to make up";

    const auto invite = drive(api().generateInviteMakeUp(id, d1.addDays(3).toString("yyyy-MM-dd")));
    ASSERT_TRUE(invite && invite->data);
    ASSERT_EQ((*invite->data)["success"], true) << invite->data->dump();
    const QString code = QString::fromStdString((*invite->data)["data"]["inviteCode"].get<std::string>());
    const auto again = drive(api().generateInviteMakeUp(id, d1.addDays(3).toString("yyyy-MM-dd")));
    EXPECT_EQ(QString::fromStdString((*again->data)["data"]["inviteCode"].get<std::string>()), code) << "one code per day";
    // Day 1 was checked, so no code is handed out for it.
    const auto notMissed = drive(api().generateInviteMakeUp(id, d1.toString("yyyy-MM-dd")));
    EXPECT_EQ((*notMissed->data)["success"], false);

    registerWith(QStringLiteral("NOT-A-CODE"));
    EXPECT_EQ(dayOf(d1.addDays(3)).status, CheckInDayStatus::missed);
    registerWith(code);
    const CalendarDay madeUp = dayOf(d1.addDays(3));
    EXPECT_EQ(madeUp.status, CheckInDayStatus::checked);
    EXPECT_TRUE(madeUp.isMakeUp);
    EXPECT_EQ(detail(id).continuousDays, 4) << "the make-up joins days 1 to 4";
    registerWith(code);
    // The total stays at three own check-ins plus one make-up.
    EXPECT_EQ(detail(id).totalCheckInDays, 4) << "a code is used once";

    // At d = 4 the clock is still on day 5, moved from noon to 20:00; d = 6 is the seventh and
    // last day.
    for (int d = 4; d < 7; ++d) {
        at(d1.addDays(d), QTime(20, 0));
        report(20, 15);
        EXPECT_EQ(checkIn(), 2000) << "day " << d + 1;
    }
    const ChallengeDetail done = detail(id);
    EXPECT_EQ(done.status, ChallengeStatus::completed);
    EXPECT_EQ(done.totalCheckInDays, 7);
    EXPECT_EQ(done.continuousDays, 7);
    EXPECT_EQ(done.remainingDays, 0);
    const QList<PastActivityStatus> past = history();
    ASSERT_EQ(past.size(), 1);
    EXPECT_EQ(past[0].challengeStatus, ChallengeStatus::completed);
    EXPECT_EQ(past[0].totalCheckInDays, 7);
    ASSERT_TRUE(past[0].startDate);
    EXPECT_EQ(past[0].startDate->date(), d1);
}

// A missed day whose make-up window passed fails the challenge; the history keeps it.
TEST_P(CheckInStreaksTest, AMissedDayPastItsWindowFailsTheChallenge)
{
    ZoneScope scope(zone());
    const QDate d1(2026, 5, 4);
    at(d1, QTime(21, 0));
    // A missing id becomes an empty string, which the next assertion catches.
    const QString id = activity().challengeId.value_or(QString());
    ASSERT_FALSE(id.isEmpty());
    report(30, 30);
    EXPECT_EQ(checkIn(), 2000);
    // Day 2 is 5 May. It is still open at 23:00 on 8 May and closed at 00:30 on 9 May, so the
    // window ends at the midnight after the third day following the missed one.
    at(d1.addDays(4), QTime(23, 0));
    EXPECT_EQ(detail(id).status, ChallengeStatus::inProgress) << "day 2 may still be made up";
    EXPECT_TRUE(dayOf(d1.addDays(1)).canMakeUp);
    at(d1.addDays(5), QTime(0, 30));
    EXPECT_EQ(detail(id).status, ChallengeStatus::failed);
    EXPECT_FALSE(dayOf(d1.addDays(1)).canMakeUp);
    EXPECT_EQ(activity().partStatus, PartStatus::failed);
    // The targets are met on purpose, so that the refusal is about the challenge (6103) and not
    // about too little study (6101).
    report(30, 30);
    EXPECT_EQ(checkIn(), 6103) << "no running challenge";
    const QList<PastActivityStatus> past = history();
    ASSERT_EQ(past.size(), 1);
    EXPECT_EQ(past[0].challengeStatus, ChallengeStatus::failed);
    EXPECT_EQ(past[0].partStatus, PartStatus::failed);
}

INSTANTIATE_TEST_SUITE_P(Zones, CheckInStreaksTest, ::testing::Values("Asia/Shanghai", "Europe/Berlin"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // A test name may not contain a slash, so only the part before it is
                             // kept: Asia and Europe. Names must also be unique, so a second zone
                             // with the same first part would need another rule.
                             return std::string(info.param).substr(0, std::string(info.param).find('/'));
                         });

} // namespace
