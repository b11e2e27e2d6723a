#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"

#include "config/app_routes.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/user_manager.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/home/home_controller.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "router.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

class HomeShellTest : public zt::FeatureTest
{
protected:
    HomeShellTest() : zt::FeatureTest(QSize(400, 800)) {}

    HomeController *openHome()
    {
        QQuickItem *page = openRoute(Routes::home);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
        return zf::Container::instance().tryFind<HomeController>();
    }

    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
    }

    RecordingHapticDevice *installHaptics()
    {
        auto device = std::make_unique<RecordingHapticDevice>();
        RecordingHapticDevice *recording = device.get();
        zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
        return recording;
    }
};

// Exactly one bar for any window: the bottom bar below 600 on the shortest side and for a
// portrait tablet, the rail for a landscape tablet, the expanded side bar from 1200 on.
TEST_F(HomeShellTest, ChoosesTheBarByTheShortestSideAndOrientation)
{
    ASSERT_NE(openHome(), nullptr);
    struct Case
    {
        QSize size;
        bool bottom;
        bool side;
        double sideWidth;
    };
    for (const Case &c : {Case{{599, 900}, true, false, 0}, Case{{900, 599}, true, false, 0},
                          Case{{600, 900}, true, false, 0}, Case{{900, 600}, false, true, 88},
                          Case{{1280, 720}, false, true, 88}, Case{{1200, 1600}, false, true, 240},
                          Case{{1600, 1200}, false, true, 240}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        resize(c.size);
        EXPECT_EQ(zt::isShown(find("bottomBar")), c.bottom);
        EXPECT_EQ(zt::isShown(find("sideBar")), c.side);
        if (c.side)
            EXPECT_EQ(find("sideBar")->width(), c.sideWidth);
    }
}

// Out-of-range indices change nothing and give no haptic; a tab tap, even on the selected tab,
// gives one. Only the current tab shows.
TEST_F(HomeShellTest, ChangesTabsOnlyWithinRange)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    RecordingHapticDevice *haptics = installHaptics();
    home->changeTabIndex(2);
    home->changeTabIndex(2);
    EXPECT_EQ(home->currentIndex(), 2);
    EXPECT_EQ(haptics->events, (QStringList{"medium", "medium"}));
    for (int index : {5, -1}) {
        home->changeTabIndex(index);
        EXPECT_EQ(home->currentIndex(), 2);
    }
    EXPECT_EQ(haptics->events.size(), 2);
    pages().render();
    for (int i = 0; i < HomeController::tabCount; ++i) {
        QQuickItem *tab = find(QStringLiteral("tab_%1").arg(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->isVisible(), i == 2);
    }
    home->setCurrentTabRoute(QStringLiteral("/home/vocabulary"));
    EXPECT_EQ(home->currentIndex(), 2);
    home->setCurrentTabRoute(QStringLiteral("/home/nowhere"));
    EXPECT_EQ(home->currentIndex(), 2);
}

// Two presses within 2 s close the application (exactly 2 s still does); 2.5 s apart each one
// shows the hint again.
TEST_F(HomeShellTest, BackTwiceWithinTwoSecondsCloses)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    int closes = 0;
    home->closeApplication = [&] { ++closes; };

    home->handleBackPress();
    time.advance(2500ms);
    home->handleBackPress();
    EXPECT_EQ(closes, 0);
    time.advance(2000ms);
    home->handleBackPress();
    EXPECT_EQ(closes, 1);
}

// A tab switched away from takes its keyboard focus along: what is typed next no longer lands
// in the hidden tab's search field, and Back reaches the exit rule. Both ways of switching: a tap
// on the bar and the controller's call from the feeds tab's tiles.
TEST_F(HomeShellTest, AHiddenTabGivesTheKeysBack)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    int closes = 0;
    home->closeApplication = [&] { ++closes; };
    const std::vector<std::pair<const char *, std::function<void()>>> switches{
        {"bar tap", [&] { ASSERT_TRUE(pages().tap(find(QStringLiteral("bottomItem_0")))); }},
        {"controller", [&] { home->changeTabIndex(0); }},
    };
    for (const auto &[name, leave] : switches) {
        SCOPED_TRACE(name);
        home->changeTabIndex(1);
        pages().render();
        QQuickItem *field = zt::findItem(find(QStringLiteral("tab_1")), QStringLiteral("searchField"));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(pages().tap(field));
        const QString before = field->property("text").toString();
        QTest::keyClick(&pages().window(), 'a');
        ASSERT_EQ(field->property("text").toString(), before + u'a');
        leave();
        pages().render();
        ASSERT_EQ(home->currentIndex(), 0);
        for (const char key : std::string("bc"))
            QTest::keyClick(&pages().window(), key);
        EXPECT_EQ(field->property("text").toString(), before + u'a') << "typed into a hidden field";
        const int closed = closes;
        time.advance(3s);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        EXPECT_EQ(closes, closed + 1) << "Back goes to the exit rule";
    }
}

// A tab that shows again takes the keys back for what had them when it was left (an overlay of the
// tab, as the word-book guide), by either way of coming back; an item that let the keys go before
// the tab was left takes none.
TEST_F(HomeShellTest, AShownTabTakesItsKeysBack)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    home->changeTabIndex(1);
    pages().render();
    // What holds the keys over the tab's page while it is up.
    QQuickItem overlay(find(QStringLiteral("tab_1")));
    const std::vector<std::pair<const char *, std::function<void()>>> returns{
        {"bar tap", [&] { ASSERT_TRUE(pages().tap(find(QStringLiteral("bottomItem_1")))); }},
        {"controller", [&] { home->changeTabIndex(1); }},
    };
    for (const auto &[name, comeBack] : returns) {
        SCOPED_TRACE(name);
        overlay.forceActiveFocus();
        home->changeTabIndex(2);
        pages().render();
        ASSERT_FALSE(overlay.hasActiveFocus());
        comeBack();
        pages().render();
        ASSERT_EQ(home->currentIndex(), 1);
        EXPECT_TRUE(overlay.hasActiveFocus()) << "the overlay lost the keys";

        overlay.setFocus(false);
        pages().render();
        ASSERT_FALSE(overlay.hasActiveFocus());
        home->changeTabIndex(2);
        home->changeTabIndex(1);
        pages().render();
        EXPECT_FALSE(overlay.hasActiveFocus()) << "an item the keys had left took them";
    }
}

// Back from a page pushed over the shell while the search field was being typed into (a page opened
// by a key, so no tap took the field's keys first), the field has the keys again.
TEST_F(HomeShellTest, BackFromAPushedPageTheFieldHasTheKeysAgain)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    home->changeTabIndex(1);
    pages().render();
    QQuickItem *field = zt::findItem(find(QStringLiteral("tab_1")), QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(pages().tap(field));
    const QString before = field->property("text").toString();
    QTest::keyClick(&pages().window(), 'a');
    const int depth = zf::Router::instance().depth();
    zf::Router::instance().to(QStringLiteral("/nowhere"));
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth + 1; }));
    pages().render();
    QTest::keyClick(&pages().window(), 'x');
    EXPECT_EQ(field->property("text").toString(), before + u'a') << "typed into the page below";
    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([&] { return zf::Router::instance().depth() == depth; }));
    pages().render();
    EXPECT_TRUE(field->hasActiveFocus()) << "the field lost the keys";
    QTest::keyClick(&pages().window(), 'b');
    EXPECT_EQ(field->property("text").toString(), before + QStringLiteral("ab"));
}

// A record change that keeps the user id starts no poster check; a new user id does, 1.5 s later.
TEST_F(HomeShellTest, PosterCheckOnlyForANewUserId)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    int checks = 0;
    home->checkMarketingPoster = [&] { ++checks; };
    time.advance(1s);
    EXPECT_EQ(checks, 1) << "the opening check";

    UserManager &users = UserManager::_instance();
    users.updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1")});
    time.advance(1400ms);
    EXPECT_EQ(checks, 1);
    time.advance(100ms);
    EXPECT_EQ(checks, 2);

    users.updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1"), .nickname = QStringLiteral("熊")});
    time.advance(2s);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(home->lastUserId(), QStringLiteral("u1"));

    users.updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u2")});
    time.advance(1500ms);
    EXPECT_EQ(checks, 3);
}

// A study-mode tile of the first tab selects the word-book tab and, 100 ms later, switches it to
// the tile's learning mode.
TEST_F(HomeShellTest, StudyModeTileSwitchesTheWordBookTab)
{
    resize(QSize(1280, 2400));
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>();
    ASSERT_NE(vocabulary, nullptr);
    time.advance(500ms);
    ASSERT_EQ(vocabulary->currentMode(), LearningMode::traditional);

    // The desktop arrangement: the study modes stand in the dashboard's left column.
    QQuickItem *tile = zt::findItem(find(QStringLiteral("desktopStudy")), QStringLiteral("tile_渐进式"));
    ASSERT_TRUE(zt::isShown(tile));
    ASSERT_TRUE(pages().tap(tile));
    EXPECT_EQ(home->currentIndex(), 2);
    time.advance(90ms);
    EXPECT_EQ(vocabulary->currentMode(), LearningMode::traditional);
    time.advance(10ms);
    EXPECT_EQ(vocabulary->currentMode(), LearningMode::progressive);
}

// The side bar's items tell their label on hover and only the selected tile casts a shadow; the
// logo is cut round. The bottom bar stands on the window's bottom edge with square bottom corners.
TEST_F(HomeShellTest, SideBarItemsAndBottomBarEdge)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    resize(QSize(1280, 720));
    home->changeTabIndex(2);
    time.advance(400ms);
    pages().render();

    EXPECT_EQ(find("sideLogo")->property("radius").toDouble(), 16);
    // The side bar blurs the page's background, not the tabs beside it, whose motion would make
    // it blur again at every frame.
    auto *sideBackdrop = find("sideBar")->property("backdrop").value<QQuickItem *>();
    ASSERT_NE(sideBackdrop, nullptr);
    EXPECT_EQ(sideBackdrop->objectName(), QStringLiteral("backgroundPattern"));
    // The shadow leaves the first tile as the tile fades (300 ms).
    QQuickItem *first = zt::findItem(find("sideItem_0"), QStringLiteral("sideItemShadow_0"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(zt::runUntil([&] { return !first->isVisible(); }, 3s));
    for (int i = 0; i < HomeController::tabCount; ++i) {
        QQuickItem *shadow = zt::findItem(find(QStringLiteral("sideItem_%1").arg(i)), QStringLiteral("sideItemShadow_%1").arg(i));
        ASSERT_NE(shadow, nullptr) << i;
        EXPECT_EQ(shadow->isVisible(), i == 2) << i;
    }
    QQuickItem *reading = find("sideItem_1");
    QObject *tip = reading->findChild<QObject *>(QStringLiteral("sideTip_1"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->property("text").toString(), QStringLiteral("阅读"));
    EXPECT_FALSE(tip->property("visible").toBool());
    QTest::mouseMove(&pages().window(), reading->mapToScene(QPointF(28, 28)).toPoint());
    zt::processEvents();
    EXPECT_TRUE(tip->property("visible").toBool());
    QTest::mouseMove(&pages().window(), QPoint(900, 400));
    zt::processEvents();

    resize(QSize(400, 800));
    QQuickItem *bar = find("bottomBar");
    ASSERT_TRUE(zt::isShown(bar));
    EXPECT_EQ(bar->parentItem()->height(), 800);
    EXPECT_EQ(bar->y() + bar->height(), 800);
    EXPECT_EQ(bar->x(), 8);
    EXPECT_EQ(bar->width(), 400 - 16);
    // The rounded box reaches a corner radius below the bar, where the bar cuts it off.
    QQuickItem *panel = zt::findItem(bar, QStringLiteral("glassPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(bar->property("borderRadius").toDouble(), 32);
    EXPECT_EQ(panel->height(), 64 + 32);
    EXPECT_TRUE(panel->parentItem()->clip());
    QQuickItem *cut = panel->parentItem();
    EXPECT_EQ(cut->y() + cut->height(), bar->height());
}

TEST_F(HomeShellTest, Screenshots)
{
    ASSERT_NE(openHome(), nullptr);
    time.advance(100ms);
    for (const QSize size : {QSize(1280, 720), QSize(400, 800)}) {
        resize(size);
        time.advance(400ms);
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("home-shell-%1x%2.png"))
                                           .arg(size.width())
                                           .arg(size.height())));
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    // Every tab has its content once shown: the feed on the first, a titled page on the others.
    EXPECT_NE(zt::findItem(find(QStringLiteral("tab_0")), QStringLiteral("feed")), nullptr);
    HomeController *home = zf::Container::instance().tryFind<HomeController>();
    ASSERT_NE(home, nullptr);
    for (int i = 1; i < HomeController::tabCount; ++i) {
        home->changeTabIndex(i);
        pages().render();
        EXPECT_NE(zt::findItem(find(QStringLiteral("tab_%1").arg(i)), QStringLiteral("tabTitle")), nullptr) << i;
    }
}

// The shell builds its first tab only; another tab is built the first time it shows and is kept,
// the same items, while others show. A tab built late shows what its controller already holds.
TEST_F(HomeShellTest, BuildsATabWhenItFirstShowsAndKeepsIt)
{
    HomeController *home = openHome();
    ASSERT_NE(home, nullptr);
    const auto content = [this](int tab, const char *name) {
        return zt::findItem(find(QStringLiteral("tab_%1").arg(tab)), QString::fromLatin1(name));
    };
    QPointer<QQuickItem> feed = content(0, "feed");
    ASSERT_FALSE(feed.isNull());
    for (int i = 1; i < HomeController::tabCount; ++i)
        EXPECT_EQ(content(i, "tabTitle"), nullptr) << "tab " << i << " before it shows";

    auto *dictionary = zf::Container::instance().tryFind<DictionaryController>();
    ASSERT_NE(dictionary, nullptr);
    dictionary->updateSearchQuery(QStringLiteral("книга"));

    home->changeTabIndex(2);
    pages().render();
    QPointer<QQuickItem> words = content(2, "vocabularyPage");
    ASSERT_FALSE(words.isNull());
    EXPECT_TRUE(zt::isShown(words));
    EXPECT_FALSE(zt::isShown(feed));
    EXPECT_EQ(content(3, "dictionaryPage"), nullptr);

    home->changeTabIndex(3);
    pages().render();
    QQuickItem *bar = content(3, "dictionarySearchBar");
    ASSERT_NE(bar, nullptr);
    auto *field = bar->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("книга"));

    home->changeTabIndex(0);
    pages().render();
    EXPECT_EQ(content(0, "feed"), feed.data());
    EXPECT_TRUE(zt::isShown(feed));
    EXPECT_EQ(content(2, "vocabularyPage"), words.data()) << "kept while another tab shows";
    EXPECT_FALSE(zt::isShown(words));
}

} // namespace
