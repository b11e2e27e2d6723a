#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/deep_link_service.h"
#include "global/services/network_monitor_service.h"
#include "global/services/update_service.h"
#include "global/services/user_manager.h"
#include "modules/home/home_controller.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "router.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QString logText()
{
    LogWriteUtils::getIns().flush();
    QFile file(LogWriteUtils::getIns().logFilePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The home page with the update document on a second stand-in (the product website).
class HomeOpeningTasksTest : public zt::FeatureTest
{
protected:
    HomeOpeningTasksTest() : zt::FeatureTest(QSize(400, 800)) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(website.start());
        Api::settings().updateDocumentUrl = website.baseUrl() + QStringLiteral("/gx.json");
        Api::settings().package.versionName = QStringLiteral("1.0.0");
        website.addRoute(QStringLiteral("GET"), QStringLiteral("/gx.json"), [this](const zt::RecordedRequest &) {
            ++documentRequests;
            // Time passes while the document is read, well inside the fetch's time limit.
            if (readingTakes > 0ms)
                time.clock.advance(readingTakes);
            return zt::StandInReply::json(document);
        });
    }

    HomeController *openHome()
    {
        QQuickItem *page = openRoute(Routes::home);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        pages().render();
        return zf::Container::instance().tryFind<HomeController>();
    }

    // Lets the stand-ins answer while the fake clock stands still.
    void settle(int turns = 20)
    {
        for (int i = 0; i < turns; ++i)
            zt::processEvents();
    }

    UpdateService *installUpdateService()
    {
        return zf::Container::instance().put<UpdateService>(std::make_unique<UpdateService>());
    }

    zt::StandInBackend website;
    QByteArray document = R"({"version":"1.1.0","minVersion":"","updateContent":"- 更快","isForceUpdate":false})";
    int documentRequests = 0;
    std::chrono::milliseconds readingTakes{0};
};

// Once the page is ready the update check runs on its own and opens the dialog; nobody waits.
TEST_F(HomeOpeningTasksTest, TheUpdateCheckStartsWhenTheShellIsReady)
{
    UpdateService *update = installUpdateService();
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return update->dialog().isOpen(); }, 10s)) << logText().toStdString();
    EXPECT_EQ(update->dialog().title(), QStringLiteral("发现新版本"));
    EXPECT_EQ(update->dialog().version(), QStringLiteral("1.1.0"));
}

// The poster check asks the update service quietly first: a due update (newer, or the running
// version below the minimum) stops it, since the dialog has precedence; no update lets it go on
// to the poster service, which does not exist yet.
TEST_F(HomeOpeningTasksTest, ThePosterCheckAsksTheSilentUpdateCheckFirst)
{
    struct Case
    {
        const char *name;
        QByteArray document;
        bool skipped; // "检测到需要更新，跳过营销海报展示"
    };
    const Case cases[] = {
        {"update due", R"({"version":"1.1.0"})", true},
        {"below the minimum", R"({"version":"1.0.0","minVersion":"1.0.1"})", true},
        {"up to date", R"({"version":"1.0.0"})", false},
    };
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1")});
    UpdateService *update = installUpdateService();
    readingTakes = 300ms;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document = c.document;
        LogWriteUtils::getIns().clearLogFileList();
        const int before = documentRequests;
        time.advance(300ms); // past the burst filter of the case before
        HomeController::_runMarketingPosterCheck();
        const QString done = c.skipped ? QStringLiteral("检测到需要更新，跳过营销海报展示") : QStringLiteral("检查营销海报异常: ");
        // The reading takes 300 ms of the test clock, so that the logger's 250 ms burst filter keeps
        // the line that follows the reply; the clock never moves on its own, so a slow machine
        // cannot run the fetch into its time limit.
        ASSERT_TRUE(zt::runUntil([&] { return logText().contains(done); }, 10s)) << logText().toStdString();
        EXPECT_EQ(documentRequests, before + 1);
        const QString log = logText();
        EXPECT_EQ(log.contains(QStringLiteral("MarketingPosterService")), !c.skipped);
        EXPECT_FALSE(log.contains(QStringLiteral("静默检查更新失败，继续营销海报流程: ")));
        EXPECT_FALSE(update->dialog().isOpen()) << "the silent check shows nothing";
    }
}

// Without an update service the poster check goes on (the failure is only logged).
TEST_F(HomeOpeningTasksTest, ThePosterCheckGoesOnWithoutAnUpdateService)
{
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1")});
    time.advance(300ms);
    HomeController::_runMarketingPosterCheck();
    settle();
    EXPECT_EQ(documentRequests, 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("用户已登录(userId: u1)，继续检查营销海报显示条件")));
}

// A signed-out user stops the poster check before the update document is read.
TEST_F(HomeOpeningTasksTest, NoSilentCheckWithoutASignedInUser)
{
    installUpdateService();
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return documentRequests > 0; }, 10s));
    const int before = documentRequests;
    time.advance(1s);
    settle();
    EXPECT_EQ(documentRequests, before);
    EXPECT_TRUE(logText().contains(QStringLiteral("用户未登录，跳过营销海报展示")));
}

// A pending link is cleared 500 ms after the shell became ready, even when the page
// has gone meanwhile.
TEST_F(HomeOpeningTasksTest, ThePendingDeepLinkIsClearedHalfASecondLater)
{
    auto *links = zf::Container::instance().put<DeepLinkService>(std::make_unique<AppDeepLinkService>());
    auto *service = dynamic_cast<AppDeepLinkService *>(links);
    ASSERT_NE(service, nullptr);
    const QString link = QStringLiteral("russian://dictionary?q=%D0%BC%D0%B8%D1%80");
    service->pendingLink.setValue(link);
    // The shell's earlier lines are more than the logger's burst window behind.
    time.advance(300ms);
    ASSERT_NE(openHome(), nullptr);
    time.advance(499ms);
    EXPECT_EQ(service->pendingLinkValue(), link);
    zf::Router::instance().offAll(Routes::splash);
    settle();
    time.advance(1ms);
    EXPECT_EQ(service->pendingLinkValue(), std::nullopt);
}

// The opening checks belong to no page: the poster check at 1 s and the heart-rain check at 3 s
// still run when the home page was replaced right after it opened.
TEST_F(HomeOpeningTasksTest, TheOpeningChecksOutliveTheHomePage)
{
    time.advance(300ms);
    ASSERT_NE(openHome(), nullptr);
    zf::Router::instance().offAll(QStringLiteral("/no-such-page"));
    settle();
    ASSERT_EQ(zf::Container::instance().tryFind<HomeController>(), nullptr);
    time.advance(1s);
    settle();
    EXPECT_TRUE(logText().contains(QStringLiteral("用户未登录，跳过营销海报展示"))) << logText().toStdString();
    time.advance(2s);
    settle();
    EXPECT_TRUE(logText().contains(QStringLiteral("开始检测爱心雨"))) << logText().toStdString();
}

// The floating network button: nothing while the monitor reports a connection; the red "网络"
// button at the bottom right (16 from the right, 100 from the bottom) once a check finds none;
// a tap checks again and the button goes once the network is back.
TEST_F(HomeOpeningTasksTest, TheNetworkButtonFollowsTheMonitor)
{
    NetworkMonitorService *monitor = NetworkMonitorService::to();
    bool online = false;
    int lookups = 0;
    monitor->setResolver([&](QString) -> QCoro::Task<NetworkMonitorService::Lookup> {
        ++lookups;
        if (!online)
            co_return NetworkMonitorService::Lookup{{}, QStringLiteral("Host not found")};
        co_return NetworkMonitorService::Lookup{{QHostAddress(QStringLiteral("127.0.0.1"))}, QString()};
    });
    ASSERT_NE(openHome(), nullptr);
    QQuickItem *button = find(QStringLiteral("networkStatusButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(zt::isShown(button));

    ASSERT_TRUE(zt::await(monitor->checkNetworkManually()).has_value());
    pages().render();
    ASSERT_TRUE(zt::isShown(button));
    const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    EXPECT_EQ(box.size(), QSizeF(56, 56));
    EXPECT_EQ(box.right(), 400 - 16);
    EXPECT_EQ(box.bottom(), 800 - 100);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("home-network-button.png"))));

    // Still offline: the tap checks, the button stays.
    const int before = lookups;
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, box.center().toPoint());
    ASSERT_TRUE(zt::runUntil([&] { return lookups > before && !monitor->checking(); }, 5s));
    pages().render();
    EXPECT_TRUE(zt::isShown(button));

    online = true;
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, box.center().toPoint());
    ASSERT_TRUE(zt::runUntil([&] { return monitor->networkAvailable(); }, 5s));
    pages().render();
    EXPECT_FALSE(zt::isShown(button));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
