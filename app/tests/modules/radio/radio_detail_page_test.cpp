// The full-screen player through the route table, on the controller of "/radio": the pager
// opening at the current station and following next and previous (wrapping, and for a station no
// longer listed) without selecting anything itself, the learner's swipe selecting once and never
// fighting that move, the station in sight on a short window, the empty state, the timer badge,
// the play button's states with the waveform, the sleep timer sheet, and leaving the page with
// the radio still playing.
#include "radio_fixture.h"
#include "large_text.h"
#include "screenshots.h"
#include "screen_size.h"

#include "modules/radio/radio_detail_page_state.h"
#include "modules/radio/widgets/radio_waveform_state.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"

#include "navigation_host.h"
#include "page_harness.h"
#include "router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

class RadioDetailPageTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        if (HasFatalFailure())
            return;
        zt::await(sp->setBool(RadioController::disclaimerSeenKey, true));
    }

    // "/radio" with its stations loaded (the directory's `extra` records after the built-in ones).
    void openRadio(int extra = 5)
    {
        QStringList urls;
        for (int i = 0; i < extra; ++i)
            urls << QStringLiteral("https://d%1.example.de/live.mp3").arg(i);
        answerDirectory(directoryRecords(urls));
        attachOverlay();
        ASSERT_NE(openRoute(Routes::radio), nullptr) << pages().errors().join(u'\n').toStdString();
        settle([this] { return radio().apiStationsLoaded() && !radio().isCheckingLocation(); });
        pages().render();
    }
    // Pushes "/radio/detail" and answers its state once the page shows.
    RadioDetailPageState *openDetail()
    {
        zf::Router::instance().to(Routes::radioDetail);
        zt::runUntil([this] { return detailPage() != nullptr; }, 5s);
        pages().render();
        QQuickItem *page = detailPage();
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        return page ? page->findChild<RadioDetailPageState *>() : nullptr;
    }
    // The page that holds the empty text (always there, shown or not).
    QQuickItem *detailPage()
    {
        QQuickItem *item = anywhere(QStringLiteral("radioDetailEmpty"));
        while (item && !item->findChild<RadioDetailPageState *>(QString(), Qt::FindDirectChildrenOnly))
            item = item->parentItem();
        return item;
    }
    RadioController &radio() { return *zf::Container::instance().find<RadioController>(); }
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
    QQuickItem *pager() { return anywhere(QStringLiteral("radioDetailPager")); }
    // The page the pager rests on, from its scroll position (its first page starts at its origin,
    // which a new width moves).
    double pagerPosition()
    {
        QQuickItem *view = pager();
        return view ? (view->property("contentX").toDouble() - view->property("originX").toDouble()) / view->width() : -1;
    }
    // Lets the pager's move run (real time: it is a view animation) until it rests on `page`.
    bool pagerReaches(int page, std::chrono::milliseconds within = 700ms)
    {
        return zt::runUntil(
            [&] {
                pages().render();
                return std::abs(pagerPosition() - page) < 0.001 && !pager()->property("moving").toBool();
            },
            within);
    }
    // Plays station `index` of the list to its start.
    void play(int index)
    {
        radio().selectStation(radio().stations().at(index));
        settle([this] { return radio().isPlaying(); });
        pages().render();
    }
    // A swipe by the learner: a quick drag across half the pager, towards the next page or the
    // previous one, through the window's mouse events (each move 16 ms after the one before).
    void swipe(bool forward)
    {
        fling(forward);
        zt::runUntil(
            [this] {
                pages().render();
                return !pager()->property("moving").toBool();
            },
            3s);
        zt::processEvents();
    }
    // The drag of a swipe and its release, without waiting for the glide that follows.
    void fling(bool forward)
    {
        QQuickItem *view = pager();
        const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
        const qreal reach = (forward ? -1 : 1) * view->width() / 2;
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, centre.toPoint());
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&pages().window(), (centre + QPointF(reach * step / 8, 0)).toPoint(), 16);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, (centre + QPointF(reach, 0)).toPoint(), 16);
    }
    // The first station that plays on the primary player (https, not ".aacp").
    int primaryStation()
    {
        for (int i = 0; i < radio().stationCount(); ++i) {
            const QString url = radio().stations().at(i).streamUrl;
            if (url.startsWith(QLatin1String("https://")) && !url.endsWith(QLatin1String(".aacp")))
                return i;
        }
        ADD_FAILURE() << "no https station";
        return 0;
    }
    int clickReports() const
    {
        int n = 0;
        for (const zt::RecordedRequest &request : hosts.requests())
            if (request.path.contains(QLatin1String("/json/url/")))
                ++n;
        return n;
    }
    void shoot(const QString &name)
    {
        // The pointer off the buttons, so that no tooltip is left in the picture.
        QTest::mouseMove(&pages().window(), QPoint(2, pages().window().height() / 2));
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
};

TEST_F(RadioDetailPageTest, OpensAtTheCurrentStationAndFollowsNextAndPrevious)
{
    openRadio();
    play(3);
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->shownPage(), 3);
    EXPECT_NEAR(pagerPosition(), 3, 0.001);
    EXPECT_EQ(text(QStringLiteral("detailPlayIcon")), QStringLiteral("pause"));
    shoot(QStringLiteral("radio-detail-playing"));

    const int last = radio().stationCount() - 1;
    QSignalSpy switches(&radio(), &RadioController::currentStationChanged);
    tap(QStringLiteral("detailNext"));
    settle([this] { return radio().currentStationId() == radio().stations().at(4).id; });
    EXPECT_TRUE(pagerReaches(4)) << pagerPosition();
    tap(QStringLiteral("detailPrevious"));
    settle([this] { return radio().currentStationId() == radio().stations().at(3).id; });
    EXPECT_TRUE(pagerReaches(3)) << pagerPosition();
    // The pager's own moves selected nothing: one switch per button.
    settle([this] { return radio().isPlaying(); });
    EXPECT_EQ(switches.count(), 2);

    // Wrapping both ways.
    play(last);
    EXPECT_TRUE(pagerReaches(last)) << pagerPosition();
    tap(QStringLiteral("detailNext"));
    settle([this] { return radio().currentStationId() == radio().stations().first().id; });
    EXPECT_TRUE(pagerReaches(0)) << pagerPosition();
    tap(QStringLiteral("detailPrevious"));
    settle([this] { return radio().currentStationId() == radio().stations().last().id; });
    EXPECT_TRUE(pagerReaches(last)) << pagerPosition();

    // A current station that is no longer listed: next gives the first, previous the last.
    driveVoid(radio().selectStation(station(QStringLiteral("gone"), QStringLiteral("https://gone.example.de/live.mp3"))));
    state->next();
    settle([this] { return radio().currentStationId() == radio().stations().first().id; });
    EXPECT_EQ(radio().currentStationId(), radio().stations().first().id);
    driveVoid(radio().selectStation(station(QStringLiteral("gone"), QStringLiteral("https://gone.example.de/live.mp3"))));
    state->previous();
    settle([this] { return radio().currentStationId() == radio().stations().last().id; });
    EXPECT_EQ(radio().currentStationId(), radio().stations().last().id);
}

TEST_F(RadioDetailPageTest, NextAndPreviousUseTheWholeListWhateverTheFilters)
{
    openRadio();
    play(0);
    radio().setSearchQuery(QStringLiteral("zzzz"));
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->stations(), nullptr);
    EXPECT_EQ(state->stations()->rowCount(), radio().stationCount());
    state->next();
    settle([this] { return radio().currentStationId() == radio().stations().at(1).id; });
    EXPECT_EQ(radio().currentStationId(), radio().stations().at(1).id);
}

TEST_F(RadioDetailPageTest, WrappingAroundAHundredStationsIsOneSwitch)
{
    openRadio(65);
    ASSERT_EQ(radio().stationCount(), 100);
    play(0);
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    const int clicksBefore = clickReports();
    QSignalSpy switches(&radio(), &RadioController::currentStationChanged);

    // First to last: the pager passes 98 pages on its way and selects none of them.
    tap(QStringLiteral("detailPrevious"));
    settle([this] { return radio().isPlaying() && radio().currentStationId() == radio().stations().last().id; });
    EXPECT_TRUE(pagerReaches(99)) << pagerPosition();
    pass(5s);
    EXPECT_EQ(switches.count(), 1);
    EXPECT_EQ(clickReports(), clicksBefore + 1);

    // Last to first (a built-in station, which reports no click).
    tap(QStringLiteral("detailNext"));
    settle([this] { return radio().isPlaying() && radio().currentStationId() == radio().stations().first().id; });
    EXPECT_TRUE(pagerReaches(0)) << pagerPosition();
    pass(5s);
    EXPECT_EQ(switches.count(), 2);
    EXPECT_EQ(clickReports(), clicksBefore + 1);
}

TEST_F(RadioDetailPageTest, ASwipeSelectsItsStationOnce)
{
    openRadio();
    play(2);
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    QSignalSpy switches(&radio(), &RadioController::currentStationChanged);
    swipe(true);
    EXPECT_EQ(state->shownPage(), 3);
    settle([this] { return radio().isPlaying(); });
    EXPECT_EQ(radio().currentStationId(), radio().stations().at(3).id);
    EXPECT_EQ(switches.count(), 1);
    EXPECT_NEAR(pagerPosition(), 3, 0.001);

    // A second swipe while the first one's start still waits: each switches once, and the
    // overtaken start neither plays nor takes the player back.
    script->calls.clear();
    swipe(true);
    swipe(true);
    EXPECT_EQ(state->shownPage(), 5);
    settle([this] { return radio().isPlaying(); });
    pass(20s);
    EXPECT_EQ(radio().currentStationId(), radio().stations().at(5).id);
    EXPECT_EQ(switches.count(), 3);
    EXPECT_EQ(state->shownPage(), 5);
    EXPECT_NEAR(pagerPosition(), 5, 0.001);
    const QString overtaken = radio().stations().at(4).streamUrl;
    for (const QString &call : std::as_const(script->calls))
        EXPECT_FALSE(call.endsWith(overtaken)) << call.toStdString();
}

// The learner's swipe and the pager's own move to the current station never fight: a swipe made
// while the move after next still runs takes the pager where the swipe goes, and next or previous
// tapped while a swipe still glides count from the page it comes to rest on. Either way the pager
// rests on the page of the station that plays.
TEST_F(RadioDetailPageTest, TheLearnersSwipeAndThePagersMoveAgreeOnTheStation)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
        int plays;
    };
    const Case cases[] = {
        {"a swipe back while the move after next still runs",
         [this] {
             tap(QStringLiteral("detailNext"));
             zt::runUntil([] { return false; }, 60ms);
             pages().render();
             ASSERT_GT(pagerPosition(), 3.05) << "the move is under way";
             ASSERT_LT(pagerPosition(), 3.95) << "the move is under way";
             swipe(false);
         },
         3},
        {"next while a swipe to the next page still glides",
         [this] {
             fling(true);
             ASSERT_TRUE(pager()->property("moving").toBool());
             tap(QStringLiteral("detailNext"));
         },
         5},
        {"previous while a swipe to the next page still glides",
         [this] {
             fling(true);
             ASSERT_TRUE(pager()->property("moving").toBool());
             tap(QStringLiteral("detailPrevious"));
         },
         3},
        {"next while a swipe to the page before still glides",
         [this] {
             fling(false);
             ASSERT_TRUE(pager()->property("moving").toBool());
             tap(QStringLiteral("detailNext"));
         },
         3},
    };
    openRadio();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        play(3);
        RadioDetailPageState *state = openDetail();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(pagerReaches(3)) << pagerPosition();
        c.act();
        if (HasFatalFailure())
            return;
        settle([this] { return radio().isPlaying(); });
        EXPECT_TRUE(pagerReaches(c.plays, 3s)) << pagerPosition();
        pass(3s);
        pages().render();
        EXPECT_EQ(radio().currentStationId(), radio().stations().at(c.plays).id);
        EXPECT_NEAR(pagerPosition(), c.plays, 0.001) << "the pager shows the station that plays";
        EXPECT_EQ(state->shownPage(), c.plays);
        zf::Router::instance().back();
        zt::runUntil([this] { return detailPage() == nullptr; }, 3s);
    }
}

// The heart tapped while a swipe still glides is for the station of the page the swipe rests on,
// the one that then plays: the station before the swipe stays as it was.
// The directory's stations join the list a few seconds after the radio opens, often while the
// learner is already on the player: the page in sight and a drag under way stay where they are,
// and the swipe plays the station after the one it started from.
TEST_F(RadioDetailPageTest, StationsJoiningTheListLeaveTheLearnersSwipeOnItsWay)
{
    openRadio(3);
    const int from = primaryStation() + 5;
    play(from);
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(pagerReaches(from)) << pagerPosition();
    QStringList urls;
    for (int i = 0; i < 8; ++i)
        urls << QStringLiteral("https://late%1.example.de/live.mp3").arg(i);
    answerDirectory(directoryRecords(urls));

    QQuickItem *view = pager();
    const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    const qreal reach = -view->width() / 2;
    const auto dragTo = [&](int step) {
        QTest::mouseMove(&pages().window(), (centre + QPointF(reach * step / 8, 0)).toPoint(), 16);
    };
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, centre.toPoint());
    for (int step = 1; step <= 4; ++step)
        dragTo(step);
    const double halfway = pagerPosition();
    const int before = radio().stationCount();
    radio().refreshApiStations();
    settle([&] { return radio().stationCount() > before; });
    pages().render();
    EXPECT_NEAR(pagerPosition(), halfway, 0.5) << "the page under the finger stays";
    for (int step = 5; step <= 8; ++step)
        dragTo(step);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, (centre + QPointF(reach, 0)).toPoint(), 16);
    zt::runUntil(
        [this] {
            pages().render();
            return !pager()->property("moving").toBool();
        },
        3s);
    zt::processEvents();
    settle([this] { return radio().isPlaying(); });
    pages().render();
    EXPECT_EQ(radio().stationIndex(radio().currentStationId()), from + 1);
    EXPECT_EQ(state->shownPage(), from + 1);
    EXPECT_NEAR(pagerPosition(), from + 1, 0.001);
}

TEST_F(RadioDetailPageTest, TheHeartDuringASwipesGlideIsForTheStationItRestsOn)
{
    const struct
    {
        const char *name;
        bool forward;
        int plays;
    } cases[] = {
        {"a swipe to the next page", true, 4},
        {"a swipe to the page before", false, 2},
    };
    openRadio();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        play(3);
        RadioDetailPageState *state = openDetail();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(pagerReaches(3)) << pagerPosition();
        const QString before = radio().stations().at(3).id;
        const QString after = radio().stations().at(c.plays).id;
        ASSERT_FALSE(radio().isFavoriteId(before));
        ASSERT_FALSE(radio().isFavoriteId(after));
        fling(c.forward);
        ASSERT_TRUE(pager()->property("moving").toBool());
        tap(QStringLiteral("detailFavorite"));
        settle([this] { return radio().isPlaying(); });
        EXPECT_TRUE(pagerReaches(c.plays, 3s)) << pagerPosition();
        EXPECT_EQ(radio().currentStationId(), after);
        EXPECT_TRUE(radio().isFavoriteId(after)) << "the heart is for the station shown";
        EXPECT_FALSE(radio().isFavoriteId(before)) << "the station before the swipe stays as it was";
        EXPECT_TRUE(state->isFavorite());
        if (radio().isFavoriteId(after))
            radio().toggleFavorite(radio().stations().at(c.plays));
        if (radio().isFavoriteId(before))
            radio().toggleFavorite(radio().stations().at(3));
        zf::Router::instance().back();
        zt::runUntil([this] { return detailPage() == nullptr; }, 3s);
    }
}

// Leaving the player by the bar's back arrow or the list button while a swipe still glides keeps
// the station of the page the swipe was heading for: it plays on the radio page, and the player
// opened again stands on it.
TEST_F(RadioDetailPageTest, LeavingDuringASwipesGlideKeepsTheStationItWasHeadingFor)
{
    const struct
    {
        const char *name;
        const char *button;
        bool forward;
        int plays;
    } cases[] = {
        {"back arrow after a swipe to the next page", "detailBack", true, 4},
        {"back arrow after a swipe to the page before", "detailBack", false, 2},
        {"list button after a swipe to the next page", "detailList", true, 4},
    };
    openRadio();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        play(3);
        RadioDetailPageState *state = openDetail();
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(pagerReaches(3)) << pagerPosition();
        const QString after = radio().stations().at(c.plays).id;
        fling(c.forward);
        ASSERT_TRUE(pager()->property("moving").toBool()) << "the swipe still glides";
        tap(QString::fromLatin1(c.button));
        ASSERT_TRUE(zt::runUntil([this] { return detailPage() == nullptr; }, 3s));
        settle([&] { return radio().currentStationId() == after && radio().isPlaying(); });
        EXPECT_EQ(radio().currentStationId(), after) << "the station the swipe was heading for plays";
        ASSERT_NE(openDetail(), nullptr);
        EXPECT_TRUE(pagerReaches(c.plays, 3s)) << pagerPosition();
        zf::Router::instance().back();
        zt::runUntil([this] { return detailPage() == nullptr; }, 3s);
    }
}

// On a short window (a phone held sideways, a low desktop window) the player still shows what
// plays: the station's name, cover and category stand inside the pager with the five buttons and
// the signal bar in reach, and next brings the next station's name into sight.
// On a short or narrow window, and at the largest text size, the station with the longest name
// keeps its name whole, its cover and its tag in sight and the controls in reach, with a sleep
// timer's badge beside the signal badge clear of the app bar's buttons.
TEST_F(RadioDetailPageTest, OnAShortWindowTheStationStaysInSight)
{
    openRadio();
    const QString longest = QStringLiteral("builtin_podcast_pushkin");
    play(radio().stationIndex(longest));
    ASSERT_NE(openDetail(), nullptr);
    sleepTimer->startTimer(180, {});
    pages().render();
    const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize size;
        double textScale;
    } cases[] = {{QSize(760, 360), 1.0}, {QSize(400, 300), 1.0}, {QSize(1280, 520), 1.0}, {QSize(420, 760), 1.0},
                 {QSize(320, 568), 1.0}, {QSize(760, 360), 1.6}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.6},
                 {QSize(320, 568), 1.6}};
    for (const auto &c : cases) {
        const QSize size = c.size;
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " at " << c.textScale);
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), c.textScale));
        if (radio().currentStationId() != longest) {
            play(radio().stationIndex(longest));
            ASSERT_TRUE(pagerReaches(radio().stationIndex(longest))) << pagerPosition();
        }
        pages().render();
        ASSERT_TRUE(pagerReaches(radio().stationIndex(longest))) << pagerPosition();
        for (const int page : {radio().stationIndex(radio().currentStationId()), -1}) {
            const int shown = page >= 0 ? page : radio().stationIndex(radio().currentStationId());
            if (page < 0) {
                tap(QStringLiteral("detailNext"));
                settle([&] { return radio().stationIndex(radio().currentStationId()) == shown + 1; });
                ASSERT_TRUE(pagerReaches(shown + 1)) << pagerPosition();
                pages().render();
            }
            const int at = radio().stationIndex(radio().currentStationId());
            QQuickItem *stationPage = anywhere(QStringLiteral("radioDetailPage_%1").arg(at));
            ASSERT_NE(stationPage, nullptr);
            const QRectF sight = rectOf(pager()).intersected(QRectF(QPointF(), QSizeF(pages().window().size())));
            for (const char *name : {"detailStationName", "detailCategoryTag", "detailCover"}) {
                QQuickItem *part = zt::findItem(stationPage, QString::fromLatin1(name));
                ASSERT_NE(part, nullptr) << name;
                EXPECT_GE(part->height(), 24) << name << " can be made out";
                EXPECT_TRUE(sight.contains(rectOf(part))) << name << " in sight";
            }
            EXPECT_FALSE(zt::findItem(stationPage, QStringLiteral("detailStationName"))->property("truncated").toBool());
        }
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        for (const char *name : {"detailFavorite", "detailPrevious", "detailPlay", "detailNext", "detailList", "detailBack",
                                 "detailSleepButton", "detailInfoButton", "detailSignalBar"})
            EXPECT_TRUE(window.contains(rectOf(anywhere(QString::fromLatin1(name))))) << name << " in reach";
        QQuickItem *signal = anywhere(QStringLiteral("detailSignalBar"));
        for (const char *name : {"detailBack", "detailSleepButton", "detailInfoButton"})
            EXPECT_FALSE(rectOf(signal).intersects(rectOf(anywhere(QString::fromLatin1(name))))) << "the badges clear " << name;
        EXPECT_TRUE(window.contains(rectOf(anywhere(QStringLiteral("detailTimerBadge"))))) << "the timer's badge in sight";
    }
}

TEST_F(RadioDetailPageTest, WithoutTheRadioPageOnlyTheEmptyText)
{
    attachOverlay();
    ASSERT_NE(openRoute(Routes::radioDetail), nullptr) << pages().errors().join(u'\n').toStdString();
    ASSERT_NE(detailPage(), nullptr);
    EXPECT_FALSE(detailPage()->findChild<RadioDetailPageState *>()->hasPlayer());
    EXPECT_TRUE(shown(QStringLiteral("radioDetailEmpty")));
    EXPECT_EQ(text(QStringLiteral("radioDetailEmpty")), QStringLiteral("暂无电台"));
    EXPECT_FALSE(shown(QStringLiteral("radioDetailPager")));
    EXPECT_FALSE(shown(QStringLiteral("detailPlay")));
}

TEST_F(RadioDetailPageTest, WithoutACurrentStationOnlyTheEmptyText)
{
    openRadio();
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->hasPlayer());
    EXPECT_TRUE(shown(QStringLiteral("radioDetailEmpty")));
    EXPECT_FALSE(shown(QStringLiteral("detailPlay")));
}

TEST_F(RadioDetailPageTest, PlayButtonAndWaveformFollowThePlayback)
{
    openRadio();
    script->primary = RadioPlayerScript::Start::silent;
    radio().selectStation(radio().stations().at(primaryStation()));
    settle([this] { return radio().isRadioLoading(); });
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    auto *waveform = anywhere(QStringLiteral("detailWaveform"))->findChild<RadioWaveformState *>();
    ASSERT_NE(waveform, nullptr);
    EXPECT_TRUE(shown(QStringLiteral("detailPlayLoading")));
    EXPECT_FALSE(shown(QStringLiteral("detailPlayIcon")));
    EXPECT_TRUE(waveform->heights().isEmpty());

    primary->emitState(PrimaryPlayerState::playing);
    pages().render();
    EXPECT_FALSE(shown(QStringLiteral("detailPlayLoading")));
    EXPECT_EQ(text(QStringLiteral("detailPlayIcon")), QStringLiteral("pause"));
    EXPECT_EQ(waveform->heights().size(), RadioWaveformState::barCount);
    QQuickItem *cover = anywhere(QStringLiteral("detailCover"));
    ASSERT_NE(cover, nullptr);
    const QPointF coverWhilePlaying = cover->mapToScene(QPointF(0, 0));

    // Paused: play icon, no bars (their room kept: the cover stays where it was); the play
    // button resumes.
    tap(QStringLiteral("detailPlay"));
    EXPECT_EQ(radio().playbackState(), RadioPlaybackState::paused);
    EXPECT_EQ(text(QStringLiteral("detailPlayIcon")), QStringLiteral("play_arrow"));
    EXPECT_TRUE(waveform->heights().isEmpty());
    EXPECT_EQ(cover->mapToScene(QPointF(0, 0)), coverWhilePlaying);
    shoot(QStringLiteral("radio-detail-paused"));
    tap(QStringLiteral("detailPlay"));
    EXPECT_EQ(radio().playbackState(), RadioPlaybackState::playing);

    // The favourite button.
    tap(QStringLiteral("detailFavorite"));
    EXPECT_TRUE(radio().isFavoriteId(radio().currentStationId()));
    QQuickItem *favorite = anywhere(QStringLiteral("detailFavorite"));
    EXPECT_EQ(zt::findItem(favorite, QStringLiteral("iconGlyph"))->property("text").toString(), QStringLiteral("favorite"));
}

// The sleep sheet follows a drag down that starts on a duration or its close button: past a quarter
// of the sheet, or on a short quick swipe, it closes; a short slow drag lets it go back. A drag
// starts no countdown.
TEST_F(RadioDetailPageTest, TheSleepSheetFollowsADragDown)
{
    openRadio();
    play(1);
    ASSERT_NE(openDetail(), nullptr);
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const Drag &d : {Drag{"sleepPreset_30", 0.1, 40, false}, Drag{"sleepPreset_30", 0.1, 1, true},
                          Drag{"sleepClose", 0.1, 40, false}, Drag{"sleepPreset_10", 0.5, 5, true},
                          Drag{"top band", 0.1, 40, false}, Drag{"top band", 0.5, 5, true}, Drag{"left side", 0.5, 5, true},
                          Drag{"right side", 0.5, 5, true}, Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        tap(QStringLiteral("detailSleepButton"));
        zt::runUntil([this] { return shown(QStringLiteral("radioSleepSheet")); }, 2s);
        time.advance(1s);
        pages().render();
        QQuickItem *sheet = anywhere(QStringLiteral("radioSleepSheet"));
        // A band along the sheet's edges lies in its padding, around the sheet's column.
        QQuickItem *start = zt::isSheetEdge(d.from) ? sheet : anywhere(QString::fromLatin1(d.from));
        ASSERT_TRUE(sheet && start);
        const qreal top = sheet->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = zt::isSheetEdge(d.from) ? zt::sheetEdgePoint(sheet, d.from)
                                                    : start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        time.advance(1s);
        pages().render();
        EXPECT_EQ(shown(QStringLiteral("radioSleepSheet")), !d.closes);
        EXPECT_FALSE(sleepTimer->isActive()) << "a drag starts no countdown";
        if (!d.closes) {
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            tap(QStringLiteral("sleepClose"));
            zt::runUntil([this] { return !shown(QStringLiteral("radioSleepSheet")); }, 2s);
            ASSERT_FALSE(shown(QStringLiteral("radioSleepSheet")));
        }
    }
}

TEST_F(RadioDetailPageTest, TheSleepSheetStartsFollowsAndCancelsTheTimer)
{
    openRadio();
    play(1);
    RadioDetailPageState *state = openDetail();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(shown(QStringLiteral("detailTimerBadge")));

    tap(QStringLiteral("detailSleepButton"));
    zt::runUntil([this] { return shown(QStringLiteral("radioSleepSheet")); }, 2s);
    ASSERT_TRUE(shown(QStringLiteral("radioSleepSheet")));
    EXPECT_FALSE(shown(QStringLiteral("sleepRunningPanel")));
    tap(QStringLiteral("sleepPreset_30"));
    zt::runUntil([this] { return !shown(QStringLiteral("radioSleepSheet")); }, 2s);
    EXPECT_FALSE(shown(QStringLiteral("radioSleepSheet")));
    EXPECT_TRUE(sleepTimer->isActive());
    EXPECT_EQ(sleepTimer->remainingSeconds(), 30 * 60);
    QQuickItem *message = zt::findItem(detailPage(), QStringLiteral("radioSnackbarMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(zt::isShown(message));
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("电台将在 30 分钟 后自动关闭"));
    EXPECT_TRUE(shown(QStringLiteral("detailTimerBadge")));
    EXPECT_EQ(text(QStringLiteral("detailTimerText")), QStringLiteral("30:00"));
    time.advance(1s);
    pages().render();
    EXPECT_EQ(text(QStringLiteral("detailTimerText")), QStringLiteral("29:59"));

    // Open again: the running panel counts down and its bar grows.
    time.advance(179s);
    tap(QStringLiteral("detailSleepButton"));
    zt::runUntil([this] { return shown(QStringLiteral("sleepRunningPanel")); }, 2s);
    EXPECT_EQ(text(QStringLiteral("sleepRemaining")), QStringLiteral("27:00"));
    EXPECT_NEAR(anywhere(QStringLiteral("sleepProgress"))->property("value").toDouble(), 0.1, 1e-9);
    shoot(QStringLiteral("radio-sleep-sheet"));
    time.advance(1s);
    pages().render();
    EXPECT_EQ(text(QStringLiteral("sleepRemaining")), QStringLiteral("26:59"));

    // Another duration restarts the count; cancelling ends it and leaves the radio playing.
    tap(QStringLiteral("sleepPreset_10"));
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("10:00"));
    tap(QStringLiteral("detailSleepButton"));
    zt::runUntil([this] { return shown(QStringLiteral("sleepCancel")); }, 2s);
    tap(QStringLiteral("sleepCancel"));
    zt::runUntil([this] { return !shown(QStringLiteral("radioSleepSheet")); }, 2s);
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_FALSE(shown(QStringLiteral("detailTimerBadge")));
    EXPECT_TRUE(radio().isPlaying());

    // A countdown that runs out takes the badge with it.
    sleepTimer->startTimer(1, {});
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("detailTimerBadge")));
    for (int i = 0; i < 61; ++i)
        time.advance(1s);
    zt::processEvents();
    pages().render();
    EXPECT_FALSE(shown(QStringLiteral("detailTimerBadge")));
    EXPECT_EQ(radio().playbackState(), RadioPlaybackState::idle);
}

// On a short window (a phone held sideways, a low desktop window) the sleep sheet stays inside it
// with a countdown running: its durations scroll under its header, the last one comes into reach
// and takes its tap, each opening starts back at the top, and a drag down from the sheet's top
// band or side margins still takes it away.
TEST_F(RadioDetailPageTest, OnAShortWindowTheSleepSheetKeepsItsDurationsInReach)
{
    openRadio();
    play(1);
    ASSERT_NE(openDetail(), nullptr);
    QQuickWindow *window = &pages().window();
    const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto openSheet = [this] {
        tap(QStringLiteral("detailSleepButton"));
        zt::runUntil([this] { return shown(QStringLiteral("radioSleepSheet")); }, 2s);
        time.advance(1s);
        pages().render();
    };
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        sleepTimer->startTimer(30, {});
        pages().render();
        openSheet();
        ASSERT_TRUE(shown(QStringLiteral("radioSleepSheet")));
        const QRectF sight(QPointF(), QSizeF(window->size()));
        QQuickItem *sheet = anywhere(QStringLiteral("radioSleepSheet"));
        QQuickItem *last = anywhere(QStringLiteral("sleepPreset_360"));
        ASSERT_TRUE(sheet && last);
        EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
        EXPECT_TRUE(sight.contains(rectOf(anywhere(QStringLiteral("sleepClose"))))) << "its close button in reach";
        // Drags up the middle of the sheet bring its last duration in.
        for (int drag = 0; drag < 4 && !sight.contains(rectOf(last)); ++drag) {
            const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() * 0.75)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
            time.advance(1s);
            zt::runUntil([] { return false; }, 300ms);
            pages().render();
        }
        ASSERT_TRUE(sight.contains(rectOf(last))) << "the last duration comes into reach";
        EXPECT_TRUE(shown(QStringLiteral("radioSleepSheet"))) << "a drag up does not take the sheet away";
        tap(QStringLiteral("sleepPreset_360"));
        zt::runUntil([this] { return !shown(QStringLiteral("radioSleepSheet")); }, 2s);
        EXPECT_EQ(sleepTimer->remainingSeconds(), 360 * 60) << "and takes its tap";

        // Opened again, it starts at its top, with the running countdown in sight.
        openSheet();
        EXPECT_TRUE(sight.contains(rectOf(anywhere(QStringLiteral("sleepRemaining"))))) << "reopens at its top";
        for (const char *edge : {"top band", "left side", "right side"}) {
            SCOPED_TRACE(edge);
            if (!shown(QStringLiteral("radioSleepSheet")))
                openSheet();
            const QPoint at = zt::sheetEdgePoint(sheet, edge);
            const int dy = std::min(int(sheet->height() * 0.5), window->height() - 2 - at.y());
            QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 5);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 5);
            time.advance(1s);
            pages().render();
            EXPECT_FALSE(shown(QStringLiteral("radioSleepSheet"))) << "a drag down from its edge takes it away";
        }
        sleepTimer->cancelTimer();
    }
}

// At the largest text size on a small phone the sleep sheet's title and hint wrap short of its
// close button and stay inside the sheet, above its first section.
TEST_F(RadioDetailPageTest, TheSleepSheetsHeaderReadsWholeBesideItsCloseButton)
{
    openRadio();
    play(1);
    ASSERT_NE(openDetail(), nullptr);
    const auto rectOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(320, 568), QSize(360, 640)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        tap(QStringLiteral("detailSleepButton"));
        zt::runUntil([this] { return shown(QStringLiteral("radioSleepSheet")); }, 2s);
        time.advance(1s);
        pages().render();
        QQuickItem *sheet = anywhere(QStringLiteral("radioSleepSheet"));
        QQuickItem *close = anywhere(QStringLiteral("sleepClose"));
        QQuickItem *body = anywhere(QStringLiteral("sleepSheetBody"));
        ASSERT_TRUE(sheet && close && body);
        for (const char *name : {"sleepTitle", "sleepHint"}) {
            QQuickItem *text = anywhere(QString::fromLatin1(name));
            ASSERT_NE(text, nullptr) << name;
            const QRectF ink = rectOf(text).adjusted(0, 0, text->property("contentWidth").toReal() - text->width(), 0);
            EXPECT_FALSE(ink.intersects(rectOf(close))) << name << " clears the close button";
            EXPECT_TRUE(rectOf(sheet).contains(ink)) << name << " inside the sheet";
            EXPECT_LE(ink.bottom(), rectOf(body).top() + 0.5) << name << " above the sheet's body";
            EXPECT_FALSE(text->property("truncated").toBool()) << name;
        }
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        time.advance(1s);
        zt::runUntil([this] { return !shown(QStringLiteral("radioSleepSheet")); }, 2s);
    }
}

TEST_F(RadioDetailPageTest, LeavingThePageKeepsTheRadioPlaying)
{
    openRadio();
    play(1);
    ASSERT_NE(openDetail(), nullptr);
    tap(QStringLiteral("detailList"));
    zt::runUntil([this] { return !shown(QStringLiteral("radioDetailPager")); }, 3s);
    pass(3s);
    pages().render();
    EXPECT_TRUE(radio().isPlaying());
    EXPECT_TRUE(shown(QStringLiteral("radioMiniPlayer")));
    EXPECT_EQ(text(QStringLiteral("miniPlayerStatus")), QStringLiteral("正在收听"));
    EXPECT_TRUE(shown(QStringLiteral("miniPlayerPlayingDot")));

    // Leaving the radio page itself (its route removed: here the only page, so replaced) stops
    // the radio.
    const qsizetype stopsBefore = script->calls.count(QStringLiteral("primary stop"));
    zf::Router::instance().offAll(Routes::radioDetail);
    zt::runUntil([this] { return !shown(QStringLiteral("radioMiniPlayer")); }, 3s);
    pass(3s);
    EXPECT_FALSE(zf::Container::instance().tryFind<RadioController>());
    EXPECT_GT(script->calls.count(QStringLiteral("primary stop")), stopsBefore);
}
