#include <gtest/gtest.h>

#include "mine_fixture.h"

#include "base/api/check_in_api.h"
#include "base/app_utils.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/mine/widgets/mine_cards.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "modules/share/fake_share_sheet.h"
#include "modules/share/share_poster_service.h"
#include "modules/share/share_poster_widget.h"
#include "modules/share/share_utils.h"
#include "modules/web_page/web_view_page.h"
#include "page_transition.h"
#include "router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kStatistics = LearningStatisticsService::statisticsPath;

// Each trigger's loads, as the flags of its option set: profile, statistics, tiles,
// announcements, ranking, silent, in background.
TEST(MineLoadOptionsTest, EachTriggerHasItsOptionSet)
{
    const auto flags = [](const MineLoadOptions &o) {
        return QString::fromLatin1("%1%2%3%4%5%6%7")
            .arg(int(o.loadUserProfile)).arg(int(o.loadStatistics)).arg(int(o.loadFeatureServices))
            .arg(int(o.checkUnreadAnnouncements)).arg(int(o.loadUserRanking)).arg(int(o.silent)).arg(int(o.loadInBackground));
    };
    struct Case
    {
        const char *trigger;
        MineLoadOptions options;
        const char *expected;
    };
    for (const Case &c : {Case{"first load", MineController::initialLoadOptions(), "1110110"},
                          Case{"refresh", MineController::refreshOptions(), "1111101"},
                          Case{"learning completed, another user, login", MineController::fullLoadOptions(), "1111100"},
                          Case{"login without a user id", MineController::loginWithoutIdOptions(), "1010011"},
                          Case{"logout", MineController::logoutOptions(), "0110000"},
                          Case{"tab, just ready, no ranking", MineController::tabSwitchOptions(true, false), "1100101"},
                          Case{"tab, later, no ranking", MineController::tabSwitchOptions(false, false), "1101101"},
                          Case{"tab, later, ranking held", MineController::tabSwitchOptions(false, true), "1101001"}}) {
        EXPECT_EQ(flags(c.options).toStdString(), c.expected) << c.trigger;
    }
    // Two kept requests run as one that asks for everything either asked for, and is silent or in
    // the background only when both were.
    EXPECT_EQ(flags(MineController::merged(MineController::tabSwitchOptions(false, true), MineController::initialLoadOptions())).toStdString(),
              "1111100");
    EXPECT_EQ(flags(MineController::merged(MineController::refreshOptions(), MineController::loginWithoutIdOptions())).toStdString(),
              "1111101");
}

class MineControllerTest : public MineFixture
{
};

// The first load after start: profile with its figures, the ten tiles, the badge at the words to
// review, the check-in activity; silent. A second onInit is refused.
TEST_F(MineControllerTest, FirstLoadBringsProfileTilesBadgeAndActivity)
{
    MineController *c = start();
    ASSERT_TRUE(c->userProfile().has_value());
    EXPECT_EQ(c->userProfile()->id, fixtureUserId);
    EXPECT_EQ(c->featureServices().size(), 10);
    EXPECT_EQ(c->currentUserId(), fixtureUserId);
    EXPECT_EQ(backend.countFor(CheckInApi::activityStatusPath), 1);
    ASSERT_FALSE(badge.counts.isEmpty());
    EXPECT_EQ(badge.counts.last(), c->userProfile()->learningStatistics.wordsToReview);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'\n').toStdString();
    const auto loads = backend.countFor(kStatistics);
    c->onInit();
    settle();
    EXPECT_EQ(backend.countFor(kStatistics), loads) << "a second onInit installs nothing";
}

// A load that ends after the sign-out it started before changes nothing: the profile and the
// badge stay cleared, the tiles stay, and the guard is free for the next load.
TEST_F(MineControllerTest, ALoadInFlightAtSignOutNeverRestoresTheProfile)
{
    MineController *c = start();
    ASSERT_TRUE(c->userProfile().has_value());
    LearningStatisticsService::instance().clearCache();
    backend.setFault(kStatistics, zt::StandInFault{.hold = true});
    learningCompleted->setValue(true);
    settle();
    EXPECT_TRUE(c->isLoadingData());
    signOut();
    settle();
    EXPECT_FALSE(c->userProfile().has_value());
    EXPECT_EQ(badge.counts.last(), 0);
    backend.releaseHeld();
    backend.clearFaults();
    settle();
    EXPECT_FALSE(c->userProfile().has_value()) << "the old session's profile came back";
    EXPECT_FALSE(c->userRanking().has_value());
    EXPECT_EQ(badge.counts.last(), 0);
    EXPECT_EQ(c->featureServices().size(), 10);
    EXPECT_FALSE(c->isLoadingData());
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'\n').toStdString();
}

// The card's day count after learning (or a check-in, which raises the same flag): the user record
// is read again and the statistics are not answered from their cache, so the count is the new one.
TEST_F(MineControllerTest, LearningCompletedBringsTheFreshDayCount)
{
    int streak = 0;
    backend.replaceRoute(QStringLiteral("GET"), MineApi::userInfoPath, [&streak](const zt::RecordedRequest &) {
        return zt::StandInReply::json(QStringLiteral(R"({"success":true,"code":2000,"data":{"userId":"%1","continuousLearning":%2}})")
                                          .arg(fixtureUserId)
                                          .arg(streak)
                                          .toUtf8());
    });
    MineController *c = start();
    ASSERT_TRUE(c->userProfile().has_value());
    EXPECT_EQ(LearningStatisticsCardState::continuousLearningDays(), 0);
    streak = 1;
    learningCompleted->setValue(true);
    settle();
    EXPECT_EQ(UserManager::_instance().userInfo.value().continuousLearning, 1);
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("小熊")) << "fields the reply leaves out stay";
    EXPECT_EQ(LearningStatisticsCardState::continuousLearningDays(), 1);
    EXPECT_EQ(c->userProfile()->learningStatistics.consecutiveDays, 1);
    EXPECT_FALSE(c->isLoadingData());
    // Stored as well: the next start reads this record before it is refreshed, and its day count
    // is the one the statistics take.
    const QJsonObject stored = QJsonDocument::fromJson(sp->getString(QStringLiteral("userInfo")).toUtf8()).object();
    EXPECT_EQ(stored.value(QStringLiteral("continuousLearning")).toInt(), 1);
    EXPECT_EQ(stored.value(QStringLiteral("userId")).toString(), fixtureUserId);
}

// The card's 已学 and the statistics read one source and show one figure after every session, not
// only after the first: the statistics side lowers the learning flag again after each raise, so
// the second session's raise is heard too. Shown again, the tab reads the figures once more.
TEST_F(MineControllerTest, TheCardFollowsEverySessionAndEachShowing)
{
    int learned = 38;
    backend.replaceRoute(QStringLiteral("GET"), kStatistics, [&learned](const zt::RecordedRequest &) {
        return zt::StandInReply::json(QStringLiteral(R"({"success":true,"code":2000,"data":{"totalLearnedWords":%1}})").arg(learned).toUtf8());
    });
    const FeatureModule *statistics = FeatureModule::find("learning_statistics");
    ASSERT_TRUE(statistics && statistics->steps);
    const FeatureSteps steps = statistics->steps();
    ASSERT_TRUE(steps.startUp);
    steps.startUp();
    MineController *c = start();
    const auto card = [&] { return c->userProfile() ? c->userProfile()->learningStatistics.wordsLearned : -1; };
    const auto statisticsFigure = [this] {
        const std::optional<LearningStatisticsDto> shown = drive(LearningStatisticsService::instance().getLearningStatistics());
        return shown ? shown->totalLearnedWords : -1;
    };
    EXPECT_EQ(card(), 38);
    for (const int after : {51, 77}) {
        learned = after;
        learningCompleted->setValue(true); // a session ends
        settle();
        time.advance(1s);
        settle();
        EXPECT_EQ(card(), after);
        EXPECT_EQ(statisticsFigure(), after);
        EXPECT_FALSE(learningCompleted->value()) << "the flag is lowered for the next session";
    }
    // Learning that raised no flag (or a day that moved on): the tab shown again once the
    // statistics' cache is old reads them anew.
    learned = 90;
    time.advance(301s);
    c->onHomeTabChanged(MineController::mineTabIndex);
    settle();
    EXPECT_EQ(card(), 90);
    EXPECT_EQ(statisticsFigure(), 90);
}

// A trigger that meets a running load is kept and runs once the load ends (two kept triggers run
// as one); it is not dropped.
TEST_F(MineControllerTest, ATriggerDuringALoadRunsWhenItEnds)
{
    MineController *c = start();
    LearningStatisticsService::instance().clearCache();
    backend.setFault(kStatistics, zt::StandInFault{.hold = true, .times = 1});
    const qsizetype loadsBefore = badge.counts.size(); // each load that brings a profile sets the badge
    learningCompleted->setValue(true);
    settle();
    ASSERT_TRUE(c->isLoadingData());
    learningCompleted->setValue(false);
    learningCompleted->setValue(true);
    c->onHomeTabChanged(MineController::mineTabIndex);
    EXPECT_TRUE(c->hasPendingLoad());
    EXPECT_EQ(badge.counts.size(), loadsBefore);
    backend.releaseHeld();
    settle();
    EXPECT_FALSE(c->hasPendingLoad());
    EXPECT_FALSE(c->isLoadingData());
    EXPECT_EQ(badge.counts.size(), loadsBefore + 2) << "the held load and one load for the two kept triggers";
}

// A sign-in whose user record gets its id only after the 100 ms wait: no false error, and the
// full profile once the id arrives.
TEST_F(MineControllerTest, ASignInWithALaggingUserRecordEndsWithTheProfile)
{
    signOut();
    MineController *c = start();
    EXPECT_FALSE(c->userProfile().has_value());
    EXPECT_EQ(c->featureServices().size(), 10) << "a guest has the tiles";
    UserManager::_instance().setSessionToken(fixtureToken);
    auth->isLoggedIn.setValue(true);
    time.advance(MineController::loginSettleDelay);
    settle();
    EXPECT_FALSE(c->userProfile().has_value());
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊")});
    settle();
    ASSERT_TRUE(c->userProfile().has_value());
    EXPECT_EQ(c->userProfile()->username, QStringLiteral("小熊"));
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'\n').toStdString();
}

// A failed first load is silent; a later failed load tells the user. The shown profile stays.
TEST_F(MineControllerTest, OnlyLoadsThatAreNotSilentToastTheirFailure)
{
    UserManager::_instance().userInfo.setValue(UserInfoBean{});
    MineController *c = start();
    EXPECT_TRUE(errorToasts().isEmpty()) << "the first load is silent";
    EXPECT_FALSE(c->userProfile().has_value());
    learningCompleted->setValue(true);
    settle();
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("error:") + MineController::loadFailedText});
}

// The tab switch loads only while signed in and only for the me tab; a signed-out user's tile
// goes to "/login", an unknown tile says it is not there yet.
TEST_F(MineControllerTest, TabSwitchAndTilesFollowTheSignIn)
{
    MineController *c = start();
    int selected = -1;
    c->setHomeTabs(QMetaObject::Connection(), [&selected](int index) { selected = index; });
    c->recordCurrentTabState();
    EXPECT_EQ(selected, MineController::mineTabIndex);

    c->handleFeatureServiceTap(QStringLiteral("no_such_tile"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:功能开发中")));

    signOut();
    settle();
    c->onHomeTabChanged(MineController::mineTabIndex);
    EXPECT_FALSE(c->isLoadingData()) << "no load for a guest";
    ASSERT_TRUE(openRoute(Routes::about));
    c->tapFeatureTile(QStringLiteral("study_record"));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
    c->openSignedIn(Routes::learningStatistics, 1);
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::login);
}

// The customer-service tile opens the chat in the shared web page, sliding in from the right.
TEST_F(MineControllerTest, CustomerServiceSlidesInTheChat)
{
    MineController *c = start();
    c->handleFeatureServiceTap(QStringLiteral("customer_service"));
    settle();
    zf::RouteContext *route = zf::Router::instance().current();
    auto *page = qobject_cast<WebViewPage *>(route->controller());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("联系客服"));
    EXPECT_EQ(page->linkUrl(), MineController::customerServiceUrl());
    EXPECT_EQ(zf::PageTransitions::of(route).kind, zf::PageTransition::Kind::slideFromRight);
}

// The bar's share of today's check-in: the statistics fail, today holds nothing, or the poster
// goes to the share sheet. A tap again while the first one's figures are on their way changes
// nothing: the service would answer it with what it holds (nothing here), a failure toast beside
// the first tap's outcome.
TEST_F(MineControllerTest, TodaysShareHasOneOutcomePerTapAndIgnoresATapWhileItsFiguresLoad)
{
    auto sheet = std::make_shared<FakeShareSheet>();
    ShareUtils::setShareSheet(sheet);
    SharePosterService::setCaptureForTesting([](const SharePosterWidget &) { return std::optional<QByteArray>(QByteArray("png")); });
    const auto restore = qScopeGuard([] {
        ShareUtils::setShareSheet(nullptr);
        SharePosterService::setCaptureForTesting({});
    });
    MineController *c = start();
    const QString failed = QStringLiteral("error:获取学习数据失败，请稍后重试");
    const QString nothingToday = QStringLiteral("info:今日还没有学习记录，快去学习吧！");
    // What a tap led to: the toasts of the share and the sheets opened.
    const auto outcomes = [&] {
        QStringList found;
        for (const QString &toast : toasts)
            if (toast == failed || toast == nothingToday || toast.startsWith(QStringLiteral("error:分享")))
                found << toast;
        for (const ShareRequest &request : sheet->requests)
            found << QStringLiteral("sheet:") + request.subject;
        return found;
    };
    const auto tap = [&](int taps) {
        // Each round's toasts are shown, though they repeat the last round's.
        ToastUtils::resetForTest();
        toasts.clear();
        sheet->requests.clear();
        LearningStatisticsService::instance().clearCache();
        backend.setFault(kStatistics, zt::StandInFault{.hold = true, .times = 1});
        for (int i = 0; i < taps; ++i) {
            c->shareDailyCheckIn();
            settle(100ms);
        }
        backend.releaseHeld();
        settle();
        return outcomes();
    };

    backend.setFault(kStatistics, zt::StandInFault{.status = 500});
    LearningStatisticsService::instance().clearCache();
    toasts.clear();
    c->shareDailyCheckIn();
    settle(10s);
    EXPECT_EQ(outcomes(), QStringList{failed});
    backend.clearFaults();

    const QStringList one = tap(1);
    ASSERT_EQ(one.size(), 1) << one.join(u'\n').toStdString();
    EXPECT_NE(one.front(), failed);
    EXPECT_EQ(tap(3).join(u'\n').toStdString(), one.front().toStdString()) << "taps while the figures load";
    EXPECT_EQ(tap(1).join(u'\n').toStdString(), one.front().toStdString()) << "the next tap after the first has ended";
}

// The profile page stores a new avatar in the user record at once, before any save (and a learner
// may go back without saving): the card of the open tab shows the record's avatar and name as they
// change, without a load, and only for the user it shows.
TEST_F(MineControllerTest, TheCardFollowsTheUserRecordsAvatarAndName)
{
    MineController *c = start();
    ASSERT_TRUE(c->hasProfile());
    const auto loads = backend.countFor(kStatistics);
    int told = 0;
    QObject::connect(c, &MineController::userProfileChanged, c, [&told] { ++told; });
    UserInfoBean record = UserManager::_instance().userInfo.value();
    record.avatar = QStringLiteral("https://cdn.example.net/new.png");
    UserManager::_instance().updateLoginUserInfo(record);
    settle();
    EXPECT_EQ(c->profileView().value(QStringLiteral("avatar")).toString(), QStringLiteral("https://cdn.example.net/new.png"));
    EXPECT_EQ(told, 1);
    record.nickname = QStringLiteral("大熊");
    UserManager::_instance().updateLoginUserInfo(record);
    settle();
    EXPECT_EQ(c->profileView().value(QStringLiteral("username")).toString(), QStringLiteral("大熊"));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(backend.countFor(kStatistics), loads) << "the card follows the record without a load";
    record.continuousLearning = 9; // a field the card's name and avatar do not show
    UserManager::_instance().updateLoginUserInfo(record);
    settle();
    EXPECT_EQ(told, 2);
}

// Avatars come only from the web: a path on the backend gets its address, other schemes none.
TEST_F(MineControllerTest, AvatarsLoadOnlyFromWebAddresses)
{
    EXPECT_EQ(MineController::loadableAvatar(QStringLiteral("/uploads/a.png")), AppUtils::appendHost(QStringLiteral("/uploads/a.png")));
    EXPECT_TRUE(AppUtils::appendHost(QStringLiteral("/uploads/a.png")).startsWith(QStringLiteral("http://127.0.0.1")));
    EXPECT_EQ(MineController::loadableAvatar(QStringLiteral("https://cdn.example.net/a.png")), QStringLiteral("https://cdn.example.net/a.png"));
    for (const char *address : {"", "  ", "file:///etc/passwd", "qrc:/secret.png", "javascript:alert(1)", "data:image/png;base64,AAAA"})
        EXPECT_EQ(MineController::loadableAvatar(QString::fromLatin1(address)), QString()) << address;
    EXPECT_EQ(MineController::loadableAvatar(std::nullopt), QString());
}

} // namespace
