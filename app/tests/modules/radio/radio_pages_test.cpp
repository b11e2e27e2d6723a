// The radio page through the route table: the content state's precedence, the disclaimer that
// only its first-visit button stores, the cards' frequency labels, the mini player and the hidden
// unlock; the search field, the chips and a card's taps.
#include "large_text.h"
#include <algorithm>
#include <functional>
#include "text_fit.h"
#include "ink_checks.h"
#include "radio_fixture.h"
#include "in_reach.h"
#include "screen_size.h"
#include "screenshots.h"

#include "modules/radio/widgets/radio_unlock_taps.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "design/design_units.h"
#include "global/services/theme_service.h"

#include "page_harness.h"
#include "router.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

class RadioPageTest : public RadioTest
{
protected:
    // Each call is a new visit: a new navigation host with "/radio" on it.
    QQuickItem *openPage()
    {
        attachOverlay();
        QQuickItem *page = openRoute(Routes::radio);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        return page;
    }
    RadioController &radio() { return *zf::Container::instance().find<RadioController>(); }
    // Searches the whole window, the overlay's dialogs and sheets included.
    QQuickItem *anywhere(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return zt::isShown(anywhere(name)); }
    QString text(const QString &name)
    {
        QQuickItem *item = anywhere(name);
        return item ? item->property("text").toString() : QString();
    }
    void tap(const QString &name)
    {
        QQuickItem *item = anywhere(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        ASSERT_TRUE(pages().tap(item)) << name.toStdString();
        pages().render();
    }
    void settlePage(const std::function<bool()> &done)
    {
        settle(done);
        pages().render();
    }
    void shoot(const QString &name)
    {
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        // The chips take a theme's colours over their short colour animation: the picture shows
        // them once it has run.
        QTest::qWait(2 * DesignUnits::durationShort);
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        QTest::qWait(2 * DesignUnits::durationShort);
        pages().render();
    }
    void seeDisclaimer() { zt::await(sp->setBool(RadioController::disclaimerSeenKey, true)); }
};

TEST_F(RadioPageTest, LocatingThenTheListThenTheEmptyStateWithItsRetry)
{
    seeDisclaimer();
    zt::StandInFault hold;
    hold.hold = true;
    hosts.setFault(QStringLiteral("/generate_204"), hold);
    hosts.setFault(QStringLiteral("/m1/json/stations/search"), hold);
    openPage();
    settlePage([this] { return hosts.heldCount() == 2; });
    EXPECT_EQ(radio().contentState(), QStringLiteral("locating"));
    EXPECT_TRUE(shown(QStringLiteral("radioLocatingState")));
    EXPECT_FALSE(shown(QStringLiteral("radioHeaderRow")));
    EXPECT_TRUE(shown(QStringLiteral("radioSearchFilter")));

    hosts.clearFaults();
    hosts.releaseHeld();
    settlePage([this] { return radio().apiStationsLoaded(); });
    EXPECT_TRUE(shown(QStringLiteral("radioStationList")));
    EXPECT_TRUE(shown(QStringLiteral("radioHeaderRow")));
    shoot(QStringLiteral("radio-list"));

    // A search that matches nothing shows the empty state with its retry.
    radio().setSearchQuery(QStringLiteral("zzzz"));
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("radioEmptyState")));
    // The empty page still scrolls: pulling it down moves the search block and the empty state
    // with the finger, and they bounce back when it lets go.
    {
        QQuickItem *block = anywhere(QStringLiteral("radioTopBlock"));
        QQuickItem *empty = anywhere(QStringLiteral("radioEmptyState"));
        ASSERT_NE(block, nullptr);
        ASSERT_NE(empty, nullptr);
        const qreal blockY = block->mapToScene(QPointF()).y();
        const qreal emptyY = empty->mapToScene(QPointF()).y();
        const QPoint start = empty->mapToScene(QPointF(empty->width() / 2, 8)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&pages().window(), start + QPoint(0, 20 * step), 16);
        pages().render();
        EXPECT_GT(block->mapToScene(QPointF()).y(), blockY + 20);
        EXPECT_GT(empty->mapToScene(QPointF()).y(), emptyY + 20);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, start + QPoint(0, 160), 16);
        zt::runUntil(
            [&] {
                pages().render();
                return !anywhere(QStringLiteral("radioStationList"))->property("moving").toBool();
            },
            3s);
        EXPECT_NEAR(block->mapToScene(QPointF()).y(), blockY, 1);
        EXPECT_NEAR(empty->mapToScene(QPointF()).y(), emptyY, 1);
    }
    const int before = hosts.countFor(QStringLiteral("/m1/json/stations/search"));
    tap(QStringLiteral("radioRetryButton"));
    settlePage([&] { return hosts.countFor(QStringLiteral("/m1/json/stations/search")) > before && !radio().isLoadingApiStations(); });
    EXPECT_GT(hosts.countFor(QStringLiteral("/m1/json/stations/search")), before);
}

// While the directory is still being asked, the page shows the stations it has (the built-in
// list is there from the start) instead of the connecting state; the directory's stations join the
// list when they come. Only a list that would show nothing waits in the connecting state.
TEST_F(RadioPageTest, TheListShowsAtOnceWhileTheDirectoryIsAsked)
{
    seeDisclaimer();
    answerDirectory(directoryRecords({QStringLiteral("https://dir.example.de/a"), QStringLiteral("https://dir.example.de/b")}));
    zt::StandInFault hold;
    hold.hold = true;
    hosts.setFault(QStringLiteral("/m1/json/stations/search"), hold);
    openPage();
    settlePage([this] { return hosts.heldCount() == 1 && !radio().isCheckingLocation(); });
    ASSERT_TRUE(radio().isLoadingApiStations());
    EXPECT_EQ(radio().contentState(), QStringLiteral("list"));
    EXPECT_FALSE(radio().isBlocked());
    EXPECT_TRUE(shown(QStringLiteral("radioStationList")));
    EXPECT_FALSE(shown(QStringLiteral("radioLoadingState")));
    EXPECT_TRUE(shown(QStringLiteral("radioHeaderRow")));
    EXPECT_EQ(radio().getFilteredStations().size(), 35);

    // A search that finds nothing yet waits for the directory.
    radio().setSearchQuery(QStringLiteral("Dir 1"));
    pages().render();
    EXPECT_EQ(radio().contentState(), QStringLiteral("loading"));
    EXPECT_TRUE(shown(QStringLiteral("radioLoadingState")));

    hosts.clearFaults();
    hosts.releaseHeld();
    settlePage([this] { return radio().apiStationsLoaded(); });
    EXPECT_EQ(radio().contentState(), QStringLiteral("list"));
    ASSERT_EQ(radio().getFilteredStations().size(), 1);
    EXPECT_EQ(radio().getFilteredStations().first().streamUrl, QStringLiteral("https://dir.example.de/b"));
    radio().setSearchQuery(QString());
    EXPECT_EQ(radio().getFilteredStations().size(), 37);
}

TEST_F(RadioPageTest, CardsCarryTheirPositionsFrequency)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    QQuickItem *list = find(QStringLiteral("radioStationList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 28), Q_ARG(int, 0));
    pages().render();
    const RadioStation at28 = radio().getFilteredStations().at(28);
    const RadioStation at29 = radio().getFilteredStations().at(29);
    QQuickItem *card28 = find(QStringLiteral("radioCard_") + at28.id);
    QQuickItem *card29 = find(QStringLiteral("radioCard_") + at29.id);
    ASSERT_NE(card28, nullptr);
    ASSERT_NE(card29, nullptr);
    EXPECT_EQ(zt::findItem(card28, QStringLiteral("frequency"))->property("text").toString(), QStringLiteral("107.6 MHz"));
    EXPECT_EQ(zt::findItem(card29, QStringLiteral("frequency"))->property("text").toString(), QStringLiteral("88.3 MHz"));

    // The search block and the header row scroll away with the cards, and come back with them.
    QQuickItem *search = anywhere(QStringLiteral("radioSearchFilter"));
    QQuickItem *header = anywhere(QStringLiteral("radioHeaderRow"));
    const auto bottomOf = [list](QQuickItem *item) { return item->mapToItem(list, QPointF(0, item->height())).y(); };
    EXPECT_LE(bottomOf(search), 0);
    EXPECT_LE(bottomOf(header), 0);
    // Scrolled back to the top.
    list->setProperty("contentY", list->property("originY").toReal() - list->property("topMargin").toReal());
    pages().render();
    EXPECT_GT(bottomOf(search), 0);
    EXPECT_LT(bottomOf(search), bottomOf(header));
    QQuickItem *first = find(QStringLiteral("radioCard_") + radio().getFilteredStations().first().id);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->mapToItem(list, QPointF(0, 0)).y(), bottomOf(header));
}

// The directory's stations join the list below the built-in ones while the learner reads it, at
// the first load and at a refresh that finds new ones: the cards stay where the learner scrolled
// them. A new search starts at the top.
TEST_F(RadioPageTest, StationsArrivingFromTheDirectoryLeaveTheListWhereItWasScrolled)
{
    seeDisclaimer();
    answerDirectory(directoryRecords({QStringLiteral("https://dir.example.de/a"), QStringLiteral("https://dir.example.de/b")}));
    zt::StandInFault hold;
    hold.hold = true;
    hosts.setFault(QStringLiteral("/m1/json/stations/search"), hold);
    openPage();
    settlePage([this] { return hosts.heldCount() == 1 && !radio().isCheckingLocation(); });
    QQuickItem *list = anywhere(QStringLiteral("radioStationList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 0));
    pages().render();
    const QString id = radio().getFilteredStations().at(20).id;
    QQuickItem *card = anywhere(QStringLiteral("radioCard_") + id);
    ASSERT_NE(card, nullptr);
    const qreal shownAt = card->mapToItem(list, QPointF()).y();
    const qreal scrolled = list->property("contentY").toReal();

    hosts.clearFaults();
    hosts.releaseHeld();
    settlePage([this] { return radio().apiStationsLoaded(); });
    ASSERT_EQ(radio().getFilteredStations().size(), 37);
    EXPECT_EQ(list->property("contentY").toReal(), scrolled);
    card = anywhere(QStringLiteral("radioCard_") + id);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->mapToItem(list, QPointF()).y(), shownAt, 1);

    answerDirectory(directoryRecords({QStringLiteral("https://dir.example.de/a"), QStringLiteral("https://dir.example.de/c")}));
    radio().refresh();
    settlePage([this] { return radio().apiStationsLoaded() && !radio().isLoadingApiStations(); });
    ASSERT_EQ(radio().getFilteredStations().size(), 38);
    EXPECT_EQ(list->property("contentY").toReal(), scrolled);

    radio().setSearchQuery(QStringLiteral("Dir"));
    pages().render();
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal() - list->property("topMargin").toReal());
}

// The search block scrolls with the cards: a drag up that starts on a chip, on the search field
// or on the caption moves the list as one on a card does, and chooses no category.
TEST_F(RadioPageTest, ADragStartingOnTheSearchBlockScrollsTheList)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    QQuickItem *list = anywhere(QStringLiteral("radioStationList"));
    ASSERT_NE(list, nullptr);
    for (const QString &from : {QStringLiteral("radioChip_music"), QStringLiteral("radioSearchField")}) {
        SCOPED_TRACE(from.toStdString());
        list->setProperty("contentY", list->property("originY").toReal() - list->property("topMargin").toReal());
        pages().render();
        const qreal top = list->property("contentY").toReal();
        QQuickItem *item = anywhere(from);
        ASSERT_NE(item, nullptr);
        const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&pages().window(), start - QPoint(0, 15 * step), 16);
        pages().render();
        // The finger's way less the drag threshold.
        EXPECT_GT(list->property("contentY").toReal(), top + 100) << "the list does not follow the finger";
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, start - QPoint(0, 150), 16);
        pages().render();
        EXPECT_EQ(radio().property("selectedCategory").toString(), QString());
    }
}

// In either theme the learner reads the search field's hint.
TEST_F(RadioPageTest, TheSearchHintReadsInBothThemes)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    QQuickItem *field = find(QStringLiteral("radioSearchField"));
    ASSERT_TRUE(zt::isShown(field));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        pages().render();
        const QString fault = zt::readingFault(field, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// The search field and the chips only tell the controller: each keystroke filters, the clear
// button shows from the first character and empties the field; a chip tapped again, or the chip
// of all stations, shows every station. A tap on the playing card pauses it (the heart in place
// of LIVE, the accent bar kept) and the next resumes it.
TEST_F(RadioPageTest, TheSearchFieldTheChipsAndACardsTaps)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    const int all = int(radio().getFilteredStations().size());
    EXPECT_FALSE(shown(QStringLiteral("radioSearchClear")));
    tap(QStringLiteral("radioSearchField"));
    QTest::keyClick(&pages().window(), Qt::Key_R);
    pages().render();
    EXPECT_EQ(radio().searchQuery(), QStringLiteral("r"));
    EXPECT_TRUE(shown(QStringLiteral("radioSearchClear")));
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_D, Qt::Key_I, Qt::Key_O})
        QTest::keyClick(&pages().window(), key);
    pages().render();
    EXPECT_EQ(radio().searchQuery(), QStringLiteral("radio"));
    EXPECT_LT(int(radio().getFilteredStations().size()), all);
    tap(QStringLiteral("radioSearchClear"));
    EXPECT_EQ(radio().searchQuery(), QString());
    EXPECT_EQ(text(QStringLiteral("radioSearchField")), QString());
    EXPECT_FALSE(shown(QStringLiteral("radioSearchClear")));
    EXPECT_EQ(int(radio().getFilteredStations().size()), all);

    EXPECT_EQ(radio().property("selectedCategory").toString(), QString()) << "all stations at the start";
    for (const QString &second : {QStringLiteral("radioChip_music"), QStringLiteral("radioChip_all")}) {
        tap(QStringLiteral("radioChip_music"));
        EXPECT_EQ(radio().property("selectedCategory").toString(), QStringLiteral("music"));
        EXPECT_LT(int(radio().getFilteredStations().size()), all);
        tap(second);
        EXPECT_EQ(radio().property("selectedCategory").toString(), QString()) << second.toStdString();
        EXPECT_EQ(int(radio().getFilteredStations().size()), all);
    }

    const RadioStation first = radio().getFilteredStations().first();
    const QString card = QStringLiteral("radioCard_") + first.id;
    QQuickItem *cardItem = anywhere(card);
    ASSERT_NE(cardItem, nullptr);
    const auto partShown = [&](const char *name) { return zt::isShown(zt::findItem(cardItem, QString::fromLatin1(name))); };
    // Off the heart: the card's left half.
    const auto tapCard = [&] {
        const QPoint at = cardItem->mapToScene(QPointF(cardItem->width() / 4, cardItem->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        pages().render();
    };
    script->primary = RadioPlayerScript::Start::silent;
    tapCard();
    settlePage([this] { return radio().isRadioLoading(); });
    EXPECT_EQ(radio().currentStationId(), first.id);
    primary->emitState(PrimaryPlayerState::playing);
    pages().render();
    ASSERT_TRUE(radio().isPlaying());
    EXPECT_TRUE(partShown("livePill"));
    EXPECT_FALSE(partShown("favoriteButton"));
    tapCard();
    settlePage([this] { return !radio().isPlaying(); });
    EXPECT_EQ(radio().property("playbackState").toString(), QStringLiteral("paused"));
    EXPECT_FALSE(partShown("livePill"));
    EXPECT_TRUE(partShown("favoriteButton"));
    EXPECT_TRUE(partShown("accentBar"));
    tapCard();
    settlePage([this] { return radio().isPlaying(); });
    EXPECT_TRUE(radio().isPlaying());
    EXPECT_EQ(radio().currentStationId(), first.id);
}

// The heart of a paused card takes the place of its LIVE pill: a double click on the pill of
// the playing card pauses it and leaves the heart as it was.
TEST_F(RadioPageTest, ADoubleClickOnThePlayingCardsLivePillOnlyPausesIt)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    const RadioStation first = radio().getFilteredStations().first();
    QQuickItem *cardItem = anywhere(QStringLiteral("radioCard_") + first.id);
    ASSERT_NE(cardItem, nullptr);
    script->primary = RadioPlayerScript::Start::silent;
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      cardItem->mapToScene(QPointF(cardItem->width() / 4, cardItem->height() / 2)).toPoint());
    settlePage([this] { return radio().isRadioLoading(); });
    primary->emitState(PrimaryPlayerState::playing);
    pages().render();
    ASSERT_TRUE(radio().isPlaying());
    QQuickItem *pill = zt::findItem(cardItem, QStringLiteral("livePill"));
    ASSERT_TRUE(zt::isShown(pill));
    const bool favourite = radio().isFavoriteId(first.id);

    // A learner's double click: the window draws what the first click brought before the second
    // comes, within the double-click interval (QTest moves its clock past it after a release).
    const QPoint at = pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    pages().render();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    settlePage([this] { return !radio().isPlaying(); });
    zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(radio().property("playbackState").toString(), QStringLiteral("paused"));
    EXPECT_TRUE(zt::isShown(zt::findItem(cardItem, QStringLiteral("favoriteButton"))));
    EXPECT_EQ(radio().isFavoriteId(first.id), favourite) << "the second click toggled the heart";
}

TEST_F(RadioPageTest, TheDisclaimerIsStoredOnlyByItsButton)
{
    openPage();
    settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
    ASSERT_TRUE(shown(QStringLiteral("radioDisclaimerConfirm")));
    // Drawn at its full height, the button inside the window.
    QQuickItem *confirm = anywhere(QStringLiteral("radioDisclaimerConfirm"));
    EXPECT_GT(anywhere(QStringLiteral("radioDisclaimerDialog"))->height(), pages().window().height() / 2);
    EXPECT_GT(confirm->height(), 0);
    EXPECT_LE(confirm->mapToScene(QPointF(0, confirm->height())).y(), pages().window().height());
    shoot(QStringLiteral("radio-disclaimer"));

    // Closed by going back: nothing stored, and the next visit shows it again.
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    pages().render();
    EXPECT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
    EXPECT_FALSE(sp->containsKey(RadioController::disclaimerSeenKey));

    openPage();
    settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
    // A tap outside closes it the same way.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(2, 2));
    pages().render();
    EXPECT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
    EXPECT_FALSE(sp->containsKey(RadioController::disclaimerSeenKey));

    // From the information button its button stores nothing either.
    tap(QStringLiteral("infoButton"));
    settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
    tap(QStringLiteral("radioDisclaimerConfirm"));
    pass(1s);
    EXPECT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
    EXPECT_FALSE(sp->containsKey(RadioController::disclaimerSeenKey));

    // The first visit's button does.
    openPage();
    settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
    tap(QStringLiteral("radioDisclaimerConfirm"));
    settle([this] { return sp->getBool(RadioController::disclaimerSeenKey, false); });
    EXPECT_TRUE(sp->getBool(RadioController::disclaimerSeenKey, false));
    EXPECT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
    openPage();
    pass(1s);
    EXPECT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
}

// At the largest text size on a small phone, and at the normal size on a short window, the
// disclaimer reads whole: inside the window, no text cut or running past its box, its section
// titles wrapping where one line does not fit.
TEST_F(RadioPageTest, TheDisclaimerReadsWholeAtEveryTextSize)
{
    seeDisclaimer();
    openPage();
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(320, 568), 1.6}, {QSize(360, 640), 1.6}, {QSize(760, 360), 1.6}, {QSize(760, 360), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        tap(QStringLiteral("infoButton"));
        settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
        pass(1s);
        const QStringList faults = zt::popupTextFaults(anywhere(QStringLiteral("radioDisclaimerDialog")));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'|').toStdString();
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        pass(1s);
    }
}

// On a phone at the largest text size in the dark theme, the learner reads every notice's title
// and finds its icon, each in its section's colour on the box's faint tint of it.
TEST_F(RadioPageTest, TheDisclaimersSectionTitlesReadInTheDarkTheme)
{
    seeDisclaimer();
    openPage();
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    if (!theme->isDarkMode())
        theme->toggleTheme();
    tap(QStringLiteral("infoButton"));
    settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
    pass(1s);
    QQuickItem *notices = anywhere(QStringLiteral("radioDisclaimerScroll"));
    ASSERT_NE(notices, nullptr);
    QQuickItem *content = notices->property("contentItem").value<QQuickItem *>();
    for (int section = 0;; ++section) {
        QQuickItem *box = anywhere(QStringLiteral("disclaimerSection_%1").arg(section));
        if (!box)
            break;
        SCOPED_TRACE(section);
        const qreal top = box->mapToItem(content, QPointF(0, 0)).y();
        const qreal room = notices->property("contentHeight").toReal() - notices->height();
        notices->setProperty("contentY", std::clamp(top, 0.0, room));
        pages().render();
        for (const char *part : {"sectionTitle", "sectionIcon"}) {
            QQuickItem *item = zt::findItem(box, QString::fromLatin1(part));
            ASSERT_TRUE(zt::isShown(item)) << part;
            const QString fault = zt::inkOnBackdropFault(item);
            EXPECT_TRUE(fault.isEmpty()) << part << ": " << fault.toStdString();
        }
    }
    EXPECT_NE(anywhere(QStringLiteral("disclaimerSection_6")), nullptr) << "every notice was read";
}

// However the disclaimer was closed with its notices scrolled down, it opens again at their top.
TEST_F(RadioPageTest, AReopenedDisclaimerStartsAtTheTopOfItsNotices)
{
    seeDisclaimer();
    openPage();
    QQuickWindow *window = &pages().window();
    const std::function<void()> closes[] = {
        [this] { tap(QStringLiteral("radioDisclaimerConfirm")); },
        [window] { QTest::keyClick(window, Qt::Key_Escape); },
        [window] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2)); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        tap(QStringLiteral("infoButton"));
        settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
        QQuickItem *notices = anywhere(QStringLiteral("radioDisclaimerScroll"));
        ASSERT_NE(notices, nullptr);
        ASSERT_GT(notices->property("contentHeight").toReal(), notices->height()) << "the notices scroll at this size";
        // A drag up over the notices scrolls them.
        const QPoint from = notices->mapToScene(QPointF(notices->width() / 2, notices->height() * 0.75)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(0, 10 * step), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 200), 20);
        pages().render();
        ASSERT_GT(notices->property("contentY").toReal(), 0.0) << "the drag scrolled the notices";
        closes[way]();
        pass(1s);
        ASSERT_FALSE(shown(QStringLiteral("radioDisclaimerConfirm")));
        tap(QStringLiteral("infoButton"));
        settlePage([this] { return shown(QStringLiteral("radioDisclaimerConfirm")); });
        EXPECT_EQ(notices->property("contentY").toReal(), 0.0);
        EXPECT_FALSE(notices->property("moving").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        pass(1s);
    }
}

// However the favourites sheet was closed with its stations scrolled down, it opens again at their top.
TEST_F(RadioPageTest, AReopenedFavouritesSheetStartsAtItsFirstStation)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    const QList<RadioStation> stations = radio().getFilteredStations();
    ASSERT_GE(stations.size(), 8);
    for (int i = 0; i < 8; ++i)
        radio().toggleFavoriteById(stations.at(i).id);
    pages().render();
    QQuickWindow *window = &pages().window();
    const std::function<void()> closes[] = {
        [this] { tap(QStringLiteral("favoritesClose")); },
        [window] { QTest::keyClick(window, Qt::Key_Escape); },
        [window] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 10)); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        tap(QStringLiteral("favoritesToggle"));
        pass(1s);
        QQuickItem *list = anywhere(QStringLiteral("radioFavoritesList"));
        ASSERT_TRUE(zt::isShown(list));
        ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the stations scroll at this size";
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() * 0.75)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(0, 10 * step), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 200), 20);
        pages().render();
        ASSERT_GT(list->property("contentY").toReal(), list->property("originY").toReal()) << "the drag scrolled the stations";
        closes[way]();
        pass(1s);
        ASSERT_FALSE(shown(QStringLiteral("favoritesTitle")));
        tap(QStringLiteral("favoritesToggle"));
        pass(1s);
        EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal());
        EXPECT_FALSE(list->property("moving").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        pass(1s);
    }
}

// With the text at its largest on a small phone and a station playing, the station cards and the
// mini player keep their texts inside them.
TEST_F(RadioPageTest, CardsAndTheMiniPlayerHoldTheirTextsAtTheLargestTextSize)
{
    seeDisclaimer();
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    script->primary = RadioPlayerScript::Start::silent;
    const RadioStation first = radio().stations().at(1);
    radio().selectStation(first);
    settlePage([this] { return radio().isRadioLoading(); });
    primary->emitState(PrimaryPlayerState::playing);
    pages().render();
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = box(text);
        const qreal w = text->property("contentWidth").toReal();
        const qreal h = text->property("contentHeight").toReal();
        const int align = text->property("horizontalAlignment").toInt();
        const qreal left = align == Qt::AlignHCenter ? own.center().x() - w / 2 : align == Qt::AlignRight ? own.right() - w : own.left();
        const int valign = text->property("verticalAlignment").toInt();
        const qreal top = valign == Qt::AlignVCenter ? own.center().y() - h / 2 : valign == Qt::AlignBottom ? own.bottom() - h : own.top();
        return QRectF(left, top, w, h);
    };
    QList<QQuickItem *> holders{anywhere(QStringLiteral("radioMiniPlayer"))};
    for (const RadioStation &station : radio().stations())
        if (QQuickItem *card = find(QStringLiteral("radioCard_") + station.id); zt::isShown(card) && box(card).top() < 640)
            holders << card;
    ASSERT_GT(holders.size(), 2);
    for (QQuickItem *holder : holders) {
        ASSERT_TRUE(zt::isShown(holder));
        SCOPED_TRACE(holder->objectName().toStdString());
        for (QQuickItem *text : zt::visibleTextItems(holder)) {
            if (text->property("font").value<QFont>().family().contains(QStringLiteral("Icons")))
                continue;
            EXPECT_TRUE(box(holder).adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(text))) << text->property("text").toString().toStdString() << " past its card";
        }
    }
}

// On a 320 or 360 px phone with the text at its largest, the bar names "全球俄语电台" whole (its
// three actions under the panel where they would cut it, inside the window and off the title),
// and the search field shows its whole hint.
TEST_F(RadioPageTest, TheTitleAndTheSearchHintReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    seeDisclaimer();
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        QQuickItem *page = openPage();
        ASSERT_NE(page, nullptr);
        QQuickItem *bar = zt::findShownItem(page, QStringLiteral("appBar"));
        QQuickItem *title = zt::findShownItem(page, QStringLiteral("appBarTitle"));
        ASSERT_TRUE(bar && title);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("全球俄语电台"));
        EXPECT_EQ(zt::clippedTexts(bar).join(u'|').toStdString(), "") << "cut in the bar";
        for (const char *name : {"refreshButton", "favoritesButton", "infoButton"}) {
            QQuickItem *action = zt::findShownItem(page, QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(QRectF(0, 0, width, 640).contains(box(action))) << name << " runs out of the window";
            EXPECT_FALSE(box(action).intersects(box(title))) << name << " lies over the title";
        }
        QQuickItem *field = zt::findShownItem(page, QStringLiteral("radioSearchField"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(zt::placeholderFits(field)) << "the hint is cut";
        EXPECT_EQ(zt::clippedTexts(field).join(u'|').toStdString(), "");
    }
}

TEST_F(RadioPageTest, MiniPlayerFollowsThePlayback)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    EXPECT_FALSE(shown(QStringLiteral("radioMiniPlayer")));
    script->primary = RadioPlayerScript::Start::silent;
    const RadioStation first = radio().stations().at(1);
    radio().selectStation(first);
    settlePage([this] { return radio().isRadioLoading(); });
    EXPECT_TRUE(shown(QStringLiteral("radioMiniPlayer")));
    EXPECT_EQ(text(QStringLiteral("miniPlayerStatus")), QStringLiteral("正在连接服务器..."));
    EXPECT_TRUE(shown(QStringLiteral("miniPlayerSpinner")));
    EXPECT_FALSE(shown(QStringLiteral("miniPlayerPlay")));

    primary->emitState(PrimaryPlayerState::playing);
    pages().render();
    EXPECT_EQ(text(QStringLiteral("miniPlayerStatus")), QStringLiteral("正在收听"));
    EXPECT_TRUE(shown(QStringLiteral("miniPlayerPlayingDot")));
    EXPECT_EQ(anywhere(QStringLiteral("miniPlayerPlayIcon"))->property("name").toString(), QStringLiteral("pause"));
    // The mini player's and the cards' icons are the icon font's, and it draws each of them.
    const QStringList icons = zt::shownIconNames(pages().window().contentItem());
    EXPECT_TRUE(icons.contains(radio().categoryIcon(radioCategoryName(first.category)))) << icons.join(u' ').toStdString();
    for (const QString &name : icons)
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();
    QQuickItem *card = find(QStringLiteral("radioCard_") + first.id);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(zt::isShown(zt::findItem(card, QStringLiteral("livePill"))));

    // Stopped (the sleep timer, say): the station stays, paused, with a play button.
    driveVoid(radio().stop());
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("radioMiniPlayer")));
    EXPECT_EQ(text(QStringLiteral("miniPlayerStatus")), QStringLiteral("已暂停"));
    EXPECT_EQ(anywhere(QStringLiteral("miniPlayerPlayIcon"))->property("name").toString(), QStringLiteral("play_arrow"));
    EXPECT_FALSE(zt::isShown(zt::findItem(card, QStringLiteral("livePill"))));
    EXPECT_TRUE(zt::isShown(zt::findItem(card, QStringLiteral("accentBar"))));

    // The mini player opens the full-screen player.
    tap(QStringLiteral("radioMiniPlayer"));
    settlePage([this] { return shown(QStringLiteral("radioDetailPager")); });
    EXPECT_TRUE(shown(QStringLiteral("radioDetailPager")));
}

// On a short window (a phone held sideways, a low desktop window) the empty and the restriction
// views under the search block bring their button into reach with a drag, the page opened at that
// size or made short while the view shows; the button still takes its tap.
TEST_F(RadioPageTest, OnAShortWindowTheEmptyAndRestrictionButtonsComeIntoReach)
{
    seeDisclaimer();
    // The open visit's own item: an earlier visit's page may still be in the window.
    const auto current = [&](const char *name) { return zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(name)); };
    struct Case
    {
        const char *view;
        const char *button;
        const char *dragged; // what the learner drags: the view, or the page it scrolls with
    };
    const QString probe = Api::settings().radioProbeBaseUrl;
    // The restriction first: the location the probe found holds for the visits after it, and the
    // empty list comes once the radio is unlocked.
    for (const Case &c : {Case{"radioRestrictionState", "radioServiceButton", "radioRestrictionState"},
                          Case{"radioEmptyState", "radioRetryButton", "radioContent"}}) {
        const bool restricted = QByteArray(c.view) == "radioRestrictionState";
        for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
            for (const bool whileOpen : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.view << " " << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
                Api::settings().radioProbeBaseUrl = restricted ? zt::StandInBackend::closedPortUrl() : probe;
                if (!restricted && radio().isChinaMainland())
                    radio().enableAdvancedMode();
                zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
                openPage();
                settlePage([&] { return !radio().isCheckingLocation() && (restricted || radio().apiStationsLoaded()); });
                if (!restricted) {
                    radio().setSearchQuery(QStringLiteral("zzzz"));
                    pages().render();
                }
                ASSERT_NE(current(c.view), nullptr);
                if (whileOpen)
                    zt::resizeScreen(pages(), size);
                const auto settleDrag = [&] { settlePage([&] { QQuickItem *list = current("radioStationList"); return !list || !list->property("moving").toBool(); }); };
                QQuickItem *dragged = current(c.dragged);
                QQuickItem *button = current(c.button);
                ASSERT_TRUE(dragged && button);
                EXPECT_TRUE(zt::dragIntoSight(pages(), dragged, button, settleDrag)) << "the button comes into reach";
                const int searches = hosts.countFor(QStringLiteral("/m1/json/stations/search"));
                const int depth = zf::Router::instance().depth();
                ASSERT_TRUE(pages().tap(button));
                if (restricted) {
                    settlePage([depth] { return zf::Router::instance().depth() > depth; });
                    EXPECT_EQ(zf::Router::instance().depth(), depth + 1) << "咨询客服 takes its tap";
                } else {
                    settlePage([&] { return hosts.countFor(QStringLiteral("/m1/json/stations/search")) > searches && !radio().isLoadingApiStations(); });
                    EXPECT_GT(hosts.countFor(QStringLiteral("/m1/json/stations/search")), searches) << "重新加载 takes its tap";
                }
                radio().setSearchQuery(QString());
            }
        }
    }
    Api::settings().radioProbeBaseUrl = probe;
}

TEST_F(RadioPageTest, TheRestrictionUnlocksWithThreeQuickTaps)
{
    seeDisclaimer();
    Api::settings().radioProbeBaseUrl = zt::StandInBackend::closedPortUrl();
    openPage();
    settlePage([this] { return !radio().isCheckingLocation(); });
    ASSERT_TRUE(shown(QStringLiteral("radioRestrictionState")));
    EXPECT_FALSE(shown(QStringLiteral("radioHeaderRow")));
    shoot(QStringLiteral("radio-restricted"));

    // A gap of more than 2 s makes the third tap the first again.
    tap(QStringLiteral("radioRestrictionIcon"));
    time.advance(1s);
    tap(QStringLiteral("radioRestrictionIcon"));
    time.advance(2001ms);
    tap(QStringLiteral("radioRestrictionIcon"));
    EXPECT_TRUE(radio().isChinaMainland());
    time.advance(2s);
    tap(QStringLiteral("radioRestrictionIcon"));
    time.advance(2s);
    tap(QStringLiteral("radioRestrictionIcon"));
    EXPECT_FALSE(radio().isChinaMainland());
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("radioStationList")));
    EXPECT_EQ(text(QStringLiteral("radioSnackbarMessage")), QStringLiteral("已启用开发者调试功能，请遵守当地法律法规"));
}

// The restriction view with the text as large as the learner can make it: its title, its lines and
// its button stay whole inside the window, wrapping where one line does not fit.
TEST_F(RadioPageTest, TheRestrictionReadsWholeAtEveryTextSize)
{
    seeDisclaimer();
    Api::settings().radioProbeBaseUrl = zt::StandInBackend::closedPortUrl();
    openPage();
    settlePage([this] { return !radio().isCheckingLocation(); });
    ASSERT_TRUE(shown(QStringLiteral("radioRestrictionState")));
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(1280, 800), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        pages().resize(c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *view = anywhere(QStringLiteral("radioRestrictionState"));
        ASSERT_NE(view, nullptr);
        const QRectF window(QPointF(0, 0), QSizeF(c.window));
        QStringList texts;
        for (QQuickItem *item : zt::visibleTextItems(view)) {
            const QString text = item->property("text").toString();
            texts << text;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(window.contains(box)) << text.toStdString() << " runs past the window";
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("抱歉，电台功能目前仅面向海外用户开放"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(zt::clippedTexts(view).isEmpty()) << zt::clippedTexts(view).join(u'|').toStdString();
    }
}

// "咨询客服" opens the chat page, once for a double click.
TEST_F(RadioPageTest, ADoubleClickOnTheServiceButtonOpensOnePage)
{
    seeDisclaimer();
    Api::settings().radioProbeBaseUrl = zt::StandInBackend::closedPortUrl();
    openPage();
    settlePage([this] { return !radio().isCheckingLocation(); });
    ASSERT_TRUE(shown(QStringLiteral("radioServiceButton")));
    const int depth = zf::Router::instance().depth();
    QQuickItem *button = anywhere(QStringLiteral("radioServiceButton"));
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
    settlePage([depth] { return zf::Router::instance().depth() > depth; });
    zt::runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
}

TEST_F(RadioPageTest, NoFavouritesGiveTheSnackbar)
{
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    tap(QStringLiteral("favoritesToggle"));
    EXPECT_EQ(text(QStringLiteral("radioSnackbarMessage")), QStringLiteral("暂无收藏的电台"));
    EXPECT_FALSE(shown(QStringLiteral("radioFavoritesSheet")));
}

// The favourites sheet holds the favourites as they were when it opened and follows a drag down
// by its title row: past a quarter of its height or in a quick swipe it closes, a short slow drag
// lets it go back; Back closes it as Escape does, and each opening starts at rest.
TEST_F(RadioPageTest, TheFavouritesSheetFollowsADragByItsTitle)
{
    struct Drag
    {
        const char *from; // the title, its close button, the first station's card or a band along the sheet's edges
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    seeDisclaimer();
    openPage();
    settlePage([this] { return radio().apiStationsLoaded(); });
    const QList<RadioStation> stations = radio().getFilteredStations();
    ASSERT_GE(stations.size(), 2);
    radio().toggleFavoriteById(stations.at(1).id);
    radio().toggleFavoriteById(stations.at(0).id);
    pages().render();
    QQuickWindow *window = &pages().window();
    const auto sheetOpen = [this] { return shown(QStringLiteral("favoritesTitle")); };
    for (const Drag &d : {Drag{"title", 0.1, 40, false}, Drag{"title", 0.1, 1, true}, Drag{"title", 0.5, 5, true},
                          Drag{"close", 0.1, 40, false}, Drag{"close", 0.4, 5, true}, Drag{"card", 0.1, 40, false},
                          Drag{"card", 0.1, 1, true}, Drag{"top band", 0.1, 40, false}, Drag{"top band", 0.5, 5, true},
                          Drag{"left side", 0.5, 5, true}, Drag{"right side", 0.5, 5, true},
                          Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from the " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        tap(QStringLiteral("favoritesToggle"));
        pass(1s);
        pages().render();
        ASSERT_TRUE(sheetOpen());
        // In the station list's order, whatever order they were chosen in.
        EXPECT_TRUE(shown(QStringLiteral("radioCard_") + stations.at(0).id));
        EXPECT_TRUE(shown(QStringLiteral("radioCard_") + stations.at(1).id));
        QQuickItem *sheet = anywhere(QStringLiteral("radioFavoritesSheet"));
        QQuickItem *title = anywhere(QStringLiteral("favoritesTitle"));
        ASSERT_TRUE(sheet && title);
        const auto top = [sheet] { return sheet->mapToScene(QPointF(0, 0)).y(); };
        const qreal resting = top();
        const int dy = int(sheet->height() * d.share);
        const QByteArray start(d.from);
        QQuickItem *close = anywhere(QStringLiteral("favoritesClose"));
        QQuickItem *card = zt::findItem(sheet, QStringLiteral("radioCard_") + stations.at(0).id);
        ASSERT_TRUE(close && card);
        const QPoint from = zt::isSheetEdge(d.from) ? zt::sheetEdgePoint(title, d.from)
                            : start == "title"      ? title->mapToScene(QPointF(title->height(), title->height() / 2)).toPoint()
                            : start == "close" ? close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint()
                                               : card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        EXPECT_NEAR(top() - resting, dy, 12) << "the sheet follows the pointer";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        pass(1s);
        pages().render();
        EXPECT_EQ(sheetOpen(), !d.closes);
        if (!d.closes) {
            EXPECT_NEAR(top(), resting, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Back);
            pass(1s);
            pages().render();
            EXPECT_FALSE(sheetOpen()) << "Back closes it";
        }
        EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::radio) << "the page stays";
    }
    // Escape closes it too, and the close button in the title row still takes its tap.
    tap(QStringLiteral("favoritesToggle"));
    pass(1s);
    ASSERT_TRUE(sheetOpen());
    QTest::keyClick(window, Qt::Key_Escape);
    pass(1s);
    pages().render();
    EXPECT_FALSE(sheetOpen()) << "Escape";
    tap(QStringLiteral("favoritesToggle"));
    pass(1s);
    ASSERT_TRUE(sheetOpen());
    tap(QStringLiteral("favoritesClose"));
    pass(1s);
    pages().render();
    EXPECT_FALSE(sheetOpen());
}
