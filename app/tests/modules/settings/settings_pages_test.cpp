/*
 * Runs the settings and about pages from the application's own route table and checks what they
 * show and what they change: theme, sign-in state, stored preferences, toasts and the update
 * dialog. The first fixture prepares locale, routes and a toast listener; the about fixture builds
 * on it and counts openings of the developer page instead of opening it. Input goes partly through
 * mouse and key events on the window and partly straight to the controllers, with a hand-moved
 * clock where pauses matter. Much of the state lives in shared objects, so the order of set-up
 * counts, and hooks are put back in TearDown.
 */
#include "ink_checks.h"
#include "page_harness.h"
#include "screenshots.h"
#include "text_fit.h"
#include "large_text.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"

#include "app.h"
#include "base/api/api.h"
#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "global/services/update_service.h"
#include "modules/marketing/marketing_poster_service.h"
#include "modules/settings/about/about_controller.h"
#include "modules/settings/about/about_settings.h"
#include "modules/settings/marketing_poster_toggle.h"
#include "modules/settings/settings_controller.h"
#include "modules/web_page/agreement_links.h"
#include "modules/web_page/web_view_page.h"
#include "translations/app_translations.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "folders.h"
#include "page_transition.h"
#include "router.h"
#include "translations.h"
#include "uncaught_errors.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The settings and about pages in the application's route table, in Chinese, with the toasts
// collected.
class SettingsPagesTest : public zt::FeatureTest
{
protected:
    // The order matters. The base fixture comes first because sp is used right after it, the
    // locale is stored before App::configure so that the configuration takes it up, and Strings is
    // reset after that so that labels are looked up anew in Chinese.
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        // The route table, in Chinese.
        zt::await(sp->setString(QStringLiteral("locale"), QStringLiteral("cn")));
        App::configure();
        Strings::reset();
        // Fixed values, because the version texts on both pages show them and the update check is
        // tested with documents of the same and of a higher version.
        Api::settings().package.versionName = QStringLiteral("2.3.1");
        Api::settings().package.buildNumber = QStringLiteral("231");
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        // The spy records the signal itself, so a toast counts whether or not anything draws it.
        // Its first argument is the map from which toastTexts reads the message.
        toasts = std::make_unique<QSignalSpy>(&ToastCenter::instance(), &ToastCenter::toastRequested);
        zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
    }
    // Both hooks are reached through static functions, so what a test assigns would outlive it.
    // They go back to having no poster service and to opening the developer route. The toast host
    // is detached while it still exists, ahead of the base fixture's own clean-up.
    void TearDown() override
    {
        MarketingPosterToggle::lookup() = [] { return std::optional<MarketingPosterAccess>(); };
        AboutController::developerPage() = [] { zf::Router::instance().to(Routes::dev); };
        ToastCenter::instance().detach(&toastHost);
        zt::FeatureTest::TearDown();
    }

    // Gives one text for each recorded toast, in the order they came. A toast without a message
    // comes out as an empty string and is not dropped, so the length is still the number of
    // toasts.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &toast : *toasts)
            texts << toast[0].toMap()[QStringLiteral("message")].toString();
        return texts;
    }
    // The check comes first because last() must not be called on an empty list; an empty string
    // here also stands for no toast at all.
    QString lastToast() const { return toasts->isEmpty() ? QString() : toastTexts().last(); }

    // Clicks the middle of the item through the window, so Qt Quick decides which item gets the
    // press, as with a real click. A null item ends this helper with a failure, but the test that
    // called it goes on.
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        pages().render();
    }
    // The left part of a row, away from any switch on it.
    void tapRowStart(QQuickItem *row)
    {
        ASSERT_NE(row, nullptr);
        // The x of 60 is counted from the row's own left edge and does not grow with the row; only
        // the height is taken from the item.
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, row->mapToScene(QPointF(60, row->height() / 2)).toPoint());
        pages().render();
    }

    // A poster service over the preference "marketingPosterEnabled"; `failWrites` makes every
    // write throw.
    void installPosterService(bool failWrites = false)
    {
        // The pointer is copied into a local so that the stored functions capture it by value and
        // not the fixture. An optional with a value is what makes the toggle available; the one
        // TearDown puts back is empty.
        SpService *store = sp;
        MarketingPosterToggle::lookup() = [store, failWrites] {
            return std::optional(MarketingPosterAccess{
                [store] { return store->getBool(QStringLiteral("marketingPosterEnabled")); },
                [store, failWrites](bool enabled) -> QCoro::Task<bool> {
                    // An exception thrown in a coroutine does not appear at the call. The task
                    // keeps it and throws it again where the task is awaited, as a failed write to
                    // the store would.
                    if (failWrites)
                        throw std::runtime_error("disk full");
                    co_return co_await store->setBool(QStringLiteral("marketingPosterEnabled"), enabled);
                }});
        };
    }

    // The same object goes to attach in SetUp and to detach in TearDown, so it has to live through
    // both.
    QObject toastHost;
    // Made anew in each SetUp, so a test starts with no toasts recorded.
    std::unique_ptr<QSignalSpy> toasts;
};

TEST_F(SettingsPagesTest, EntriesThemeRowAndVersion)
{
    QQuickItem *page = openRoute(Routes::settings);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    const QStringList texts = pages().visibleTexts();
    // The list is searched for whole strings, so the version text has to match exactly, with its
    // two spaces before the build number.
    for (const char *text : {"设置", "编辑信息", "语言切换", "深色模式", "营销海报", "关于我们", "V2.3.1  231", "登录"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    // The row and its switch both toggle the theme; the label names the other theme.
    tapRowStart(find("themeEntry"));
    EXPECT_TRUE(theme->isDarkMode());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("浅色模式")));
    EXPECT_TRUE(find("themeSwitch")->property("checked").toBool());
    // The switch lies on the row, and a click on it has to flip the theme once. If the same click
    // reached the row too, the theme would flip twice and still be dark below.
    tap(find("themeSwitch"));
    EXPECT_FALSE(theme->isDarkMode());
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("深色模式")));
    EXPECT_FALSE(find("themeSwitch")->property("checked").toBool());

    tapRowStart(find("aboutEntry"));
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::about);
}

// On a short window (a phone held sideways, a low desktop window) the settings page scrolls, shown
// from its first entry: 关于我们 and the sign-in button come into reach with a drag, the page opened
// at that size or made short while it shows; 关于我们 still takes its tap.
TEST_F(SettingsPagesTest, OnAShortWindowTheAboutEntryAndTheSignButtonComeIntoReach)
{
    // The open page's own item: a page left by Back may still be on its way out.
    const auto shown = [&](const char *name) { return zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(name)); };
    // Gives the page transitions 400 ms: the condition never holds, so the call returns only when
    // the time is up.
    const auto settle = [] { zt::runUntil([] { return false; }, 400ms); };
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        // Each size is tried twice, opened small and opened at 420x760 and then made small. A
        // scroll range worked out only when the page is built would fail the second way.
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
            ASSERT_NE(openRoute(Routes::settings), nullptr) << pages().errors().join(u'\n').toStdString();
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *first = shown("profileEntry");
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(zt::wholeInSight(first)) << "the page shows from its first entry";
            // The entries' common parent is what the drag is made on, reached through the first
            // entry because that one is in sight from the start.
            QQuickItem *column = first->parentItem();
            EXPECT_TRUE(zt::dragIntoSight(pages(), column, shown("signButton"), settle)) << "the sign-in button comes into reach";
            // The about entry is looked at where the drag to the sign-in button left the page, so
            // both have to fit at that scroll position, and the tap lands there without another
            // drag.
            QQuickItem *about = shown("aboutEntry");
            EXPECT_TRUE(zt::wholeInSight(about)) << "关于我们 comes into reach";
            tapRowStart(about);
            EXPECT_TRUE(zt::runUntil([] { return zf::Router::instance().current()->name() == Routes::about; }, 2s))
                << "关于我们 takes its tap";
            // Back from the about page and from the settings page.
            for (int back = 0; back < 2; ++back) {
                zf::Router::instance().back();
                settle();
            }
        }
    }
}

TEST_F(SettingsPagesTest, LabelsWithoutTranslationShowTheKeysCapitalised)
{
    // The locale is switched directly, without the stored preference. Strings is reset afterwards
    // so that the labels read below come from the new locale.
    zf::Translations::instance().setLocale(QLocale(QLocale::English));
    Strings::reset();
    SettingsController controller;
    EXPECT_EQ(controller.title(), QStringLiteral("Setting"));
    EXPECT_EQ(controller.editProfileLabel(), QStringLiteral("Edit Profile"));
    // A key without a space counts as one word, so only its first letter is large.
    EXPECT_EQ(controller.switchLanguageLabel(), QStringLiteral("Switchlanguage"));
    EXPECT_EQ(controller.signButtonLabel(), QStringLiteral("Sign In"));
    // Each word gets a large first letter and small ones after it: lOG becomes Log and oUT becomes
    // Out. The two spaces stay two, and the Chinese characters, which have no case, pass
    // unchanged.
    EXPECT_EQ(SettingsController::capitalizeWords(QStringLiteral("lOG  oUT 登出")), QStringLiteral("Log  Out 登出"));
}

// On a 320 or 360 px phone with the text at its largest, every entry reads its whole label, in
// Chinese and in English, whose labels are the capitalised keys (the one-word "Switchlanguage").
TEST_F(SettingsPagesTest, EntryLabelsReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    for (const char *locale : {"cn", "en"}) {
        // As the language page stores the choice and the program takes it up.
        zt::await(sp->setString(QStringLiteral("locale"), QString::fromLatin1(locale)));
        App::configure();
        Strings::reset();
        for (const int width : {320, 360}) {
            SCOPED_TRACE(testing::Message() << locale << " at " << width);
            zt::resizeScreen(pages(), QSize(width, 640));
            // Set before the page opens, so the entries are laid out at the large size from the
            // start.
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            ASSERT_NE(openRoute(Routes::settings), nullptr) << pages().errors().join(u'\n').toStdString();
            for (const char *name : {"profileEntry", "languageEntry", "themeEntry", "aboutEntry"}) {
                // A page from an earlier round may still be among the window's items, so the
                // search takes the entry that is shown and not just the first of that name.
                QQuickItem *entry = zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(name));
                ASSERT_NE(entry, nullptr) << name;
                // A label can be lost in two ways, cut off within its own item or running past the
                // entry, so both are asked. The lists are joined into one string so that a failure
                // prints the labels concerned.
                EXPECT_EQ(zt::clippedTexts(entry).join(u'|').toStdString(), "") << name;
                EXPECT_EQ(zt::textsPast(entry).join(u'|').toStdString(), "") << name;
            }
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(SettingsPagesTest, SignButtonFollowsTheLoginStateAndSignsOut)
{
    ASSERT_NE(openRoute(Routes::settings), nullptr);
    QQuickItem *button = find("signButton");
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("登录")));

    // Signing in elsewhere changes the label on the open page.
    AuthService::to()->login(QStringLiteral("tok-1"));
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("登出")));

    // This is the item found before the sign-in; only its label has changed, so the pointer still
    // holds.
    tap(button);
    EXPECT_FALSE(AuthService::to()->isLoggedIn.value());
    // Signing out leaves the sign-in page alone on the stack, so Back cannot lead to the settings
    // page that was open before.
    EXPECT_EQ(zf::Router::instance().depth(), 1);
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::login);

    // Signed out, the button only leads to the sign-in page.
    zf::Router::instance().offAll(Routes::settings);
    zt::processEvents();
    ASSERT_TRUE(zt::runUntil([&] { return find("signButton") != nullptr; }));
    pages().render();
    tap(find("signButton"));
    EXPECT_EQ(zf::Router::instance().depth(), 1);
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::login);
}

// With no poster service in the container there is nothing to read or write, so the switch stands
// on, disabled and without the off badge. The tap at the end shows that the row does not get round
// the disabled switch: nothing changes and no toast comes.
TEST_F(SettingsPagesTest, PosterRowWithoutTheServiceIsOnAndDisabled)
{
    ASSERT_NE(openRoute(Routes::settings), nullptr);
    QQuickItem *poster = find("posterSwitch");
    EXPECT_TRUE(poster->property("checked").toBool());
    EXPECT_FALSE(poster->property("enabled").toBool());
    EXPECT_FALSE(zt::isShown(find("posterOffBadge")));
    tapRowStart(find("posterRow"));
    EXPECT_TRUE(poster->property("checked").toBool());
    EXPECT_TRUE(toasts->isEmpty());
}

// The row reaches the registered poster service (the marketing module's start-up step).
TEST_F(SettingsPagesTest, PosterSwitchStoresThePreference)
{
    // Registered before the page opens, so the switch is live from the start, unlike in the test
    // above.
    zf::Container::instance().put<MarketingPosterService>(std::make_unique<MarketingPosterService>());
    ASSERT_NE(openRoute(Routes::settings), nullptr);
    QQuickItem *poster = find("posterSwitch");
    // Never set reads as off, with the badge.
    EXPECT_FALSE(poster->property("checked").toBool());
    EXPECT_TRUE(zt::isShown(find("posterOffBadge")));

    tap(poster);
    // The tap only starts the write, which is a coroutine, so the test waits for the stored value
    // before it looks at the switch, the badge and the toast.
    ASSERT_TRUE(zt::runUntil([&] { return sp->getBool(QStringLiteral("marketingPosterEnabled")); }));
    pages().render();
    EXPECT_TRUE(poster->property("checked").toBool());
    EXPECT_FALSE(zt::isShown(find("posterOffBadge")));
    EXPECT_EQ(lastToast(), QStringLiteral("已开启营销海报显示"));

    // A tap on the row flips it back.
    tapRowStart(find("posterRow"));
    ASSERT_TRUE(zt::runUntil([&] { return !poster->property("checked").toBool(); }));
    EXPECT_FALSE(sp->getBool(QStringLiteral("marketingPosterEnabled")));
    EXPECT_EQ(lastToast(), QStringLiteral("已关闭营销海报显示"));
}

// Works on the toggle without a page, so its state can be read right after the awaited change. The
// write throws before it reaches the store: the value stays off, the badge stays, and busy has to
// be false again although the write did not succeed.
TEST_F(SettingsPagesTest, PosterWriteFailureChangesNothing)
{
    installPosterService(true);
    QStringList captured;
    zf::UncaughtErrors::setHandler([&captured](const QString &error, const QString &) {
        captured << error;
        return true;
    });
    MarketingPosterToggle toggle;
    ASSERT_TRUE(toggle.available());
    EXPECT_FALSE(toggle.value());
    // The change completes normally even though its write threw; the error goes to the handler and
    // not to whoever awaits the change.
    ASSERT_TRUE(zt::awaitVoid(toggle.change(true)));
    // The handler writes into the local list captured, so it is taken out as soon as the change is
    // over.
    zf::UncaughtErrors::setHandler({});
    EXPECT_FALSE(toggle.value());
    EXPECT_TRUE(toggle.badgeVisible());
    EXPECT_FALSE(toggle.busy());
    EXPECT_TRUE(toasts->isEmpty());
    // The failure reaches the application's error handler, which logs and reports it.
    ASSERT_EQ(captured.size(), 1);
    EXPECT_TRUE(captured.first().contains(QStringLiteral("disk full"))) << captured.first().toStdString();
}

// A preference that cannot be saved (the preferences file has become a folder) is not confirmed:
// the switch shows what the preference reads for this run, and no success toast comes.
TEST_F(SettingsPagesTest, APosterSwitchWhoseSaveFailsConfirmsNothing)
{
    zf::Container::instance().put<MarketingPosterService>(std::make_unique<MarketingPosterService>());
    ASSERT_NE(openRoute(Routes::settings), nullptr);
    // The preferences file is replaced by a folder that has a folder in it. Neither writing to
    // that path nor putting a new file in its place can work then, so the save fails on disk while
    // the value in memory can still change.
    const QString path = zf::Folders::support() + QStringLiteral("/preferences.json");
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));

    QQuickItem *poster = find("posterSwitch");
    ASSERT_FALSE(poster->property("checked").toBool());
    tap(poster);
    ASSERT_TRUE(zt::runUntil([&] { return poster->property("checked").toBool(); }));
    pages().render();
    EXPECT_TRUE(sp->getBool(QStringLiteral("marketingPosterEnabled"))) << "kept for this run";
    EXPECT_FALSE(zt::isShown(find("posterOffBadge")));
    EXPECT_TRUE(toasts->isEmpty()) << toastTexts().join(u'|').toStdString();
}

// At the largest text size on a phone each row keeps its label, the poster's "已关闭" badge and
// its switch whole inside it; none pushed past the row's edge.
TEST_F(SettingsPagesTest, AtTheLargestTextSizeEachRowHoldsItsLabelBadgeAndSwitch)
{
    zf::Container::instance().put<MarketingPosterService>(std::make_unique<MarketingPosterService>());
    // The text grows before the page opens, and the two widths are then tried on the same open
    // page, the wider one first.
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openRoute(Routes::settings), nullptr) << pages().errors().join(u'\n').toStdString();
    ASSERT_TRUE(zt::isShown(find("posterOffBadge"))) << "never set reads as off, with the badge";
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {360, 320}) {
        pages().resize(QSize(width, 640));
        pages().render();
        for (const char *name : {"profileEntry", "languageEntry", "themeEntry", "posterRow", "aboutEntry"}) {
            SCOPED_TRACE(testing::Message() << name << " at " << width << " wide");
            QQuickItem *row = find(name);
            ASSERT_NE(row, nullptr);
            // The tolerance of half a pixel sits in the row's box here; the boxes of the parts are
            // taken as they are.
            const QRectF box = sceneBox(row).adjusted(-0.5, -0.5, 0.5, 0.5);
            EXPECT_TRUE(zt::clippedTexts(row).isEmpty()) << zt::clippedTexts(row).join(u'|').toStdString();
            for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
                if (!zt::isShown(item) || item->width() <= 0)
                    continue;
                // QQuickText is the class behind a QML Text and is not public, so it is matched by
                // name. Other items, such as backgrounds and layouts, are left out because only
                // labels, switches and the badge have to be readable.
                const bool part = item->inherits("QQuickText") || item->objectName() == QStringLiteral("posterSwitch") ||
                                  item->objectName() == QStringLiteral("themeSwitch") || item->objectName() == QStringLiteral("posterOffBadge");
                if (!part)
                    continue;
                QRectF drawn = sceneBox(item);
                // A Text can be wider than what it draws, so its width is cut to that of its
                // content: an item 200 wide with 80 of text ends at 80 for this check. If the
                // content is wider than the item, the item's width stands, and clippedTexts above
                // deals with the text that is cut.
                if (item->inherits("QQuickText"))
                    drawn.setWidth(std::min(item->width(), item->property("contentWidth").toDouble()));
                EXPECT_LE(drawn.right(), box.right()) << (item->objectName().isEmpty() ? item->property("text").toString() : item->objectName()).toStdString()
                                                      << " inside the row";
            }
        }
    }
}

TEST_F(SettingsPagesTest, ScreenshotPhone)
{
    ASSERT_NE(openRoute(Routes::settings), nullptr);
    AuthService::to()->login(QStringLiteral("tok-1"));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("settings-page-phone.png"))));
    theme->toggleTheme();
    zt::runUntil([] { return false; }, 400ms); // the switch's handle slides over
    pages().render();
    EXPECT_TRUE(find("themeSwitch")->property("checked").toBool());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("settings-page-phone-dark.png"))));
}

// The item named `name` anywhere under `item`, popups included.
QQuickItem *itemIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    // Goes depth first, so when a name occurs twice the earlier branch wins, and null comes back
    // when no branch has it. It follows childItems, the visual tree, because the items of an open
    // popup hang under the window and not under the page that declares it. The starting item must
    // not be null.
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemIn(child, name))
            return found;
    return nullptr;
}

// ---- About -------------------------------------------------------------------------------------

class AboutTest : public SettingsPagesTest
{
protected:
    void SetUp() override
    {
        SettingsPagesTest::SetUp();
        // Set once the base fixture is ready, so that this hook is the one in force. Tests that
        // count openings after openRoute set it again.
        AboutController::developerPage() = [this] { ++developerPagesOpened; };
    }
    // Opens the route through the router alone, without waiting for a drawn page, for tests that
    // talk to the controller. The controller is asked for only after the events have run, and
    // callers use it without a null check.
    AboutController *openAbout()
    {
        zf::Router::instance().to(Routes::about);
        zt::processEvents();
        return zf::Container::instance().find<AboutController>();
    }
    // The clock moves before each tap, the first one included, so taps(again, 1, 3001ms) puts 3001
    // ms between this tap and the last one of the call before. No real time is spent waiting.
    void taps(AboutController *about, int count, std::chrono::milliseconds apart = 100ms)
    {
        for (int i = 0; i < count; ++i) {
            time.advance(apart);
            about->onLogoTap();
        }
    }
    int developerPagesOpened = 0;
};

// In either theme the code field of the access dialog reads, and in the dark theme it is no light
// patch in the dark dialog.
TEST_F(AboutTest, TheAccessCodeFieldReadsInBothThemes)
{
    ASSERT_NE(openRoute(Routes::about), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *about = zf::Container::instance().find<AboutController>();
    ASSERT_NE(about, nullptr);
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        taps(about, 15);
        ASSERT_TRUE(about->passwordDialogOpen());
        // About 400 ms of real time in steps of 20, with a render in each, so that the dialog has
        // finished opening before its field is judged. The clock behind the logo taps is a
        // different one.
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        QQuickItem *field = zt::findShownItem(pages().window().contentItem(), QStringLiteral("accessCodeField"));
        ASSERT_TRUE(zt::isShown(field));
        // The field is judged both empty and with something typed in it, and is told which theme
        // is on.
        for (const QString &typed : {QString(), QStringLiteral("58")})
            EXPECT_EQ(zt::fieldReadingFault(pages(), field, typed, dark), QString());
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_FALSE(about->passwordDialogOpen());
        // Ten seconds are well over the 3 s that a series of taps may pause, so the next round
        // starts a series of its own.
        time.advance(std::chrono::seconds(10));
    }
}

TEST_F(AboutTest, FifteenQuickLogoTapsAskForTheCode)
{
    AboutController *about = openAbout();
    // One short of the number needed. The fifteenth tap opens the dialog and sets the count back
    // to 0, so the first tap after closing counts as 1 and not as 16.
    taps(about, 14);
    EXPECT_FALSE(about->passwordDialogOpen());
    taps(about, 1);
    EXPECT_TRUE(about->passwordDialogOpen());
    EXPECT_EQ(about->logoTapCount(), 0);
    about->closePasswordDialog();
    taps(about, 1);
    EXPECT_EQ(about->logoTapCount(), 1);

    // A pause of more than 3 s restarts the series; exactly 3 s still continues it.
    AboutController *again = openAbout();
    // Ten taps, then one after 3001 ms, which counts as the first of a new series. Thirteen more
    // at exactly 3000 ms make 14 and leave the dialog closed; the next makes 15 and opens it.
    taps(again, 10);
    taps(again, 1, 3001ms);
    EXPECT_EQ(again->logoTapCount(), 1);
    taps(again, 13, 3000ms);
    EXPECT_FALSE(again->passwordDialogOpen());
    taps(again, 1, 3000ms);
    EXPECT_TRUE(again->passwordDialogOpen());
}

TEST_F(AboutTest, AccessCodeIsCheckedWithAPauseAfterEachFailure)
{
    AboutController *about = openAbout();
    taps(about, 15);
    ASSERT_TRUE(about->passwordDialogOpen());
    struct Case
    {
        const char *entry;
        const char *toast;
    };
    // Each wrong entry is followed by a pause in which nothing is compared.
    for (const Case &c : {Case{"", "密码错误，请重试"}, Case{"58394", "密码错误，请重试"}}) {
        SCOPED_TRACE(c.entry);
        about->verifyPassword(QString::fromUtf8(c.entry));
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        EXPECT_TRUE(about->passwordDialogOpen());
        ToastUtils::resetForTest();
        about->verifyPassword(QStringLiteral("583947"));
        EXPECT_EQ(lastToast(), QStringLiteral("尝试过于频繁，请稍后再试"));
        // Moving on by exactly the pause is enough; the next entry is compared again.
        time.advance(DeveloperAccessGate::shortPause);
        ToastUtils::resetForTest();
    }
    // The third wrong entry in a row earns the long pause.
    about->verifyPassword(QStringLiteral(" 583947"));
    EXPECT_EQ(lastToast(), QStringLiteral("密码错误，请重试"));
    // One millisecond before the end of the long pause the right code is still refused. The single
    // millisecond added below reaches the end exactly, and the same entry is then accepted.
    time.advance(DeveloperAccessGate::longPause - 1ms);
    ToastUtils::resetForTest();
    about->verifyPassword(QStringLiteral("583947"));
    EXPECT_EQ(lastToast(), QStringLiteral("尝试过于频繁，请稍后再试"));
    EXPECT_TRUE(about->passwordDialogOpen());
    time.advance(1ms);

    about->verifyPassword(QStringLiteral("583947"));
    EXPECT_FALSE(about->passwordDialogOpen());
    EXPECT_EQ(lastToast(), QStringLiteral("密码正确，正在进入日志页面..."));
    // The developer page follows 500 ms after the right code: none has opened at 499 ms and one at
    // 500.
    time.advance(499ms);
    EXPECT_EQ(developerPagesOpened, 0);
    time.advance(1ms);
    EXPECT_EQ(developerPagesOpened, 1);
}

TEST_F(AboutTest, AccessCodeIsASetting)
{
    DeveloperAccessGate::instance().accessCode = QStringLiteral("112233");
    AboutController *about = openAbout();
    // The dialog was not opened here; the check works without it. The code that the other tests
    // use is now a wrong entry like any other and earns the short pause, which has to pass before
    // the next try.
    about->verifyPassword(QStringLiteral("583947"));
    EXPECT_EQ(lastToast(), QStringLiteral("密码错误，请重试"));
    time.advance(DeveloperAccessGate::shortPause);
    about->verifyPassword(QStringLiteral("112233"));
    EXPECT_EQ(lastToast(), QStringLiteral("密码正确，正在进入日志页面..."));

    struct Case
    {
        const char *a, *b;
        bool equal;
    };
    // The cases are two equal codes, a difference in the last digit only, two empty texts, which
    // count as equal, a shorter text against a longer one, and full-width digits, which look alike
    // but are other characters and so do not match.
    for (const Case &c : {Case{"583947", "583947", true}, Case{"583947", "583948", false}, Case{"", "", true},
                          Case{"58394", "583947", false}, Case{"５８３９４７", "583947", false}}) {
        EXPECT_EQ(DeveloperAccessGate::constantTimeEquals(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.equal)
            << c.a << " / " << c.b;
    }
}

TEST_F(AboutTest, LinksOpenTheWebPageUnderTheirTitles)
{
    AboutSettings &links = AboutSettings::settings();
    AboutController *about = openAbout();
    struct Case
    {
        void (AboutController::*open)();
        QString url;
        const char *title;
    };
    // The last two links share one address and differ only in their title, so the title has to be
    // checked as well as the address to tell them apart.
    const Case cases[] = {
        {&AboutController::openUserAgreement, AgreementLinks::settings().userAgreementUrl(), "用户服务协议"},
        {&AboutController::openPrivacyPolicy, AgreementLinks::settings().privacyPolicyUrl(), "隐私保护政策"},
        {&AboutController::openBeianInfo, links.recordFilingQueryUrl, "备案信息"},
        {&AboutController::openOfficialWebsite, links.officialWebsiteUrl, "官方网站"},
        {&AboutController::openQQGroup, links.qqGroupUrl, "QQ群"},
        {&AboutController::openCustomerService, links.customerServiceUrl, "联系客服"},
        {&AboutController::openBusinessCooperation, links.customerServiceUrl, "商业合作"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        (about->*c.open)();
        zt::processEvents();
        // The cast gives null for a controller of another type, so the assertion also shows that
        // the link led to the web page and nowhere else.
        auto *page = qobject_cast<WebViewPage *>(zf::Router::instance().current()->controller());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(page->linkUrl(), c.url);
        EXPECT_TRUE(page->flag());
        EXPECT_EQ(zf::PageTransitions::of(zf::Router::instance().current()).kind, zf::PageTransition::Kind::slideFromRight)
            << "every link slides its page in from the right";
        // Back after each link, so the next one opens from the about page again. The check after
        // the loop shows that no page was left on top of it.
        zf::Router::instance().back();
        zt::processEvents();
    }
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::about);
}

TEST_F(AboutTest, UpdateCheckAnnouncesOnlyItsStart)
{
    zt::StandInBackend website;
    ASSERT_TRUE(website.start());
    // The route's handler captures this by reference, so assigning a new text later changes the
    // next answer without another route. The version here equals the one set in SetUp, so there is
    // nothing to offer.
    QByteArray document = R"({"version":"2.3.1","minVersion":"","updateContent":"","isForceUpdate":false})";
    website.addRoute(QStringLiteral("GET"), QStringLiteral("/gx.json"),
                     [&document](const zt::RecordedRequest &) { return zt::StandInReply::json(document); });
    Api::settings().updateDocumentUrl = website.baseUrl() + QStringLiteral("/gx.json");
    AboutController *about = openAbout();

    // Without the update service the check fails visibly.
    ASSERT_TRUE(zt::awaitVoid(about->checkUpdate()));
    EXPECT_EQ(toastTexts(), (QStringList{"正在检查更新...", "检查更新失败，请稍后重试"}));

    // The container takes ownership, and the returned pointer lets the test watch the service's
    // dialog. With the service in place the same check announces its start and nothing else.
    auto *service = zf::Container::instance().put<UpdateService>(std::make_unique<UpdateService>());
    ToastUtils::resetForTest();
    toasts->clear();
    ASSERT_TRUE(zt::awaitVoid(about->checkUpdate()));
    EXPECT_EQ(toastTexts(), QStringList{"正在检查更新..."});
    EXPECT_FALSE(service->dialog().isOpen());

    // This version is above the 2.3.1 from SetUp, so the check now opens the dialog.
    document = R"({"version":"2.4.0","minVersion":"","updateContent":"更快","isForceUpdate":false})";
    time.advance(5s);
    ASSERT_TRUE(zt::awaitVoid(about->checkUpdate()));
    EXPECT_TRUE(zt::runUntil([&] { return service->dialog().isOpen(); }));
    EXPECT_EQ(service->dialog().version(), QStringLiteral("2.4.0"));

    // A tap again while the check asks asks nothing more: once the dialog it opened is
    // dismissed, no second answer opens it again.
    service->dialog().close();
    // Counted before the two calls. The held reply keeps the first check running while the second
    // call comes, which is the overlap in question; if the second asked as well, the count would
    // end at asked + 2.
    const int asked = website.countFor(QStringLiteral("/gx.json"));
    website.setFault(QStringLiteral("/gx.json"), zt::StandInFault{.hold = true});
    about->startCheckUpdate();
    about->startCheckUpdate();
    ASSERT_TRUE(zt::runUntil([&] { return website.heldCount() >= 1; }));
    zt::processEvents();
    website.clearFaults();
    website.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return service->dialog().isOpen(); }));
    service->dialog().close();
    // Nothing is waited for here: the 200 ms give a second answer, if there were one, the time to
    // open the dialog again before the last two checks.
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_EQ(website.countFor(QStringLiteral("/gx.json")), asked + 1);
    EXPECT_FALSE(service->dialog().isOpen());
}

// The page itself: the hidden entry through the logo, and the dialog's field and buttons.
TEST_F(AboutTest, PageLogoTapsOpenTheAccessDialog)
{
    QQuickItem *page = openRoute(Routes::about);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
    // The application's start-up steps ran with the page harness and set the developer module's
    // entry: count the openings again.
    AboutController::developerPage() = [this] { ++developerPagesOpened; };
    for (const char *text : {"关于Zorkamo", "Zorkamo", "Version 2.3.1", "检查版本更新", "当前已是最新版本", "备案信息查询",
                             "服务协议", "隐私政策", "联系与合作", "官网", "QQ群", "客服", "合作", "用心做好每一款俄语学习工具"})
        EXPECT_TRUE(pages().visibleTexts().contains(QString::fromUtf8(text))) << text;
    // The whole page in one picture.
    pages().resize(QSize(420, 1440));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("about-page-phone.png"))));
    pages().resize(QSize(420, 760));

    QQuickItem *logo = find("aboutLogo");
    for (int i = 0; i < 15; ++i) {
        // 200 ms apart on the fixture's clock, far below the 3 s limit, so the fifteen clicks form
        // one series.
        time.advance(200ms);
        tap(logo);
    }
    // A QML dialog is not an item in the visual tree, so it is found as an object under the page.
    // Its field does lie in the visual tree, under the window's overlay, and is found with itemIn.
    QObject *dialog = page->findChild<QObject *>("passwordDialog");
    ASSERT_NE(dialog, nullptr);
    // opened turns true only when the opening transition is over, while visible is already true
    // during it. For the close, further down, visible is the one to wait for, as it stays true
    // until the dialog is gone.
    ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }));
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("about-access-dialog-phone.png"))));
    QQuickItem *field = itemIn(pages().window().contentItem(), QStringLiteral("accessCodeField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("maximumLength").toInt(), 6);
    field->forceActiveFocus();
    // Seven keys go in, but the field's limit of 6 drops the last one, so Return sends the first
    // six, which are the right code.
    for (const char c : QByteArray("5839478"))
        QTest::keyClick(&pages().window(), c);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("583947"));
    QTest::keyClick(&pages().window(), Qt::Key_Return);
    ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }));
    time.advance(500ms);
    EXPECT_EQ(developerPagesOpened, 1);
}

// A wrong code leaves the dialog ready for another try, whichever way it was sent: the keys stay
// in the code field, so the entry is corrected and sent again without clicking the field first.
TEST_F(AboutTest, AfterAWrongCodeTheNextTryIsTypedStraightIntoTheField)
{
    QQuickItem *page = openRoute(Routes::about);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    AboutController::developerPage() = [this] { ++developerPagesOpened; };
    QObject *dialog = page->findChild<QObject *>("passwordDialog");
    ASSERT_NE(dialog, nullptr);
    // Clicking the button could take the focus away from the field, while Enter leaves it there,
    // so the same failure and correction is gone through once each way.
    const struct
    {
        const char *sentBy;
        bool button;
    } ways[] = {{"确认", true}, {"Enter", false}};
    const auto send = [&](bool button) {
        if (button)
            tap(itemIn(pages().window().contentItem(), QStringLiteral("confirmButton")));
        else
            QTest::keyClick(&pages().window(), Qt::Key_Return);
    };
    int opened = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.sentBy);
        for (int i = 0; i < 15; ++i) {
            time.advance(200ms);
            tap(find("aboutLogo"));
        }
        ASSERT_TRUE(zt::runUntil([&] { return dialog->property("opened").toBool(); }));
        pages().render();
        QQuickItem *field = itemIn(pages().window().contentItem(), QStringLiteral("accessCodeField"));
        ASSERT_NE(field, nullptr);
        // The keys go to the window and not to the field, so they arrive only if the open dialog
        // has given the field the focus by itself.
        for (const char c : QByteArray("583940"))
            QTest::keyClick(&pages().window(), c);
        send(way.button);
        EXPECT_EQ(lastToast(), QStringLiteral("密码错误，请重试"));
        EXPECT_TRUE(dialog->property("opened").toBool());
        // Moves the clock past the long pause, so the corrected entry is compared and not turned
        // away as coming too soon.
        time.advance(DeveloperAccessGate::longPause);

        // The last digit corrected by the keys alone, then sent the same way.
        QTest::keyClick(&pages().window(), Qt::Key_Backspace);
        QTest::keyClick(&pages().window(), '7');
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("583947"));
        send(way.button);
        ASSERT_TRUE(zt::runUntil([&] { return !dialog->property("visible").toBool(); }));
        time.advance(AboutController::developerPageDelay);
        // Goes up by one in each round, so it expects 1 after the button and 2 after Enter: each
        // way opens the page exactly once.
        EXPECT_EQ(developerPagesOpened, ++opened);
    }
}

// On a narrow phone the two half-width tiles show their names whole, inside the tile, as the
// other tiles do.
TEST_F(AboutTest, TileNamesStayWholeInsideTheirTilesOnANarrowPhone)
{
    const QSize windows[] = {QSize(360, 640), QSize(320, 640)};
    const struct
    {
        const char *tile;
        const char *name;
    } tiles[] = {{"updateTile", "检查版本更新"}, {"agreementTile", "服务协议"}, {"privacyTile", "隐私政策"}};
    ASSERT_NE(openRoute(Routes::about), nullptr) << pages().errors().join(u'\n').toStdString();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize window : windows) {
        // The window is rendered after each resize, so the boxes are measured in the new layout
        // and not in that of the width before.
        pages().resize(window);
        pages().render();
        for (const auto &row : tiles) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QString::fromUtf8(row.tile)).arg(window.width()).toStdString());
            QQuickItem *tile = find(row.tile);
            ASSERT_NE(tile, nullptr);
            // The loop below looks only at texts that match the name and would pass if there were
            // none, so this check first makes sure that the name is shown in the tile.
            EXPECT_TRUE(zt::shownTexts(tile).contains(QString::fromUtf8(row.name)));
            EXPECT_TRUE(zt::clippedTexts(tile).isEmpty()) << zt::clippedTexts(tile).join(u'|').toStdString();
            for (QQuickItem *text : tile->findChildren<QQuickItem *>()) {
                if (text->inherits("QQuickText") && text->property("text").toString() == QString::fromUtf8(row.name))
                    EXPECT_TRUE(sceneBox(tile).contains(sceneBox(text))) << "the name stays inside its tile";
            }
        }
    }
}

} // namespace
