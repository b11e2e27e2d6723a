#include "screenshots.h"
#include <gtest/gtest.h>

#include "large_text.h"
#include "palette_names.h"
#include "signed_in_feature_test.h"
#include "speech_stack.h"
#include "text_fit.h"

#include "config/app_routes.h"
#include "global/services/daily_quote_service.h"
#include "global/services/theme_service.h"
#include "modules/home/banner_carousel.h"
#include "modules/home/banner_links.h"
#include "modules/home/feeds/feeds_controller.h"
#include "modules/home/home_controller.h"
#include "modules/home/home_palette.h"
#include "modules/home/home_sections.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "router.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

using Effect = FeedsController::Effect;

QString name(Effect effect)
{
    switch (effect) {
    case Effect::heartRain:
        return QStringLiteral("heart");
    case Effect::snowRain:
        return QStringLiteral("snow");
    case Effect::fireworks:
        return QStringLiteral("fireworks");
    case Effect::dancingBear:
        return QStringLiteral("bear");
    }
    return {};
}

class FeedsTest : public zt::SignedInFeatureTest
{
protected:
    FeedsTest() : zt::SignedInFeatureTest(QSize(400, 800)) {}

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    }

    FeedsController *openHome()
    {
        QQuickItem *page = openRoute(Routes::home);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        return zf::Container::instance().tryFind<FeedsController>();
    }
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            time.advance(200ms);
            zt::runUntil([] { return false; }, 20ms);
        }
        pages().render();
    }
    // Scrolls the tab's column until `item` is in view.
    QQuickItem *inView(const char *objectName)
    {
        QQuickItem *item = find(QString::fromLatin1(objectName));
        auto *feed = find("feed");
        if (!item || !feed)
            return item;
        auto *content = feed->property("contentItem").value<QQuickItem *>();
        const double y = item->mapToItem(content, QPointF(0, 0)).y();
        feed->setProperty("contentY", std::max(0.0, y - feed->height() / 3));
        pages().render();
        return item;
    }
    void resize(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
    }
    // Records what the logo's taps start instead of showing it.
    QStringList *recordEffects(FeedsController *feeds)
    {
        effects.clear();
        feeds->showEffect = [this](Effect effect) { effects << QStringLiteral("%1@%2").arg(name(effect)).arg(elapsed()); };
        origin = time.clock.now();
        return &effects;
    }
    qint64 elapsed() const { return origin.msecsTo(time.clock.now()); }
    void tapAt(FeedsController *feeds, qint64 ms)
    {
        time.advance(std::chrono::milliseconds(ms - elapsed()));
        feeds->handleLogoTap();
    }

    // The feeds tab's own announcement requests (four to a page).
    int feedsRequests() const
    {
        int count = 0;
        for (const zt::RecordedRequest &request : backend.requests())
            count += request.path == AnnouncementApi::pagePath
                  && QJsonDocument::fromJson(request.body).object().value("size").toInt() == FeedsController::announcementCount;
        return count;
    }

    QStringList effects;
    QDateTime origin;
};

TEST_F(FeedsTest, GreetingByTheLocalHour)
{
    struct Case
    {
        QTime time;
        const char *greeting;
    };
    for (const Case &c : {Case{{4, 59}, "Доброй ночи"}, Case{{5, 0}, "Доброе утро"}, Case{{11, 59}, "Доброе утро"},
                          Case{{12, 0}, "Добрый день"}, Case{{17, 59}, "Добрый день"}, Case{{18, 0}, "Добрый вечер"},
                          Case{{22, 59}, "Добрый вечер"}, Case{{23, 0}, "Доброй ночи"}, Case{{0, 0}, "Доброй ночи"}}) {
        SCOPED_TRACE(c.time.toString().toStdString());
        EXPECT_EQ(FeedsController::greetingFor(c.time.hour()), QString::fromUtf8(c.greeting));
    }
    FeedsController feeds;
    EXPECT_EQ(feeds.welcomeData(), FeedsController::initialWelcome);
    time.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    QSet<QString> seen;
    for (int i = 0; i < 40; ++i) {
        feeds.updateWelcomeMessage();
        EXPECT_EQ(feeds.welcomeData().title, QStringLiteral("Добрый вечер"));
        EXPECT_EQ(feeds.welcomeData().tag, QStringLiteral("每日问候"));
        seen.insert(feeds.welcomeData().subtitle);
    }
    EXPECT_GT(seen.size(), 3) << "a motto drawn at random";
    for (const QString &motto : seen)
        EXPECT_TRUE(std::any_of(FeedsController::mottos.begin(), FeedsController::mottos.end(),
                                [&](const char *m) { return motto == QString::fromUtf8(m); }));
}

// The tab loads banners and four announcements once for the run, however often the shell opens.
TEST_F(FeedsTest, LoadsOncePerRunAndShowsAtMostFourRows)
{
    QJsonArray records;
    for (int i = 1; i <= 6; ++i)
        records.append(QJsonObject{{"modelId", QStringLiteral("n-%1").arg(i)}, {"title", QStringLiteral("通知 %1").arg(i)},
                                   {"content", i == 1 ? "*星号* 和 `代码`" : "**加粗** 文字"},
                                   {"contentType", i == 1 ? "text" : "markdown"}});
    backend.setFault(AnnouncementApi::pagePath,
                     zt::StandInFault{.body = QJsonDocument(QJsonObject{{"records", records}}).toJson(QJsonDocument::Compact)});
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    EXPECT_EQ(feedsRequests(), 1);
    EXPECT_EQ(backend.countFor(HomeApi::activeBannersPath), 1);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(AnnouncementApi::pagePath)->body).object().value("size").toInt(), 4);
    EXPECT_TRUE(feeds->announcementsLoaded());
    EXPECT_EQ(feeds->welcomeData().tag, QStringLiteral("每日问候"));
    // The backend sent six: four rows show.
    EXPECT_EQ(feeds->announcementsView().size(), 4);
    EXPECT_NE(find("feedsAnnouncement3"), nullptr);
    EXPECT_EQ(find("feedsAnnouncement4"), nullptr);
    EXPECT_EQ(feeds->announcements().at(0).summary, QStringLiteral("*星号* 和 `代码`")) << "plain text keeps its marks";
    EXPECT_EQ(feeds->announcements().at(1).summary, QStringLiteral("加粗 文字"));

    zf::Router::instance().offAll(Routes::announcement);
    settle();
    zf::Router::instance().offAll(Routes::home);
    settle();
    EXPECT_EQ(zf::Container::instance().tryFind<FeedsController>(), feeds);
    EXPECT_EQ(feedsRequests(), 1);
    EXPECT_EQ(backend.countFor(HomeApi::activeBannersPath), 1);
}

// A failed load leaves the greeting card and no announcement block; both flags fall again.
TEST_F(FeedsTest, FailuresLeaveTheGreetingAndNoAnnouncements)
{
    backend.setFault(AnnouncementApi::pagePath, zt::StandInFault{.status = 200, .body = QByteArray()});
    backend.setFault(HomeApi::activeBannersPath, zt::StandInFault{.status = 500, .body = QByteArray()});
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    settle();
    EXPECT_FALSE(feeds->isLoadingAnnouncements());
    EXPECT_FALSE(feeds->isLoadingBanners());
    EXPECT_FALSE(feeds->announcementsLoaded());
    EXPECT_TRUE(feeds->banners().isEmpty());
    EXPECT_TRUE(zt::isShown(find("greetingCard")));
    // Its gradient runs from the top left corner to the bottom right one: painted, so it is the
    // same on both renderers.
    QQuickItem *fill = find("greetingFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->inherits("GradientSurface"));
    EXPECT_EQ(fill->property("colors").toList().size(), 2);
    EXPECT_FALSE(zt::isShown(find("bannerCarousel")));
    EXPECT_FALSE(zt::isShown(find("phoneAnnouncements")));
    const QString before = feeds->welcomeData().subtitle;
    ASSERT_TRUE(pages().tap(find("greetingCard")));
    EXPECT_EQ(feeds->welcomeData().tag, QStringLiteral("每日问候"));
    Q_UNUSED(before)
}

// The recognisers on the fake clock: a lone tap is heart rain 300 ms later; a quick second tap
// snow, a third fireworks; five counted taps without a gap over 2 s the bear.
TEST_F(FeedsTest, LogoTapSequences)
{
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    struct Case
    {
        const char *name;
        QList<qint64> taps;
        QStringList effects;
    };
    const QList<Case> cases{
        {"lone tap", {0}, {"heart@300"}},
        {"200 ms apart", {0, 200}, {"snow@200"}},
        {"500 ms apart", {0, 500}, {"heart@300", "heart@800"}},
        {"three quick", {0, 200, 400}, {"snow@200", "fireworks@400"}},
        {"1.5 s apart", {0, 1500, 3000, 4500, 6000},
         {"heart@300", "heart@1800", "heart@3300", "heart@4800", "bear@6000", "heart@6300"}},
        {"a gap over 2 s restarts the count", {0, 1500, 3000, 5100, 6600, 8100, 9600},
         {"heart@300", "heart@1800", "heart@3300", "heart@5400", "heart@6900", "heart@8400", "heart@9900"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recogniser: the last case's state is long gone after 3 s.
        time.advance(3s);
        recordEffects(feeds);
        for (qint64 at : c.taps)
            tapAt(feeds, at);
        time.advance(1s);
        EXPECT_EQ(effects, c.effects);
    }
}

// The arrangement by the window's shorter side: phone below 1200 (wider margins and ratio 3.5 for
// a landscape tablet), the desktop dashboard from 1200.
TEST_F(FeedsTest, ArrangementByTheShorterSide)
{
    ASSERT_NE(openHome(), nullptr);
    struct Case
    {
        QSize size;
        bool desktop;
        double ratio;
        double margin;
    };
    for (const Case &c : {Case{{599, 900}, false, 16.0 / 9, 20}, Case{{900, 599}, false, 16.0 / 9, 20},
                          Case{{900, 600}, false, 3.5, 32}, Case{{1280, 720}, false, 3.5, 32},
                          Case{{1600, 1199}, false, 3.5, 32}, Case{{1600, 1200}, true, 4.0, 32},
                          Case{{1200, 1600}, true, 4.0, 32}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        resize(c.size);
        // Only the arrangement in use is made.
        EXPECT_EQ(find("dashboard") != nullptr, c.desktop);
        EXPECT_EQ(zt::isShown(find("desktopQuickEntries")), c.desktop);
        EXPECT_EQ(find("phoneSections") != nullptr, !c.desktop);
        QQuickItem *banner = find("bannerSection");
        ASSERT_NE(banner, nullptr);
        EXPECT_DOUBLE_EQ(banner->property("aspectRatio").toDouble(), c.ratio);
        EXPECT_NEAR(banner->height(), banner->width() / c.ratio, 1.0);
        QQuickItem *feed = find("feed");
        ASSERT_NE(feed, nullptr);
        const double left = banner->mapToItem(feed, QPointF(0, 0)).x();
        const double width = feed->width();
        // Centred at most 1200 wide on a large screen, inside the margin.
        EXPECT_NEAR(left, std::max(0.0, (width - 1200) / 2) * (c.margin > 20 ? 1 : 0) + c.margin, 0.5);
    }
}

// Every build of the arrangement asks for the quote again: a page open past midnight shows the
// new day's quote once it is laid out again, on a change of the screen class, of the look or of
// the greeting.
TEST_F(FeedsTest, EachBuildAsksForTheQuoteAgain)
{
    ASSERT_NE(openHome(), nullptr);
    const DailyQuoteService quotes;
    const QDateTime first = time.clock.now();
    const auto shown = [this] {
        QQuickItem *text = find("quoteRussian");
        return text ? text->property("text").toString().toStdString() : std::string();
    };
    const auto quoted = [&](const QDateTime &now) {
        return QStringLiteral("\u201C%1\u201D").arg(quotes.quoteFor(now).russian).toStdString();
    };
    EXPECT_EQ(shown(), quoted(first));

    // The next day whose quote differs from the one before it.
    QDateTime day = first;
    for (int i = 0; i < 40 && quotes.quoteFor(day).russian == quotes.quoteFor(first).russian; ++i)
        day = day.addDays(1);
    ASSERT_NE(quotes.quoteFor(day).russian, quotes.quoteFor(first).russian);
    QDateTime later = day;
    for (int i = 0; i < 40 && quotes.quoteFor(later).russian == quotes.quoteFor(day).russian; ++i)
        later = later.addDays(1);
    ASSERT_NE(quotes.quoteFor(later).russian, quotes.quoteFor(day).russian);

    // What lays the tab out again: a change of the screen class, of the look, of the greeting.
    struct Case
    {
        const char *what;
        QDateTime now;
        std::function<void()> change;
    };
    FeedsController *feeds = zf::Container::instance().tryFind<FeedsController>();
    ASSERT_NE(feeds, nullptr);
    const Case cases[] = {
        {"a large screen", day, [this] { resize({900, 600}); }},
        {"a desktop", later, [this] { resize({1600, 1200}); }},
        {"the dark look", day, [this] { theme->toggleTheme(); }},
        {"a new greeting", later, [feeds] { feeds->updateWelcomeMessage(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        time.clock.setNow(c.now);
        c.change();
        pages().render();
        EXPECT_EQ(shown(), quoted(c.now));
    }
}

// Opening the tab logs the page's build (the log itself drops a line that repeats the last one of
// its tag, so later builds add no line of their own).
TEST_F(FeedsTest, TheBuildIsLogged)
{
    const auto logText = [] {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(logText().contains(QStringLiteral("build执行了一次 ")));
}

// The links of the tab: the avatar selects the me tab, "查看全部" the list, a row its detail, and
// the banner for the check-in its route.
TEST_F(FeedsTest, LinksFromTheTab)
{
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    auto *home = zf::Container::instance().find<HomeController>();
    feeds->openMeTab();
    EXPECT_EQ(home->currentIndex(), 4);
    home->changeTabIndex(0);
    pages().render();

    ASSERT_TRUE(pages().tap(inView("seeAllAnnouncements")));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::announcement);
    zf::Router::instance().back();
    settle();
    ASSERT_TRUE(pages().tap(inView("feedsAnnouncement0")));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::announcementDetailWithId(QStringLiteral("a-103")));
    zf::Router::instance().back();
    settle();

    // The carousel moves on by itself every 5 s until the check-in banner shows; then a tap.
    inView("bannerSection");
    QQuickItem *carousel = find("bannerPages");
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(zt::isShown(carousel));
    ASSERT_GE(feeds->banners().size(), 5);
    auto *state = find("bannerCarousel")->property("carousel").value<QObject *>();
    ASSERT_NE(state, nullptr);
    // Each step slides for half a second on the animation clock; the next one and the tap wait
    // until the page has come to rest.
    const auto atRest = [carousel] {
        auto *current = carousel->property("currentItem").value<QQuickItem *>();
        return current && qAbs(carousel->property("contentX").toReal() - current->x()) < 0.5;
    };
    for (int i = 0; i < 5 && state->property("realPageIndex").toInt() != 4; ++i) {
        time.advance(5s);
        EXPECT_TRUE(zt::runUntil(atRest, 5s)) << "step " << i;
    }
    pages().render();
    ASSERT_EQ(state->property("realPageIndex").toInt(), 4);
    ASSERT_TRUE(pages().tap(carousel));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::checkIn);
}

// The quote read aloud ends when the learner leaves the tab; a speech another page started since
// plays on.
TEST_F(FeedsTest, AQuoteStillSpokenEndsWhenTheTabIsLeft)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    auto *home = zf::Container::instance().find<HomeController>();
    const auto untilPlaying = [&](bool playing) {
        return zt::runUntil([&] {
            time.advance(10ms);
            return speech.playing() == playing;
        });
    };

    ASSERT_TRUE(pages().tap(inView("quoteRussian")));
    ASSERT_TRUE(untilPlaying(true));
    home->changeTabIndex(1);
    pages().render();
    EXPECT_TRUE(untilPlaying(false)) << "the quote does not play on over the reading tab";

    home->changeTabIndex(0);
    pages().render();
    time.advance(1s); // past the window in which a second tap on the same text is taken as a bounce
    ASSERT_TRUE(pages().tap(inView("quoteRussian")));
    ASSERT_TRUE(untilPlaying(true));
    auto other = speech.hybrid->speak(QStringLiteral("Другая страница"), QStringLiteral("ru-RU"));
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        return speech.synthesized().contains(QStringLiteral("Другая страница")) && speech.playing();
    }));
    home->changeTabIndex(1);
    pages().render();
    time.advance(200ms);
    EXPECT_TRUE(speech.playing()) << "another page's speech is not the tab's to stop";
}

// The whole card opens its banner, the strip of page dots over it included: a tap on the dot of
// another banner neither moves the row nor leaves the banner unopened.
TEST_F(FeedsTest, ATapOverThePageDotsOpensTheBannerShown)
{
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    inView("bannerSection");
    QQuickItem *dots = find("bannerDots");
    ASSERT_NE(dots, nullptr);
    auto *state = qobject_cast<BannerCarousel *>(find("bannerCarousel")->property("carousel").value<QObject *>());
    ASSERT_NE(state, nullptr);
    QList<QQuickItem *> each;
    for (QQuickItem *child : dots->childItems())
        if (child->width() > 0)
            each << child;
    ASSERT_GE(each.size(), 2);
    const int page = state->currentPage();
    const BannerLinkTarget target = BannerLinks::resolve(state->bannerAt(page).value(QStringLiteral("linkUrl")).toString());
    ASSERT_NE(target.kind, BannerLinkTarget::Kind::none);

    QStringList opened;
    BannerLinks::openWebPage = [&](const QString &url, const QString &) { opened << url; };
    const bool tapped = pages().tap(each.last());
    settle();
    BannerLinks::openWebPage = nullptr;
    ASSERT_TRUE(tapped);
    EXPECT_EQ(state->currentPage(), page);
    if (target.kind == BannerLinkTarget::Kind::route)
        EXPECT_EQ(zf::Router::instance().currentRoute(), target.link);
    else if (target.kind == BannerLinkTarget::Kind::webPage)
        EXPECT_EQ(opened, QStringList{target.link});
    else
        EXPECT_EQ(zf::Router::instance().depth(), 2);
}

// On a phone the word-learning cards show their whole subtitles: a subtitle that takes two lines on
// a narrow one still lies inside its card, title and badge above it.
TEST_F(FeedsTest, TheModeCardsShowTheirWholeSubtitlesOnAPhone)
{
    ASSERT_NE(openHome(), nullptr);
    for (const QSize size : {QSize(360, 740), QSize(400, 800)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        resize(size);
        settle();
        const QVariantList modes = HomeSections::studyModes();
        for (int i = 0; i < 4; ++i) {
            const QVariantMap mode = modes.at(i).toMap();
            const QString title = mode.value(QStringLiteral("title")).toString();
            const QString subtitle = mode.value(QStringLiteral("subtitle")).toString();
            SCOPED_TRACE(title.toStdString());
            QQuickItem *card = find(QStringLiteral("tile_") + title);
            ASSERT_TRUE(zt::isShown(card));
            int seen = 0;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                const QString text = item->property("text").toString();
                if (item->inherits("QQuickText") && (text == title || text == subtitle)) {
                    ++seen;
                    const QRectF box = item->mapRectToItem(card, QRectF(0, 0, item->width(), item->height()));
                    EXPECT_LE(box.bottom(), card->height()) << text.toStdString() << " runs past the card's foot";
                    EXPECT_FALSE(item->property("truncated").toBool()) << text.toStdString() << " is cut";
                }
                for (QQuickItem *child : item->childItems())
                    walk(child);
            };
            walk(card);
            EXPECT_EQ(seen, 2);
        }
    }
}

// With no banner the greeting card holds every motto whole inside it on a phone: at the largest
// text size it grows past its ratio where the lines need it, and at the normal size keeps 16 : 9.
TEST_F(FeedsTest, TheGreetingCardHoldsEveryMottoOnAPhone)
{
    backend.setFault(HomeApi::activeBannersPath, zt::StandInFault{.status = 500, .body = QByteArray()});
    FeedsController *feeds = openHome();
    ASSERT_NE(feeds, nullptr);
    for (const double scale : {1.0, 1.6})
        for (const QSize window : {QSize(360, 740), QSize(320, 640)}) {
            SCOPED_TRACE(testing::Message() << window.width() << " px, text at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            resize(window);
            settle();
            QSet<QString> seen;
            for (int i = 0; i < 4000 && seen.size() < int(FeedsController::mottos.size()); ++i) {
                feeds->updateWelcomeMessage();
                const QString motto = feeds->welcomeData().subtitle;
                if (seen.contains(motto))
                    continue;
                seen.insert(motto);
                pages().render();
                SCOPED_TRACE(motto.toStdString());
                QQuickItem *card = find("greetingCard");
                ASSERT_TRUE(zt::isShown(card));
                EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "");
                if (scale == 1.0)
                    EXPECT_NEAR(card->height(), card->width() * 9 / 16, 0.5) << "the card keeps its ratio";
            }
            EXPECT_EQ(seen.size(), int(FeedsController::mottos.size()));
        }
}

// The names under the quick entries and the tools read whole inside their own tile on a phone,
// at the largest text size too: none runs into its neighbour's.
TEST_F(FeedsTest, TileNamesStayInsideTheirTilesOnAPhone)
{
    ASSERT_NE(openHome(), nullptr);
    QStringList titles;
    for (const QVariantList &rows : {HomeSections::quickEntries(), HomeSections::tools()})
        for (const QVariant &row : rows)
            titles << row.toMap().value(QStringLiteral("title")).toString();
    ASSERT_FALSE(titles.isEmpty());
    for (const double scale : {1.0, 1.6})
        for (const QSize window : {QSize(360, 740), QSize(320, 640)}) {
            SCOPED_TRACE(testing::Message() << window.width() << " px, text at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            resize(window);
            settle();
            for (const QString &title : titles) {
                SCOPED_TRACE(title.toStdString());
                QQuickItem *tile = find(QStringLiteral("tile_") + title);
                ASSERT_TRUE(zt::isShown(tile));
                EXPECT_EQ(zt::textsPast(tile).join(u'|').toStdString(), "");
                EXPECT_EQ(zt::clippedTexts(tile).join(u'|').toStdString(), "");
                EXPECT_TRUE(zt::shownTexts(tile).contains(title));
            }
        }
}

TEST_F(FeedsTest, Screenshots)
{
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QSize size : {QSize(400, 800), QSize(1600, 1200)}) {
            resize(size);
            ASSERT_NE(openHome(), nullptr);
            settle();
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("feeds-%1x%2-%3.png")
                                                                  .arg(size.width())
                                                                  .arg(size.height())
                                                                  .arg(dark ? "dark" : "light"))));
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace

TEST(HomePalette, TheFileHoldsEveryNameTheShellAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/home/palette.json"), home_palette::names()));
}

