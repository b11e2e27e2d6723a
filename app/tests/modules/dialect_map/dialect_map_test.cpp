#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "in_reach.h"
#include "screen_size.h"

#include "config/app_routes.h"
#include "modules/dialect_map/dialect_map_page_state.h"
#include "utils/toast_utils.h"

#include "method_channel.h"
#include "router.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The holding page with the host's URL launcher played by the test: it answers canLaunch with
// `launchable` and records every call.
class DialectMapTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        toasts = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
    }
    void TearDown() override
    {
        launcher.reset();
        ToastCenter::instance().detach(&toastHost);
        FeatureTest::TearDown();
    }
    void serveLauncher()
    {
        launcher = std::make_unique<zf::MethodChannel>(QString::fromLatin1(DialectMapPageState::launcherChannel),
                                                       zf::MethodChannel::Side::Platform);
        launcher->setMethodCallHandler([this](zf::MethodCall call) -> QCoro::Task<zf::MethodResult> {
            calls << call.method + u' ' + call.arguments.toMap().value(QStringLiteral("url")).toString();
            if (call.method == QLatin1String("canLaunch"))
                co_return zf::MethodResult::success(launchable);
            co_return launchReply;
        });
    }
    // The alphabet under the holding page, so that closing it has somewhere to go.
    QQuickItem *openOverHome()
    {
        EXPECT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
        zf::Router::instance().to(Routes::dialectMap);
        for (int i = 0; i < 10; ++i)
            pages().render();
        return find(QStringLiteral("dialectMapPage"));
    }
    QString lastToast() const
    {
        return toasts->isEmpty() ? QString()
                                 : toasts->last().at(0).toMap().value(QStringLiteral("message")).toString();
    }
    void settle(std::chrono::milliseconds span)
    {
        for (auto at = 0ms; at < span; at += 10ms) {
            zt::processEvents();
            time.advance(10ms);
        }
        pages().render();
    }

    QObject toastHost;
    std::unique_ptr<QSignalSpy> toasts;
    std::unique_ptr<zf::MethodChannel> launcher;
    bool launchable = true;
    zf::MethodResult launchReply = zf::MethodResult::success(false);
    QStringList calls;
};

TEST_F(DialectMapTest, OpensTheBrowserAndClosesHalfASecondLater)
{
    serveLauncher();
    ASSERT_NE(openOverHome(), nullptr) << pages().errors().join(u'\n').toStdString();
    const QString url = DialectMapPageState::defaultWebVersionUrl();
    EXPECT_TRUE(url.startsWith(u"https://"));
    settle(100ms);
    EXPECT_EQ(calls, QStringList({QStringLiteral("canLaunch ") + url, QStringLiteral("launch ") + url}));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dialectMap);
    settle(400ms);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::alphabet);
    EXPECT_TRUE(toasts->isEmpty());
}

// The browser is asked only once the holding page has drawn its first frame.
TEST_F(DialectMapTest, TheFirstAttemptWaitsForTheFirstFrame)
{
    serveLauncher();
    EXPECT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().window().hide();
    zf::Router::instance().to(Routes::dialectMap);
    settle(100ms);
    EXPECT_TRUE(calls.isEmpty());

    pages().window().show();
    ASSERT_TRUE(zt::runUntil([&] { return !calls.isEmpty(); }, 2s));
    EXPECT_EQ(calls.first(), QStringLiteral("canLaunch ") + DialectMapPageState::defaultWebVersionUrl());
}

TEST_F(DialectMapTest, NoBrowserKeepsThePageAndTheButtonTriesAgain)
{
    launchable = false;
    serveLauncher();
    ASSERT_NE(openOverHome(), nullptr) << pages().errors().join(u'\n').toStdString();
    settle(700ms);
    const QString url = DialectMapPageState::defaultWebVersionUrl();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dialectMap);
    EXPECT_EQ(lastToast(), QStringLiteral("无法打开网页，请手动访问: ") + url);
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("俄语方言地图")));
    EXPECT_TRUE(texts.contains(QStringLiteral("正在打开网页版本...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("桌面端将自动在浏览器中打开网页版本。\n如果未自动打开，请点击下方按钮。")));
    // The spinner fades in on the animation clock.
    QTest::qWait(400);
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("loadingAnimation"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dialect-map-phone.png"))));

    launchable = true;
    auto *button = find(QStringLiteral("openWebButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    settle(600ms);
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::alphabet);
}

// On a short window (a phone held sideways, a low desktop window) the holding page shows from its
// spinner and scrolls its "打开网页版本" into reach, opened there or with the window made short
// while it shows; the button still asks the browser again.
TEST_F(DialectMapTest, OnAShortWindowTheOpenButtonComesIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            launchable = false;
            serveLauncher();
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            ASSERT_NE(openOverHome(), nullptr) << pages().errors().join(u'\n').toStdString();
            settle(700ms);
            ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::dialectMap);
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *content = find(QStringLiteral("openingContent"));
            QQuickItem *button = find(QStringLiteral("openWebButton"));
            ASSERT_TRUE(zt::isShown(content) && zt::isShown(button));
            EXPECT_TRUE(zt::wholeInSight(find(QStringLiteral("loadingAnimation")))) << "the page shows from its spinner";
            EXPECT_TRUE(zt::dragIntoSight(pages(), content, button, [this] { settle(100ms); })) << "打开网页版本 comes into reach";
            launchable = true;
            const qsizetype before = calls.size();
            pages().tap(button);
            settle(600ms);
            EXPECT_GT(calls.size(), before) << "and takes its tap";
            EXPECT_NE(zf::Router::instance().currentRoute(), Routes::dialectMap);
        }
    }
}

// A host without the launcher: logged, and the address offered in the toast.
TEST_F(DialectMapTest, ALauncherFailureShowsTheAddress)
{
    ASSERT_NE(openOverHome(), nullptr) << pages().errors().join(u'\n').toStdString();
    settle(700ms);
    EXPECT_EQ(lastToast(), QStringLiteral("打开网页失败，请手动访问: ") + DialectMapPageState::defaultWebVersionUrl());
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dialectMap);
}

// The browser said it could open the address, but the request to open it failed: nothing was
// opened, so the page stays with the address in the failure's toast.
TEST_F(DialectMapTest, AFailedOpenRequestKeepsThePage)
{
    const struct
    {
        const char *name;
        zf::MethodResult reply;
    } cases[] = {
        {"refused", zf::MethodResult::error(QStringLiteral("LAUNCH_FAILED"), QStringLiteral("no browser started"))},
        {"not served", zf::MethodResult::notImplemented()},
    };
    serveLauncher();
    EXPECT_NE(openRoute(Routes::alphabet), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        launchReply = c.reply;
        // Both cases end in the same toast, which would otherwise count as a repeat.
        ToastUtils::resetForTest();
        toasts->clear();
        calls.clear();
        zf::Router::instance().to(Routes::dialectMap);
        for (int i = 0; i < 10; ++i)
            pages().render();
        settle(700ms);
        const QString url = DialectMapPageState::defaultWebVersionUrl();
        EXPECT_EQ(calls, QStringList({QStringLiteral("canLaunch ") + url, QStringLiteral("launch ") + url}));
        EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dialectMap);
        EXPECT_EQ(lastToast(), QStringLiteral("打开网页失败，请手动访问: ") + url);
        zf::Router::instance().back();
        settle(100ms);
    }
}

// Only web addresses go to the launcher; leaving the page first closes nothing else.
TEST_F(DialectMapTest, OnlyItsOwnPageIsClosed)
{
    serveLauncher();
    DialectMapPageState::setWebVersionUrl(QStringLiteral("file:///etc/passwd"));
    {
        DialectMapPageState state;
        zt::awaitVoid(state._openWebVersion());
        EXPECT_TRUE(calls.isEmpty());
    }
    DialectMapPageState::setWebVersionUrl({});

    ASSERT_NE(openOverHome(), nullptr) << pages().errors().join(u'\n').toStdString();
    zt::processEvents();
    // The user goes on to another page while the browser opens.
    zf::Router::instance().to(QStringLiteral("/somewhere-else"));
    settle(700ms);
    EXPECT_EQ(zf::Router::instance().depth(), 3);
    EXPECT_EQ(zf::Router::instance().current()->location(), QStringLiteral("/somewhere-else"));
}

} // namespace
