#include "screenshots.h"
#include <gtest/gtest.h>

#include "signed_in_feature_test.h"

#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/announcement/announcement_controller.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"
#include "widgets/refresh_control_state.h"
#include "widgets/web_view_tab_state.h"

#include "container.h"
#include "page_transition.h"
#include "router.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A page body of `count` published records a-1, a-2, ...
QByteArray pageOf(int count)
{
    QJsonArray records;
    for (int i = 1; i <= count; ++i)
        records.append(QJsonObject{{"modelId", QStringLiteral("a-%1").arg(i)}, {"title", QStringLiteral("公告 %1").arg(i)},
                                   {"content", QStringLiteral("第 **%1** 条").arg(i)}, {"createdAt", "2026-03-01T08:00:00"}});
    return QJsonDocument(QJsonObject{{"records", records}, {"total", count}}).toJson(QJsonDocument::Compact);
}

class AnnouncementListTest : public zt::SignedInFeatureTest
{
protected:
    AnnouncementListTest() : zt::SignedInFeatureTest(QSize(400, 800)) {}

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        zf::Container::instance().put<AnnouncementService>(std::make_unique<AnnouncementService>());
    }

    // The list, opened afresh (the route in place of whatever the stack held).
    AnnouncementController *open()
    {
        if (!opened) {
            QQuickItem *page = openRoute(Routes::announcement);
            EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
            ScreenUtils::_instance().setWindow(&pages().window());
            opened = true;
        } else {
            zf::Router::instance().offAll(Routes::announcement);
        }
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        return zf::Container::instance().tryFind<AnnouncementController>();
    }
    // Scrolls to the end of the list and taps "点击加载更多".
    bool tapLoadMore()
    {
        auto *list = find("announcementList");
        if (!list)
            return false;
        // The list makes its cards as they come into view and then knows its length better.
        for (int i = 0; i < 3; ++i) {
            const double start = list->property("originY").toDouble() - list->property("topMargin").toDouble();
            const double extent = list->property("topMargin").toDouble() + list->property("contentHeight").toDouble()
                                  + list->property("bottomMargin").toDouble();
            list->setProperty("contentY", start + std::max(0.0, extent - list->height()));
            pages().render();
        }
        return pages().tap(find("loadMoreText"));
    }
    // Past the 500 ms quiet time and the replies.
    bool opened = false;

    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            time.advance(200ms);
            zt::runUntil([] { return false; }, 20ms);
        }
        pages().render();
    }
    QStringList ids(const AnnouncementController &controller) const
    {
        QStringList list;
        for (const Announcement &a : controller.announcements())
            list << a.modelId;
        return list;
    }
};

// The fixture's sixteen published announcements: ten, then six after a tap, and no more.
TEST_F(AnnouncementListTest, PagesOfTenUntilAShortPage)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->announcements().size(), 10);
    EXPECT_TRUE(controller->hasMore());
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_TRUE(zt::isShown(find("loadMore")));
    ASSERT_TRUE(tapLoadMore());
    settle();
    EXPECT_EQ(controller->announcements().size(), 16);
    EXPECT_FALSE(controller->hasMore());
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_FALSE(zt::isShown(find("loadMore")));
    const auto request = backend.lastFor(AnnouncementApi::pagePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(QJsonDocument::fromJson(request->body).object().value("current").toInt(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(request->body).object().value("size").toInt(), 10);
    // No further page: a tap asks nothing.
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    controller->loadMoreAnnouncements();
    settle();
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), asked);
}

// A page of 9 ends the list, one of 10 goes on; an empty further page keeps the page number.
TEST_F(AnnouncementListTest, NineEndsTenGoesOn)
{
    for (const int count : {9, 10}) {
        SCOPED_TRACE(count);
        backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.body = pageOf(count)});
        AnnouncementController *controller = open();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->announcements().size(), count);
        EXPECT_EQ(controller->hasMore(), count == 10);
        EXPECT_EQ(controller->currentPage(), count == 10 ? 2 : 1);
        if (count == 10) {
            backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.body = pageOf(0)});
            ASSERT_TRUE(tapLoadMore());
            settle();
            EXPECT_FALSE(controller->hasMore());
            EXPECT_EQ(controller->currentPage(), 2);
            EXPECT_EQ(controller->announcements().size(), 10);
        }
    }
}

// A refresh asks for page 1 again and shows only its records; a failed refresh empties the list
// and says so.
TEST_F(AnnouncementListTest, RefreshStartsAgainFromPageOne)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    controller->loadMoreAnnouncements();
    settle();
    ASSERT_EQ(controller->announcements().size(), 16);
    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.body = pageOf(3)});
    controller->refresh();
    settle();
    EXPECT_EQ(ids(*controller), (QStringList{"a-1", "a-2", "a-3"}));
    EXPECT_FALSE(controller->hasMore());
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(AnnouncementApi::pagePath)->body).object().value("current").toInt(), 1);

    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.status = 500, .body = QByteArray()});
    controller->refresh();
    settle();
    EXPECT_TRUE(controller->announcements().isEmpty());
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:") + AnnouncementController::loadFailedToast)) << toasts.join(u'\n').toStdString();
    EXPECT_TRUE(zt::isShown(find("emptyState")));
    EXPECT_FALSE(zt::isShown(find("annualReportCard")));
}

// The refresh button: the cards stay through the quiet time, give way to the loading view once
// the request has left, and the new first page takes their place.
TEST_F(AnnouncementListTest, ARefreshKeepsTheCardsUntilItsRequestLeaves)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->announcements().size(), 10);
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.body = pageOf(3), .hold = true});
    ASSERT_TRUE(pages().tap(find("refreshAnnouncements")));
    time.advance(200ms);
    zt::runUntil([] { return false; }, 20ms);
    pages().render();
    EXPECT_TRUE(zt::isShown(find("announcement0"))) << "still in the quiet time";
    EXPECT_FALSE(zt::isShown(find("announcementsLoading")));
    EXPECT_EQ(controller->announcements().size(), 10);

    time.advance(400ms);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 2s));
    pages().render();
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), asked + 1);
    EXPECT_TRUE(controller->announcements().isEmpty());
    EXPECT_TRUE(zt::isShown(find("announcementsLoading")));
    EXPECT_FALSE(zt::isShown(find("emptyState")));

    backend.releaseHeld();
    settle();
    EXPECT_EQ(ids(*controller), (QStringList{"a-1", "a-2", "a-3"}));
    EXPECT_TRUE(zt::isShown(find("announcement0")));
    EXPECT_FALSE(zt::isShown(find("announcementsLoading")));
}

// Calls under one page key within the quiet time end in one request.
TEST_F(AnnouncementListTest, BurstsOfTapsCostOneRequest)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    const int before = backend.countFor(AnnouncementApi::pagePath);
    for (int i = 0; i < 4; ++i) {
        controller->loadMoreAnnouncements();
        time.advance(100ms);
    }
    settle();
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), before + 1);
    EXPECT_EQ(controller->announcements().size(), 16);
}

// The card shows with "both" and "announcement" only; two checks within 2 s ask once.
TEST_F(AnnouncementListTest, AnnualReportCardRules)
{
    const QString config = AnnualReportService::configPath(2026);
    struct Case
    {
        const char *name;
        QByteArray data;
        bool shown;
    };
    const auto body = [](const char *data) { return QByteArray(R"({"code":2000,"data":)") + data + "}"; };
    const std::vector<Case> cases{
        {"both", body(R"({"year":2026,"enabled":true,"reportUrl":"https://r.example/2026","displayLocation":"both"})"), true},
        {"announcement", body(R"({"year":2026,"enabled":true,"reportUrl":"https://r.example/2026","displayLocation":"announcement"})"), true},
        {"mine", body(R"({"year":2026,"enabled":true,"reportUrl":"https://r.example/2026","displayLocation":"mine"})"), false},
        {"none", body(R"({"year":2026,"enabled":true,"reportUrl":"https://r.example/2026"})"), false},
        {"disabled", body(R"({"year":2026,"enabled":false,"reportUrl":"https://r.example/2026","displayLocation":"both"})"), false},
        {"no address", body(R"({"year":2026,"enabled":true,"reportUrl":"","displayLocation":"both"})"), false},
        {"not a web address", body(R"({"year":2026,"enabled":true,"reportUrl":"javascript:void","displayLocation":"both"})"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(config, zt::StandInFault{.body = c.data});
        AnnouncementController *controller = open();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->showAnnualReport(), c.shown);
        EXPECT_EQ(zt::isShown(find("annualReportCard")), c.shown);
    }
    backend.clearFaults();
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->showAnnualReport());
    EXPECT_EQ(controller->annualReportYear(), 2026);
    const QString available = AnnualReportService::availablePath(2026);
    zt::awaitVoid(controller->checkAnnualReport());
    const int checks = backend.countFor(available);
    time.advance(1999ms);
    zt::awaitVoid(controller->checkAnnualReport());
    EXPECT_EQ(backend.countFor(available), checks) << "within 2 s";
    EXPECT_TRUE(controller->showAnnualReport()) << "a skipped check changes nothing";
    time.advance(1ms);
    zt::awaitVoid(controller->checkAnnualReport());
    EXPECT_EQ(backend.countFor(available), checks + 1);
    // A tap on the card slides the report in from the right.
    const int depth = zf::Router::instance().depth();
    ASSERT_TRUE(pages().tap(find("annualReportCard")));
    ASSERT_EQ(zf::Router::instance().depth(), depth + 1);
    EXPECT_EQ(zf::PageTransitions::of(zf::Router::instance().current()).kind, zf::PageTransition::Kind::slideFromRight);
}

// This program never prepares the web engine, like a process that cannot start it: the report
// opened from its card tells why it cannot show, with no loading veil that would never go over it.
TEST_F(AnnouncementListTest, AReportThatCannotBeShownSaysWhyWithoutAVeil)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->showAnnualReport());
    auto &router = zf::Router::instance();
    const int depth = router.depth();
    ASSERT_TRUE(pages().tap(find("annualReportCard")));
    ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth + 1 && find("reportUnavailable") != nullptr; }, 5s));
    auto *page = qobject_cast<WebViewTabState *>(router.current()->controller());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->engineAvailable()) << "this program has no web engine";
    settle();
    EXPECT_TRUE(zt::isShown(find("reportUnavailable")));
    EXPECT_FALSE(zt::isShown(find("reportVeil"))) << "the loading veil stays over the reason for good";
    EXPECT_FALSE(zt::shownTexts(pages().root()).contains(QStringLiteral("0%")));
    ASSERT_TRUE(pages().tap(find("reportBack")));
    ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth; }, 2s));
}

// A report card that arrives after the cards are shown appears above them at the top of the
// list, not out of sight above it.
TEST_F(AnnouncementListTest, ALateReportCardShowsAtTheTop)
{
    const QString config = AnnualReportService::configPath(2026);
    backend.setFault(config, zt::StandInFault{.body = QByteArray(R"({"code":2000,"data":{"year":2026,"enabled":false}})")});
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->showAnnualReport());
    backend.clearFaults();
    time.advance(2s);
    zt::awaitVoid(controller->checkAnnualReport());
    settle();
    ASSERT_TRUE(controller->showAnnualReport());
    QQuickItem *list = find("announcementList");
    QQuickItem *card = find("annualReportCard");
    ASSERT_TRUE(list && card);
    EXPECT_TRUE(zt::isShown(card));
    EXPECT_NEAR(card->mapToItem(list, QPointF()).y(), 20, 0.5) << "the page's margin above it";
    EXPECT_GE(find("announcement0")->mapToItem(list, QPointF()).y(), 20 + card->height() + 16 - 0.5);
}

// The room above the first card (the report card's) is no pull: the list at rest pulls nothing,
// 90 past its top pulls 90, and 120 refreshes.
TEST_F(AnnouncementListTest, ThePullCountsFromTheTopOfTheReportCard)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->showAnnualReport());
    QQuickItem *list = find("announcementList");
    ASSERT_NE(list, nullptr);
    RefreshControlState *refresh = nullptr;
    for (QQuickItem *item = list; item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
    EXPECT_GT(list->property("topMargin").toDouble(), 100) << "the report card's room";
    list->setProperty("contentY", top + 1);
    list->setProperty("contentY", top);
    EXPECT_EQ(refresh->pulled(), 0);
    EXPECT_FALSE(refresh->refreshing());
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    list->setProperty("contentY", top - 90);
    EXPECT_NEAR(refresh->pulled(), 90, 0.5);
    EXPECT_FALSE(refresh->refreshing());
    list->setProperty("contentY", top - 120);
    EXPECT_TRUE(refresh->refreshing());
    settle();
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), asked + 1);
}

// A refresh that comes while a further page waits in its quiet time starts the list again from
// page 1: the list shows that page alone, and the pull's indicator stays until it has come.
TEST_F(AnnouncementListTest, ARefreshDuringALoadMoreShowsOnlyTheFirstPage)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    const QStringList firstPage = ids(*controller);
    ASSERT_EQ(firstPage.size(), 10);
    QQuickItem *list = find("announcementList");
    ASSERT_NE(list, nullptr);
    RefreshControlState *refresh = nullptr;
    for (QQuickItem *item = list; item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    ASSERT_TRUE(tapLoadMore());
    time.advance(200ms);
    const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
    list->setProperty("contentY", top);
    pages().render();
    list->setProperty("contentY", top - 150);
    ASSERT_TRUE(refresh->refreshing());
    time.advance(300ms);
    zt::runUntil([] { return false; }, 20ms);
    EXPECT_TRUE(refresh->refreshing()) << "the reload is still on its way";
    settle();
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(ids(*controller), firstPage);
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_TRUE(controller->hasMore());
    EXPECT_LE(backend.countFor(AnnouncementApi::pagePath), asked + 2);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(AnnouncementApi::pagePath)->body).object().value("current").toInt(), 1);
}

// A list shorter than the page still takes a pull: a drag down by hand over its cards refreshes,
// and the indicator stays until the reload has come.
TEST_F(AnnouncementListTest, AShortListTakesAPullByHand)
{
    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.body = pageOf(2)});
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->announcements().size(), 2);
    QQuickItem *list = find("announcementList");
    ASSERT_NE(list, nullptr);
    RefreshControlState *refresh = nullptr;
    for (QQuickItem *item = list; item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    QQuickItem *card = find("announcement0");
    ASSERT_NE(card, nullptr);
    QQuickWindow *window = &pages().window();
    const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 20; ++step) {
        QTest::mouseMove(window, from + QPoint(0, 12 * step), 16);
        pages().render();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240), 16);
    pages().render();
    EXPECT_TRUE(refresh->refreshing());
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::announcement) << "a pull opens no announcement";
    settle();
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), asked + 1);
}

// The refresh button pressed while a pull's reload is on its way: the indicator stays until the
// reload has come, and one page is asked for.
TEST_F(AnnouncementListTest, TheRefreshButtonDuringAPullKeepsTheIndicatorToTheEnd)
{
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    QQuickItem *list = find("announcementList");
    ASSERT_NE(list, nullptr);
    RefreshControlState *refresh = nullptr;
    for (QQuickItem *item = list; item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const int asked = backend.countFor(AnnouncementApi::pagePath);
    const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
    list->setProperty("contentY", top);
    pages().render();
    list->setProperty("contentY", top - 150);
    ASSERT_TRUE(refresh->refreshing());
    list->setProperty("contentY", top);
    time.advance(100ms);
    zt::runUntil([] { return false; }, 20ms);
    ASSERT_TRUE(pages().tap(find("refreshAnnouncements")));
    for (int i = 0; i < 3; ++i) {
        time.advance(100ms);
        zt::runUntil([] { return false; }, 20ms);
        EXPECT_TRUE(refresh->refreshing()) << "at " << (i + 1) * 100 << " ms after the button";
    }
    settle();
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(controller->announcements().size(), 10);
    EXPECT_EQ(backend.countFor(AnnouncementApi::pagePath), asked + 1);
}

// Opening the list stores this local year's viewed flag, report or not, and only that year's.
TEST_F(AnnouncementListTest, OpeningStoresTheViewedFlagOfTheYear)
{
    UserManager::_instance().setSessionToken(QString());
    time.clock.setNow(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(sp->getBool(AnnouncementController::viewedKeyPrefix + QStringLiteral("2027"), false));
    EXPECT_FALSE(sp->getBool(AnnouncementController::viewedKeyPrefix + QStringLiteral("2026"), false));
    EXPECT_FALSE(controller->showAnnualReport());
    EXPECT_EQ(controller->announcements().size(), 10) << "the list loads without a user";
}

// Unread marks follow the announcement service; a tap opens the detail by id.
TEST_F(AnnouncementListTest, UnreadPillAndDetail)
{
    auto *service = zf::Container::instance().find<AnnouncementService>();
    service->unreadIds.setValue(QStringList{QStringLiteral("a-102")});
    AnnouncementController *controller = open();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(zt::isShown(zt::findItem(find("announcement1"), QStringLiteral("unreadPill"))));
    EXPECT_FALSE(zt::isShown(zt::findItem(find("announcement0"), QStringLiteral("unreadPill"))));
    zt::awaitVoid(service->markAsRead(QStringLiteral("a-102")));
    pages().render();
    EXPECT_FALSE(zt::isShown(zt::findItem(find("announcement1"), QStringLiteral("unreadPill"))));
    ASSERT_TRUE(pages().tap(find("announcement1")));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::announcementDetailWithId(QStringLiteral("a-102")));
}

// Laying the cards out as a list logs the card's flag and year; the grid does not.
TEST_F(AnnouncementListTest, TheListLayoutLogsTheReportCardsState)
{
    const auto logText = [] {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString line = QStringLiteral("构建列表视图: showAnnualReport=true, annualReportYear=2026");
    pages().resize(QSize(1280, 720));
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(logText().contains(line)) << "a landscape tablet window shows the grid";
    pages().resize(QSize(400, 800));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(logText().contains(line));
}

// On a wide window the grid's cells are as tall as their cards need, never taller than the
// card's 1.4 : 1 proportion: two lines of text are not stretched over the window.
TEST_F(AnnouncementListTest, GridCellsAreAsTallAsTheirCards)
{
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        pages().resize(size);
        ASSERT_NE(open(), nullptr);
        QQuickItem *first = find("announcement0");
        ASSERT_NE(first, nullptr);
        for (int i = 0; i < 4; ++i) {
            QQuickItem *card = find(QStringLiteral("announcement%1").arg(i));
            ASSERT_NE(card, nullptr) << i;
            EXPECT_EQ(card->height(), first->height()) << "one row height for the grid";
            EXPECT_LE(card->height(), card->width() / 1.4 + 0.5) << i;
            EXPECT_GE(card->height() + 0.5, card->implicitHeight()) << "a card is never cut, " << i;
        }
        EXPECT_LT(first->height(), 300) << "the cards hold a title and a two-line summary";
    }
}

// The window decides the layout: a landscape window whose shorter side is 600 to 1199 shows two
// columns, one whose shorter side is 1200 or more three, and a portrait window below 1200 the list.
TEST_F(AnnouncementListTest, TheWindowChoosesListOrColumns)
{
    struct Case
    {
        QSize size;
        int columns; // 0: the list
    };
    const Case cases[] = {
        {QSize(1280, 720), 2}, {QSize(1600, 900), 2}, {QSize(1920, 1200), 3},
        {QSize(1300, 1400), 3}, {QSize(900, 1100), 0}, {QSize(400, 800), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        pages().resize(c.size);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(zt::isShown(find("announcementGrid")), c.columns > 0);
        EXPECT_EQ(zt::isShown(find("announcementList")), c.columns == 0);
        // The cards of the first row share its top; the next card starts the second row.
        const double top = find("announcement0")->mapToScene(QPointF()).y();
        const int perRow = c.columns > 0 ? c.columns : 1;
        for (int i = 0; i < perRow; ++i)
            EXPECT_DOUBLE_EQ(find(QStringLiteral("announcement%1").arg(i))->mapToScene(QPointF()).y(), top) << i;
        QQuickItem *next = find(QStringLiteral("announcement%1").arg(perRow));
        ASSERT_NE(next, nullptr);
        EXPECT_GT(next->mapToScene(QPointF()).y(), top);
        EXPECT_DOUBLE_EQ(next->mapToScene(QPointF()).x(), 20) << "20 from the window's left";
    }
}

// A refresh that fails after the list was left tells nothing on the page the learner went to.
TEST_F(AnnouncementListTest, ARefreshFailingAfterTheListWasLeftShowsNoToast)
{
    ASSERT_NE(open(), nullptr);
    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.status = 500, .body = QByteArray(), .hold = true});
    ASSERT_TRUE(pages().tap(find("refreshAnnouncements")));
    time.advance(600ms);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 2s));
    zf::Router::instance().offAll(Routes::pastActivityRecords);
    settle();
    ASSERT_EQ(zf::Container::instance().tryFind<AnnouncementController>(), nullptr);
    toasts.clear();
    backend.releaseHeld();
    settle();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();
}

TEST_F(AnnouncementListTest, Screenshots)
{
    zf::Container::instance().find<AnnouncementService>()->unreadIds.setValue(QStringList{QStringLiteral("a-103")});
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
            pages().resize(size);
            ASSERT_NE(open(), nullptr);
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("announcement-list-%1x%2-%3.png")
                                                                  .arg(size.width())
                                                                  .arg(size.height())
                                                                  .arg(dark ? "dark" : "light"))));
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
