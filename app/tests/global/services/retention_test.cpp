/*
 * Checks how the time a learner was last active turns into a churn stage, and when that stage
 * leads to a notification. A test usually writes a last-active time into the store, calls
 * restart(), then starts the tracker and the retention service on the stored state. From there
 * recordActivity() moves the time on, and checkAndSendRetentionNotification() decides about
 * sending. The fakes for permission and notifications outlive a restart, so their counts and lists
 * add up over the runs within one test.
 */
#include "fake_notifications.h"
#include "service_fixture.h"

#include "global/services/user_activity_tracker.h"
#include "global/services/user_manager.h"
#include "global/services/user_retention_service.h"

using namespace std::chrono_literals;

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

class RetentionTest : public ServiceFixture
{
protected:
    // The nickname lives in the process-wide UserManager, so it is set back to a default bean
    // here; otherwise a name set by one test would show up in the messages of the next.
    void TearDown() override
    {
        UserManager::_instance().userInfo.setValue(UserInfoBean{});
        ServiceFixture::TearDown();
    }
    // The container owns the tracker and restart() drops it, so a pointer from an earlier run is
    // dangling after a restart and has to be fetched again here.
    UserActivityTracker *startTracker()
    {
        return zf::Container::instance().put<UserActivityTracker>(std::make_unique<UserActivityTracker>());
    }
    // settle() lets the work the service begins at start-up finish, so that the loaded history and
    // the first initialise attempt can be checked as soon as this returns.
    UserRetentionService *startRetention()
    {
        auto *service = zf::Container::instance().put<UserRetentionService>(std::make_unique<UserRetentionService>());
        settle();
        return service;
    }
    // Counts back from the fake clock, so a negative number gives a time in the future. With the
    // clock at 1 January 2025 09:00, 10 stores 22 December 2024 09:00.
    void storeLastActiveDaysAgo(qint64 days)
    {
        zt::await(sp->setInt(QString::fromLatin1(UserActivityTracker::lastActiveKey), time.clock.nowMs() - days * kDayMs));
    }

    FakePermission permission;
    FakeNotifications notifications;
};

TEST(ChurnStageTest, DaysSelectTheStage)
{
    // Pairs the last day of a stage with the first day of the next: 2 and 3, 6 and 7, 13 and 14,
    // 29 and 30, 59 and 60. Days below zero count as active.
    const QList<std::pair<qint64, ChurnStage>> cases{
        {-5, ChurnStage::active},  {0, ChurnStage::active},       {2, ChurnStage::active},
        {3, ChurnStage::days3},    {6, ChurnStage::days3},        {7, ChurnStage::days7},
        {13, ChurnStage::days7},   {14, ChurnStage::days14},      {29, ChurnStage::days14},
        {30, ChurnStage::days30},  {59, ChurnStage::days30},      {60, ChurnStage::longInactive},
        {400, ChurnStage::longInactive},
    };
    for (const auto &[days, stage] : cases)
        EXPECT_EQ(churn::fromDays(days), stage) << days;
    EXPECT_EQ(churn::name(ChurnStage::days7), QStringLiteral("ChurnStage.days7"));
    EXPECT_EQ(churn::fromIndex(7), std::nullopt);
    EXPECT_EQ(churn::fromIndex(-1), std::nullopt);
    EXPECT_EQ(churn::fromIndex(5), ChurnStage::longInactive);
}

TEST_F(RetentionTest, DaysSinceLastActiveTruncateAndFutureIsActive)
{
    auto *tracker = startTracker();
    EXPECT_EQ(tracker->getDaysSinceLastActive(), 0);
    EXPECT_EQ(tracker->getChurnStage(), ChurnStage::active);

    // 6 days and 23 hours is still 6 whole days.
    zt::await(sp->setInt(QString::fromLatin1(UserActivityTracker::lastActiveKey), time.clock.nowMs() - 7 * kDayMs + 3600000));
    restart();
    tracker = startTracker();
    EXPECT_EQ(tracker->getDaysSinceLastActive(), 6);
    EXPECT_EQ(tracker->getChurnStage(), ChurnStage::days3);

    storeLastActiveDaysAgo(-3);
    restart();
    tracker = startTracker();
    // A time ahead of the clock, as after the clock was set back, must not count as an absence;
    // the exact number is left open.
    EXPECT_LE(tracker->getDaysSinceLastActive(), 0);
    EXPECT_EQ(tracker->getChurnStage(), ChurnStage::active);
}

TEST_F(RetentionTest, RecordingKeepsThePreviousTimeAndPersists)
{
    storeLastActiveDaysAgo(10);
    restart();
    auto *tracker = startTracker();
    const auto stored = tracker->lastActiveTime();
    ASSERT_TRUE(stored);
    EXPECT_EQ(tracker->churnStageBeforeCurrentActivity(), ChurnStage::days7);

    zt::awaitVoid(tracker->recordActivity());
    EXPECT_EQ(tracker->lastActiveTime(), time.clock.now());
    EXPECT_EQ(tracker->lastAppOpenTime(), time.clock.now());
    // The two stages part here: getChurnStage() follows the new time, while
    // churnStageBeforeCurrentActivity() still works from the time ten days back, which falls into
    // 7 to 13 days.
    EXPECT_EQ(tracker->getChurnStage(), ChurnStage::active);
    EXPECT_EQ(tracker->previousActiveTime(), stored);
    EXPECT_EQ(tracker->churnStageBeforeCurrentActivity(), ChurnStage::days7);

    restart();
    tracker = startTracker();
    EXPECT_EQ(tracker->lastActiveTime(), time.clock.now());

    zt::awaitVoid(tracker->clearActivityData());
    EXPECT_FALSE(sp->containsKey(QString::fromLatin1(UserActivityTracker::lastActiveKey)));
    EXPECT_FALSE(sp->containsKey(QString::fromLatin1(UserActivityTracker::lastAppOpenKey)));
    EXPECT_EQ(tracker->churnStageBeforeCurrentActivity(), ChurnStage::active);
}

// The splash records the start's activity and then checks: the ten days away must still count.
TEST_F(RetentionTest, StartAfterAnAbsenceNotifiesOncePerStage)
{
    storeLastActiveDaysAgo(10);
    restart();
    auto *tracker = startTracker();
    auto *retention = startRetention();
    zt::awaitVoid(tracker->recordActivity());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());

    ASSERT_EQ(notifications.shown.size(), 1);
    EXPECT_EQ(notifications.shown[0].title, QStringLiteral("📚 学习进度提醒"));
    EXPECT_EQ(retention->lastStage(), ChurnStage::days7);
    // The default -1 is no stage's number, so a missing key cannot pass for a match.
    EXPECT_EQ(sp->getInt(QString::fromLatin1(UserRetentionService::lastStageKey), -1), int(ChurnStage::days7));
    EXPECT_EQ(sp->getInt(QString::fromLatin1(UserRetentionService::lastTimeKey), 0), time.clock.nowMs());

    // Same stage known from the last run: skipped.
    storeLastActiveDaysAgo(12);
    // Twelve days still lie within 7 to 13, the stage stored by the run before.
    restart();
    tracker = startTracker();
    retention = startRetention();
    zt::awaitVoid(tracker->recordActivity());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_EQ(notifications.shown.size(), 1);

    // The next stage is notified.
    storeLastActiveDaysAgo(20);
    // Twenty days fall into 14 to 29, so the stage differs from the stored days7.
    restart();
    tracker = startTracker();
    retention = startRetention();
    zt::awaitVoid(tracker->recordActivity());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    ASSERT_EQ(notifications.shown.size(), 2);
    EXPECT_EQ(notifications.shown[1].title, QStringLiteral("🎁 专属福利"));
}

TEST_F(RetentionTest, NothingIsSentWhenActiveOffDeniedOrTrackerMissing)
{
    auto *retention = startRetention();
    // No tracker registered.
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    // Active learner.
    auto *tracker = startTracker();
    zt::awaitVoid(tracker->recordActivity());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_TRUE(notifications.shown.isEmpty());

    storeLastActiveDaysAgo(4);
    restart();
    // No activity is recorded in this run, so the four days away, stage days3, still stand and a
    // notification would be due.
    startTracker();
    retention = startRetention();
    permission.current = zf::PermissionStatus::denied;
    permission.answer = zf::PermissionStatus::permanentlyDenied;
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_EQ(permission.requestCalls, 1);
    EXPECT_TRUE(notifications.shown.isEmpty());

    // Granted again, so that the switch alone can be what stops the next send.
    permission.current = zf::PermissionStatus::granted;
    zt::awaitVoid(retention->setRetentionNotificationEnabled(false));
    restart();
    startTracker();
    retention = startRetention();
    EXPECT_FALSE(retention->enabled());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_TRUE(notifications.shown.isEmpty());
    // Neither the denied check nor the switched-off one leaves a stage behind, so a later check is
    // not blocked by them.
    EXPECT_FALSE(retention->lastStage());
}

TEST_F(RetentionTest, StoredHistoryLoadsAndResets)
{
    // An out-of-range stage is none, so a learner in days7 is notified again.
    zt::await(sp->setInt(QString::fromLatin1(UserRetentionService::lastStageKey), 7));
    zt::await(sp->setInt(QString::fromLatin1(UserRetentionService::lastTimeKey), time.clock.nowMs() - kDayMs));
    restart();
    auto *retention = startRetention();
    EXPECT_FALSE(retention->lastStage());
    // The bad stage is dropped on its own; the time beside it still loads.
    EXPECT_TRUE(retention->lastNotificationTime());

    // A stored stage without a time does not block the same stage.
    zt::await(sp->setInt(QString::fromLatin1(UserRetentionService::lastStageKey), int(ChurnStage::days7)));
    zt::await(sp->remove(QString::fromLatin1(UserRetentionService::lastTimeKey)));
    // Eight days give days7, the same stage as stored, so the missing time is what lets this one
    // through.
    storeLastActiveDaysAgo(8);
    restart();
    startTracker();
    retention = startRetention();
    EXPECT_EQ(retention->lastStage(), ChurnStage::days7);
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_EQ(notifications.shown.size(), 1);

    zt::awaitVoid(retention->resetNotificationHistory());
    EXPECT_FALSE(retention->lastStage());
    EXPECT_FALSE(sp->containsKey(QString::fromLatin1(UserRetentionService::lastStageKey)));
    EXPECT_FALSE(sp->containsKey(QString::fromLatin1(UserRetentionService::lastTimeKey)));
}

TEST_F(RetentionTest, MessagesNameTheLearnerOrClassmate)
{
    // 2025-01-01: n = 20250101, which leaves 1 modulo 5, 1 modulo 4 and 2 modulo 3.
    auto *retention = startRetention();
    time.clock.setNow(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    EXPECT_EQ(retention->generateRetentionMessage(ChurnStage::days3), QStringLiteral("您已经3天没来了，单词们都想你了～"));
    EXPECT_EQ(retention->generateRetentionMessage(ChurnStage::days30), QStringLiteral("回来看看吧，俄语世界有很多精彩内容"));
    EXPECT_EQ(retention->generateRetentionMessage(ChurnStage::active), QStringLiteral("快来继续学习俄语吧！"));

    // 2025-01-05 leaves 0 modulo 5 and 1 modulo 4: days3 starts with the name.
    time.clock.setNow(QDateTime(QDate(2025, 1, 5), QTime(9, 0)));
    EXPECT_EQ(retention->generateRetentionMessage(ChurnStage::days3), QStringLiteral("同学，想你啦！回来看看你的学习进度吧～"));
    // The date is unchanged, so the same text is picked and just the name differs: without a
    // nickname 同学 is used, with one the nickname takes its place.
    UserInfoBean user;
    user.nickname = QStringLiteral("小熊");
    UserManager::_instance().userInfo.setValue(user);
    EXPECT_EQ(retention->generateRetentionMessage(ChurnStage::days3), QStringLiteral("小熊，想你啦！回来看看你的学习进度吧～"));
}

TEST_F(RetentionTest, FailedFacilityIsTriedAgainAtTheNextUse)
{
    notifications.failInitialize = true;
    storeLastActiveDaysAgo(40);
    restart();
    startTracker();
    auto *retention = startRetention();
    EXPECT_EQ(notifications.initializeCalls, 1);
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    EXPECT_EQ(notifications.initializeCalls, 2);
    EXPECT_TRUE(notifications.shown.isEmpty());
    // The stage counts as notified even though nothing could be shown.
    EXPECT_EQ(retention->lastStage(), ChurnStage::days30);

    notifications.failInitialize = false;
    // The failed attempt stored days30, which would make the next check skip the same stage;
    // clearing the history opens the way.
    zt::awaitVoid(retention->resetNotificationHistory());
    zt::awaitVoid(retention->checkAndSendRetentionNotification());
    // One attempt at start, one in each of the two checks.
    EXPECT_EQ(notifications.initializeCalls, 3);
    EXPECT_EQ(notifications.shown.size(), 1);
}

} // namespace
