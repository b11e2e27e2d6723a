#include <gtest/gtest.h>

#include "statistics_fixture.h"
#include "zone_scope.h"

#include "base/api/check_in_api.h"
#include "base/sp_service.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "services/user_statistics/learning_statistics_storage_service.h"
#include "services/user_statistics/mine_data_coordinator.h"
#include "services/user_statistics/statistics_days.h"
#include "services/user_statistics/user_profile_service.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kStatisticsPath = LearningStatisticsService::statisticsPath;
const QString kCalendar = CheckInApi::calendarRangePath;
const QString kLeaderboardPath = LeaderboardService::leaderboardPath;
const QString kInvite = InviteRankingService::rankingPath;

// The odd figures mark their source: 9999 minutes, a streak of 88 and 500 words on 2000-01-01
// differ from what the calendar, the user record and the local store supply, so a result shows
// where each figure was taken from.
QJsonObject statisticsReply(int learned, int today, int todayMinutes)
{
    return QJsonObject{{"totalLearnedWords", learned},   {"totalReviewWords", 7},
                       {"totalMasteredWords", 3},        {"todayLearnedWords", today},
                       {"totalLearningMinutes", 9999},   {"todayLearningMinutes", todayMinutes},
                       {"continuousLearningDays", 88},
                       {"recentSevenDays", QJsonArray{QJsonObject{{"date", "2000-01-01"}, {"wordCount", 500}}}},
                       {"timeSlotDistribution", QJsonArray{QJsonObject{{"timeSlot", "晚上"}, {"wordCount", 4}}}}};
}

// ---- The statistics service ---------------------------------------------------------------

class StatisticsServiceTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        // The date fixes the windows the tests expect: counting 10 May itself, 30 days reach back
        // to 11 April and seven days to 4 May.
        time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
        // The record's streak of 5 is unlike the reply's 88, which lets a test see which of the
        // two was used.
        setRecord(UserInfoBean{.userId = fixtureUserId, .continuousLearning = 5});
        answer("GET", kStatisticsPath, ok(statisticsReply(120, 9, 40)));
    }
    LearningStatisticsService &service() { return LearningStatisticsService::instance(); }
    std::optional<LearningStatisticsDto> fetch() { return drive(service().getLearningStatistics()); }
};

TEST_F(StatisticsServiceTest, SignedOutGivesNothingWithoutARequest)
{
    // This first fetch fills the cache, so the empty answer after the sign-out also shows that
    // kept figures are not handed out to a signed-out caller.
    ASSERT_TRUE(fetch());
    // Drops the request just made, so the count of 0 below speaks for the signed-out fetch alone.
    backend.clearRequests();
    auth->isLoggedIn.setValue(false);
    EXPECT_FALSE(fetch());
    EXPECT_EQ(backend.countFor(kStatisticsPath), 0);
}

// The day figures come from the check-in calendar, the streak from the user record; a checked
// day without figures still counts as learned; today's figures go into the local store.
TEST_F(StatisticsServiceTest, CheckInCalendarDecidesTheDayFigures)
{
    answer("POST", kCalendar, [](const zt::RecordedRequest &request) {
        EXPECT_EQ(request.query.queryItemValue("startDate"), "2026-04-11");
        EXPECT_EQ(request.query.queryItemValue("endDate"), "2026-05-10");
        // Four kinds of row: a checked day with figures, a checked day without, a missed day that
        // still has 6 minutes, and a row with a blank date whose 500 minutes must not reach the
        // total.
        return ok(QJsonArray{QJsonObject{{"date", "2026-05-10"}, {"status", "CHECKED"}, {"learnedWords", 11}, {"learningMinutes", 14}},
                             QJsonObject{{"date", "2026-05-08"}, {"status", "CHECKED"}},
                             QJsonObject{{"date", "2026-04-11"}, {"status", "MISSED"}, {"learnedWords", 0}, {"learningMinutes", 6}},
                             QJsonObject{{"date", ""}, {"status", "CHECKED"}, {"learningMinutes", 500}}});
    });
    const std::optional<LearningStatisticsDto> s = fetch();
    ASSERT_TRUE(s);
    // Both lists are filled up to their full length although the calendar names just three dated
    // days; the days in between are present as not learned.
    ASSERT_EQ(s->recentSevenDays.size(), 7);
    ASSERT_EQ(s->learningCalendar.size(), 30);
    // Newest first: index 0 is 10 May, index 2 is 8 May, index 6 is 4 May.
    EXPECT_EQ(s->recentSevenDays.first().date, "2026-05-10");
    EXPECT_EQ(s->recentSevenDays.last().date, "2026-05-04");
    EXPECT_EQ(s->learningCalendar.last().date, "2026-04-11");
    EXPECT_EQ(s->recentSevenDays[0].wordCount, 11);
    EXPECT_TRUE(s->recentSevenDays[2].hasLearned) << "checked without figures";
    EXPECT_FALSE(s->recentSevenDays[1].hasLearned);
    // 14 minutes on 10 May plus 6 on the missed 11 April make 20. Neither the undated 500 nor the
    // reply's 9999 is in it.
    EXPECT_EQ(s->totalLearningMinutes, 20) << "the 30 days' minutes";
    EXPECT_EQ(s->todayLearningMinutes, 14);
    EXPECT_EQ(s->continuousLearningDays, 5);
    EXPECT_EQ(s->totalLearnedWords, 120);
    // Today's word count stays the reply's 9, while the day row for the same date shows the
    // calendar's 11.
    EXPECT_EQ(s->todayLearnedWords, 9);
    // The stored day therefore mixes two sources: 9 words from the statistics reply and 14 minutes
    // from the calendar.
    const QList<LearningDayRecordDto> local = LearningStatisticsStorageService::instance().getRecentSevenDays();
    EXPECT_EQ(local.first().wordCount, 9);
    EXPECT_EQ(local.first().durationMinutes, 14);
}

// Without the calendar the day lists come from the local store, today's record being the reply's
// today; every other figure is the reply's.
TEST_F(StatisticsServiceTest, WithoutTheCalendarTheLocalDaysAreMerged)
{
    // Saved while the clock still says 10 May; moving the clock to the 11th afterwards turns this
    // record into yesterday's.
    driveVoid(LearningStatisticsStorageService::instance().saveTodayData({"2026-05-10", 1, 1, true}));
    time.clock.setNow(QDateTime(QDate(2026, 5, 11), QTime(9, 0)));
    // Two ways to lose the calendar: an HTTP error, and a delivered reply whose body reports a
    // refusal. Both must lead to the same local days.
    for (const zt::StandInFault &fault : {zt::StandInFault{.status = 500}, zt::StandInFault{.body = QByteArray(R"({"success":false,"code":5000})")}}) {
        SCOPED_TRACE(fault.status.value_or(200));
        backend.setFault(kCalendar, fault);
        // The clock stands still between the passes, so without this the second pass would be
        // answered from the first one's cache and never meet its own fault.
        service().clearCache();
        const std::optional<LearningStatisticsDto> s = fetch();
        ASSERT_TRUE(s);
        ASSERT_EQ(s->recentSevenDays.size(), 7);
        EXPECT_EQ(s->recentSevenDays[0].date, "2026-05-11");
        // Today was not saved beforehand, so 9 words and 40 minutes can come from the statistics
        // reply alone.
        EXPECT_EQ(s->recentSevenDays[0].wordCount, 9);
        EXPECT_EQ(s->recentSevenDays[0].durationMinutes, 40);
        EXPECT_EQ(s->recentSevenDays[1].wordCount, 1) << "yesterday as stored";
        EXPECT_EQ(s->learningCalendar.size(), 30);
        // On this path the total is not summed from the days and the streak is not the record's 5;
        // both are passed on from the reply.
        EXPECT_EQ(s->totalLearningMinutes, 9999);
        EXPECT_EQ(s->continuousLearningDays, 88);
    }
}

// 300 seconds of cache; a fetch while one is out answers the cache without clearing the flag of
// the one out; a failure keeps the last figures; another user never gets them.
TEST_F(StatisticsServiceTest, CacheInFlightAndUsers)
{
    const std::optional<LearningStatisticsDto> fetched = fetch();
    ASSERT_TRUE(fetched);
    ASSERT_FALSE(fetched->timeSlotDistribution.isEmpty());
    ASSERT_FALSE(fetched->learningCalendar.isEmpty());
    // One second short of the limit, so the two fetches below must not send a request.
    time.clock.setNow(time.clock.now().addSecs(299));
    // Every answer from the cache is whole, not only the first (the me tab asks before the page).
    for (int answer = 1; answer <= 2; ++answer) {
        const std::optional<LearningStatisticsDto> cached = fetch();
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->timeSlotDistribution.size(), fetched->timeSlotDistribution.size()) << "cached answer " << answer;
        EXPECT_EQ(cached->learningCalendar.size(), fetched->learningCalendar.size()) << "cached answer " << answer;
        EXPECT_EQ(cached->recentSevenDays.size(), fetched->recentSevenDays.size()) << "cached answer " << answer;
    }
    EXPECT_EQ(backend.countFor(kStatisticsPath), 1);
    // The age is now exactly 300 seconds and the entry is already stale: the bound is exclusive
    // here, unlike the leaderboard's.
    time.clock.setNow(time.clock.now().addSecs(1));
    answer("GET", kStatisticsPath, ok(statisticsReply(130, 10, 41)));
    EXPECT_EQ(fetch()->totalLearnedWords, 130);
    EXPECT_EQ(backend.countFor(kStatisticsPath), 2);

    // With the cache empty, the overlapping fetches below have no figures to fall back on, and
    // their answer is visibly nothing.
    service().clearCache();
    backend.setFault(kStatisticsPath, zt::StandInFault{.hold = true});
    auto first = zt::start(service().getLearningStatistics());
    // The first request has to be out before the others start, or it would be left to chance which
    // fetch is the one in flight.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    auto second = zt::start(service().getLearningStatistics());
    // Started after the second on purpose. If the second reset the in-flight flag on its way out,
    // this one would send a request of its own and the count would be 4 instead of 3.
    auto third = zt::start(service().getLearningStatistics());
    ASSERT_TRUE(zt::runUntil([&] { return second->done && third->done; }, 2s));
    EXPECT_FALSE(*second->value) << "nothing cached yet";
    EXPECT_EQ(backend.countFor(kStatisticsPath), 3) << "the third waited for the first too";
    // Cleared before the release, so that requests sent after it are answered normally and not
    // held again.
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }, 5s));
    ASSERT_TRUE(*first->value);

    backend.setFault(kStatisticsPath, zt::StandInFault{.status = 503});
    // Nothing is cached at this point, so the 503 leaves no figures to answer with. The next fetch
    // succeeds and fills the cache for the step after it.
    service().clearCache();
    EXPECT_FALSE(fetch());
    backend.clearFaults();
    ASSERT_TRUE(fetch());
    // 400 seconds make the entry stale, which forces a request; that request fails and the stale
    // 130 is returned in place of nothing.
    time.clock.setNow(time.clock.now().addSecs(400));
    backend.setFault(kStatisticsPath, zt::StandInFault{.status = 503});
    EXPECT_EQ(fetch()->totalLearnedWords, 130) << "a failure answers the last figures";

    // The 503 is still in force, so the second user cannot get fresh figures either, and whatever
    // came back would have to be the first user's.
    setRecord(UserInfoBean{.userId = QStringLiteral("20002")});
    EXPECT_FALSE(service().cachedStatistics());
    EXPECT_FALSE(fetch()) << "the first user's figures are not the second's";
}

TEST_F(StatisticsServiceTest, AchievementsAndFormats)
{
    LearningStatisticsDto s;
    // Built from a default DTO: with no learned words the mastery card must read "0%" instead of
    // dividing by zero.
    QList<LearningAchievement> cards = LearningStatisticsService::buildAchievements(s);
    ASSERT_EQ(cards.size(), 5) << "no slot card without slots";
    EXPECT_EQ(cards[2].valueText, "0%");
    EXPECT_FALSE(cards[2].achieved);
    EXPECT_EQ(cards[5 - 1].id, "seven_day_consistency");
    EXPECT_EQ(cards[4].valueText, "0/7");

    s.totalLearnedWords = 200;
    // 119 of 200 is 59.5 %, which is shown as 60% and already counts as achieved, so the card's
    // text and its state agree at the edge.
    s.totalMasteredWords = 119; // 59.5 %
    s.todayLearnedWords = 199;  // 99.5 %
    s.continuousLearningDays = 3;
    // Two slots share the largest count of 9, and the earlier one in the list wins. The slot card
    // takes index 4 and moves the seven-day card to index 5.
    s.timeSlotDistribution = {{"下午", 1, 5, 0}, {"晚上", 2, 9, 0}, {"深夜", 3, 9, 0}};
    // These days have zero words and minutes but are flagged as learned; "7/7" below shows that
    // the flag is counted and not the figures.
    for (int i = 0; i < 7; ++i)
        s.recentSevenDays.append({QString::number(i), 0, 0, true});
    cards = LearningStatisticsService::buildAchievements(s);
    ASSERT_EQ(cards.size(), 6);
    EXPECT_EQ(cards[0].description, "你已连续学习 3 天");
    EXPECT_EQ(cards[2].valueText, "60%");
    EXPECT_TRUE(cards[2].achieved);
    EXPECT_EQ(cards[3].valueText, "100%");
    EXPECT_TRUE(cards[3].achieved);
    EXPECT_EQ(cards[4].valueText, "晚上") << "the first of the largest";
    EXPECT_EQ(cards[5].valueText, "7/7");
    // 500 words go well past a full day's progress, and the percentage is capped at 100.
    s.todayLearnedWords = 500;
    EXPECT_EQ(LearningStatisticsService::getTodayProgressPercentage(s), 100.0);

    // A zero part is left out: 59 has no hours, 60 and 120 have no minutes, and 61 needs both.
    const QList<QPair<int, const char *>> durations{{59, "59分钟"}, {60, "1小时"}, {61, "1小时1分钟"}, {90, "1小时30分钟"}, {120, "2小时"}};
    for (const auto &[minutes, text] : durations)
        EXPECT_EQ(LearningStatisticsService::formatLearningDuration(minutes), QString::fromUtf8(text));
    // A weekday in front of the slot name does not keep it from getting its colour.
    EXPECT_EQ(LearningStatisticsService::getTimeSlotColor("周六上午"), (std::array<int, 4>{76, 175, 80, 255}));
    EXPECT_EQ(LearningStatisticsService::getTimeSlotColor("随时"), (std::array<int, 4>{158, 158, 158, 255}));
}

// ---- The leaderboard --------------------------------------------------------------------

class LeaderboardServiceTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(8, 0)));
        setRank(15);
    }
    // Puts the user in two separate places: "listed" adds a row to the top users, "currentUser"
    // adds the page's own row. Turning both off gives a page that says nothing about the user;
    // turning off just the first gives a user outside the top hundred.
    void setRank(int rank, bool listed = true, bool currentUser = true)
    {
        QJsonArray top{QJsonObject{{"userid", "1"}, {"nickname", "喀秋莎"}, {"rank", 1}, {"score", 90.5}}};
        if (listed)
            top.append(QJsonObject{{"userid", fixtureUserId}, {"nickname", "小熊"}, {"rank", rank}, {"isCurrentUser", true}});
        QJsonObject page{{"topUsers", top}, {"totalUsers", 101}, {"isInTopHundred", listed}, {"hasMore", true}};
        if (currentUser)
            page.insert("currentUser", QJsonObject{{"userid", fixtureUserId}, {"rank", rank}, {"isCurrentUser", true}});
        answer("GET", kLeaderboardPath, ok(page));
    }
    LeaderboardService &service() { return LeaderboardService::instance(); }
    // "force" asks the backend even when a fresh page one is kept.
    std::optional<LeaderboardResponseDto> page(int number = 1, bool force = false)
    {
        return drive(service().getLeaderboard(force, number, 20));
    }
    // An empty result means there is nothing to report, either because no earlier rank exists or
    // because the rank is unchanged; a change of 0 is not reported as such.
    std::optional<int> change() const
    {
        const auto c = LeaderboardService::instance().rankChange();
        return c ? std::optional<int>(c->change) : std::nullopt;
    }
};

TEST_F(LeaderboardServiceTest, PageOneIsKeptForADay)
{
    ASSERT_TRUE(page());
    const auto request = backend.lastFor(kLeaderboardPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.queryItemValue("page"), "1");
    EXPECT_EQ(request->query.queryItemValue("pageSize"), "20");
    time.clock.setNow(time.clock.now().addSecs(LeaderboardService::cacheSeconds));
    ASSERT_TRUE(page());
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 1) << "exactly 24 hours is fresh";
    // Page two is asked for twice in a row and both go out: 1 + 2 = 3 requests.
    ASSERT_TRUE(page(2));
    ASSERT_TRUE(page(2));
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 3) << "later pages are never kept";
    // The age is compared more finely than in whole seconds. Cut down to seconds it would still
    // read as exactly a day, and the old page would be served.
    time.clock.setNow(time.clock.now().addMSecs(500));
    ASSERT_TRUE(page());
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 4) << "half a second past a day";
    ASSERT_TRUE(page(1, true));
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 5);

    // The timestamp key stays fresh, so it is the unreadable text that causes the request. It also
    // shows that page one is read from the store, since a copy in memory would have hidden the
    // damage.
    zt::await(sp->setString(LeaderboardService::cacheKey(fixtureUserId), QStringLiteral("{broken")));
    ASSERT_TRUE(page());
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 6) << "a broken cache is no page";
}

// The first rank of a day is what later fetches compare with; the sign says up or down.
TEST_F(LeaderboardServiceTest, RankHistoryAndChange)
{
    ASSERT_TRUE(page(1, true));
    EXPECT_FALSE(change()) << "nothing to compare with";
    // Ten minutes past midnight is a new day, so rank 15 of 10 May becomes the base. Old minus new
    // gives 15 - 12 = 3, positive for a climb.
    time.clock.setNow(QDateTime(QDate(2026, 5, 11), QTime(0, 10)));
    setRank(12);
    ASSERT_TRUE(page(1, true));
    EXPECT_EQ(change(), 3);
    EXPECT_EQ(service().rankChange()->absoluteChange(), 3);
    setRank(14);
    // Still 11 May: the base is that day's first rank, 12 - 14 = -2. Measured against the day
    // before it would have been +1.
    time.clock.setNow(QDateTime(QDate(2026, 5, 11), QTime(23, 50)));
    ASSERT_TRUE(page(1, true));
    EXPECT_EQ(change(), -2) << "against the day's first rank";
    // The fetch with rank 14 must not have overwritten the day's entry, or every later comparison
    // that day would start from the wrong rank.
    const QJsonObject history = QJsonDocument::fromJson(sp->getString(LeaderboardService::rankHistoryKey(fixtureUserId)).toUtf8()).object();
    EXPECT_EQ(history.value("rank").toInt(), 12);
    setRank(12);
    ASSERT_TRUE(page(1, true));
    EXPECT_FALSE(change()) << "the same rank";
    setRank(30, false, false);
    setRank(14);
    // Brings the change back to -2 after the equal rank emptied it, so the next fetch has
    // something to leave alone.
    ASSERT_TRUE(page(1, true));
    setRank(30, false, false);
    ASSERT_TRUE(page(1, true));
    EXPECT_EQ(change(), -2) << "a page without the user leaves it alone";
    // Not listed, but the page's own row counts.
    time.clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(9, 0)));
    // The user is missing from the top users, so 130 can come from the page's own row alone. The
    // base is still the 12 that opened 11 May, not the 14 seen later: 12 - 130 = -118.
    setRank(130, false, true);
    ASSERT_TRUE(page(1, true));
    EXPECT_EQ(change(), -118);

    // Clearing has to drop the change held by the service as well as the three stored keys; a
    // leftover history would give the next fetch a base to compare with.
    driveVoid(service().clearAllCache(fixtureUserId));
    EXPECT_FALSE(change());
    for (const QString &key : {LeaderboardService::cacheKey(fixtureUserId), LeaderboardService::cacheTimestampKey(fixtureUserId),
                               LeaderboardService::rankHistoryKey(fixtureUserId)})
        EXPECT_FALSE(sp->containsKey(key)) << key.toStdString();
}

// ---- Invitation ranking, gender catalogue, profile ---------------------------------------

class UserServicesTest : public StatisticsFixture
{
};

TEST_F(UserServicesTest, InviteRankingFormsAndCaches)
{
    // A bare array is a success; no time range leaves it out and keys the cache "current_month".
    answer("POST", kInvite, QJsonArray{QJsonObject{{"inviterUserId", "7"}, {"inviterNickname", "海燕"}, {"inviteCount", 3.9}, {"rank", 1}}});
    InviteRankingService &service = InviteRankingService::instance();
    auto rows = drive(service.getInviteRanking(false, std::nullopt, "registration"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    // The count arrives as 3.9 and is cut down to 3, not rounded up to 4.
    EXPECT_EQ(rows->first().inviteCount, 3);
    const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(kInvite)->body).object();
    EXPECT_EQ(body, (QJsonObject{{"type", "registration"}, {"limit", 100}}));
    EXPECT_TRUE(sp->containsKey(InviteRankingService::cacheKey(fixtureUserId, "registration", std::nullopt)));
    EXPECT_TRUE(InviteRankingService::cacheKey(fixtureUserId, "registration", std::nullopt).endsWith("_current_month"));
    // Naming the current month gives the same key as naming no range, so this is answered without
    // a second request.
    ASSERT_TRUE(drive(service.getInviteRanking(false, QStringLiteral("current_month"), "registration")));
    EXPECT_EQ(backend.countFor(kInvite), 1) << "the same entry";
    // Empties the copies in memory but leaves the stored entry, which is why the next call still
    // needs no request.
    service.clearAllCache();
    ASSERT_TRUE(drive(service.getInviteRanking(false, std::nullopt, "registration")));
    EXPECT_EQ(backend.countFor(kInvite), 1) << "served from the stored entry";
    // At exactly cacheSeconds the entry is stale, whereas a leaderboard page of exactly its limit
    // is still fresh.
    time.clock.setNow(time.clock.now().addSecs(InviteRankingService::cacheSeconds));
    ASSERT_TRUE(drive(service.getInviteRanking(false, std::nullopt, "registration")));
    EXPECT_EQ(backend.countFor(kInvite), 2) << "an hour is stale";

    struct Form
    {
        const char *name;
        Json reply;
        bool success;
        int rows;
    };
    // The decoder takes several shapes. A lone object under "data" becomes a list of one row, a
    // code written as 2000.0 counts as 2000, and a missing "success" does not turn a reply with
    // data into a failure.
    const QList<Form> forms{
        {"no body", Json(), false, 0},
        {"data list", Json::parse(R"({"data":[{"rank":1},{"rank":2}]})"), true, 2},
        {"data row", Json::parse(R"({"data":{"rank":1},"code":2000.0})"), true, 1},
        {"no data", Json::parse(R"({"success":false,"message":"x","code":4001})"), false, 0},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.name);
        const ApiResponse<QList<InviteRankingDto>> r = InviteRankingService::decodeReply(f.reply);
        // Success needs both the flag and code 2000; an unset flag is read as false.
        EXPECT_EQ(r.success.value_or(false) && r.hasCode(2000), f.success);
        EXPECT_EQ(r.data.value_or(QList<InviteRankingDto>()).size(), f.rows);
    }
}

// A ranking that arrives after its user signed out is still kept under that user's keys: signed
// in again within the hour, the user gets it from the store without a request.
TEST_F(UserServicesTest, InviteRankingArrivingAfterASignOutIsKeptForItsUser)
{
    answer("POST", kInvite, QJsonArray{QJsonObject{{"inviterUserId", "7"}, {"inviteCount", 2}, {"rank", 1}}});
    InviteRankingService &service = InviteRankingService::instance();
    backend.setFault(kInvite, zt::StandInFault{.hold = true});
    auto pending = zt::start(service.getInviteRanking(false, std::nullopt, "registration"));
    // Makes sure the request left while the user was still signed in. The sign-out then falls
    // between the request and its reply.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    auth->signOut();
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }, 5s));
    // Two layers are checked: that the task delivered a value at all, and that this value holds a
    // ranking.
    ASSERT_TRUE(pending->value && *pending->value);
    EXPECT_EQ((*pending->value)->size(), 1);
    EXPECT_TRUE(sp->containsKey(InviteRankingService::cacheKey(fixtureUserId, "registration", std::nullopt)));
    // Rows and timestamp must both be there, because without the stamp the age of the rows cannot
    // be judged.
    EXPECT_TRUE(sp->containsKey(InviteRankingService::cacheTimestampKey(fixtureUserId, "registration", std::nullopt)));

    auth->login(QStringLiteral("token-again"));
    setRecord(UserInfoBean{.userId = fixtureUserId});
    // Memory is emptied so that the rows can come from nowhere but the store.
    service.clearAllCache();
    const int requests = backend.countFor(kInvite);
    const auto rows = drive(service.getInviteRanking(false, std::nullopt, "registration"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().inviterUserId, "7");
    EXPECT_EQ(backend.countFor(kInvite), requests) << "served from the stored entry";
}

// Dropping a user's kept rankings takes every type and time range of that user, in memory and
// stored, and leaves those of a user whose id only begins with the same characters.
TEST_F(UserServicesTest, InviteRankingUserCacheGoesWithItsUserOnly)
{
    answer("POST", kInvite, QJsonArray{QJsonObject{{"inviterUserId", "7"}, {"inviteCount", 2}, {"rank", 1}}});
    InviteRankingService &service = InviteRankingService::instance();
    // Fills one entry without a range and one with a named range, so that clearing has more than
    // one key to find for the same user.
    for (const std::optional<QString> &range : {std::optional<QString>(), std::optional<QString>(QStringLiteral("last-30-days"))})
        ASSERT_TRUE(drive(service.getInviteRanking(false, range, "registration")));
    // This id is the fixture's id with a "0" added. A clean-up that matched keys by the bare id as
    // a prefix would remove this user's entries too.
    const QString other = fixtureUserId + QStringLiteral("0");
    const QString otherRows = InviteRankingService::cacheKey(other, "registration", std::nullopt);
    const QString otherStamp = InviteRankingService::cacheTimestampKey(other, "registration", std::nullopt);
    zt::await(sp->setString(otherRows, QStringLiteral("[]")));
    // Copies a real timestamp, so the other user's entry is complete and not merely a stray key.
    zt::await(sp->setString(otherStamp, sp->getString(InviteRankingService::cacheTimestampKey(fixtureUserId, "registration", std::nullopt))));

    driveVoid(service.clearUserCache());
    for (const std::optional<QString> &range : {std::optional<QString>(), std::optional<QString>(QStringLiteral("last-30-days"))}) {
        SCOPED_TRACE(range.value_or("none").toStdString());
        EXPECT_FALSE(sp->containsKey(InviteRankingService::cacheKey(fixtureUserId, "registration", range)));
        EXPECT_FALSE(sp->containsKey(InviteRankingService::cacheTimestampKey(fixtureUserId, "registration", range)));
    }
    EXPECT_TRUE(sp->containsKey(otherRows));
    EXPECT_TRUE(sp->containsKey(otherStamp));
    // Counted after the clearing: if the entry in memory had survived, the next call would be
    // answered from it and the number would not move.
    const int requests = backend.countFor(kInvite);
    ASSERT_TRUE(drive(service.getInviteRanking(false, std::nullopt, "registration")));
    EXPECT_EQ(backend.countFor(kInvite), requests + 1) << "the memory entry went too";
}

// A reply without a body is the empty reply's envelope (not successful, code -1), told apart
// from a body that decodes to nothing; a body "null" reads the same.
TEST_F(UserServicesTest, InviteRankingEmptyReplyIsAnEnvelope)
{
    answer("POST", kInvite, QJsonArray{});
    InviteRankingService &service = InviteRankingService::instance();
    for (const QByteArray &body : {QByteArray(), QByteArray("null")}) {
        SCOPED_TRACE(body.toStdString());
        // The fault's body takes the place of the empty array set above, which on its own would be
        // a valid ranking with no rows.
        backend.setFault(kInvite, zt::StandInFault{.body = body});
        LogUtils::resetFilters();
        // The log keeps lines from before this pass, so the test compares counts: the refused
        // reply must add exactly one line.
        const qsizetype before = logText().count(QStringLiteral("邀请排行榜API业务错误: code=-1, message=响应数据为空"));
        // Forced, so that the backend is asked in both passes whatever is cached.
        EXPECT_FALSE(drive(service.getInviteRanking(true, std::nullopt, "registration")));
        EXPECT_EQ(logText().count(QStringLiteral("邀请排行榜API业务错误: code=-1, message=响应数据为空")), before + 1);
    }
}

TEST_F(UserServicesTest, GenderCatalogueGroupsAndSearches)
{
    GenderService &genders = GenderService::instance();
    const auto groups = drive(genders.getGenderOptionsByCategory());
    ASSERT_TRUE(groups);
    QStringList names;
    for (const auto &group : *groups)
        names << group.first;
    // QStringList compares in order, so the sequence of the groups is fixed here along with their
    // names.
    EXPECT_EQ(names, (QStringList{"传统性别", "创意性别", "现代性别认同"}));
    const auto found = drive(genders.searchGenderOptions("elf"));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().code, 20);
    // A new reply with a single category gives one option, so the catalogue fetched above is not
    // reused.
    answer("GET", GenderService::optionsPath, ok(QJsonObject{{"creativeGenders", QJsonArray{QJsonObject{{"code", 4}, {"description", "x"}}}}}));
    EXPECT_EQ(drive(genders.getAllGenderOptions())->size(), 1);
    answer("GET", GenderService::optionsPath, QJsonObject{{"success", false}, {"message", "关闭"}});
    // A refusal gives no list at all, which a caller can tell from an empty catalogue.
    EXPECT_FALSE(drive(genders.getAllGenderOptions()));
}

// Only an acceptance changes the stored record: success false or no code is a refusal.
TEST_F(UserServicesTest, ProfileSaveCountsOnlyAnAcceptance)
{
    setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .gender = 0});
    UserProfile profile;
    profile.username = QStringLiteral("大熊");
    profile.gender = userGenderAt(1);
    struct Case
    {
        const char *name;
        QJsonObject reply;
        bool accepted;
    };
    // The accepted case has to stay last: it changes the stored nickname to 大熊, and the refused
    // cases before it expect to find 小熊 untouched. It also shows that code 2000 is enough without
    // a "success" key.
    const QList<Case> cases{
        {"success false code 0", QJsonObject{{"success", false}, {"code", 0}}, false},
        {"no code", QJsonObject{{"message", "?"}}, false},
        {"code 500", QJsonObject{{"success", false}, {"code", 500}}, false},
        {"code 2000", QJsonObject{{"code", 2000}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer("POST", MineApi::updateInfoPath, c.reply);
        EXPECT_EQ(drive(UserProfileService::instance().updateUserProfile(profile)), c.accepted);
        // Checked after each refusal too, so a save that wrote the record before reading the reply
        // would be noticed.
        EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, c.accepted ? "大熊" : "小熊");
    }
    const QJsonObject sent = QJsonDocument::fromJson(backend.lastFor(MineApi::updateInfoPath)->body).object();
    EXPECT_EQ(sent, (QJsonObject{{"nickname", "大熊"}, {"gender", 1}})) << "no empty avatar or phone";

    // This record has no nickname and a gender number without a match, so the profile falls back
    // to the name 用户 and to the unknown gender.
    setRecord(UserInfoBean{.userId = fixtureUserId, .gender = 36});
    const auto read = drive(UserProfileService::instance().getUserProfile(true));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->username, "用户");
    EXPECT_EQ(read->gender, UserGender::unknown);
    EXPECT_EQ(backend.countFor(kStatisticsPath), 0) << "statistics skipped";
}

// ---- Milestones ---------------------------------------------------------------------------

TEST_F(UserServicesTest, MilestonesAreAnnouncedOnce)
{
    LearningMilestoneService milestones;
    // Reduces the milestones to their ids, so the comparisons below cover both which ones are
    // reported and in what order.
    const auto ids = [](const QList<LearningMilestone> &list) {
        QStringList out;
        for (const LearningMilestone &m : list)
            out << m.id;
        return out;
    };
    ASSERT_EQ(milestones.milestones().size(), 11);
    LearningStatisticsDto s;
    // A streak of 7 and 120 words each pass one mark, and 90 of 120 words is 75 %, enough for
    // mastery_60.
    s.continuousLearningDays = 7;
    s.totalLearnedWords = 120;
    s.totalMasteredWords = 90;
    EXPECT_EQ(ids(milestones.detectNewMilestones(s)), (QStringList{"streak_7", "words_100", "mastery_60"}));
    // Detecting a milestone also records it as unlocked, so the same figures report nothing the
    // second time.
    EXPECT_TRUE(milestones.detectNewMilestones(s).isEmpty());
    // Only the streak moves on; the word and mastery marks are still met but were already
    // announced.
    s.continuousLearningDays = 30;
    EXPECT_EQ(ids(milestones.detectNewMilestones(s)), (QStringList{"streak_30"}));

    LearningMilestoneService fresh;
    // The unlocked marks live in the store and are shared by service objects, so a new object
    // would stay silent about these four until their keys are gone.
    for (const QString &id : {"streak_7", "streak_30", "words_100", "mastery_60"})
        zt::await(sp->remove(LearningMilestoneService::unlockedPrefix + id));
    // Jumping straight to 30 days passes two streak marks in one call and both are reported. With
    // no words learned, no mastery mark may appear.
    LearningStatisticsDto both;
    both.continuousLearningDays = 30;
    EXPECT_EQ(ids(fresh.detectNewMilestones(both)), (QStringList{"streak_7", "streak_30"})) << "both at once, no word milestone";

    LearningStatisticsDto rounding;
    rounding.totalLearnedWords = 1000;
    // 594 of 1000 rounds to 59 and falls short, while 595 rounds to 60 and is enough, the same
    // rounding as on the achievement card.
    rounding.totalMasteredWords = 594; // 59.4 %
    EXPECT_FALSE(fresh.getMilestoneStatuses(rounding)[8].reached);
    rounding.totalMasteredWords = 595; // 59.5 %
    EXPECT_TRUE(fresh.getMilestoneStatuses(rounding)[8].reached);

    driveVoid(fresh.markMilestoneShared("streak_7"));
    // Three separate states: "reached" follows from the figures passed in, "unlocked" from an
    // earlier detection, "shared" from the mark set just above.
    const QList<MilestoneStatus> statuses = fresh.getMilestoneStatuses(both);
    EXPECT_TRUE(statuses[0].reached && statuses[0].unlocked && statuses[0].shared);
    EXPECT_FALSE(statuses[2].reached || statuses[2].unlocked);

    EXPECT_FALSE(fresh.hasSharedToday());
    driveVoid(fresh.markSharedToday());
    EXPECT_TRUE(fresh.hasSharedToday());
    // One minute past midnight is enough: the share belongs to a calendar day, not to the last 24
    // hours.
    time.clock.setNow(QDateTime(time.clock.now().date().addDays(1), QTime(0, 1)));
    EXPECT_FALSE(fresh.hasSharedToday());
}

// ---- The me tab's coordinator -------------------------------------------------------------

class CoordinatorTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        answer("GET", kLeaderboardPath,
               ok(QJsonObject{{"topUsers", QJsonArray{QJsonObject{{"userid", fixtureUserId}, {"rank", 4}, {"isCurrentUser", true}}}},
                              {"currentUser", QJsonObject{{"userid", fixtureUserId}, {"rank", 4}}},
                              {"isInTopHundred", true}}));
        // Made over this test's services (the container was reset for it).
        made.emplace();
    }
    MineLoadResult load(MineLoadOptions options) { return drive(coordinator().loadData(options)); }
    MineDataCoordinator &coordinator() { return *made; }
    // Empty until SetUp has run, so coordinator() must not be called before that.
    std::optional<MineDataCoordinator> made;
};

TEST_F(CoordinatorTest, OutcomesByFlags)
{
    auth->isLoggedIn.setValue(false);
    // Being signed out is not an error: the load succeeds with the ten feature entries, which need
    // no user, and leaves the profile and the ranking empty without asking the backend.
    MineLoadResult result = load({.loadUserProfile = true, .loadFeatureServices = true, .loadUserRanking = true});
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.featureServices.size(), 10);
    EXPECT_FALSE(result.userProfile || result.userRanking);
    EXPECT_TRUE(load({.loadUserProfile = true}).featureServices.isEmpty());
    EXPECT_EQ(backend.countFor(kLeaderboardPath) + backend.countFor(kStatisticsPath), 0);

    auth->isLoggedIn.setValue(true);
    // Signed in but without a user id: the one state here that makes the load fail, and it carries
    // a message.
    setRecord(UserInfoBean{.userId = QString()});
    result = load({.loadUserProfile = true});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorMessage, "用户信息为空");

    setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊")});
    // Asks for the ranking alone, which must cost one leaderboard request and none for statistics;
    // parts not asked for are not loaded on the side.
    result = load({.loadUserRanking = true});
    EXPECT_TRUE(result.success);
    ASSERT_TRUE(result.userRanking);
    EXPECT_EQ(result.userRanking->rank, 4);
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 1);
    EXPECT_EQ(backend.lastFor(kLeaderboardPath)->query.queryItemValue("pageSize"), "20");
    EXPECT_EQ(backend.countFor(kStatisticsPath), 0);

    result = load({.loadUserProfile = true, .loadStatistics = true});
    ASSERT_TRUE(result.userProfile);
    EXPECT_EQ(result.userProfile->username, "小熊");
    EXPECT_EQ(backend.countFor(kStatisticsPath), 1);

    // Listed in the top hundred but not found there: no row, even with a page row.
    answer("GET", kLeaderboardPath, ok(QJsonObject{{"topUsers", QJsonArray()}, {"currentUser", QJsonObject{{"rank", 4}}}, {"isInTopHundred", true}}));
    // The page fetched above is fresh for a day and would still answer rank 4, so it has to go
    // before the new reply can be seen.
    driveVoid(LeaderboardService::instance().clearAllCache());
    EXPECT_FALSE(load({.loadUserRanking = true}).userRanking);
}

// In the background the ranking arrives after the result; a sign-out between the steps gives
// nothing of the later steps.
TEST_F(CoordinatorTest, BackgroundAndSignOutWhileLoading)
{
    // With the reply held, a load that waited for the ranking could not finish; that it returns at
    // once shows the ranking was left to run behind it.
    backend.setFault(kLeaderboardPath, zt::StandInFault{.hold = true});
    MineLoadResult result = load({.loadUserRanking = true, .loadInBackground = true});
    EXPECT_TRUE(result.success);
    EXPECT_FALSE(result.userRanking);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return sp->containsKey(LeaderboardService::cacheKey(fixtureUserId)); }, 5s))
        << "the page still refreshes its cache";

    // Removes the page just stored, so that a ranking step in the next load would have to send a
    // request and show up in the final count.
    driveVoid(LeaderboardService::instance().clearAllCache());
    // Holding the statistics stops the load in the middle, with the ranking step still ahead of
    // it.
    backend.setFault(kStatisticsPath, zt::StandInFault{.hold = true});
    auto pending = zt::start(coordinator().loadData({.loadUserProfile = true, .loadStatistics = true, .loadUserRanking = true}));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    // The sign-out falls into that gap. The load must look at the login again before going on to
    // the ranking, not just once at the start.
    auth->isLoggedIn.setValue(false);
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }, 5s));
    ASSERT_TRUE(pending->value);
    // A load cut short by a sign-out still ends as a success, only without the parts that came
    // after it.
    EXPECT_TRUE(pending->value->success);
    EXPECT_FALSE(pending->value->userRanking);
    EXPECT_EQ(backend.countFor(kLeaderboardPath), 1) << "only the background one";
}

} // namespace
