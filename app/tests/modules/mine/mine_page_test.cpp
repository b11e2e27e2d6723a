#include <gtest/gtest.h>

#include "mine_fixture.h"
#include "large_text.h"
#include "screenshots.h"
#include "text_fit.h"

#include "config/app_routes.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/theme_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "utils/screen_utils.h"
#include "widgets/refresh_control_state.h"

#include "container.h"
#include "router.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

// The me tab in the home shell.
class MinePageTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 6, 10), QTime(10, 0)));
        auto &c = zf::Container::instance();
        holidays = c.tryFind<HolidayEggService>();
        if (!holidays)
            holidays = c.put<HolidayEggService>(std::make_unique<HolidayEggService>(HolidayGreetings{}));
        holidays->setDebugMode(true);
        holidays->setOverrideHoliday(std::nullopt);
    }

    // The home shell's controller, on the me tab.
    QObject *openMeTab(QSize size = QSize(400, 800))
    {
        pages().resize(size);
        QQuickItem *page = openRoute(Routes::home);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        zf::RouteContext *route = zf::Router::instance().current();
        QObject *home = route ? route->controller() : nullptr;
        if (home)
            QMetaObject::invokeMethod(home, "changeTabIndex", Q_ARG(int, MineController::mineTabIndex));
        settle();
        pages().render();
        return home;
    }
    // The window leaves the foreground, as the platform reports it.
    void hideApplication()
    {
        emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        settle();
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle(100ms);
        pages().render();
    }
    void holiday(const char *name)
    {
        holidays->setOverrideHoliday(HolidayInfo{.name = QString::fromUtf8(name)});
        settle(100ms);
        pages().render();
    }
    QQuickItem *inTab(const char *name) { return zt::findItem(find(QStringLiteral("tab_4")), QString::fromLatin1(name)); }
    bool shown(const char *name)
    {
        QQuickItem *item = inTab(name);
        return item && zt::isShown(item);
    }
    QString text(const char *name)
    {
        QQuickItem *item = inTab(name);
        return item ? item->property("text").toString() : QString();
    }
    bool shot(const QString &name) { return pages().screenshot(zt::screenshotPath(name)); }

    HolidayEggService *holidays = nullptr;
};

// The quick links of a large screen with the text as large as the learner can make it: each
// tile shows its whole title and the whole line under it inside the tile.
TEST_F(MinePageTest, TheQuickLinksShowTheirWholeTitlesAndLinesAtEveryTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(1280, 800), 1.0}, {QSize(1280, 800), 1.6}, {QSize(960, 600), 1.6}, {QSize(1280, 800), 1.35},
                 {QSize(1024, 768), 1.6}};
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
    ASSERT_NE(openMeTab(cases[0].window), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        // The tab stays under the settings page where the text size is chosen.
        resize(c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle(100ms);
        pages().render();
        ASSERT_TRUE(shown("quickNavigation"));
        for (const char *key : {"statistics", "record", "ranking", "profile"}) {
            QQuickItem *tile = inTab((std::string("quickNav_") + key).c_str());
            ASSERT_NE(tile, nullptr) << key;
            QQuickItem *title = zt::findItem(tile, QStringLiteral("quickNavTitle"));
            ASSERT_NE(title, nullptr) << key;
            EXPECT_FALSE(title->property("truncated").toBool()) << key << ": " << title->property("text").toString().toStdString();
            EXPECT_LE(title->property("contentWidth").toDouble(), title->width() + 0.5) << key;
            EXPECT_TRUE(sceneBox(tile).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(title))) << key << " runs past its tile";
            // The line under the title too.
            EXPECT_TRUE(zt::clippedTexts(tile).isEmpty()) << key << ": " << zt::clippedTexts(tile).join(u'|').toStdString();
            EXPECT_TRUE(zt::textsPast(tile).isEmpty()) << key << ": " << zt::textsPast(tile).join(u'|').toStdString();
        }
        // The two tiles of a row stand level, one as high as the other.
        for (const auto &[left, right] : {std::pair{"statistics", "record"}, std::pair{"ranking", "profile"}}) {
            const QRectF a = sceneBox(inTab((std::string("quickNav_") + left).c_str()));
            const QRectF b = sceneBox(inTab((std::string("quickNav_") + right).c_str()));
            EXPECT_NEAR(a.top(), b.top(), 0.5) << left << " and " << right;
            EXPECT_NEAR(a.height(), b.height(), 0.5) << left << " and " << right;
        }
    }
}

// Signed in: the user card with name, chip and id, the figures, the ten tiles, sign-out and
// share; the tablet layout adds the quick links from a shorter side of 600 on.
TEST_F(MinePageTest, SignedInPhoneAndTablet)
{
    ASSERT_NE(openMeTab(), nullptr);
    ASSERT_TRUE(shown("userProfileCard")) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(text("profileName"), QStringLiteral("小熊"));
    EXPECT_EQ(text("profileId"), QStringLiteral("ID: 10086"));
    EXPECT_EQ(text("genderLabel"), QStringLiteral("未设置"));
    EXPECT_TRUE(shown("featureTile_help_center"));
    EXPECT_TRUE(shown("logoutButton"));
    EXPECT_TRUE(shown("shareButton"));
    EXPECT_FALSE(shown("loginCtaCard"));
    EXPECT_FALSE(shown("quickNavigation"));
    EXPECT_FALSE(shown("lanternLeft"));
    EXPECT_FALSE(shown("treeLeft"));
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-in-phone-light.png")));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-in-phone-dark.png")));
    theme->toggleTheme();

    resize(QSize(960, 599));
    EXPECT_FALSE(shown("quickNavigation")) << "a shorter side of 599 is a phone";
    resize(QSize(960, 600));
    EXPECT_TRUE(shown("quickNavigation"));
    QQuickItem *card = inTab("learningStatisticsCard");
    ASSERT_NE(card, nullptr);
    EXPECT_LE(card->width() + inTab("quickNavigation")->width(), 900);
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-in-tablet-light.png")));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-in-tablet-dark.png")));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A guest: the invitation card, zeros, the tiles, no sign-out, share or check-in.
TEST_F(MinePageTest, SignedOutShowsTheGuestCard)
{
    signOut();
    ASSERT_NE(openMeTab(), nullptr);
    EXPECT_TRUE(shown("loginCtaCard"));
    EXPECT_FALSE(shown("userProfileCard"));
    EXPECT_FALSE(shown("logoutButton"));
    EXPECT_FALSE(shown("shareButton"));
    EXPECT_FALSE(shown("checkInButton"));
    EXPECT_EQ(text("figureValue_learned"), QStringLiteral("0"));
    EXPECT_TRUE(shown("featureTile_study_record"));
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-out-phone-light.png")));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-out-phone-dark.png")));
    resize(QSize(960, 600));
    EXPECT_TRUE(shot(QStringLiteral("mine-signed-out-tablet-dark.png")));
}

// While the first profile loads the tab is a skeleton; the profile replaces it.
TEST_F(MinePageTest, SkeletonUntilTheFirstProfile)
{
    LearningStatisticsService::instance().clearCache();
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.hold = true});
    ASSERT_NE(openMeTab(), nullptr);
    EXPECT_TRUE(shown("mineSkeleton_0"));
    EXPECT_TRUE(shown("mineSkeleton_2"));
    EXPECT_FALSE(shown("featureServicesGrid"));
    EXPECT_TRUE(shot(QStringLiteral("mine-skeleton-phone-light.png")));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(shot(QStringLiteral("mine-skeleton-phone-dark.png")));
    theme->toggleTheme();
    backend.releaseHeld();
    backend.clearFaults();
    settle();
    pages().render();
    EXPECT_FALSE(shown("mineSkeleton_0"));
    EXPECT_TRUE(shown("userProfileCard"));
}

// On phones down to 320 px each placeholder's bars stay inside their panel.
TEST_F(MinePageTest, ThePlaceholdersKeepInsideTheirPanelsOnNarrowPhones)
{
    LearningStatisticsService::instance().clearCache();
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.hold = true});
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    ASSERT_NE(openMeTab(QSize(320, 800)), nullptr);
    for (const int width : {320, 360, 400}) {
        SCOPED_TRACE(testing::Message() << width << " px");
        resize(QSize(width, 800));
        for (const char *name : {"mineSkeleton_0", "mineSkeleton_1", "mineSkeleton_2"}) {
            QQuickItem *panel = inTab(name);
            ASSERT_TRUE(panel && zt::isShown(panel)) << name;
            const QRectF box = sceneBox(panel).adjusted(-0.5, -0.5, 0.5, 0.5);
            int bars = 0;
            for (QQuickItem *bar : panel->findChildren<QQuickItem *>()) {
                if (!bar->isVisible() || !QByteArray(bar->metaObject()->className()).startsWith("MineSkeletonLine"))
                    continue;
                ++bars;
                const QRectF barBox = sceneBox(bar);
                EXPECT_TRUE(box.contains(barBox)) << name << ": a bar at x " << barBox.left() << " to " << barBox.right()
                                                  << " leaves its panel ending at " << box.right();
            }
            EXPECT_GT(bars, 0) << name;
        }
    }
    backend.releaseHeld();
    backend.clearFaults();
    settle();
}

// Lanterns for the Spring Festival and the New Year, trees at Christmas, none on other days;
// they follow the holiday without reopening the page.
TEST_F(MinePageTest, HolidayOrnamentsFollowTheHoliday)
{
    ASSERT_NE(openMeTab(), nullptr);
    holiday("春节");
    EXPECT_TRUE(shown("lanternLeft"));
    EXPECT_TRUE(shown("lanternRight"));
    EXPECT_FALSE(shown("treeLeft"));
    EXPECT_TRUE(shot(QStringLiteral("mine-card-spring-festival.png")));
    holiday("新年快乐");
    EXPECT_TRUE(shown("lanternRight"));
    holiday("圣诞节");
    EXPECT_TRUE(shown("treeLeft"));
    EXPECT_TRUE(shown("treeRight"));
    EXPECT_FALSE(shown("lanternLeft"));
    EXPECT_TRUE(shot(QStringLiteral("mine-card-christmas.png")));
    holiday("东正教圣诞节");
    EXPECT_FALSE(shown("treeLeft"));
    EXPECT_FALSE(shown("lanternLeft"));
}

// The card's light sweep and the holiday ornaments' swing step only while the me tab shows in a
// shown window: another tab or a hidden window stops them, and they go on when it shows again.
TEST_F(MinePageTest, TheSweepAndTheOrnamentsMoveOnlyWhileTheTabShows)
{
    QObject *home = openMeTab();
    ASSERT_NE(home, nullptr);
    holiday("圣诞节");
    QQuickItem *sweep = inTab("profileSweep");
    QQuickItem *tree = inTab("treeLeft");
    ASSERT_NE(sweep, nullptr);
    ASSERT_NE(tree, nullptr);
    QObject *timer = sweep->findChild<QObject *>(QStringLiteral("profileSweepTimer"));
    QObject *swing = tree->findChild<QObject *>(QStringLiteral("treeSwing"));
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(swing, nullptr);
    const auto moving = [&] { return std::pair{timer->property("running").toBool(), swing->property("running").toBool()}; };
    EXPECT_EQ(moving(), std::pair(true, true));

    const double phase = sweep->property("phase").toDouble();
    settle();
    EXPECT_NE(sweep->property("phase").toDouble(), phase) << "the sweep steps on";

    QMetaObject::invokeMethod(home, "changeTabIndex", Q_ARG(int, 0));
    settle();
    EXPECT_EQ(moving(), std::pair(false, false)) << "another tab";
    QMetaObject::invokeMethod(home, "changeTabIndex", Q_ARG(int, MineController::mineTabIndex));
    settle();
    EXPECT_EQ(moving(), std::pair(true, true));

    pages().window().hide();
    settle();
    EXPECT_EQ(moving(), std::pair(false, false)) << "a hidden window";
    pages().window().show();
    settle();
    EXPECT_EQ(moving(), std::pair(true, true));
}

// A pull on the tab keeps its indicator until the reload it started has ended, and a second pull
// meanwhile asks for nothing more.
TEST_F(MinePageTest, APullRefreshLastsUntilTheReloadEnds)
{
    ASSERT_NE(openMeTab(), nullptr);
    QQuickItem *tab = find(QStringLiteral("tab_4"));
    ASSERT_NE(tab, nullptr);
    auto *refresh = tab->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    LearningStatisticsService::instance().clearCache();
    const int loads = backend.countFor(LearningStatisticsService::statisticsPath);
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.hold = true, .times = 1});
    refresh->pull(120);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    settle();
    EXPECT_TRUE(refresh->refreshing()) << "the reload is still on its way";
    refresh->pull(0);
    refresh->pull(120);
    settle();
    EXPECT_EQ(backend.countFor(LearningStatisticsService::statisticsPath), loads + 1);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }, 5s));
    EXPECT_EQ(backend.countFor(LearningStatisticsService::statisticsPath), loads + 1);
    EXPECT_TRUE(errorToasts().isEmpty());
}

// When the application leaves the foreground the shell refreshes the me tab, and with it the
// badge; a signed-out shell clears the badge.
TEST_F(MinePageTest, LeavingTheForegroundRefreshesTheBadge)
{
    ASSERT_NE(openMeTab(), nullptr);
    LearningStatisticsService::instance().clearCache();
    const int loads = backend.countFor(LearningStatisticsService::statisticsPath);
    const qsizetype badges = badge.counts.size();
    hideApplication();
    EXPECT_EQ(backend.countFor(LearningStatisticsService::statisticsPath), loads + 1);
    EXPECT_GT(badge.counts.size(), badges);

    signOut();
    settle();
    badge.counts.append(-1);
    hideApplication();
    EXPECT_EQ(badge.counts.last(), 0);
}

} // namespace
