#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "zone_scope.h"

#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "global/services/user_manager.h"
#include "modules/home/home_controller.h"
#include "modules/marketing/marketing_poster_dialog.h"
#include "modules/marketing/marketing_poster_service.h"
#include "app.h"
#include "config/app_routes.h"
#include "modules/web_page/web_view_page.h"
#include "widgets/app_overlay.h"

#include "container.h"
#include "router.h"

#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QByteArray kPoster = R"({"posterId":"p-1","title":"打卡","imageUrl":"/static/marketing/poster.jpg","linkUrl":"/check-in","status":"active","priority":1,"startDate":"","endDate":""})";

MarketingPosterModel poster(const char *status = "active", const char *start = "", const char *end = "")
{
    MarketingPosterModel model = MarketingPosterModel::fromJson(Json::parse(kPoster.constData()));
    model.status = QString::fromUtf8(status);
    model.startDate = QString::fromUtf8(start);
    model.endDate = QString::fromUtf8(end);
    return model;
}

class MarketingPosterTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        service = zf::Container::instance().put<MarketingPosterService>(std::make_unique<MarketingPosterService>(), {}, true);
        MarketingPosterService::isDialogOpen = [this] { return dialogOpen; };
        MarketingPosterService::openLink = [this](const QString &link, const QString &title) { opened << link + u'|' + title; };
    }
    void TearDown() override
    {
        MarketingPosterService::isDialogOpen = nullptr;
        MarketingPosterService::openLink = nullptr;
        zt::FeatureTest::TearDown();
    }
    void enable() { zt::await(sp->setBool(MarketingPosterService::enabledKey, true)); }

    MarketingPosterService *service = nullptr;
    bool dialogOpen = false;
    QStringList opened;
};

// Every reply becomes a result; nothing throws.
TEST_F(MarketingPosterTest, LatestPosterDecoderTable)
{
    struct Case
    {
        const char *name;
        std::optional<int> status;
        QString body;
        bool success;
        QString message;
        double code;
        bool poster;
    };
    const QString posterText = QString::fromUtf8(kPoster);
    const QList<Case> cases{
        {"enveloped", 200, QStringLiteral(R"({"code":2000,"message":"好","data":%1})").arg(posterText), true, "好", 2000, true},
        {"enveloped without message", 200, QStringLiteral(R"({"code":2000,"data":%1})").arg(posterText), true, "获取成功", 2000, true},
        {"data null", 200, R"({"code":2000,"data":null})", false, "暂无营销海报", 2000, false},
        {"business error", 200, R"({"code":4001,"data":null,"message":"下线了"})", false, "下线了", 4001, false},
        {"business error without message", 200, R"({"code":4001,"data":{}})", false, "获取失败", 4001, false},
        {"bare poster", 200, posterText, true, "获取成功", 2000, true},
        {"bare poster that fails", 200, R"({"posterId":"p","priority":"1"})", false, "数据解析失败", -1, false},
        {"no content", 204, "", false, "暂无营销海报", 204, false},
        {"server error", 500, "oops", false, "网络请求失败", 500, false},
        {"empty body", 200, "", false, "网络请求失败", 200, false},
        {"no reply", std::nullopt, "", false, "网络请求失败", -1, false},
        {"not an object", 200, "[1]", false, "获取营销海报失败: ", -1, false},
        {"wrong type inside data", 200, R"({"code":2000,"data":{"clickCount":1.5}})", false, "获取营销海报失败: ", -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ApiResponse<MarketingPosterModel> result = MarketingPosterApi::latestFromReply(c.status, c.body);
        EXPECT_EQ(result.success, c.success);
        ASSERT_TRUE(result.message);
        EXPECT_TRUE(result.message->startsWith(c.message)) << result.message->toStdString();
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.data.has_value(), c.poster);
    }
    const MarketingPosterModel decoded = poster();
    EXPECT_EQ(decoded.toJson().dump(),
              R"({"posterId":"p-1","title":"打卡","imageUrl":"/static/marketing/poster.jpg","linkUrl":"/check-in","linkType":"","status":"active","priority":1,"clickCount":0,"startDate":"","endDate":"","createdAt":""})");
    EXPECT_EQ(MarketingPosterModel::fromJson(Json::parse(R"({"posterId":7})")).posterId, "7");
}

TEST_F(MarketingPosterTest, ValidWithinItsWindowAndActiveOnly)
{
    struct Case
    {
        const char *status;
        const char *start;
        const char *end;
        bool valid;
    };
    for (const Case &c : {Case{"active", "", "", true}, Case{"Active", "", "", false}, Case{"inactive", "", "", false},
                          Case{"active", "2026-03-10T11:00:00", "2026-03-10T13:00:00", true},
                          Case{"active", "2026-03-10T12:00:00", "2026-03-10T12:00:00", true},
                          Case{"active", "2026-03-10T12:00:01", "", false}, Case{"active", "", "2026-03-10T11:59:59", false},
                          Case{"active", "not a date", "soon", true}}) {
        SCOPED_TRACE(std::string(c.status) + " " + c.start + " " + c.end);
        EXPECT_EQ(poster(c.status, c.start, c.end).isValid(), c.valid);
    }
}

// The checks in their order: the switch, a fetch running, a poster on screen, the day, a valid
// poster. A stale showing flag is reset on the way.
TEST_F(MarketingPosterTest, ShouldShowPosterOrder)
{
    service->currentPoster.setValue(poster());
    EXPECT_FALSE(service->shouldShowPoster()) << "switched off by default";
    enable();
    service->isLoading.setValue(true);
    EXPECT_FALSE(service->shouldShowPoster());
    service->isLoading.setValue(false);
    service->isShowingPoster.setValue(true);
    dialogOpen = true;
    EXPECT_FALSE(service->shouldShowPoster());
    EXPECT_TRUE(service->isShowingPoster.value());
    dialogOpen = false;
    EXPECT_TRUE(service->shouldShowPoster()) << "the stale flag is reset";
    EXPECT_FALSE(service->isShowingPoster.value());
    service->currentPoster.setValue(poster("inactive"));
    EXPECT_FALSE(service->shouldShowPoster());
    service->currentPoster.setValue(std::nullopt);
    EXPECT_FALSE(service->shouldShowPoster());
    service->currentPoster.setValue(poster());
    zt::awaitVoid(service->markPosterShowing());
    service->markPosterClosed();
    EXPECT_FALSE(service->shouldShowPoster()) << "shown today";
}

// The day is the local calendar day: shown at 23:59, the poster may show again at 00:00.
TEST_F(MarketingPosterTest, CalendarDayInTwoZones)
{
    enable();
    service->currentPoster.setValue(poster());
    for (const char *zone : {"Asia/Shanghai", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        ZoneScope scope(zone);
        time.clock.setNow(ZoneScope::at(zone, QDate(2026, 3, 10), QTime(23, 59)).toLocalTime());
        zt::awaitVoid(service->markPosterShowing());
        service->markPosterClosed();
        time.advance(30s);
        EXPECT_FALSE(service->shouldShowPoster());
        time.advance(30s);
        EXPECT_EQ(time.clock.now().toLocalTime().time(), QTime(0, 0));
        EXPECT_TRUE(service->shouldShowPoster());
        zt::await(sp->setInt(MarketingPosterService::lastShownKey, 0));
    }
}

TEST_F(MarketingPosterTest, DialogSizeArithmetic)
{
    using State = MarketingPosterDialogState;
    EXPECT_EQ(State::dialogSize({400, 800}, false, 1080.0 / 1920.0), QSizeF(270, 480));
    EXPECT_EQ(State::dialogSize({400, 800}, false, std::nullopt), QSizeF(360, 480));
    EXPECT_EQ(State::dialogSize({1000, 800}, true, std::nullopt), QSizeF(400, 500));
    EXPECT_EQ(State::dialogSize({1000, 800}, true, 2.0), QSizeF(400, 200));
    // Wide but the box is flatter still: the height bounds it.
    EXPECT_EQ(State::dialogSize({400, 100}, false, 2.0), QSizeF(120, 60));
    // Tall and narrow box: the width bounds it.
    EXPECT_EQ(State::dialogSize({100, 800}, false, 0.5), QSizeF(90, 180));
    EXPECT_EQ(State::size(1000, 800, 0), QSizeF(400, 500)) << "a tablet in landscape";
    EXPECT_EQ(State::size(400, 800, 0.5625), QSizeF(270, 480));
}

// The click report never stops the link; a poster without a link only reports.
TEST_F(MarketingPosterTest, ClickReportsThenFollowsTheLink)
{
    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"server error", {.status = 500, .body = QByteArray()}, false},
        {"boolean true", {.body = QByteArray("true")}, true},
        {"boolean false", {.body = QByteArray("false")}, false},
        {"envelope 2000", {.body = QByteArray(R"({"code":2000})")}, true},
        {"envelope error", {.body = QByteArray(R"({"code":4000,"message":"不行"})")}, false},
        {"a text", {.body = QByteArray(R"("ok")")}, false},
    };
    MarketingPosterApi api;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(MarketingPosterApi::clickPath, c.fault);
        EXPECT_EQ(drive(api.reportPosterClick(QStringLiteral("p-1"))), c.accepted);
    }
    backend.setFault(MarketingPosterApi::clickPath, zt::StandInFault{.status = 500, .body = QByteArray()});
    driveVoid(service->handlePosterClick(poster()));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/check-in|打卡")});
    MarketingPosterModel silent = poster();
    silent.linkUrl.clear();
    const int reports = backend.countFor(MarketingPosterApi::clickPath);
    driveVoid(service->handlePosterClick(silent));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_GT(backend.countFor(MarketingPosterApi::clickPath), reports);
    // A web address opens the in-app web page under the poster's title, also on the report host
    // (the shell's rules would open the annual report there).
    for (const char *address : {"https://www.zorkamo.com/spring", "https://report.zorkamo.com/2026"}) {
        SCOPED_TRACE(address);
        MarketingPosterModel web = poster();
        web.linkUrl = QString::fromUtf8(address);
        const int depth = zf::Router::instance().depth();
        driveVoid(service->handlePosterClick(web));
        EXPECT_EQ(opened.size(), 1) << "not through the shell's rules";
        ASSERT_EQ(zf::Router::instance().depth(), depth + 1);
        auto *page = qobject_cast<WebViewPage *>(zf::Router::instance().current()->controller());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), QStringLiteral("打卡"));
        zf::Router::instance().back();
        zt::runUntil([] { return false; }, 400ms);
    }
    // Without the shell's rules only web addresses open.
    MarketingPosterService::openLink = nullptr;
    backend.clearFaults();
    driveVoid(service->handlePosterClick(poster()));
    EXPECT_NE(zf::Router::instance().currentRoute(), QStringLiteral("/check-in"));
}

// The click is reported before the link opens; a learner who went to another page while the
// report was on its way stays there: neither the route nor the web page opens over it.
TEST_F(MarketingPosterTest, ALateClickReportOpensNoLinkOverAPageGoneToMeanwhile)
{
    App::configure();
    struct Case
    {
        const char *name;
        const char *link;
        bool leave;
    };
    const Case cases[] = {
        {"a route, another page opened", "/check-in", true},
        {"a web address, another page opened", "https://www.zorkamo.com/spring", true},
        {"a route, nothing meanwhile", "/check-in", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        MarketingPosterModel tapped = poster();
        tapped.linkUrl = QString::fromUtf8(c.link);
        backend.setFault(MarketingPosterApi::clickPath, zt::StandInFault{.body = QByteArray("true"), .hold = true, .times = 1});
        auto clicked = zt::start(asBool(service->handlePosterClick(tapped)));
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        if (c.leave)
            zf::Router::instance().to(Routes::notFound);
        zt::runUntil([] { return false; }, 100ms);
        const QString route = zf::Router::instance().currentRoute();
        const int depth = zf::Router::instance().depth();
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return clicked->done; }));
        zt::runUntil([] { return false; }, 100ms);
        if (c.leave) {
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
            EXPECT_EQ(zf::Router::instance().currentRoute(), route);
            EXPECT_EQ(zf::Router::instance().depth(), depth);
        } else {
            EXPECT_EQ(opened, QStringList{QStringLiteral("/check-in|打卡")});
        }
    }
}

// The stand-in's poster: fetched, valid, kept; a fetch while one runs answers what is held.
TEST_F(MarketingPosterTest, FetchKeepsTheValidPoster)
{
    const auto fetched = drive(service->fetchLatestPoster());
    ASSERT_TRUE(fetched && *fetched);
    EXPECT_EQ((*fetched)->posterId, "p-7");
    EXPECT_EQ(service->currentPoster.value()->posterId, "p-7");
    backend.setFault(MarketingPosterApi::latestPath,
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"data":{"posterId":"old","status":"active","endDate":"2020-01-01T00:00:00"}})")});
    const auto expired = drive(service->fetchLatestPoster());
    ASSERT_TRUE(expired);
    EXPECT_FALSE(expired->has_value());
    EXPECT_FALSE(service->currentPoster.value());
    service->isLoading.setValue(true);
    service->currentPoster.setValue(poster());
    const int asked = backend.countFor(MarketingPosterApi::latestPath);
    EXPECT_EQ((*drive(service->fetchLatestPoster()))->posterId, "p-1");
    EXPECT_EQ(backend.countFor(MarketingPosterApi::latestPath), asked);
}

// The dialog in the window: transparent until its picture arrived, then the poster; the barrier
// closes it at once and the day counts. A poster without a picture is not shown and the day
// stays unused.
TEST_F(MarketingPosterTest, DialogOpensOnceAndClosesByTheBarrier)
{
    MarketingPosterService::isDialogOpen = nullptr;
    pages().resize(QSize(400, 800));
    QQuickItem *overlay = attachOverlay();
    ASSERT_NE(overlay, nullptr);
    enable();
    MarketingPosterModel empty = poster();
    empty.imageUrl.clear();
    service->currentPoster.setValue(empty);
    driveVoid(MarketingPosterDialogUtils::showPosterDialog(empty));
    EXPECT_EQ(MarketingPosterDialogUtils::openDialog(), nullptr);
    EXPECT_EQ(service->_getLastShownTime(), 0);

    const auto fetched = drive(service->fetchLatestPoster());
    ASSERT_TRUE(fetched && *fetched);
    auto showing = zt::start(asBool(MarketingPosterDialogUtils::showPosterDialog(**fetched)));
    ASSERT_TRUE(zt::runUntil([] { return MarketingPosterDialogUtils::openDialog() != nullptr; }));
    MarketingPosterDialogState *state = MarketingPosterDialogUtils::openDialog();
    EXPECT_TRUE(service->isShowingPoster.value());
    EXPECT_NE(service->_getLastShownTime(), 0);
    ASSERT_TRUE(zt::runUntil([state] { return state->imageReady(); }));
    ASSERT_TRUE(state->aspectRatio());
    EXPECT_NEAR(*state->aspectRatio(), 1080.0 / 1920.0, 1e-9);
    zt::runUntil([] { return false; }, 500ms);
    pages().render();
    QQuickItem *card = zt::findItem(overlay, QStringLiteral("posterCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->width(), 270, 0.5);
    EXPECT_NEAR(card->height(), 480, 0.5);
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("marketing-poster-400x800-%1.png").arg(dark ? "dark" : "light"))));
    }
    // A second attempt while it shows is turned away, and the poster on the screen is an open
    // dialog: the showing flag is not taken as stale (the home shell resets it after a sign-in).
    service->resetShowingState();
    EXPECT_TRUE(service->isShowingPoster.value());
    EXPECT_FALSE(service->shouldShowPoster());
    EXPECT_TRUE(service->isShowingPoster.value());
    // The barrier beside the card.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(zt::runUntil([&showing]() -> bool { return showing->done; }));
    EXPECT_EQ(MarketingPosterDialogUtils::openDialog(), nullptr);
    EXPECT_FALSE(service->isShowingPoster.value());
    EXPECT_FALSE(service->shouldShowPoster()) << "the day counts as used";
    EXPECT_EQ(backend.countFor(MarketingPosterApi::clickPath), 0);
}

// Before its picture has loaded the poster is not drawn, only the barrier: a tap where the picture
// or its close button will be is a tap on the barrier, which closes without a click or a link.
TEST_F(MarketingPosterTest, ATapBeforeThePictureShowsIsTheBarriers)
{
    MarketingPosterService::isDialogOpen = nullptr;
    pages().resize(QSize(400, 800));
    QQuickItem *overlay = attachOverlay();
    ASSERT_NE(overlay, nullptr);
    enable();
    const auto fetched = drive(service->fetchLatestPoster());
    ASSERT_TRUE(fetched && *fetched);
    for (const bool onClose : {false, true}) {
        SCOPED_TRACE(onClose ? "close button" : "picture");
        zt::await(sp->remove(MarketingPosterService::lastShownKey));
        auto showing = zt::start(asBool(MarketingPosterDialogUtils::showPosterDialog(**fetched)));
        ASSERT_TRUE(zt::runUntil([] { return MarketingPosterDialogUtils::openDialog() != nullptr; }));
        MarketingPosterDialogState *state = MarketingPosterDialogUtils::openDialog();
        pages().render();
        ASSERT_FALSE(state->imageReady()) << "the picture came before the tap";
        QQuickItem *card = zt::findItem(overlay, QStringLiteral("posterCard"));
        ASSERT_NE(card, nullptr);
        const QPointF at = onClose ? card->mapToScene(QPointF(card->width() - 28, 28))
                                   : card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at.toPoint());
        ASSERT_TRUE(zt::runUntil([&showing]() -> bool { return showing->done; }));
        zt::runUntil([] { return false; }, 500ms);
        EXPECT_EQ(MarketingPosterDialogUtils::openDialog(), nullptr);
        EXPECT_EQ(backend.countFor(MarketingPosterApi::clickPath), 0);
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    }
}

// The barrier and the poster keep the wheel: the page under them never gets it.
TEST_F(MarketingPosterTest, AWheelOverTheBarrierOrThePosterDoesNotReachThePage)
{
    MarketingPosterService::isDialogOpen = nullptr;
    pages().resize(QSize(400, 800));
    QQuickItem *page = loadSnippet("Item { anchors.fill: parent; property int wheels: 0\n"
                                   "  MouseArea { anchors.fill: parent; onWheel: wheel => { parent.wheels += 1; wheel.accepted = true } } }\n");
    ASSERT_NE(page, nullptr);
    QQuickItem *overlay = attachOverlay();
    ASSERT_NE(overlay, nullptr);
    enable();
    const auto fetched = drive(service->fetchLatestPoster());
    ASSERT_TRUE(fetched && *fetched);
    auto showing = zt::start(asBool(MarketingPosterDialogUtils::showPosterDialog(**fetched)));
    ASSERT_TRUE(zt::runUntil([] { return MarketingPosterDialogUtils::openDialog() != nullptr; }));
    pages().render();
    QQuickItem *card = zt::findItem(overlay, QStringLiteral("posterCard"));
    ASSERT_NE(card, nullptr);
    for (const QPointF &at : {QPointF(10, 10), card->mapToScene(QPointF(card->width() / 2, card->height() / 2))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        EXPECT_EQ(page->property("wheels").toInt(), 0);
    }
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    EXPECT_TRUE(zt::runUntil([&showing]() -> bool { return showing->done; }));
}

// Escape and Back close the poster as the barrier does, never reach the page below (the home
// page would ask to quit), and the page has the keys again once the poster has gone. Before them,
// Tab moves no focus to the page's field under the barrier, so typing changes nothing there and
// the close key still reaches the poster.
TEST_F(MarketingPosterTest, EscapeAndBackCloseThePosterAndNeverReachThePage)
{
    MarketingPosterService::isDialogOpen = nullptr;
    pages().resize(QSize(400, 800));
    QQuickItem *page = loadSnippet("Item { objectName: \"pageBelow\"; anchors.fill: parent; focus: true; property int keys: 0\n"
                                   "       Keys.onPressed: event => { keys += 1; event.accepted = true }\n"
                                   "       TextField { objectName: \"pageField\"; width: 200 } }\n");
    ASSERT_NE(page, nullptr);
    QQuickItem *overlay = attachOverlay();
    ASSERT_NE(overlay, nullptr);
    enable();
    const auto fetched = drive(service->fetchLatestPoster());
    ASSERT_TRUE(fetched && *fetched);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Back");
        page->forceActiveFocus();
        zt::await(sp->remove(MarketingPosterService::lastShownKey)); // a new day for each case
        auto showing = zt::start(asBool(MarketingPosterDialogUtils::showPosterDialog(**fetched)));
        ASSERT_TRUE(zt::runUntil([] { return MarketingPosterDialogUtils::openDialog() != nullptr; }));
        pages().render();
        for (const Qt::Key typed : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_X})
            QTest::keyClick(&pages().window(), typed);
        QQuickItem *field = find(QStringLiteral("pageField"));
        EXPECT_FALSE(field->hasActiveFocus()) << "Tab moved the keys under the barrier";
        EXPECT_EQ(field->property("text").toString(), QString());
        QTest::keyClick(&pages().window(), key);
        ASSERT_TRUE(zt::runUntil([&showing]() -> bool { return showing->done; }));
        EXPECT_EQ(MarketingPosterDialogUtils::openDialog(), nullptr);
        EXPECT_EQ(page->property("keys").toInt(), 0) << "the key closed the poster alone";
        EXPECT_EQ(backend.countFor(MarketingPosterApi::clickPath), 0) << "closing is no click";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        EXPECT_EQ(page->property("keys").toInt(), 1) << "the page has the keys again";
        page->setProperty("keys", 0);
    }
}

// The home shell's poster check waits for the update check, the fetch and 300 ms before the poster
// opens. A sign-out on the way (or another user signed in by then) leaves the screen alone: no
// poster over the login page, and the day stays unused for the user who comes next.
TEST_F(MarketingPosterTest, APosterIsNeverShownAfterTheUserWhoseCheckItWasHasLeft)
{
    MarketingPosterService::isDialogOpen = nullptr;
    pages().resize(QSize(400, 800));
    QQuickItem *overlay = attachOverlay();
    ASSERT_NE(overlay, nullptr);
    enable();
    struct Case
    {
        const char *name;
        bool duringTheFetch; // else while the check waits before opening
        std::function<void()> meanwhile;
        bool shown;
    };
    const auto signOut = [] { UserManager::_instance().signOut(); };
    const auto switchUser = [] {
        UserManager::_instance().signOut();
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u2")});
    };
    const Case cases[] = {
        {"still signed in, fetched", true, [] {}, true},
        {"still signed in, known", false, [] {}, true},
        {"signed out while it is fetched", true, signOut, false},
        {"signed out in the wait", false, signOut, false},
        {"another user by then", false, switchUser, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::await(sp->remove(MarketingPosterService::lastShownKey));
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1")});
        service->currentPoster.setValue(c.duringTheFetch ? std::optional<MarketingPosterModel>() : std::optional(poster()));
        if (c.duringTheFetch)
            backend.setFault(MarketingPosterApi::latestPath, zt::StandInFault{.hold = true, .times = 1});
        const int fetches = backend.countFor(MarketingPosterApi::latestPath);
        auto check = zt::start(asBool(HomeController::_runMarketingPosterCheck()));
        if (c.duringTheFetch)
            ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(MarketingPosterApi::latestPath) > fetches; }));
        else
            zt::runUntil([] { return false; }, 50ms);
        c.meanwhile();
        if (c.duringTheFetch)
            backend.releaseHeld();
        for (int i = 0; i < 100 && !check->done && !MarketingPosterDialogUtils::openDialog(); ++i) {
            time.advance(100ms);
            zt::runUntil([] { return false; }, 10ms);
        }
        pages().render();
        MarketingPosterDialogState *open = MarketingPosterDialogUtils::openDialog();
        EXPECT_EQ(open != nullptr, c.shown);
        EXPECT_EQ(zt::findShownItem(overlay, QStringLiteral("posterBarrier")) != nullptr, c.shown) << "the barrier over the page";
        EXPECT_EQ(service->_getLastShownTime() != 0, c.shown) << "the day is used only by a poster shown";
        if (open) {
            open->close();
            ASSERT_TRUE(zt::runUntil([&check]() -> bool { return check->done; }));
        }
        EXPECT_FALSE(service->isShowingPoster.value());
    }
}

} // namespace
