#include <gtest/gtest.h>

#include "feature_test.h"
#include "backend_data.h"

#include "base/http_utils.h"
#include "modules/home/banner_carousel.h"
#include "modules/home/banner_links.h"
#include "modules/home/banner_model.h"
#include "modules/home/home_api.h"
#include "config/app_routes.h"

#include "page_transition.h"
#include "router.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

using BannersTest = zt::FeatureTest;

// The keys stand in the order toJson writes them, because a test below compares the two dumps as
// text.
const char *const kBanner = R"({"id":"b1","title":"T","imageUrl":"u","linkUrl":"/grammar","status":"active","sortOrder":2})";

TEST(BannerDecoder, EnvelopeListBareListAndEverythingElse)
{
    struct Case
    {
        const char *body;
        int count;
    };
    const std::string banner(kBanner);
    // The same banner twice gives a count of 2, so the decoder does not merge entries with equal
    // ids.
    const std::string envelope = R"({"success":true,"code":2000,"data":[)" + banner + "," + banner + "]}";
    const std::string bare = "[" + banner + "]";
    // Valid JSON of the wrong shape yields an empty list rather than an exception: data that is
    // null or an object, a plain string, a number, or null at the top.
    for (const auto &[body, count] : {std::pair{envelope, 2}, std::pair{bare, 1},
                                      std::pair{std::string(R"({"success":true,"data":null})"), 0},
                                      std::pair{std::string(R"({"success":true,"data":{"list":[]}})"), 0},
                                      std::pair{std::string(R"("banners")"), 0}, std::pair{std::string("42"), 0},
                                      std::pair{std::string("null"), 0}}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(decodeBanners(Json::parse(body)).size(), count);
    }
}

TEST(BannerDecoder, StrictTypesAndOrderedKeys)
{
    const BannerModel banner = BannerModel::fromJson(Json::parse(kBanner));
    EXPECT_EQ(banner.sortOrder, 2);
    // A round trip through the model gives back the same text, so no field is lost and the number
    // 2 is not turned into a string.
    EXPECT_EQ(banner.toJson().dump(), Json::parse(kBanner).dump());
    // Unset fields are written as null, not left out, and keep their order.
    EXPECT_EQ(BannerModel{}.toJson().dump(),
              R"({"id":null,"title":null,"imageUrl":null,"linkUrl":null,"status":null,"sortOrder":null})");
    // A value of the wrong type is refused, not converted: 7 does not become "7", and below 1.5 is
    // not cut to 1.
    EXPECT_THROW(BannerModel::fromJson(Json::parse(R"({"id":7})")), DecodeError);
    EXPECT_THROW(BannerModel::fromJson(Json::parse(R"({"sortOrder":1.5})")), DecodeError);
}

TEST_F(BannersTest, ActiveBannersFromTheStandIn)
{
    HomeApi api(HttpUtils::_instance());
    const auto response = zt::await(api.getActiveBanners());
    ASSERT_TRUE(response && response->isOk());
    ASSERT_TRUE(response->data);
    ASSERT_EQ(response->data->size(), 10);
    // The blanks around the route survive decoding. Trimming happens later, when the link is
    // resolved.
    EXPECT_EQ(response->data->at(1).linkUrl, QStringLiteral(" /radio "));
    // A title may be absent, which stays distinct from an empty one; opening a banner treats the
    // two differently.
    EXPECT_FALSE(response->data->at(2).title);
    EXPECT_EQ(response->data->at(3).linkUrl, QStringLiteral("/learning-statistics"));
    EXPECT_EQ(response->data->at(4).linkUrl, QStringLiteral("/check-in"));
    EXPECT_EQ(response->data->at(5).linkUrl, QStringLiteral("/declension"));
    EXPECT_EQ(response->data->at(6).linkUrl, QStringLiteral("/reading-history"));
}

// Whatever a stand-in banner links to opens: a page of the application, or a web page that the
// stand-in itself serves (no outside host, whose error page a run without internet would show).
TEST_F(BannersTest, EveryStandInBannerLinkOpens)
{
    HomeApi api(HttpUtils::_instance());
    const auto response = zt::await(api.getActiveBanners());
    ASSERT_TRUE(response && response->isOk() && response->data);
    int webPages = 0;
    QNetworkAccessManager network;
    for (const BannerModel &banner : *response->data) {
        SCOPED_TRACE(banner.linkUrl.value_or(QString()).toStdString());
        const BannerLinkTarget target = BannerLinks::resolve(banner.linkUrl.value_or(QString()));
        ASSERT_NE(target.kind, BannerLinkTarget::Kind::none);
        // A route needs no request, so the checks below are for links that go over the network.
        if (target.kind == BannerLinkTarget::Kind::route)
            continue;
        ++webPages;
        const QUrl url(target.link);
        EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(url.port(), backend.port());
        // Declared after the manager and owned here, the reply is destroyed before the manager at
        // the end of its turn in the loop.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        // The request is asynchronous: status, header and body can be read in full once the reply
        // has finished.
        ASSERT_TRUE(zt::runUntil([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/html")));
        const QString page = QString::fromUtf8(reply->readAll());
        EXPECT_TRUE(page.contains(QLatin1String("<body>")));
        if (banner.title)
            EXPECT_TRUE(page.contains(*banner.title)) << page.toStdString();
    }
    // Without this count the test would also pass if the links all resolved to routes and no page
    // were fetched.
    EXPECT_EQ(webPages, 2);
}

// Gives n banners with ids "0" to n-1 and the other fields unset.
QVariantList banners(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list << BannerModel{.id = QString::number(i)}.toVariant();
    return list;
}

// Page 10000 shows banner 10000 mod n; the timer steps only when created with several banners.
TEST_F(BannersTest, StartPageAndAutomaticSteps)
{
    // For example 10000 = 3 * 3333 + 1 starts at banner 1, and 10000 = 7 * 1428 + 4 at banner 4.
    for (const auto &[n, first] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 1}, std::pair{6, 4}, std::pair{7, 4}}) {
        SCOPED_TRACE(n);
        BannerCarousel carousel;
        carousel.setBanners(banners(n));
        carousel.componentComplete();
        EXPECT_EQ(carousel.realPageIndex(), first);
        EXPECT_EQ(carousel.pageCount(), n * 20000);
        EXPECT_EQ(carousel.timerRunning(), n > 1);
    }

    BannerCarousel three;
    three.setBanners(banners(3));
    three.componentComplete();
    QList<int> requested;
    QObject::connect(&three, &BannerCarousel::advanceRequested, [&](int page) { requested << page; });
    // One period moves page 10000 to 10001, and 10001 mod 3 is 2.
    time.advance(5s);
    EXPECT_EQ(three.realPageIndex(), 2);
    // Page 10005 shows banner 0. The next step counts on from the page swiped to, giving 10006 and
    // banner 1, not from the last page the timer asked for.
    three.setCurrentPage(10005); // a swipe halfway through the next period
    time.advance(5s);
    EXPECT_EQ(requested, (QList<int>{10001, 10006}));
    EXPECT_EQ(three.realPageIndex(), 1);

    three.setBanners({});
    time.advance(5s);
    EXPECT_TRUE(three.timerRunning()) << "an empty list keeps the timer";
    three.setBanners(banners(1));
    time.advance(5s);
    EXPECT_FALSE(three.timerRunning()) << "one banner stops it for good";
    // The remainder operator of C++ would give -1 here; the index has to wrap round to the last
    // banner.
    EXPECT_EQ(BannerCarousel::realIndex(-1, 3), 2);
}

// Web addresses by their lower-case scheme, the report host named anywhere in them; every other
// link is a route name, an unknown one included (it opens the not-found page), but for the pages a
// banner never opens.
TEST_F(BannersTest, DispatchTable)
{
    using Kind = BannerLinkTarget::Kind;
    // The application's table knows the pages a banner never opens; this test's program does not
    // hold them, so bare entries stand in for them.
    std::vector<zf::RouteEntry> table;
    for (const QString &closed : {Routes::dev, Routes::deleteAccountFlow, Routes::splash})
        table.push_back(zf::RouteEntry{closed, QUrl(), {}, {}, {}, false});
    // The table must be in place before the first resolve, since the closed pages are recognised
    // through it.
    zf::Router::instance().setRoutes(std::move(table));
    const QString report = QStringLiteral("https://") + BannerLinks::annualReportHost();
    struct Case
    {
        QString link;
        Kind kind;
        QString opened;
    };
    // Emptiness is tested before trimming: "" opens nothing, while three blanks become a route
    // with an empty name. The report host is matched with its case, so the upper-case spelling is
    // an ordinary web page, and a match in the query string is enough.
    for (const Case &c : {
             Case{"", Kind::none, ""},
             Case{"   ", Kind::route, ""},
             Case{"/grammar", Kind::route, "/grammar"},
             Case{"/check-in", Kind::route, "/check-in"},
             Case{"  /vocabulary/store \n", Kind::route, "/vocabulary/store"},
             Case{"/grammarDetail/12?from=banner", Kind::route, "/grammarDetail/12?from=banner"},
             Case{"/dev", Kind::none, ""},
             Case{"/delete-account-flow", Kind::none, ""},
             Case{"/splash", Kind::none, ""},
             Case{"/no-such-page", Kind::route, "/no-such-page"},
             Case{"javascript:alert(1)", Kind::route, "javascript:alert(1)"},
             Case{"HTTPS://www.zorkamo.com", Kind::route, "HTTPS://www.zorkamo.com"},
             Case{"https://www.zorkamo.com/news", Kind::webPage, "https://www.zorkamo.com/news"},
             Case{"http://example.org", Kind::webPage, "http://example.org"},
             Case{report + "/2023", Kind::annualReport, report + "/2023"},
             Case{report + ".cdn.example/2024", Kind::annualReport, report + ".cdn.example/2024"},
             Case{"https://www.zorkamo.com/?to=" + BannerLinks::annualReportHost(), Kind::annualReport,
                  "https://www.zorkamo.com/?to=" + BannerLinks::annualReportHost()},
             Case{"https://" + BannerLinks::annualReportHost().toUpper() + "/2024", Kind::webPage,
                  "https://" + BannerLinks::annualReportHost().toUpper() + "/2024"},
         }) {
        SCOPED_TRACE(c.link.toStdString());
        const BannerLinkTarget target = BannerLinks::resolve(c.link);
        EXPECT_EQ(target.kind, c.kind);
        if (c.kind != Kind::none)
            EXPECT_EQ(target.link, c.opened);
        // The year comes from the clock and not from the link, even where the link ends in /2023.
        if (c.kind == Kind::annualReport)
            EXPECT_EQ(target.year, zf::Clock::instance().now().date().year());
    }
}

// The web page gets the banner's title, an empty one included; only a missing title gives
// "查看详情". A route link navigates by name.
TEST_F(BannersTest, TapsOpenTheWebPageOrTheRoute)
{
    QStringList titles;
    BannerLinks::openWebPage = [&](const QString &, const QString &title) { titles << title; };
    // QString() arrives as a valid variant holding an empty string, whereas the bare QVariant() on
    // the next call holds nothing and gets the default title.
    BannerLinks::open(QStringLiteral("https://www.zorkamo.com/a"), QString());
    BannerLinks::open(QStringLiteral("https://www.zorkamo.com/a"), QVariant());
    BannerLinks::open(QStringLiteral("https://www.zorkamo.com/a"), QStringLiteral("新书"));
    EXPECT_EQ(titles, (QStringList{QString(), QStringLiteral("查看详情"), QStringLiteral("新书")}));
    // The hook refers to the local list of titles, so it must not outlive this test.
    BannerLinks::openWebPage = nullptr;

    openRoute(Routes::switchLanguage);
    BannerLinks::open(QStringLiteral(" /dev "), QVariant());
    // A closed page leaves the stack as it was, with just the page opened above.
    EXPECT_EQ(zf::Router::instance().depth(), 1);
    BannerLinks::open(QStringLiteral(" /grammar "), QVariant());
    EXPECT_EQ(zf::Router::instance().current()->location(), QStringLiteral("/grammar"));
    BannerLinks::open(QStringLiteral("/no-such-page"), QVariant());
    EXPECT_EQ(zf::Router::instance().current()->location(), QStringLiteral("/no-such-page"));
    EXPECT_EQ(zf::Router::instance().depth(), 3);
    BannerLinks::open(QStringLiteral(" \t "), QVariant());
    ASSERT_EQ(zf::Router::instance().depth(), 4) << "a link of white space opens the not-found page";
    // The not-found page is compared by name with the entry for /no-such-page; at() counts from
    // zero, so 2 is the third page on the stack.
    EXPECT_EQ(zf::Router::instance().current()->name(), zf::Router::instance().at(2)->name());
}

// The in-app web page and the annual report both come in sliding from the right edge.
TEST_F(BannersTest, WebAndReportPagesSlideInFromTheRight)
{
    openRoute(Routes::switchLanguage);
    const QString report = QStringLiteral("https://") + BannerLinks::annualReportHost() + QStringLiteral("/2023");
    // The two links take different branches of the resolver, one to the web page and one to the
    // annual report.
    for (const QString &link : {QStringLiteral("https://www.zorkamo.com/news"), report}) {
        SCOPED_TRACE(link.toStdString());
        BannerLinks::open(link, QStringLiteral("新书"));
        zf::RouteContext *route = zf::Router::instance().current();
        ASSERT_TRUE(route);
        // Depth 2 shows that a page was really pushed, so the transition read next belongs to it
        // and not to the page underneath.
        ASSERT_EQ(zf::Router::instance().depth(), 2);
        EXPECT_EQ(zf::PageTransitions::of(route).kind, zf::PageTransition::Kind::slideFromRight);
        zf::Router::instance().back();
        // The page may take a while to leave. Going on too early would let the second link start
        // from a deeper stack and miss the expected depth of 2.
        ASSERT_TRUE(zt::runUntil([] { return zf::Router::instance().depth() == 1; }));
    }
}

} // namespace
