#include <gtest/gtest.h>

#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "statistics_fixture.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/widgets/seven_day_chart_model.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "container.h"
#include "stand_in_store.h"
#include "reactive.h"
#include "router.h"

#include <QQuickItem>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kStatistics = LearningStatisticsService::statisticsPath;
const QString kLeaderboard = LeaderboardService::leaderboardPath;

// The seven-day chart's model: scale, heights, labels, the pressed bar and the tooltip.
class SevenDayChartTest : public zt::FeatureTest
{
protected:
    static QList<LearningDayRecordDto> days(const QList<int> &counts)
    {
        QList<LearningDayRecordDto> list;
        const QDate today = QDate(2026, 1, 5);
        for (int i = 0; i < counts.size(); ++i)
            list.append({today.addDays(-i).toString("yyyy-MM-dd"), counts[i], counts[i], counts[i] > 0});
        return list;
    }
};

TEST_F(SevenDayChartTest, ScaleHeightsAndLabels)
{
    SevenDayChartModel chart;
    chart.setChartHeight(340 / SevenDayChartModel::aspectRatio);
    EXPECT_DOUBLE_EQ(chart.barAreaHeight(), 168);
    chart.setDays(days({0, 3, 12, 5, 0, 8, 20}));
    EXPECT_DOUBLE_EQ(chart.scaleTop(), 24);
    EXPECT_DOUBLE_EQ(chart.barHeight(6), 168 * 5.0 / 6);
    const QVariantList bars = chart.bars();
    ASSERT_EQ(bars.size(), 7);
    EXPECT_FALSE(bars[0].toMap()["showCount"].toBool());
    EXPECT_DOUBLE_EQ(bars[0].toMap()["barHeight"].toDouble(), 0);
    EXPECT_TRUE(bars[1].toMap()["showCount"].toBool());
    EXPECT_EQ(bars[0].toMap()["label"].toString(), "今天");
    EXPECT_EQ(bars[1].toMap()["label"].toString(), "昨天");
    EXPECT_EQ(bars[2].toMap()["label"].toString(), "1/3");

    struct Case
    {
        QList<int> counts;
        double top;
        int index;
        double fill; // of the bar area
    };
    for (const Case &c : {Case{{0, 0, 0}, 10, 0, 0}, Case{{10, 2}, 10, 0, 1}, Case{{4}, 10, 0, 0.4}}) {
        chart.setDays(days(c.counts));
        EXPECT_DOUBLE_EQ(chart.scaleTop(), c.top);
        EXPECT_DOUBLE_EQ(chart.barHeight(c.index), 168 * c.fill);
    }
    chart.setDays({{"2026-01-05", 4, 0, false}});
    EXPECT_TRUE(chart.bars()[0].toMap()["showCount"].toBool()) << "an unlearned day keeps its count";
    EXPECT_FALSE(chart.bars()[0].toMap()["hasLearned"].toBool());
    chart.setChartHeight(10);
    EXPECT_DOUBLE_EQ(chart.barAreaHeight(), 40);
    chart.setChartHeight(900);
    EXPECT_DOUBLE_EQ(chart.barAreaHeight(), 200);
}

// A long press widens the bar and shows the tooltip 50 left of and 80 above the finger; the
// release narrows it at once and removes the tooltip 100 ms later; a second press replaces it.
TEST_F(SevenDayChartTest, PressAndTooltip)
{
    SevenDayChartModel chart;
    chart.setDays(days({1, 2, 3}));
    chart.pressDay(1, 200, 300);
    EXPECT_EQ(chart.pressedIndex(), 1);
    EXPECT_DOUBLE_EQ(chart.bars()[1].toMap()["barWidth"].toDouble(), SevenDayChartModel::pressedBarWidth);
    EXPECT_EQ(chart.tooltipIndex(), 1);
    EXPECT_DOUBLE_EQ(chart.tooltipX(), 150);
    EXPECT_DOUBLE_EQ(chart.tooltipY(), 220);
    chart.release();
    EXPECT_EQ(chart.pressedIndex(), -1);
    EXPECT_DOUBLE_EQ(chart.bars()[1].toMap()["barWidth"].toDouble(), SevenDayChartModel::barWidth);
    time.advance(99ms);
    EXPECT_EQ(chart.tooltipIndex(), 1);
    time.advance(1ms);
    EXPECT_EQ(chart.tooltipIndex(), -1);

    chart.pressDay(0, 10, 10);
    chart.release();
    time.advance(50ms);
    chart.pressDay(2, 20, 20);
    time.advance(100ms);
    EXPECT_EQ(chart.tooltipIndex(), 2) << "the new press's tooltip outlives the old release";
    chart.removeTooltip();
    EXPECT_EQ(chart.tooltipIndex(), -1);
}

// On the chart itself: the finger that long-pressed a bar lifts over the same bar, so the
// release reaches it although the press widened the bar; the bar narrows at once and the
// tooltip goes 100 ms later without a tap. The chart sits in a clipping box, as in the page's
// scroll view: the tooltip stands in the window's overlay, where that box does not cut it, at
// the point where the press began although the finger drifted before the hold.
TEST_F(SevenDayChartTest, TheReleaseOfALongPressHidesTheTooltip)
{
    QVariantList list;
    for (const LearningDayRecordDto &day : days({4, 8, 2}))
        list.append(SevenDayChartModel::dayMap(day));
    QQuickItem *root = pages().loadData("import QtQuick\nimport Zorkamo.LearningStatistics\n"
                                        "Item { property alias days: chart.days\n"
                                        "    Item { objectName: 'clipBox'; clip: true; width: 340; height: 200\n"
                                        "        SevenDaysBarChart { id: chart; objectName: 'chart'; width: 340 } } }",
                                        {{"days", list}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    const QList<QQuickItem *> bars = zt::findItems(root, QStringLiteral("bar"));
    ASSERT_EQ(bars.size(), 3);
    QQuickItem *tooltip = zt::findItem(root, QStringLiteral("chartTooltip"));
    ASSERT_NE(tooltip, nullptr);
    // Near the bar's top, so that the tooltip 80 above it reaches out of the box.
    const QPoint finger = bars[1]->mapToScene(QPointF(bars[1]->width() / 2, 6)).toPoint();
    const auto barWidth = [&] { return zt::findItems(root, QStringLiteral("bar"))[1]->width(); };

    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, finger);
    QTest::mouseMove(&pages().window(), finger + QPoint(2, -5));
    ASSERT_TRUE(zt::runUntil([&] { return tooltip->isVisible(); }, 5s)) << "the long press shows the tooltip";
    pages().render();
    EXPECT_DOUBLE_EQ(barWidth(), SevenDayChartModel::pressedBarWidth);
    EXPECT_EQ(tooltip->mapToScene(QPointF()).toPoint(), finger - QPoint(50, 80));
    ASSERT_LT(tooltip->mapToScene(QPointF()).y(), 0) << "the tooltip reaches above the clipping box";
    for (QQuickItem *item = tooltip->parentItem(); item; item = item->parentItem())
        EXPECT_FALSE(item->clip()) << "cut by " << item->objectName().toStdString();
    // The pressed bar, and only it, casts its shadow: the primary colour at 40 %, 8 of blur, 2 down.
    const QList<QQuickItem *> shadows = zt::findItems(root, QStringLiteral("barShadow"));
    ASSERT_EQ(shadows.size(), 3);
    const QList<bool> shadowed{shadows[0]->isVisible(), shadows[1]->isVisible(), shadows[2]->isVisible()};
    EXPECT_EQ(shadowed, (QList<bool>{false, true, false}));
    const QColor primary = zf::Container::instance().find<ThemeService>()->primaryColor();
    EXPECT_EQ(shadows[1]->property("color").value<QColor>().rgb(), primary.rgb());
    EXPECT_NEAR(shadows[1]->property("color").value<QColor>().alphaF(), 0.4, 0.01);
    EXPECT_DOUBLE_EQ(shadows[1]->property("blur").toDouble(), 8);
    EXPECT_DOUBLE_EQ(shadows[1]->y() + shadows[1]->property("extent").toDouble(),
                     zt::findItems(root, QStringLiteral("bar"))[1]->y() + 2);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, finger);
    pages().render();
    EXPECT_DOUBLE_EQ(barWidth(), SevenDayChartModel::barWidth) << "the bar narrows at once";
    EXPECT_FALSE(shadows[1]->isVisible()) << "the shadow goes with the press";
    EXPECT_TRUE(tooltip->isVisible());
    time.advance(SevenDayChartModel::tooltipLinger);
    pages().render();
    EXPECT_FALSE(tooltip->isVisible()) << "the tooltip goes after the release, with no tap";

    // A chart that goes while its tooltip shows takes the tooltip out of the overlay with it.
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, finger);
    ASSERT_TRUE(zt::runUntil([&] { return tooltip->isVisible(); }, 5s));
    QPointer<QQuickItem> shown = tooltip;
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, finger);
    delete zt::findItem(root, QStringLiteral("chart"));
    EXPECT_TRUE(shown.isNull());
}

// A day is the whole column: a tap or a long press on its count, its bar or its date label under
// the bar opens that day's details or shows its tooltip.
TEST_F(SevenDayChartTest, EveryPartOfADayTakesTheTapAndTheLongPress)
{
    QVariantList list;
    for (const LearningDayRecordDto &day : days({4, 8, 2}))
        list.append(SevenDayChartModel::dayMap(day));
    QQuickItem *root = pages().loadData("import QtQuick\nimport Zorkamo.LearningStatistics\n"
                                        "Item { id: host; property alias days: chart.days; property string tapped: ''\n"
                                        "    SevenDaysBarChart { id: chart; width: 340\n"
                                        "        onDayTapped: day => host.tapped = day.date } }",
                                        {{"days", list}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    QQuickItem *tooltip = zt::findItem(root, QStringLiteral("chartTooltip"));
    ASSERT_NE(tooltip, nullptr);
    const QString secondDay = list[1].toMap()["date"].toString();

    for (const char *part : {"barCount", "bar", "barLabel"}) {
        SCOPED_TRACE(part);
        const QList<QQuickItem *> items = zt::findItems(root, QString::fromLatin1(part));
        ASSERT_EQ(items.size(), 3);
        QQuickItem *item = items[1];
        ASSERT_TRUE(item->isVisible());
        const QPoint point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();

        root->setProperty("tapped", QString());
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, point);
        EXPECT_EQ(root->property("tapped").toString(), secondDay) << "the tap opens the day's details";

        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, point);
        ASSERT_TRUE(zt::runUntil([&] { return tooltip->isVisible(); }, 5s)) << "the long press shows the tooltip";
        EXPECT_EQ(tooltip->property("day").toMap()["date"].toString(), secondDay);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, point);
        time.advance(SevenDayChartModel::tooltipLinger);
        pages().render();
        EXPECT_FALSE(tooltip->isVisible());
    }
}

// ---- The controller and the page ------------------------------------------------------------

class LearningStatisticsPageTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
        setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 3});
    }
    LearningStatisticsController *controller() { return zf::Container::instance().tryFind<LearningStatisticsController>(); }
    zf::Observable<bool> *learningCompleted()
    {
        auto &c = zf::Container::instance();
        if (!c.tryFind<zf::Observable<bool>>("learning_completed"))
            c.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), "learning_completed");
        return c.tryFind<zf::Observable<bool>>("learning_completed");
    }
    QQuickItem *open(const QVariant &arguments = {})
    {
        learningCompleted();
        QQuickItem *page = openRoute(Routes::learningStatistics, arguments);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        return page;
    }
};

TEST_F(LearningStatisticsPageTest, OpensOnTheStatisticsTabWithTodaysFigures)
{
    ASSERT_TRUE(open());
    settle();
    LearningStatisticsController *c = controller();
    ASSERT_TRUE(c && c->hasStatistics()) << c->errorMessage().toStdString();
    EXPECT_EQ(c->currentTabIndex(), 0);
    EXPECT_EQ(c->recentSevenDaysView().size(), 7);
    EXPECT_TRUE(find("shareButton")->isVisible());
    EXPECT_TRUE(find("statisticsList")->isVisible());
    EXPECT_TRUE(find("sevenDayChart"));
    EXPECT_EQ(backend.countFor(kLeaderboard), 0) << "only the selected tab loads";
    EXPECT_EQ(find("rankingTab1"), nullptr) << "nor is another tab built";
    EXPECT_EQ(find("rankingTab2"), nullptr);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// {"initialTab": 1}: the leaderboard alone loads, the invitation tab is not built, and the share
// action is absent; switching to the statistics tab, which has no data yet, loads it (once), and
// the leaderboard stays built behind it.
TEST_F(LearningStatisticsPageTest, InitialTabLoadsOnlyThatTab)
{
    ASSERT_TRUE(open(QVariantMap{{"initialTab", 1}}));
    settle();
    LearningStatisticsController *c = controller();
    EXPECT_EQ(c->currentTabIndex(), 1);
    EXPECT_EQ(backend.countFor(kStatistics), 0);
    EXPECT_EQ(backend.countFor(kLeaderboard), 1);
    EXPECT_GT(c->leaderboardCount(), 0);
    EXPECT_FALSE(find("shareButton")->isVisible());
    ASSERT_NE(find("rankingTab1"), nullptr);
    EXPECT_EQ(find("rankingTab2"), nullptr) << "a tab is built when it first shows";
    c->switchTab(1);
    settle();
    EXPECT_EQ(backend.countFor(kLeaderboard), 1) << "loaded once is enough";
    QPointer<QQuickItem> leaderboard = find("rankingTab1");
    c->switchTab(0);
    settle();
    EXPECT_EQ(backend.countFor(kStatistics), 1) << "the statistics tab loads when it shows without data";
    ASSERT_TRUE(c->hasStatistics());
    EXPECT_FALSE(find("statisticsEmpty") && find("statisticsEmpty")->isVisible());
    EXPECT_TRUE(find("statisticsList")->isVisible());
    EXPECT_TRUE(find("shareButton")->isVisible());
    ASSERT_FALSE(leaderboard.isNull()) << "a built tab is kept";
    EXPECT_FALSE(leaderboard->isVisible());
    EXPECT_EQ(find("rankingTab2"), nullptr);
}

// A tab index past the first two, as a route argument or a switch, shows and loads the
// invitation ranking, which the refresh action also takes it for.
TEST_F(LearningStatisticsPageTest, AnyTabIndexPastTheFirstTwoIsTheInvitationRanking)
{
    ASSERT_TRUE(open(QVariantMap{{"initialTab", 3}}));
    settle();
    LearningStatisticsController *c = controller();
    EXPECT_EQ(backend.countFor(kStatistics), 0);
    EXPECT_EQ(backend.countFor(InviteRankingService::rankingPath), 1);
    ASSERT_NE(find("rankingTab2"), nullptr);
    EXPECT_TRUE(find("rankingTab2")->isVisible());
    for (const int index : {0, -1}) {
        c->switchTab(index);
        settle();
        EXPECT_EQ(find("rankingTab2")->isVisible(), index != 0) << index;
        EXPECT_EQ(find("statisticsTab")->isVisible(), index == 0) << index;
    }
}

// Only a whole number selects the tab the page opens on; a text, a flag, a fraction or a null
// opens the statistics tab and loads the statistics.
TEST_F(LearningStatisticsPageTest, OnlyAWholeNumberSelectsTheInitialTab)
{
    struct Case
    {
        const char *what;
        QVariant initialTab;
        int tab;
    };
    const Case cases[] = {
        {"text", QVariant(QStringLiteral("1")), 0},
        {"flag", QVariant(true), 0},
        {"fraction", QVariant(1.5), 0},
        {"null", QVariant::fromValue(nullptr), 0},
        {"whole real, as QML passes numbers", QVariant(1.0), 1},
        {"integer", QVariant(2), 2},
    };
    // A page below, so that leaving the statistics page removes it with its controller.
    ASSERT_NE(openRoute(Routes::learningRecord), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(QVariantMap{{"initialTab", c.initialTab}}));
        settle();
        LearningStatisticsController *controller = this->controller();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->currentTabIndex(), c.tab);
        EXPECT_EQ(controller->hasStatistics(), c.tab == 0);
        EXPECT_EQ(controller->leaderboardCount() > 0, c.tab == 1);
        EXPECT_EQ(controller->inviteRankingCount() > 0, c.tab == 2);
        zf::Router::instance().back();
        settle();
    }
}

// A failed refresh after a good one shows the error view and keeps the figures (and the share
// action); "重试" loads again.
TEST_F(LearningStatisticsPageTest, AFailedRefreshShowsTheErrorView)
{
    ASSERT_TRUE(open());
    settle();
    LearningStatisticsService::instance().clearCache();
    backend.setFault(kStatistics, zt::StandInFault{.status = 500});
    LearningStatisticsService::instance().clearCache();
    // Nothing cached for the service either: the failure gives nothing.
    driveVoid(controller()->loadStatistics());
    pages().render();
    EXPECT_TRUE(controller()->hasError());
    EXPECT_EQ(controller()->errorMessage(), "加载学习统计数据失败，请稍后重试");
    EXPECT_TRUE(find("statisticsError")->isVisible());
    EXPECT_FALSE(find("statisticsList")->isVisible());
    EXPECT_TRUE(controller()->hasStatistics());
    EXPECT_TRUE(find("shareButton")->isVisible());
    backend.clearFaults();
    controller()->retryStatistics();
    settle();
    EXPECT_FALSE(controller()->hasError());
}

// On a short window (a phone held sideways, a low desktop window) the statistics' failed view
// shows from its icon and scrolls its "重试" into reach, opened there or with the window made
// short while it shows; the button still loads again.
TEST_F(LearningStatisticsPageTest, OnAShortWindowTheFailedViewsRetryComesIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            ASSERT_TRUE(open());
            settle();
            backend.setFault(kStatistics, zt::StandInFault{.status = 500});
            LearningStatisticsService::instance().clearCache();
            driveVoid(controller()->loadStatistics());
            pages().render();
            ASSERT_TRUE(controller()->hasError());
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *error = zt::findShownItem(pages().window().contentItem(), QStringLiteral("statisticsError"));
            QQuickItem *retry = error ? zt::findShownItem(error, QStringLiteral("retryButton")) : nullptr;
            ASSERT_TRUE(error && retry);
            EXPECT_TRUE(zt::wholeInSight(error->childItems().first())) << "the view shows from its icon";
            EXPECT_TRUE(zt::dragIntoSight(pages(), error, retry, [this] { settle(); })) << "重试 comes into reach";
            backend.clearFaults();
            pages().tap(retry);
            settle();
            EXPECT_FALSE(controller()->hasError()) << "and takes its tap";
        }
    }
}

// On a short window, the largest text size included, a tapped day's details stand inside the
// window: the close mark in sight, the rows below it coming into reach with a drag, and a second
// opening shows the first row again, not where the last one was scrolled.
TEST_F(LearningStatisticsPageTest, OnAShortWindowTheDayDetailsStayInReach)
{
    struct Look
    {
        QSize size;
        double textScale;
    };
    for (const Look look : {Look{{760, 360}, 1.6}, Look{{400, 300}, 1.0}, Look{{400, 300}, 1.6}}) {
        SCOPED_TRACE(testing::Message() << look.size.width() << "x" << look.size.height() << " at " << look.textScale);
        zt::resizeScreen(pages(), look.size);
        ASSERT_TRUE(zt::setTextScale(pages(), look.textScale));
        ASSERT_TRUE(open());
        settle();
        pages().render();
        QQuickItem *list = zt::findShownItem(pages().window().contentItem(), QStringLiteral("statisticsList"));
        QQuickItem *chart = list ? zt::findShownItem(list, QStringLiteral("sevenDayChart")) : nullptr;
        ASSERT_TRUE(chart);
        QQuickItem *day = zt::findItems(chart, QStringLiteral("barLabel")).value(1);
        ASSERT_TRUE(day);
        // The list scrolled to the chart's dates, as a learner's flicks would.
        const double below = day->mapToScene(QPointF(0, 0)).y() - pages().window().height() / 2.0;
        list->setProperty("contentY", list->property("contentY").toDouble() + below);
        pages().render();
        ASSERT_TRUE(zt::wholeInSight(day));
        const QRectF sight(QPointF(), QSizeF(pages().window().size()));
        const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening == 0 ? "first opening" : "second opening");
            pages().tap(day);
            settle();
            pages().render();
            QQuickItem *close = zt::findShownItem(pages().window().contentItem(), QStringLiteral("dayDialogClose"));
            ASSERT_TRUE(close);
            QQuickItem *dialog = close;
            while (dialog->parentItem() && !dialog->inherits("QQuickPopupItem"))
                dialog = dialog->parentItem();
            EXPECT_TRUE(sight.contains(rectOf(dialog))) << "the dialog stands inside the window";
            EXPECT_TRUE(zt::wholeInSight(close)) << "its close mark can be tapped";
            QList<QQuickItem *> values;
            for (QQuickItem *value : zt::findItems(dialog, QStringLiteral("dayDetailValue")))
                if (zt::isShown(value))
                    values << value;
            ASSERT_EQ(values.size(), 4);
            EXPECT_TRUE(zt::wholeInSight(values.first())) << "it shows from its first row";
            EXPECT_TRUE(zt::dragIntoSight(pages(), dialog, values.last(), [this] { settle(); })) << "the last row comes into reach";
            pages().tap(close);
            settle();
            EXPECT_FALSE(zt::isShown(close)) << "and the close mark takes its tap";
        }
        zf::Router::instance().back();
        settle();
    }
}

// Learning that ends reloads the figures once (past the service's cache) and the flag is false
// again 500 ms later; a true set while true is no change.
TEST_F(LearningStatisticsPageTest, LearningCompletedReloadsAndResets)
{
    ASSERT_TRUE(open());
    settle(1200ms);
    const int before = backend.countFor(kStatistics);
    zf::Observable<bool> *flag = learningCompleted();
    flag->setValue(true);
    time.advance(499ms);
    EXPECT_TRUE(flag->value());
    flag->setValue(true);
    time.advance(1ms);
    EXPECT_FALSE(flag->value());
    settle();
    EXPECT_EQ(backend.countFor(kStatistics), before + 1);
}

// Sign-out while the statistics load: the tabs are emptied and the late answer does not bring
// the leaving user's figures back; the steps clear that user's stored day records and page.
TEST_F(LearningStatisticsPageTest, SignOutWhileLoading)
{
    ASSERT_TRUE(open());
    settle();
    LearningStatisticsService::instance().clearCache();
    backend.setFault(kStatistics, zt::StandInFault{.hold = true});
    controller()->refreshData();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    auth->signOut();
    EXPECT_FALSE(controller()) << "the sign-out removes the page's controller";
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    EXPECT_FALSE(LearningStatisticsService::instance().cachedStatistics());
    for (const QString &suffix : {QStringLiteral("today"), QStringLiteral("recent_seven_days")})
        EXPECT_FALSE(sp->containsKey(QStringLiteral("learning_statistics_") + fixtureUserId + u'_' + suffix));
    EXPECT_FALSE(sp->containsKey(LeaderboardService::rankHistoryKey(fixtureUserId)));
}

// The session ends with the page open and the leaderboard loaded: the page itself empties the
// three tabs and drops the leaving user's stored day records, leaderboard page and rank history.
// Here the login flag falls alone, without the sign-out's other steps, which clear them as well.
TEST_F(LearningStatisticsPageTest, TheSessionEndingDropsTheUsersStoredFigures)
{
    ASSERT_TRUE(open());
    settle();
    controller()->switchTab(1);
    settle();
    LearningStatisticsController *c = controller();
    ASSERT_TRUE(c && c->hasStatistics() && c->leaderboardCount() > 0);
    const QStringList stored{QStringLiteral("learning_statistics_") + fixtureUserId + QStringLiteral("_today"),
                             LeaderboardService::rankHistoryKey(fixtureUserId)};
    for (const QString &key : stored)
        ASSERT_TRUE(sp->containsKey(key)) << key.toStdString();
    auth->isLoggedIn.setValue(false);
    settle();
    EXPECT_FALSE(c->hasStatistics());
    EXPECT_EQ(c->leaderboardCount(), 0);
    EXPECT_EQ(c->inviteRankingCount(), 0);
    for (const QString &key : stored)
        EXPECT_FALSE(sp->containsKey(key)) << key.toStdString();
}

// Sign-out with the figures on screen (the ranking tabs built behind them), on a phone and in
// two columns: the controller goes while the page still shows, and not one binding of the page
// reads the deleted controller.
class SignOutWithThePageOpen : public LearningStatisticsPageTest, public testing::WithParamInterface<QSize>
{
};

TEST_P(SignOutWithThePageOpen, LeavesNoWarning)
{
    QStringList warnings;
    QObject::connect(&pages().engine(), &QQmlEngine::warnings, &pages().engine(), [&](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            warnings << warning.toString();
    });
    zt::resizeScreen(pages(), GetParam());
    ASSERT_TRUE(open());
    settle();
    ASSERT_TRUE(controller() && controller()->hasStatistics());
    for (const int tab : {1, 2, 0}) {
        controller()->switchTab(tab);
        settle();
    }
    pages().render();
    auth->signOut();
    settle();
    pages().render();
    EXPECT_FALSE(controller());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(LearningStatisticsPage, SignOutWithThePageOpen, testing::Values(QSize(420, 860), QSize(1280, 800)),
                         [](const testing::TestParamInfo<QSize> &size) { return size.param.width() < 600 ? "Phone" : "TwoColumns"; });

// The page from the stand-in's figures, light and dark, phone and tablet.
TEST_F(LearningStatisticsPageTest, Screenshots)
{
    struct Shot
    {
        const char *name;
        QSize size;
        bool dark;
    };
    // The stand-in on the test's clock, so the fixture account's earlier days fill the chart.
    backend.store().setClock([this] { return time.clock.nowMs(); });
    for (const Shot &shot : {Shot{"learning-statistics-phone-light.png", {420, 1240}, false},
                             Shot{"learning-statistics-phone-dark.png", {420, 1240}, true},
                             Shot{"learning-statistics-tablet-light.png", {1024, 768}, false}}) {
        SCOPED_TRACE(shot.name);
        if (theme->isDarkMode() != shot.dark)
            theme->toggleTheme();
        zt::resizeScreen(pages(), shot.size);
        ASSERT_TRUE(open());
        settle();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(shot.name))));
        zf::Router::instance().back();
        settle();
    }
}

} // namespace
