// The walkman page offscreen: which view the content area shows, the player's parts, the play
// button, the two layouts, the progress card, the record's geometry and the settings sheet; with
// the screenshots of the README.
#include "walkman_fixture.h"

#include "in_reach.h"
#include "ink_checks.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"

#include "modules/study_plan/wordbook_selector_controller.h"
#include "modules/word_learning/picker/walkman_word_picker_bottom_sheet_manager.h"
#include "widgets/app_overlay.h"
#include "modules/walkman/widgets/pulsing_rings.h"
#include "modules/walkman/widgets/record_player_geometry.h"
#include "modules/walkman/widgets/turning_disc.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <memory>
#include <map>
#include <functional>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

using namespace std::chrono_literals;

namespace {

const QString walkmanPageDailyBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");

class WalkmanPageTest : public WalkmanTest
{
protected:
    WalkmanPageTest() : WalkmanTest(QSize(390, 844)) {}

    QQuickItem *openPage(const QVariant &arguments = QVariantMap{{"bookId", walkmanPageDailyBook}, {"bookName", "日常生活词汇"}})
    {
        attachOverlay();
        QQuickItem *page = openRoute(Routes::walkman, arguments);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle([this] { return walkman() && !walkman()->isLoadingWords() && walkman()->loadedWordCount() > 0; });
        pages().render();
        return page;
    }
    void settle(const std::function<bool()> &done)
    {
        for (int i = 0; i < 100 && !done(); ++i) {
            zt::SignedInFeatureTest::settle(100ms);
            pages().render();
        }
    }
    WalkmanController *walkman() { return zf::Container::instance().tryFind<WalkmanController>(); }
    // Picks a book other than the daily one in the word-book selector, as a learner does, and
    // waits until its list is up; answers its id (empty when there was none to pick).
    QString chooseAnotherBook()
    {
        walkman()->openWordbookSelector();
        settle([] {
            auto *selector = zf::Container::instance().tryFind<WordbookSelectorController>();
            return WordbookSelectorPage::openSheet() != nullptr && selector && !selector->books().isEmpty();
        });
        auto *selector = zf::Container::instance().tryFind<WordbookSelectorController>();
        EXPECT_NE(selector, nullptr);
        if (!selector)
            return {};
        int other = -1;
        for (int i = 0; i < selector->books().size() && other < 0; ++i)
            if (selector->books().at(i).bookId != walkmanPageDailyBook)
                other = i;
        EXPECT_GE(other, 0);
        if (other < 0)
            return {};
        const QString chosen = selector->books().at(other).bookId;
        selector->chooseBook(other);
        settle([this, &chosen] {
            return walkman()->dataLoader()->bookId == chosen && !walkman()->isLoadingWords() && walkman()->loadedWordCount() > 0;
        });
        return chosen;
    }
    // Whether the window shows the tonearm's stylus (the dot at its free end, in the theme's
    // primary colour) where the arm turned by `angle` about its pivot puts it.
    bool stylusDrawnAt(double angle)
    {
        QQuickItem *tonearm = anywhere("tonearm");
        QQuickItem *player = anywhere("recordPlayer");
        if (!tonearm || !player)
            return false;
        const auto *geometry = player->property("geometry").value<RecordPlayerGeometry *>();
        const double w = tonearm->width();
        const double h = tonearm->height();
        // The stylus is 0.2 of the arm's width in and 0.8 of its height down; the pivot is the
        // arm's top right corner. Turned clockwise on screen.
        const double x = -0.8 * w;
        const double y = 0.8 * h;
        const double a = qDegreesToRadians(angle);
        const QPointF inBox(tonearm->x() + w + x * std::cos(a) - y * std::sin(a), tonearm->y() + x * std::sin(a) + y * std::cos(a));
        const QImage frame = pages().render();
        const QPoint at = (tonearm->parentItem()->mapToScene(inBox) * frame.devicePixelRatio()).toPoint();
        const QColor shown = frame.pixelColor(at);
        const QColor primary = geometry->primary();
        return std::abs(shown.red() - primary.red()) <= 8 && std::abs(shown.green() - primary.green()) <= 8 &&
               std::abs(shown.blue() - primary.blue()) <= 8;
    }
    QQuickItem *anywhere(const QString &name) { return zt::findShownItem(pages().window().contentItem(), name); }
    bool shown(const QString &name) { return anywhere(name) != nullptr; }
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
    void shoot(const QString &name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-light.png"))));
        theme->toggleTheme();
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name + QStringLiteral("-dark.png"))));
        theme->toggleTheme();
        pages().render();
    }
};

} // namespace

TEST_F(WalkmanPageTest, LoadingThenThePlayerAndTheEmptyStateWithoutABook)
{
    backend.setFault(QStringLiteral("/api/learning/words"), zt::StandInFault{.hold = true, .times = 1});
    attachOverlay();
    ASSERT_NE(openRoute(Routes::walkman, QVariantMap{{"bookId", walkmanPageDailyBook}, {"bookName", "日常生活词汇"}}), nullptr);
    settle([this] { return walkman() && walkman()->isLoadingWords(); });
    pages().render();
    EXPECT_TRUE(shown("walkmanLoading"));
    EXPECT_FALSE(shown("walkmanPlayer"));
    EXPECT_FALSE(shown("walkmanEmptyState"));
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains("正在加载今日新学词..."));
    backend.releaseHeld();
    settle([this] { return walkman()->loadedWordCount() > 0 && !walkman()->isLoadingWords(); });
    pages().render();
    EXPECT_TRUE(shown("walkmanPlayer"));
    EXPECT_TRUE(shown("phoneLayout"));
    EXPECT_FALSE(shown("largeLayout"));
    EXPECT_FALSE(shown("walkmanLoading"));
    EXPECT_EQ(text("wordText"), walkman()->words().first().word);
    EXPECT_EQ(text("progressBadge"), "1 / 108");
    EXPECT_FALSE(shown("repeatRow"));
    // The word's card keeps the column's side margins, though the record's box is wider.
    QQuickItem *card = anywhere("wordInfoCard");
    ASSERT_NE(card, nullptr);
    EXPECT_LE(card->mapToScene(QPointF(card->width(), 0)).x(), pages().window().width() - 24);
    shoot("walkman-paused-390");
}

// The words are asked for once the page's first frame is on screen, not while it is being made.
TEST_F(WalkmanPageTest, TheFirstLoadWaitsForThePagesFirstFrame)
{
    attachOverlay();
    ASSERT_NE(openRoute(QStringLiteral("/nowhere")), nullptr);
    int frames = 0;
    int framesWhenTheLoadBegan = -1;
    QObject::connect(&pages().window(), &QQuickWindow::frameSwapped, &pages().window(), [&frames] { ++frames; },
                     Qt::QueuedConnection);
    zf::Router::instance().to(Routes::walkman, QVariantMap{{"bookId", walkmanPageDailyBook}, {"bookName", "日常生活词汇"}});
    ASSERT_NE(walkman(), nullptr);
    frames = 0;
    QObject::connect(walkman(), &WalkmanController::isLoadingWordsChanged, walkman(), [&] {
        if (framesWhenTheLoadBegan < 0)
            framesWhenTheLoadBegan = frames;
    });
    // Timers that are due run before the window's next frame, as they do in the running program.
    for (int i = 0; i < 3; ++i)
        time.advance(1ms);
    settle([this] { return walkman() && walkman()->loadedWordCount() > 0; });
    ASSERT_GT(walkman()->loadedWordCount(), 0);
    EXPECT_GE(framesWhenTheLoadBegan, 1);
}

TEST_F(WalkmanPageTest, WithoutABookTheEmptyState)
{
    openPage(QVariant());
    // Without a book the selector opens over the page; closing it leaves the empty state.
    settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
    if (auto *selector = zf::Container::instance().find<WordbookSelectorController>())
        selector->dismiss();
    settle([] { return WordbookSelectorPage::openSheet() == nullptr; });
    EXPECT_EQ(WordbookSelectorPage::openSheet(), nullptr);
    EXPECT_TRUE(shown("walkmanEmptyState"));
    EXPECT_FALSE(shown("walkmanPlayer"));
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains("暂无选择词书"));
    shoot("walkman-empty-390");
}

// On a phone at the largest text size in the dark theme, the learner finds the empty state's
// music-off icon on the page.
TEST_F(WalkmanPageTest, TheEmptyStatesIconStandsOutInTheDarkTheme)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    openPage(QVariant());
    settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
    if (auto *selector = zf::Container::instance().find<WordbookSelectorController>())
        selector->dismiss();
    settle([] { return WordbookSelectorPage::openSheet() == nullptr; });
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    if (!theme->isDarkMode())
        theme->toggleTheme();
    pages().render();
    QQuickItem *icon = anywhere(QStringLiteral("walkmanEmptyIcon"));
    ASSERT_TRUE(zt::isShown(icon));
    const QString fault = zt::inkOnBackdropFault(icon);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

// Another book chosen from the word picker while a next page of the first book is on its way: the
// new list holds the new book's words alone, and its paging is its own.
TEST_F(WalkmanPageTest, APageOfTheBookLeftIsNotMergedIntoTheNextBooksList)
{
    openPage();
    ASSERT_GT(walkman()->loadedWordCount(), 0);
    backend.setFault(QStringLiteral("/api/learning/words"), zt::StandInFault{.hold = true, .times = 1});
    QCoro::Task<void> more = walkman()->loadMoreWords();
    settle([this] { return backend.heldCount() == 1; });
    ASSERT_EQ(backend.heldCount(), 1);
    ASSERT_TRUE(walkman()->isLoadingNextPage());

    ASSERT_FALSE(chooseAnotherBook().isEmpty());
    ASSERT_GT(walkman()->loadedWordCount(), 0);
    const int loaded = walkman()->loadedWordCount();
    EXPECT_FALSE(walkman()->isLoadingNextPage()) << "the new list pages on its own";

    backend.releaseHeld();
    settle([this] { return backend.heldCount() == 0; });
    zt::SignedInFeatureTest::settle(500ms);
    EXPECT_EQ(walkman()->loadedWordCount(), loaded) << "no word of the book left came in";
    EXPECT_FALSE(walkman()->isLoadingNextPage());
}

// Another book chosen while the first book's words are still on their way: the new book's list
// shows once it has come, and the first book's words, answering after it, change nothing.
TEST_F(WalkmanPageTest, TheFirstLoadOfTheBookLeftChangesNothingOnceAnotherBookIsChosen)
{
    backend.setFault(QStringLiteral("/api/learning/words"), zt::StandInFault{.hold = true, .times = 1});
    attachOverlay();
    ASSERT_NE(openRoute(Routes::walkman, QVariantMap{{"bookId", walkmanPageDailyBook}, {"bookName", "日常生活词汇"}}), nullptr);
    settle([this] { return backend.heldCount() == 1; });
    ASSERT_EQ(backend.heldCount(), 1);
    ASSERT_TRUE(walkman()->isLoadingWords());

    ASSERT_FALSE(chooseAnotherBook().isEmpty());
    ASSERT_GT(walkman()->loadedWordCount(), 0);
    const QVariantList words = walkman()->wordsView();
    const int total = walkman()->totalWordCount();

    backend.releaseHeld();
    settle([this] { return backend.heldCount() == 0; });
    zt::SignedInFeatureTest::settle(500ms);
    EXPECT_EQ(walkman()->wordsView(), words) << "the first book's words came into the new list";
    EXPECT_EQ(walkman()->totalWordCount(), total);
    EXPECT_FALSE(walkman()->isLoadingWords());
}

// Without words "选择单词", like the empty state's "选择词书", opens the word-book selector.
TEST_F(WalkmanPageTest, WithoutWordsBothButtonsOpenTheWordBookSelector)
{
    openPage(QVariant());
    const auto dismissSelector = [this] {
        settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
        if (auto *selector = zf::Container::instance().find<WordbookSelectorController>())
            selector->dismiss();
        settle([] { return WordbookSelectorPage::openSheet() == nullptr; });
        ASSERT_EQ(WordbookSelectorPage::openSheet(), nullptr);
    };
    dismissSelector();
    ASSERT_TRUE(shown("walkmanEmptyState"));
    for (const char *button : {"chooseBookButton", "wordListButton"}) {
        tap(QString::fromLatin1(button));
        settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
        EXPECT_NE(WordbookSelectorPage::openSheet(), nullptr) << button;
        EXPECT_EQ(walkmanWordPickerBottomSheetManager().openSheet(), nullptr) << button;
        dismissSelector();
    }
}

// On a short window (a phone held sideways, a low desktop window) the empty state shows from its
// icon and scrolls its "选择词书" into reach, opened there or with the window made short while it
// shows; the button still opens the word-book selector.
TEST_F(WalkmanPageTest, OnAShortWindowTheEmptyStatesButtonComesIntoReach)
{
    // Closes the word-book selector once it is up, as a learner who picks nothing.
    const auto dismissSelector = [this] {
        settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
        if (auto *selector = zf::Container::instance().tryFind<WordbookSelectorController>())
            selector->dismiss();
        settle([] { return WordbookSelectorPage::openSheet() == nullptr; });
        ASSERT_EQ(WordbookSelectorPage::openSheet(), nullptr);
    };
    attachOverlay();
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(390, 844) : size);
            ASSERT_NE(openRoute(Routes::walkman, QVariant()), nullptr) << pages().errors().join(u'\n').toStdString();
            dismissSelector();
            settle([this] { return shown(QStringLiteral("walkmanEmptyState")); });
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *empty = anywhere(QStringLiteral("walkmanEmptyState"));
            QQuickItem *choose = empty ? zt::findShownItem(empty, QStringLiteral("chooseBookButton")) : nullptr;
            ASSERT_TRUE(empty && choose);
            EXPECT_TRUE(zt::wholeInSight(empty->childItems().first())) << "the empty state shows from its icon";
            const auto afterDrag = [this] {
                int frames = 0;
                settle([&frames] { return ++frames > 4; });
            };
            EXPECT_TRUE(zt::dragIntoSight(pages(), empty, choose, afterDrag))
                << "选择词书 comes into reach";
            tap(QStringLiteral("chooseBookButton"));
            settle([] { return WordbookSelectorPage::openSheet() != nullptr; });
            EXPECT_NE(WordbookSelectorPage::openSheet(), nullptr) << "and takes its tap";
            dismissSelector();
        }
    }
}

// With words "选择单词" opens the word picker; leaving the page while it plays stops the playback.
TEST_F(WalkmanPageTest, WithWordsTheListButtonOpensThePickerAndLeavingStopsThePlayback)
{
    // Over another page, so that going back leaves the walkman.
    attachOverlay();
    ASSERT_NE(openRoute(QStringLiteral("/nowhere")), nullptr);
    zf::Router::instance().to(Routes::walkman, QVariantMap{{"bookId", walkmanPageDailyBook}, {"bookName", "日常生活词汇"}});
    settle([this] { return walkman() && !walkman()->isLoadingWords() && walkman()->loadedWordCount() > 0; });
    ASSERT_TRUE(walkman() && walkman()->loadedWordCount() > 0);
    pages().render();
    tap("wordListButton");
    settle([] { return walkmanWordPickerBottomSheetManager().openSheet() != nullptr; });
    EXPECT_NE(walkmanWordPickerBottomSheetManager().openSheet(), nullptr);
    EXPECT_EQ(WordbookSelectorPage::openSheet(), nullptr);
    AppOverlay::remove(walkmanWordPickerBottomSheetManager().openSheet());
    pages().render();

    sessionFails = true;
    walkman()->startPlayback();
    settle([this] { return walkman()->isPlaying(); });
    ASSERT_TRUE(walkman()->isPlaying());
    ASSERT_TRUE(keepAwake.isEnabled());
    zf::Router::instance().back();
    settle([this] { return walkman() == nullptr; });
    EXPECT_EQ(walkman(), nullptr);
    EXPECT_FALSE(keepAwake.isEnabled());
    const int said = int(speech.said.size());
    advance(3s);
    EXPECT_EQ(int(speech.said.size()), said) << "nothing is spoken after the page closed";
}

TEST_F(WalkmanPageTest, ThePlayButtonStartsPausesAndResumes)
{
    sessionFails = true;
    openPage();
    WalkmanController *c = walkman();
    ASSERT_NE(c, nullptr);
    QQuickItem *tonearm = anywhere("tonearm");
    ASSERT_NE(tonearm, nullptr);
    EXPECT_DOUBLE_EQ(tonearm->property("angle").toDouble(), RecordPlayerGeometry::restingAngle);
    tap("playButton");
    settle([c] { return c->isPlaying(); });
    ASSERT_TRUE(c->isPlaying());
    EXPECT_TRUE(c->isRotating());
    // The tonearm swings onto the disc over 300 ms.
    EXPECT_DOUBLE_EQ(tonearm->property("targetAngle").toDouble(), RecordPlayerGeometry::playingAngle);
    EXPECT_EQ(tonearm->property("swingMs").toInt(), 300);
    zt::runUntil([&] {
        pages().render();
        return tonearm->property("angle").toDouble() == RecordPlayerGeometry::playingAngle;
    });
    EXPECT_DOUBLE_EQ(tonearm->property("angle").toDouble(), RecordPlayerGeometry::playingAngle);
    EXPECT_TRUE(stylusDrawnAt(RecordPlayerGeometry::playingAngle));
    EXPECT_FALSE(stylusDrawnAt(RecordPlayerGeometry::restingAngle));
    advance(1s);
    pages().render();
    // On the software renderer (the tests' own) the rings step with the disc: a step of the
    // rings at each step of the disc, nothing between. With a GPU they move with the display.
    QQuickItem *waves = anywhere("pulsingWaves");
    ASSERT_NE(waves, nullptr);
    if (pages().window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        const double ringStep = double(c->rotationTickMs()) / RecordPlayerGeometry::wavePeriod;
        const double discSteps = std::round(c->recordRotation() / WalkmanController::rotationStep);
        const double ringSteps = waves->property("phase").toDouble() / ringStep;
        EXPECT_GE(discSteps, 20);
        EXPECT_NEAR(ringSteps, std::round(ringSteps), 1e-6);
        EXPECT_NEAR(ringSteps, discSteps, 1);
        // The disc shown is the one turned as a picture, at the disc's angle.
        QQuickItem *disc = anywhere("turningDisc");
        ASSERT_NE(disc, nullptr);
        EXPECT_FALSE(shown("recordDisc"));
        EXPECT_EQ(disc->property("angle").toDouble(), c->recordRotation());
    }
    shoot("walkman-playing-390");
    tap("playButton");
    EXPECT_TRUE(c->isPaused());
    EXPECT_FALSE(c->isRotating());
    tap("centerPlayButton");
    EXPECT_TRUE(c->isPlaying());
    c->stopPlayback();
    EXPECT_DOUBLE_EQ(tonearm->property("targetAngle").toDouble(), RecordPlayerGeometry::restingAngle);
    // Stopped, the rings stand at their first phases.
    EXPECT_EQ(waves->property("phase").toDouble(), 0);
    zt::runUntil([&] {
        pages().render();
        return tonearm->property("angle").toDouble() == RecordPlayerGeometry::restingAngle;
    });
    EXPECT_DOUBLE_EQ(tonearm->property("angle").toDouble(), RecordPlayerGeometry::restingAngle);
    EXPECT_TRUE(stylusDrawnAt(RecordPlayerGeometry::restingAngle));
    EXPECT_FALSE(stylusDrawnAt(RecordPlayerGeometry::playingAngle));
    EXPECT_FALSE(keepAwake.isEnabled());
}

// On the phone the column scrolls, yet a fast drag over the record switches the word (up: the
// next, down: the one before) and leaves the column where it stood; a drag over the cards below
// scrolls the column and keeps the word.
TEST_F(WalkmanPageTest, AFlingOverThePhonesRecordSwitchesTheWordAndADragOverTheCardsScrolls)
{
    openPage();
    WalkmanController *c = walkman();
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    QQuickItem *column = anywhere("phoneLayout");
    QQuickItem *record = anywhere("recordPlayer");
    QQuickItem *card = anywhere("wordInfo");
    ASSERT_TRUE(column && record && card);
    ASSERT_GT(column->property("contentHeight").toDouble(), column->height()) << "the column must be able to scroll";
    QQuickWindow *window = &pages().window();
    // A mouse's motion comes a few pixels at a time; its events carry the test's own time stamps, so
    // the speed does not depend on how busy the machine is.
    const auto drag = [&](QQuickItem *over, int dy) {
        // Off the centre, which is the record's own play button.
        const QPoint from = over->mapToScene(QPointF(over->width() / 2, over->height() / 4)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 40; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 40), 2);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 2);
        zt::SignedInFeatureTest::settle(600ms);
        pages().render();
    };
    drag(record, -160);
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_EQ(column->property("contentY").toDouble(), column->property("originY").toDouble()) << "the column stood still";
    drag(record, 160);
    EXPECT_EQ(c->currentIndex(), 0);

    drag(card, -120);
    EXPECT_EQ(c->currentIndex(), 0) << "a drag over the cards scrolls, it does not switch";
    EXPECT_GT(column->property("contentY").toDouble(), column->property("originY").toDouble());
}

// A learner scrolls down to the word's example and goes on to the next word (or back): the page
// stays from word to word, and the new word's card shows from the top of its scroll, on a phone's
// column as in the large layout's pane of cards.
TEST_F(WalkmanPageTest, TheNextWordShowsFromTheTop)
{
    struct Case
    {
        const char *layout;
        QSize size;
        const char *scroll;
        const char *card;
    };
    const Case cases[] = {{"phone", QSize(390, 844), "phoneLayout", "wordInfo"},
                          {"large", QSize(1280, 720), "largeScroll", "wordInfoLarge"}};
    openPage();
    WalkmanController *w = walkman();
    ASSERT_NE(w, nullptr);
    w->updateConfig(w->config().copyWith({.autoPlayNext = false}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        zt::resizeScreen(pages(), c.size);
        pages().render();
        for (const char *button : {"nextButton", "nextButton", "previousButton"}) {
            SCOPED_TRACE(button);
            QQuickItem *scroll = anywhere(QString::fromLatin1(c.scroll));
            QQuickItem *card = anywhere(QString::fromLatin1(c.card));
            ASSERT_TRUE(scroll && card);
            const qreal top = scroll->property("originY").toReal();
            ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 40) << "the cards scroll at this size";
            const int index = w->currentIndex();
            // A slow drag up from the card's upper part, with the test's own time stamps.
            const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 4)).toPoint();
            QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 40; ++step)
                QTest::mouseMove(&pages().window(), from - QPoint(0, 160 * step / 40), 16);
            QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 160), 200);
            zt::runUntil([scroll] { return !scroll->property("moving").toBool(); }, 3s);
            pages().render();
            ASSERT_EQ(w->currentIndex(), index) << "the drag scrolled, it did not switch the word";
            ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the cards";
            tap(QString::fromLatin1(button));
            zt::SignedInFeatureTest::settle(300ms);
            pages().render();
            ASSERT_NE(w->currentIndex(), index);
            EXPECT_EQ(scroll->property("contentY").toReal(), scroll->property("originY").toReal())
                << "the new word from the top";
        }
    }
}

// On a large screen a fast drag over the record's pane switches the word; a drag over the
// scrolling cards of the right pane scrolls them and keeps the word, and over cards that fit the
// pane it switches the word again.
TEST_F(WalkmanPageTest, AFlingOverTheLargeLayoutsRecordSwitchesTheWordAndADragOverTheCardsScrolls)
{
    zt::resizeScreen(pages(), QSize(1280, 720));
    openPage();
    WalkmanController *c = walkman();
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    QQuickItem *record = anywhere("recordPlayerLarge");
    QQuickItem *card = anywhere("wordInfoLarge");
    QQuickItem *cards = anywhere("largeScroll");
    ASSERT_TRUE(record && card && cards);
    ASSERT_GT(cards->property("contentHeight").toDouble(), cards->height()) << "the cards must be able to scroll";
    QQuickWindow *window = &pages().window();
    const auto drag = [&](QQuickItem *over, int dy) {
        const QPoint from = over->mapToScene(QPointF(over->width() / 2, over->height() / 4)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 40; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 40), 2);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 2);
        zt::SignedInFeatureTest::settle(600ms);
        pages().render();
    };
    drag(record, -160);
    EXPECT_EQ(c->currentIndex(), 1);
    drag(record, 160);
    EXPECT_EQ(c->currentIndex(), 0);

    drag(card, -120);
    EXPECT_EQ(c->currentIndex(), 0) << "a drag over the cards scrolls, it does not switch";
    EXPECT_GT(cards->property("contentY").toDouble(), cards->property("originY").toDouble());

    // Cards that fit the pane do not scroll: a fling over them switches the word.
    zt::resizeScreen(pages(), QSize(1920, 1080));
    pages().render();
    ASSERT_LE(cards->property("contentHeight").toDouble(), cards->height());
    drag(card, -160);
    EXPECT_EQ(c->currentIndex(), 1);
    drag(card, 160);
    EXPECT_EQ(c->currentIndex(), 0);
}

TEST_F(WalkmanPageTest, AFlingFasterThan500SwitchesTheWord)
{
    openPage();
    WalkmanController *c = walkman();
    c->updateConfig(c->config().copyWith({.autoPlayNext = false}));
    c->flingEnded(-500);
    c->flingEnded(500);
    EXPECT_EQ(c->currentIndex(), 0);
    c->flingEnded(-501);
    EXPECT_EQ(c->currentIndex(), 1);
    c->flingEnded(501);
    EXPECT_EQ(c->currentIndex(), 0);
    c->flingEnded(501);
    pages().render();
    // The last word of the playlist: n / n and a full bar.
    EXPECT_EQ(c->currentIndex(), 19);
    EXPECT_EQ(text("progressBadge"), "20 / 108");
    QQuickItem *track = anywhere("progressTrack");
    QQuickItem *fill = anywhere("progressFill");
    ASSERT_TRUE(track && fill);
    EXPECT_NEAR(fill->width(), track->width() * 20 / 108, 0.5);

    // Three readings of each word: the repetition row, during the first reading 1 / 3.
    c->setRepeatCount(3);
    pages().render();
    EXPECT_TRUE(shown("repeatRow"));
    EXPECT_EQ(text("repeatText"), "1 / 3");
}

TEST_F(WalkmanPageTest, TheLargeLayoutAt1280By720)
{
    zt::resizeScreen(pages(), QSize(1280, 720));
    openPage();
    EXPECT_TRUE(shown("largeLayout"));
    EXPECT_FALSE(shown("phoneLayout"));
    EXPECT_TRUE(shown("recordPlayerLarge"));
    QQuickItem *player = anywhere("recordPlayerLarge");
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(player->height(), 320);
    shoot("walkman-paused-1280");
}

// The page keeps a player for each layout and the hidden one's disc is not drawn as it turns:
// shown by a change of layout, it stands at the record's angle.
TEST_F(WalkmanPageTest, ADiscShownByAChangeOfLayoutStandsAtTheRecordsAngle)
{
    if (pages().window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        GTEST_SKIP() << "the disc turns as a picture on the software renderer only";
    sessionFails = true;
    openPage();
    WalkmanController *c = walkman();
    ASSERT_NE(c, nullptr);
    tap("playButton");
    settle([c] { return c->isPlaying(); });
    advance(1s);
    pages().render();
    c->stopPlayback();
    const double angle = c->recordRotation();
    ASSERT_GT(angle, 10);
    zt::resizeScreen(pages(), QSize(1280, 720));
    QImage frame;
    for (int i = 0; i < 3; ++i)
        frame = pages().render();
    ASSERT_TRUE(shown("recordPlayerLarge"));
    QQuickItem *disc = anywhere("turningDisc");
    ASSERT_NE(disc, nullptr);
    const auto *geometry = anywhere("recordPlayerLarge")->property("geometry").value<RecordPlayerGeometry *>();
    ASSERT_EQ(disc->width(), geometry->discSize());
    const double dpr = frame.devicePixelRatio();
    TurningDisc::Turner turner(TurningDisc::picture(geometry->discLayers(), geometry->discSize(), dpr));
    const QImage expected = turner.turned(angle);
    // The opaque disc between the centre button's glow (its blur and spread) and the rim.
    const QPoint at = (disc->mapToScene(QPointF(0, 0)) * dpr).toPoint();
    const double centre = expected.width() / 2.0;
    int worst = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (r < (geometry->centerButtonSize() / 2 + 34) * dpr || r > centre - 3 * dpr)
                continue;
            const QColor a = frame.pixelColor(at + QPoint(x, y));
            const QColor b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        }
    }
    EXPECT_LE(worst, 2);
}

TEST_F(WalkmanPageTest, TheRecordsGeometry)
{
    RecordPlayerGeometry geometry;
    EXPECT_DOUBLE_EQ(geometry.discSize(), 252);
    EXPECT_EQ(geometry.grooveCount(), 38);
    const QList<double> grooves = RecordPlayerGeometry::grooveRadii(126);
    EXPECT_DOUBLE_EQ(grooves.first(), 44.1);
    EXPECT_LT(grooves.last(), 118.44);
    geometry.setLargeLayout(true);
    EXPECT_DOUBLE_EQ(geometry.discSize(), 288);
    EXPECT_EQ(geometry.grooveCount(), 43);
    EXPECT_EQ(geometry.tonearmSwingMs(), 300);
    // 13 layers with 43 grooves, 24 spokes, 3 faint rings and 4 marks among them.
    EXPECT_EQ(geometry.discLayers().size(), 3 + 43 + 3 + 24 + 3 + 4 + 3);
    // Every circle of the disc is centred on the disc.
    for (const QVariant &layer : geometry.discLayers()) {
        const QVariantMap map = layer.toMap();
        if (map.value("op").toString() == "stroke")
            EXPECT_DOUBLE_EQ(map.value("cx").toDouble(), 144);
    }
    EXPECT_EQ(RecordPlayerGeometry::wavePhases(0), (QVariantList{0.0, 0.33, 0.66}));
    EXPECT_DOUBLE_EQ(RecordPlayerGeometry::waveScale(1), 1.25);
}

// The rings' picture is what the three rings look like drawn one by one, each a circle with its
// gradient and border, scaled about the centre and faded by its phase, the last on top.
TEST(PulsingRingsTest, ThePictureIsTheThreeRingsDrawnOneByOne)
{
    const struct
    {
        const char *name;
        double phase;
        bool dark;
        double dpr;
        double covered;
    } cases[] = {
        {"at rest, light", 0, false, 1, 0},
        {"mid period, dark", 0.41, true, 1, 0},
        {"near the end of a period, on a screen of two device pixels a pixel", 0.97, false, 2, 0},
        {"with the disc's circle left out", 0.2, false, 1, 124},
    };
    const QColor primary(0xFF6366F1u);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PulsingRings::Look look{.diameter = 274.4, .color = primary, .dark = c.dark, .phase = c.phase,
                                .coveredRadius = c.covered, .devicePixelRatio = c.dpr};
        const QImage picture = PulsingRings::picture(look);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), int(std::ceil(PulsingRings::pictureSide(274.4) * c.dpr)));

        QImage reference(picture.size(), QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::transparent);
        {
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::Antialiasing);
            const double r = 274.4 / 2 * c.dpr;
            for (const QVariant &value : RecordPlayerGeometry::wavePhases(c.phase)) {
                const double p = value.toDouble();
                const double f = std::clamp(1 - p, 0.0, 1.0);
                painter.save();
                painter.translate(reference.width() / 2.0, reference.height() / 2.0);
                painter.scale(RecordPlayerGeometry::waveScale(p), RecordPlayerGeometry::waveScale(p));
                painter.setOpacity(RecordPlayerGeometry::waveOpacity(p));
                QRadialGradient gradient(0, 0, r);
                QColor fill = primary;
                fill.setAlphaF(0.1 * f);
                gradient.setColorAt(0, fill);
                gradient.setColorAt(0.6, fill);
                gradient.setColorAt(1, Qt::transparent);
                painter.setPen(Qt::NoPen);
                painter.setBrush(gradient);
                painter.drawEllipse(QPointF(0, 0), r, r);
                QColor line = c.dark ? QColor(Qt::white) : QColor(Qt::black);
                line.setAlphaF(0.08);
                painter.setPen(QPen(line, c.dpr));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPointF(0, 0), r - c.dpr / 2, r - c.dpr / 2);
                painter.restore();
            }
        }

        // Away from the rings' edges channel by channel within two levels (the painter rounds the
        // faint alphas to whole levels as it goes); along each edge, where the two smooth a circle
        // apart, the edge's whole weight within a fifth and half a level a pixel; inside the covered circle nothing.
        std::vector<double> edges;
        for (const QVariant &value : RecordPlayerGeometry::wavePhases(c.phase))
            edges.push_back(274.4 / 2 * RecordPlayerGeometry::waveScale(value.toDouble()) * c.dpr);
        int worst = 0;
        int drawnInside = 0;
        std::vector<double> edgeWeight(edges.size()), referenceEdgeWeight(edges.size()), edgePixels(edges.size());
        const double centre = picture.width() / 2.0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y);
                const QRgb b = reference.pixel(x, y);
                const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                if (distance < c.covered * c.dpr - 1) {
                    drawnInside += qAlpha(a) != 0;
                    continue;
                }
                if (distance < c.covered * c.dpr + 1)
                    continue;
                bool onAnEdge = false;
                for (size_t k = 0; k < edges.size(); ++k) {
                    if (std::abs(distance - edges[k]) <= 1.5 * c.dpr) {
                        onAnEdge = true;
                        edgeWeight[k] += qAlpha(a);
                        edgePixels[k] += 1;
                        referenceEdgeWeight[k] += qAlpha(b);
                    }
                }
                if (onAnEdge)
                    continue;
                worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 2);
        EXPECT_EQ(drawnInside, 0);
        for (size_t k = 0; k < edges.size(); ++k) {
            if (edges[k] > c.covered * c.dpr + 2)
                EXPECT_NEAR(edgeWeight[k], referenceEdgeWeight[k], 0.2 * referenceEdgeWeight[k] + 0.5 * edgePixels[k]) << "the edge of ring " << k;
        }
        // Something is drawn: the rings are faint, not absent.
        int visible = 0;
        for (int x = 0; x < picture.width(); ++x)
            visible += qAlpha(picture.pixel(x, picture.height() / 2)) > 0;
        EXPECT_GT(visible, 20);
    }
}

// On the software renderer the disc is drawn by the item that turns it, from the layers the
// canvas draws with a GPU: the two show the same disc.
TEST_F(WalkmanPageTest, TheTurnedDiscShowsWhatTheCanvasDraws)
{
    QQmlComponent component(&pages().engine());
    component.setData(R"(
import QtQuick
import Zorkamo.Walkman
Rectangle {
    property var layers
    property real side
    color: "white"
    width: side + 20
    height: 2 * side + 20
    LayerCanvas { x: 10; y: 10; width: parent.side; height: parent.side; layers: parent.layers }
    TurningDisc { x: 10; y: parent.side + 10; width: parent.side; height: parent.side; layers: parent.layers }
}
)",
                      QUrl(QStringLiteral("qrc:/tests/discs.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        RecordPlayerGeometry geometry;
        geometry.setDark(dark);
        std::unique_ptr<QQuickItem> discs(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"layers", geometry.discLayers()}, {"side", geometry.discSize()}})));
        ASSERT_TRUE(discs);
        discs->setParentItem(pages().window().contentItem());
        discs->setZ(1000);
        QImage frame;
        for (int i = 0; i < 5; ++i)
            frame = pages().render();
        const double dpr = frame.devicePixelRatio();
        const int side = int(geometry.discSize() * dpr);
        const QPoint canvasAt = (discs->mapToScene(QPointF(10, 10)) * dpr).toPoint();
        const QPoint discAt = (discs->mapToScene(QPointF(10, geometry.discSize() + 10)) * dpr).toPoint();
        // Channel by channel within a few levels (the canvas and the painter round the faint
        // alphas apart), and the disc is there: most of it near black in either theme.
        double total = 0;
        int worst = 0;
        int nearBlack = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QColor a = frame.pixelColor(canvasAt + QPoint(x, y));
                const QColor b = frame.pixelColor(discAt + QPoint(x, y));
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
                total += d;
                worst = std::max(worst, d);
                nearBlack += b.lightness() < 80;
            }
        }
        EXPECT_LE(total / (side * side), 0.5);
        EXPECT_LE(worst, 4);
        EXPECT_GT(nearBlack, side * side / 2);
    }
}

// The disc turned here is the disc's picture turned through a filter as Qt's raster engine turns
// it: no further from it than that turn is from one a fifth of a degree further, at the disc's
// own steps and between them.
TEST(TurningDiscTest, ATurnIsThePictureTurnedThroughAFilter)
{
    const struct
    {
        const char *name;
        bool large;
        bool dark;
        double dpr;
        double degrees;
    } cases[] = {
        {"unturned", false, false, 1, 0},
        {"one step", false, false, 1, 1.2},
        {"31 steps, dark", false, true, 1, 37.2},
        {"226 steps, large", true, false, 1, 271.2},
        {"between steps", false, false, 1, 10.5},
        {"a whole turn and more, on a screen of two device pixels a pixel", true, true, 2, 360 + 93.6},
    };
    // The mean difference of two pictures in levels, and how many pixels differ by more than 12.
    const auto compare = [](const QImage &a, const QImage &b) {
        double total = 0;
        int off = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int d = std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
                total += d;
                off += d > 12;
            }
        }
        return std::pair{total / (double(a.width()) * a.height()), off};
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordPlayerGeometry geometry;
        geometry.setLargeLayout(c.large);
        geometry.setDark(c.dark);
        const QImage picture = TurningDisc::picture(geometry.discLayers(), geometry.discSize(), c.dpr);
        ASSERT_EQ(picture.width(), int(std::ceil(geometry.discSize() * c.dpr)));
        TurningDisc::Turner turner(picture);
        const QImage turned = turner.turned(c.degrees);
        ASSERT_EQ(turned.size(), picture.size());
        EXPECT_EQ(turned.devicePixelRatio(), c.dpr);

        QImage source = picture;
        source.setDevicePixelRatio(1);
        const auto turnedByQt = [&](double degrees) {
            QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const double centre = picture.width() / 2.0;
            painter.translate(centre, centre);
            painter.rotate(degrees);
            painter.translate(-centre, -centre);
            painter.drawImage(0, 0, source);
            return image;
        };
        const QImage reference = turnedByQt(c.degrees);
        const auto [mean, off] = compare(turned, reference);
        const auto [yardstickMean, yardstickOff] = compare(turnedByQt(c.degrees + 0.2), reference);
        EXPECT_LE(mean, yardstickMean);
        EXPECT_LE(off, yardstickOff);
        if (c.degrees == 0)
            EXPECT_EQ(turned, picture);
    }
}

// Each turn is a picture of its own: the one the renderer still shows is not written over.
TEST(TurningDiscTest, ATurnLeavesTheLastPictureAsItWas)
{
    RecordPlayerGeometry geometry;
    const QImage picture = TurningDisc::picture(geometry.discLayers(), geometry.discSize(), 1);
    TurningDisc::Turner turner(picture);
    const QImage first = turner.turned(0);
    const QImage second = turner.turned(90);
    const QImage third = turner.turned(180);
    EXPECT_EQ(first, picture);
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(turner.turned(0), picture);
    EXPECT_TRUE(TurningDisc::Turner(QImage()).turned(10).isNull());
}

// The tonearm's picture holds its canvas at every angle of the swing.
TEST(RecordPlayerGeometryTest, TheTonearmsSweepHoldsItsCanvasAtEveryAngle)
{
    for (const bool large : {false, true}) {
        RecordPlayerGeometry geometry;
        geometry.setLargeLayout(large);
        const QRectF sweep = geometry.tonearmSweep();
        const double m = geometry.tonearmMargin();
        const QRectF canvas(-geometry.tonearmWidth() - m, -m, geometry.tonearmWidth() + 2 * m, geometry.tonearmHeight() + 2 * m);
        for (double angle = RecordPlayerGeometry::playingAngle; angle <= RecordPlayerGeometry::restingAngle; angle += 0.25) {
            QTransform turn;
            turn.rotate(angle);
            const QRectF turned = turn.mapRect(canvas);
            EXPECT_TRUE(sweep.contains(turned)) << "large " << large << " at " << angle << " degrees";
        }
        EXPECT_EQ(sweep.x(), std::floor(sweep.x()));
        EXPECT_EQ(sweep.width(), std::floor(sweep.width()));
    }
}

// Each input of the drawing changes values that tell of it through their notify signals: no value
// changes unannounced (a binding would keep the old one).
TEST_F(WalkmanPageTest, EveryValueOfTheDrawingThatChangesIsAnnounced)
{
    RecordPlayerGeometry geometry;
    const QMetaObject *meta = geometry.metaObject();
    const struct
    {
        const char *name;
        std::function<void()> change;
    } inputs[] = {
        {"the layout", [&] { geometry.setLargeLayout(true); }},
        {"the dark theme", [&] { geometry.setDark(true); }},
        {"the primary colour", [&] { geometry.setPrimary(QColor(0xFF112233u)); }},
        {"the secondary colour", [&] { geometry.setSecondary(QColor(0xFF445566u)); }},
    };
    for (const auto &input : inputs) {
        SCOPED_TRACE(input.name);
        QHash<int, QVariant> before;
        std::map<int, std::unique_ptr<QSignalSpy>> spies;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            before.insert(i, property.read(&geometry));
            if (property.hasNotifySignal() && !spies.count(property.notifySignalIndex()))
                spies[property.notifySignalIndex()] = std::make_unique<QSignalSpy>(&geometry, property.notifySignal());
        }
        input.change();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.read(&geometry) != before.value(i)) {
                ASSERT_TRUE(property.hasNotifySignal()) << property.name();
                EXPECT_EQ(spies.at(property.notifySignalIndex())->size(), 1) << property.name();
            }
        }
    }
}

// The bar's three actions draw icons of the icon font (tune, settings, list), not symbol
// characters of the text face.
TEST_F(WalkmanPageTest, TheBarsActionsAreIconsOfTheIconFont)
{
    openPage();
    for (const auto &[button, icon] : {std::pair{"walkmanSettingsButton", "tune"}, std::pair{"studySettingsButton", "settings"},
                                       std::pair{"wordListButton", "list"}}) {
        SCOPED_TRACE(button);
        QQuickItem *glyph = zt::findItem(anywhere(QString::fromLatin1(button)), QStringLiteral("appBarButtonIcon"));
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->property("text").toString(), QString::fromLatin1(icon));
        EXPECT_EQ(glyph->property("font").value<QFont>().family(), QStringLiteral("Material Icons"));
    }
}

TEST_F(WalkmanPageTest, TheSettingsSheetShowsAndChangesTheSettings)
{
    openPage();
    WalkmanController *c = walkman();
    tap("walkmanSettingsButton");
    EXPECT_TRUE(shown("settingsSheet"));
    // Its barrier dims the whole page, the bar included.
    EXPECT_EQ(anywhere("settingsBarrier")->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    const QStringList texts = zt::shownTexts(pages().window().contentItem());
    for (const char *label : {"播放设置", "重复次数", "每个单词朗读的次数", "1 次", "播放速度", "1.0x", "单词间隔", "1 秒",
                              "自动播放下一个", "字母拼读", "在俄语单词之后按字母拼读", "跳过例句", "只朗读俄语", "恢复默认", "完成"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    shoot("walkman-settings-390");

    c->setRepeatCount(4);
    c->setWordInterval(0);
    c->setSpellLettersEnabled(true);
    pages().render();
    const QStringList changed = zt::shownTexts(pages().window().contentItem());
    EXPECT_TRUE(changed.contains("4 次"));
    EXPECT_TRUE(changed.contains("0 秒"));
    EXPECT_TRUE(anywhere("spellLettersSwitch")->property("checked").toBool());
    tap("resetDefaultsButton");
    EXPECT_EQ(c->config(), defaultWalkmanConfig);
    EXPECT_TRUE(shown("settingsSheet"));
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains("1 次"));
    tap("doneButton");
    EXPECT_FALSE(shown("settingsSheet"));
}

// The sheet's barrier lies over the bar's button that opens it: a double click on the button
// leaves the sheet open.
TEST_F(WalkmanPageTest, ADoubleClickOnTheSettingsButtonLeavesTheSheetOpen)
{
    openPage();
    QQuickItem *button = anywhere("walkmanSettingsButton");
    ASSERT_NE(button, nullptr);
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // A learner's double click: the window draws what the first click brought before the second
    // comes, within the double-click interval (QTest moves its clock past it after a release).
    const auto doubleClick = [&] {
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        zt::SignedInFeatureTest::settle(300ms);
        pages().render();
    };
    doubleClick();
    EXPECT_TRUE(shown("settingsSheet")) << "the second click closed the sheet";
    // On the barrier, over the button: the sheet closes and the button under it opens nothing.
    doubleClick();
    EXPECT_FALSE(shown("settingsSheet")) << "the second click opened the sheet again";
}

// While the settings sheet is open the page below it takes neither the wheel nor the keys: a wheel
// over the barrier or the sheet's header leaves the page's column where it is, and Escape or Back
// closes the sheet and leaves the walkman open, with the changes made kept.
TEST_F(WalkmanPageTest, TheOpenSettingsSheetKeepsTheWheelAndEscapeOrBackFromThePage)
{
    openPage();
    WalkmanController *c = walkman();
    QQuickItem *column = anywhere("phoneLayout");
    ASSERT_NE(column, nullptr);
    ASSERT_GT(column->property("contentHeight").toReal(), column->height()) << "the column can scroll";
    tap("walkmanSettingsButton");
    ASSERT_TRUE(shown("settingsSheet"));
    QQuickItem *sheet = anywhere("settingsSheet");
    const QPointF onHeader = sheet->mapToScene(QPointF(sheet->width() / 2, 60));
    // Just above the sheet, over the page's column.
    const QPointF onBarrier = sheet->mapToScene(QPointF(sheet->width() / 2, -10));
    for (const QPointF &at : {onBarrier, onHeader}) {
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        zt::SignedInFeatureTest::settle(100ms);
        pages().render();
        EXPECT_EQ(column->property("contentY").toReal(), 0.0) << at.x() << "," << at.y();
    }
    tap("doneButton");

    const QString route = zf::Router::instance().currentRoute();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key);
        tap("walkmanSettingsButton");
        ASSERT_TRUE(shown("settingsSheet"));
        c->setSkipExamples(key == Qt::Key_Escape);
        QTest::keyClick(&pages().window(), key);
        pages().render();
        EXPECT_FALSE(shown("settingsSheet"));
        EXPECT_EQ(zf::Router::instance().currentRoute(), route);
        EXPECT_EQ(walkman(), c);
        EXPECT_EQ(c->config().skipExamples, key == Qt::Key_Escape);
    }
}

// However the sheet was closed with its settings scrolled down, it opens again at their top.
TEST_F(WalkmanPageTest, AReopenedSettingsSheetStartsAtTheTopOfItsSettings)
{
    openPage();
    QQuickWindow *window = &pages().window();
    const std::function<void()> closes[] = {
        [this] { tap("doneButton"); },
        [this] { tap("settingsCloseButton"); },
        [this, window] { QTest::keyClick(window, Qt::Key_Escape); },
        [this, window] {
            // On the barrier above the sheet.
            QQuickItem *sheet = anywhere("settingsSheet");
            QTest::mouseClick(window, Qt::LeftButton, {}, sheet->mapToScene(QPointF(sheet->width() / 2, -20)).toPoint());
        },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        tap("walkmanSettingsButton");
        ASSERT_TRUE(shown("settingsSheet"));
        QQuickItem *list = anywhere("settingsList");
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the settings scroll at this size";
        // A drag up over the settings scrolls them.
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() * 0.75)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(0, 10 * step), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 200), 20);
        pages().render();
        ASSERT_GT(list->property("contentY").toReal(), 0.0) << "the drag scrolled the settings";
        closes[way]();
        pages().render();
        ASSERT_FALSE(shown("settingsSheet"));
        tap("walkmanSettingsButton");
        ASSERT_TRUE(shown("settingsSheet"));
        EXPECT_EQ(list->property("contentY").toReal(), 0.0);
        tap("doneButton");
    }
}

// Dragging the repeat slider's thumb from 1 to 4 applies 2, 3 and 4 in turn, each as one change,
// and the label follows; the speed slider's positions read with one decimal, halves up.
TEST_F(WalkmanPageTest, DraggingASettingsSliderAppliesEachDivision)
{
    openPage();
    WalkmanController *c = walkman();
    QQuickWindow *window = &pages().window();
    tap("walkmanSettingsButton");
    ASSERT_TRUE(shown("settingsSheet"));
    QList<int> applied;
    QObject::connect(c, &WalkmanController::configChanged, c, [&] { applied.append(c->config().repeatCount); });
    QQuickItem *slider = zt::findItem(anywhere("repeatSlider"), QStringLiteral("slider"));
    ASSERT_NE(slider, nullptr);
    // The handle's centre at a value: the track runs between the paddings, the handle within it.
    const auto at = [slider](double value) {
        const double share = (value - 1) / 9;
        const double left = slider->property("leftPadding").toDouble();
        const double track = slider->width() - left - slider->property("rightPadding").toDouble();
        const double handle = 2 * slider->property("handleRadius").toDouble();
        return slider->mapToScene(QPointF(left + handle / 2 + share * (track - handle), slider->height() / 2)).toPoint();
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at(1), 20);
    for (int step = 1; step <= 30; ++step)
        QTest::mouseMove(window, at(1 + 3.0 * step / 30), 5);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(4), 5);
    pages().render();
    EXPECT_EQ(applied, (QList<int>{2, 3, 4}));
    EXPECT_EQ(c->config().repeatCount, 4);
    EXPECT_TRUE(zt::shownTexts(window->contentItem()).contains(QStringLiteral("4 次")));

    const std::pair<double, const char *> speeds[] = {{0.5, "0.5x"}, {0.75, "0.8x"}, {1.0, "1.0x"}, {1.25, "1.3x"},
                                                      {1.5, "1.5x"}, {1.75, "1.8x"}, {2.0, "2.0x"}};
    for (const auto &[speed, label] : speeds) {
        c->setPlaybackSpeed(speed);
        pages().render();
        EXPECT_TRUE(zt::shownTexts(window->contentItem()).contains(QString::fromLatin1(label))) << label;
    }
}

// A drag down by the sheet's handle, its close button, its buttons at the foot or the margins beside
// its scrolling settings closes it once it passes a quarter of the sheet's height, and so does a
// short quick swipe down; a short slow drag lets it go back. Either way the changes made so far
// stay.
TEST_F(WalkmanPageTest, ADragDownByTheHandleClosesTheSettingsSheet)
{
    openPage();
    WalkmanController *c = walkman();
    QQuickWindow *window = &pages().window();
    struct Case
    {
        const char *from; // an item's centre, or "left margin" / "right margin" beside the settings; none: beside the handle
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet (about 72 px) in 0.8 s is slow, in 40 ms a swipe
        bool closes;
    };
    for (const Case &drag : {Case{nullptr, 0.1, 40, false}, Case{nullptr, 0.1, 2, true}, Case{nullptr, 0.5, 40, true},
                             Case{"settingsCloseButton", 0.1, 40, false}, Case{"settingsCloseButton", 0.1, 2, true},
                             Case{"doneButton", 0.1, 40, false}, Case{"resetDefaultsButton", 0.1, 2, true},
                             Case{"left margin", 0.1, 40, false}, Case{"left margin", 0.5, 40, true},
                             Case{"right margin", 0.1, 2, true}, Case{"right margin", 0.5, 40, true}}) {
        const auto [start, share, stepMs, closes] = drag;
        SCOPED_TRACE(testing::Message() << (start ? start : "beside the handle") << ", " << share << " in steps of " << stepMs << " ms");
        tap("walkmanSettingsButton");
        ASSERT_TRUE(shown("settingsSheet"));
        c->setRepeatCount(3);
        QQuickItem *sheet = anywhere("settingsSheet");
        QQuickItem *grip = anywhere("settingsGrip");
        ASSERT_TRUE(sheet && grip);
        ASSERT_GT(grip->height(), 0);
        const int dy = int(sheet->height() * share);
        const bool margin = start && QByteArray(start).endsWith(" margin");
        QQuickItem *item = start && !margin ? anywhere(start) : nullptr;
        ASSERT_TRUE(!start || margin || item);
        QQuickItem *list = anywhere("settingsList");
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the settings scroll at this size";
        const double listMiddle = list->mapToScene(QPointF(0, list->height() / 2)).y();
        // Beside the handle, left of the close button; in a margin, 5 px inside the sheet's side.
        const QPoint from = margin ? sheet->mapToScene(QPointF(QByteArray(start) == "left margin" ? 5 : sheet->width() - 5,
                                                               sheet->mapFromScene(QPointF(0, listMiddle)).y())).toPoint()
                            : item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                                   : sheet->mapToScene(QPointF(sheet->width() / 3, 12)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        pages().render();
        EXPECT_EQ(shown("settingsSheet"), !closes);
        EXPECT_EQ(c->config().repeatCount, 3) << "a drag from reset restores nothing";
        if (!closes) {
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() + sheet->height(), window->height(), 0.5) << "back in place";
            tap("doneButton");
        }
    }
    // The grip lies over the sheet: its close button still takes a tap.
    tap("walkmanSettingsButton");
    ASSERT_TRUE(shown("settingsSheet"));
    tap("settingsCloseButton");
    EXPECT_FALSE(shown("settingsSheet"));
}

// On a narrow phone the word's card keeps a long word, its pronunciation and its meaning inside
// it, each broken into lines where one line is too short (the transcription of
// "достопримечательностями" ran out past the card's right side and out of the window).
TEST_F(WalkmanPageTest, TheWordsCardKeepsALongWordInsideIt)
{
    const struct
    {
        const char *word;
        const char *pronunciation;
        const char *translation;
    } words[] = {
        {"достопримечательностями", "dəstəprʲɪmʲɪˈtɕætʲɪlʲnəstʲəmʲɪ", "名胜；古迹；景点（复数第五格）"},
        {"в соответствии с требованиями", "f səɐtˈvʲetstvʲɪɪ s trʲɪˈbovənʲɪjəmʲɪ", "按照要求；根据规定；依照有关方面提出的各项具体要求"},
        {"непосредственно", "nʲɪpəsrʲɪˈdstvʲɪnːə", "直接地；亲自；径直"},
        {"книга", "ˈknʲiɡə", "书"},
    };
    QJsonArray list;
    int n = 0;
    for (const auto &w : words)
        list.append(QJsonObject{{"wordId", QStringLiteral("w%1").arg(n++)},
                                {"word", QString::fromUtf8(w.word)},
                                {"translation", QString::fromUtf8(w.translation)},
                                {"pronunciation", QString::fromUtf8(w.pronunciation)}});
    backend.setFault(QStringLiteral("/api/learning/words"),
                     zt::StandInFault{.body = QJsonDocument(QJsonObject{{"code", 2000}, {"message", "ok"},
                                                                        {"data", QJsonObject{{"words", list}, {"total", int(list.size())}}}})
                                                  .toJson()});
    zt::resizeScreen(pages(), QSize(360, 800));
    ASSERT_NE(openPage(), nullptr);
    for (const auto &w : words) {
        SCOPED_TRACE(w.word);
        settle([this, &w] { return text("wordText") == QString::fromUtf8(w.word); });
        ASSERT_EQ(text("wordText"), QString::fromUtf8(w.word));
        QQuickItem *card = anywhere("wordInfoCard");
        ASSERT_NE(card, nullptr);
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        ASSERT_LE(box.right(), 360);
        for (const char *name : {"wordText", "pronunciationText", "translationText"}) {
            QQuickItem *drawn = anywhere(QString::fromLatin1(name));
            ASSERT_NE(drawn, nullptr) << name;
            const QRectF at = drawn->mapRectToScene(QRectF(0, 0, drawn->width(), drawn->height()));
            EXPECT_GE(at.left(), box.left()) << name;
            EXPECT_LE(at.right(), box.right()) << name << " runs out of the card's right side";
            EXPECT_LE(drawn->property("contentWidth").toReal(), drawn->width() + 0.5) << name << " is wider than its box";
            EXPECT_FALSE(drawn->property("truncated").toBool()) << name << " is cut";
        }
        walkman()->nextWord();
    }
}

// The next word chosen, then the play button tapped twice during the wait before the word starts
// by itself (started and paused again): the walkman stays paused, the word's own start does not
// take the learner's pause over.
TEST_F(WalkmanPageTest, ThePlayButtonTappedDuringTheNextWordsWaitKeepsTheLearnersPause)
{
    sessionFails = true;
    openPage();
    WalkmanController *c = walkman();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->config().autoPlayNext);

    tap("nextButton");
    ASSERT_EQ(c->currentIndex(), 1);
    tap("playButton");
    ASSERT_TRUE(c->isPlaying());
    tap("playButton");
    ASSERT_TRUE(c->isPaused());
    const qsizetype saidWhenPaused = speech.said.size();
    advance(WalkmanController::switchRestartDelay + 500ms);
    pages().render();
    EXPECT_TRUE(c->isPaused()) << "the word's own start took the pause over";
    EXPECT_EQ(speech.said.size(), saidWhenPaused) << speech.texts().join(u' ').toStdString();
}
