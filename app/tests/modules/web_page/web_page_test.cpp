// The shared web page: the addresses the launcher hands to the system browser, the page pushed
// under its title with the embedded view and its loading view following the load, the error view
// of a page that cannot load, its app-bar action with the toast it ends with, one page object per
// push, and the two agreement addresses.
#include <gtest/gtest.h>

#include "feature_test.h"
#include "page_harness.h"
#include "toast_recorder.h"

#include "config/app_routes.h"
#include "modules/web_page/agreement_links.h"
#include "modules/web_page/url_launcher.h"
#include "modules/web_page/web_view_page.h"

#include "page_transition.h"
#include "router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

TEST(UrlLauncher, HandsOnlyWebAddressesAndAllowedMailToTheBrowser)
{
    UrlLauncher launcher;
    QStringList opened;
    bool desktopAccepts = true;
    launcher.setOpener([&](const QUrl &url) {
        opened << url.toString();
        return desktopAccepts;
    });
    struct Case
    {
        const char *address;
        bool allowMailto;
        bool launchable;
    };
    const Case cases[] = {
        {"https://www.zorkamo.com/xy/yhxy.html", false, true},
        {"HTTP://127.0.0.1:8080/page", false, true},
        {"https:///no-host", false, false},
        {"file:///etc/passwd", false, false},
        {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},
        {"zorkamo://open/settings", false, false},
        {"ftp://files.example/a", false, false},
        {"mailto:help@zorkamo.com", false, false},
        {"mailto:help@zorkamo.com", true, true},
        {"mailto:", true, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.allowMailto ? " (mailto allowed)" : ""));
        const QUrl url(QString::fromUtf8(c.address), QUrl::StrictMode);
        opened.clear();
        EXPECT_EQ(launcher.canLaunch(url, c.allowMailto), c.launchable);
        EXPECT_EQ(launcher.launch(url, c.allowMailto), c.launchable);
        EXPECT_EQ(opened, c.launchable ? QStringList{url.toString()} : QStringList{}) << "refused addresses reach no desktop";
    }

    // The desktop's refusal is the answer; an empty opener puts the desktop's own back, not none.
    desktopAccepts = false;
    EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("https://www.zorkamo.com"))));
    launcher.setOpener({});
    opened.clear();
    EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_TRUE(opened.isEmpty());
}

class WebPageTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            launched << url.toString();
            if (desktopThrows)
                throw std::runtime_error("no browser registered");
            return desktopAccepts;
        });
        toasts = std::make_unique<zt::ToastRecorder>();
        ASSERT_NE(openRoute(Routes::switchLanguage), nullptr) << pages().errors().join(u'\n').toStdString();
        depth = zf::Router::instance().depth();
    }
    void TearDown() override
    {
        toasts.reset();
        UrlLauncher::instance().setOpener({});
        FeatureTest::TearDown();
    }
    // Opens the page and answers its state once it is on top and shown.
    WebViewPage *openPage(const QString &address, const QString &title)
    {
        WebViewPage::open(address, title);
        zf::Router &router = zf::Router::instance();
        if (!zt::runUntil([&] { return router.depth() == depth + 1 && find(QStringLiteral("openInBrowser")); }, 5s))
            return nullptr;
        pages().render();
        return qobject_cast<WebViewPage *>(router.current()->controller());
    }
    // Until the view has loaded the address or given up on it (at the latest at the time-out).
    void settleLoad(WebViewPage *page)
    {
        time.advance(1ms);
        zt::runUntil([page] { return !page->loading(); }, 20s);
        if (page->loading())
            time.advance(WebViewTabState::loadingTimeout + 1s);
        pages().render();
    }

    QStringList launched;
    bool desktopAccepts = true;
    bool desktopThrows = false;
    std::unique_ptr<zt::ToastRecorder> toasts;
    int depth = 0;
};

TEST_F(WebPageTest, ShowsThePageUnderItsTitleWithTheLoadingViewUntilItHasLoaded)
{
    const QString address = backend.baseUrl() + QStringLiteral("/static/pages/news.html");
    WebViewPage *page = openPage(address, QStringLiteral("联系客服"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    ASSERT_TRUE(page->engineAvailable()) << "the tests run with the web engine's sandbox off";
    EXPECT_EQ(page->linkUrl(), address);
    EXPECT_TRUE(page->flag());
    EXPECT_TRUE(zt::shownTexts(find(QStringLiteral("webTitle"))).contains(QStringLiteral("联系客服")));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("loadingVeil"))));
    EXPECT_TRUE(zt::shownTexts(find(QStringLiteral("loadingVeil"))).contains(QStringLiteral("正在加载资源...")));

    // The percentage and the bar follow what the view reports of the load.
    page->loadProgressed(40);
    pages().render();
    EXPECT_EQ(find(QStringLiteral("progressText"))->property("text").toString(), QStringLiteral("40%"));
    EXPECT_DOUBLE_EQ(find(QStringLiteral("progressFill"))->width(), 80.0);

    // Loaded: the veil goes, the view shows the backend's page, nothing reaches the browser.
    settleLoad(page);
    EXPECT_FALSE(page->failed());
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("loadingVeil"))));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("webView"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("webLoadError"))));
    EXPECT_EQ(backend.countFor(QStringLiteral("/static/pages/news.html")), 1);
    EXPECT_TRUE(toasts->messages().isEmpty()) << toasts->messages().join(u'|').toStdString();
    EXPECT_TRUE(launched.isEmpty()) << "nothing leaves the application before the action";

    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth; }, 2s));
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::switchLanguage);
}

// While the veil covers the loading page, a click on it stays with the veil: nothing reaches the
// half-loaded page under it unseen.
TEST_F(WebPageTest, TheLoadingVeilKeepsInputFromThePageUnderIt)
{
    WebViewPage *page = openPage(backend.baseUrl() + QStringLiteral("/static/pages/news.html"), QStringLiteral("链接详情"));
    ASSERT_NE(page, nullptr);
    QQuickItem *veil = find(QStringLiteral("loadingVeil"));
    ASSERT_TRUE(zt::isShown(veil));
    QQuickWindow &window = pages().window();
    const QPoint centre = veil->mapToScene(QPointF(veil->width() / 2, veil->height() / 2)).toPoint();
    const auto onVeil = [veil](QQuickItem *item) {
        for (; item; item = item->parentItem())
            if (item == veil)
                return true;
        return false;
    };
    QTest::mousePress(&window, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(onVeil(window.mouseGrabberItem())) << (window.mouseGrabberItem() ? window.mouseGrabberItem()->metaObject()->className() : "no grabber");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);

    settleLoad(page);
}

// A page that cannot load gets the web tabs' error view and toast in place of the veil; the
// address can still go to the browser.
TEST_F(WebPageTest, APageThatCannotLoadShowsTheErrorView)
{
    for (const QString &address : {zt::StandInBackend::closedPortUrl() + QStringLiteral("/help.html"),
                                   QStringLiteral("file:///etc/passwd")}) {
        SCOPED_TRACE(address.toStdString());
        toasts->reset();
        WebViewPage *page = openPage(address, QStringLiteral("链接详情"));
        ASSERT_NE(page, nullptr);
        settleLoad(page);
        EXPECT_TRUE(page->failed());
        EXPECT_FALSE(zt::isShown(find(QStringLiteral("loadingVeil"))));
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("webLoadError"))));
        EXPECT_EQ(find(QStringLiteral("webLoadErrorText"))->property("text").toString(), QStringLiteral("加载页面失败，请稍后重试"));
        EXPECT_EQ(toasts->messages(), QStringList{QStringLiteral("加载页面失败，请稍后重试")});
        EXPECT_TRUE(zt::isShown(find(QStringLiteral("openInBrowser"))));
        zf::Router::instance().back();
        ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth; }, 2s));
    }
}

// "重试" on the error view loads the address again: a page whose first load broke off shows once
// the backend answers.
TEST_F(WebPageTest, RetryOnTheErrorViewLoadsTheAddressAgain)
{
    const QString path = QStringLiteral("/static/pages/news.html");
    backend.setFault(path, zt::StandInFault{.dropConnection = true, .times = 1});
    WebViewPage *page = openPage(backend.baseUrl() + path, QStringLiteral("链接详情"));
    ASSERT_NE(page, nullptr);
    settleLoad(page);
    ASSERT_TRUE(page->failed());
    QQuickItem *retry = find(QStringLiteral("webRetry"));
    ASSERT_TRUE(zt::isShown(retry));
    const int loads = page->loadCount();

    ASSERT_TRUE(pages().tap(retry));
    time.advance(1ms);
    pages().render();
    EXPECT_EQ(page->loadCount(), loads + 1);
    settleLoad(page);
    EXPECT_FALSE(page->failed());
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("webLoadError"))));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("webView"))));
    EXPECT_EQ(backend.countFor(path), 2);
}

// The app bar's action: the address in the browser, or a toast saying why not, whether the
// launcher refuses the address or the desktop does.
TEST_F(WebPageTest, TheActionOpensTheAddressInTheBrowserOrSaysWhyNot)
{
    struct Case
    {
        const char *address;
        bool desktopAccepts;
        bool launches;
        const char *toast;
        bool desktopThrows = false;
    };
    const Case cases[] = {
        {"https://www.zorkamo.com/xy/ysxy.html", true, true, "已在浏览器中打开"},
        {"https://www.zorkamo.com/xy/ysxy.html", false, true, "无法打开链接，请使用外部浏览器打开"},
        {"file:///etc/passwd", true, false, "无法打开链接，请使用外部浏览器打开"},
        {"javascript:alert(1)", true, false, "无法打开链接，请使用外部浏览器打开"},
        {"https://www.zorkamo.com/a b", true, false, "打开链接失败: "},
        // A failing launcher is reported, not passed on.
        {"https://www.zorkamo.com/xy/ysxy.html", true, true, "打开链接失败: no browser registered", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.desktopAccepts ? "" : " (the desktop refuses)"));
        launched.clear();
        desktopAccepts = c.desktopAccepts;
        desktopThrows = c.desktopThrows;
        WebViewPage *page = openPage(QString::fromUtf8(c.address), QStringLiteral("链接详情"));
        ASSERT_NE(page, nullptr);
        // Only the action's own toast counts here, not that of the view's load.
        settleLoad(page);
        toasts->reset();
        ASSERT_TRUE(pages().tap(find(QStringLiteral("openInBrowser"))));
        EXPECT_EQ(launched, c.launches ? QStringList{QString::fromUtf8(c.address)} : QStringList{});
        ASSERT_EQ(toasts->messages().size(), 1) << toasts->messages().join(u'|').toStdString();
        EXPECT_TRUE(toasts->messages().first().startsWith(QString::fromUtf8(c.toast))) << toasts->messages().first().toStdString();
        zf::Router::instance().back();
        ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth; }, 2s));
    }
}

TEST_F(WebPageTest, EveryPushHasAPageOfItsOwn)
{
    WebViewPage *first = openPage(QStringLiteral("https://www.zorkamo.com/one"), QStringLiteral("一"));
    ASSERT_NE(first, nullptr);
    depth += 1;
    WebViewPage *second = openPage(QStringLiteral("https://www.zorkamo.com/two"), QStringLiteral("二"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->title(), QStringLiteral("一"));
    EXPECT_EQ(second->title(), QStringLiteral("二"));

    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth; }, 2s));
    auto *shown = qobject_cast<WebViewPage *>(zf::Router::instance().current()->controller());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->linkUrl(), QStringLiteral("https://www.zorkamo.com/one")) << "going back shows the first page's own address";
}

// The two agreements live under the configured host and open under their titles, sliding in
// from the right when asked.
TEST_F(WebPageTest, TheAgreementsOpenUnderTheirTitlesFromTheConfiguredHost)
{
    AgreementLinks::settings().host = backend.baseUrl();
    struct Case
    {
        void (*open)(bool);
        const char *path;
        const char *title;
        bool slide;
    };
    const Case cases[] = {
        {&AgreementLinks::openUserAgreement, "/xy/yhxy.html", "用户服务协议", false},
        {&AgreementLinks::openPrivacyPolicy, "/xy/ysxy.html", "隐私保护政策", false},
        {&AgreementLinks::openUserAgreement, "/xy/yhxy.html", "用户服务协议", true},
        {&AgreementLinks::openPrivacyPolicy, "/xy/ysxy.html", "隐私保护政策", true},
    };
    zf::Router &router = zf::Router::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.slide ? " sliding" : ""));
        c.open(c.slide);
        ASSERT_EQ(router.depth(), depth + 1);
        auto *page = qobject_cast<WebViewPage *>(router.current()->controller());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(page->linkUrl(), backend.baseUrl() + QString::fromUtf8(c.path));
        EXPECT_EQ(zf::PageTransitions::of(router.current()).kind == zf::PageTransition::Kind::slideFromRight, c.slide);
        router.back();
        ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth; }, 3s));
    }
}

} // namespace
