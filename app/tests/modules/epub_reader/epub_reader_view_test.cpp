// The reader through the route table, on the twelve-chapter fixture at a desktop window: opening
// at the stored page and coming back to it, the chapters of the quick pass, a stale background
// pass, the position across a new layout and a resize, the pages against the real Text at three
// settings, the tap zones, a finger's swipe, the slider, the drawer, the chapter buttons, the top bar, and the page
// backgrounds with the colour picker, and the settings sheet under a drag, a swipe and the keys.
#include "epub_builder.h"
#include "epub_reader_view_fixture.h"

#include "modules/epub_reader/reader/epub_pagination.h"
#include "modules/epub_reader/reader/epub_reader_look.h"
#include "modules/epub_reader/widgets/epub_book_card.h"
#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/services/epub_reader_settings_service.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_worker.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_widget.h"
#include "widgets/blurred_backdrop.h"
#include "widgets/startup_optimizer.h"
#include "widgets/popup_keys.h"
#include "snackbar.h"

#include "config/app_routes.h"
#include "base/sp_service.h"

#include "backdrop_checks.h"
#include "large_text.h"
#include "page_harness.h"
#include "palette_names.h"
#include "text_fit.h"
#include "router.h"

#include <QTextDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>


TEST_F(EpubReaderViewTest, OpensAtTheStoredPageTurnsAndComesBackThere)
{
    const EpubBookModel book = storedBook(4, 1);
    openQuick(book);
    EXPECT_EQ(laidOutChapters(), (QList<int>{3, 4, 5})) << "the quick pass: the chapter and its neighbours";
    EXPECT_EQ(position(), std::pair(4, 1));
    EXPECT_EQ(reader()->currentChapterIndex(), 4);
    settle();
    EXPECT_EQ(laidOutChapters().size(), 12) << "the background pass laid out the rest";
    EXPECT_EQ(position(), std::pair(4, 1)) << "and the reader stayed on its page";
    for (int i = 0; i < reader()->pageCount(); ++i)
        ASSERT_EQ(reader()->pages()[i].globalPageIndex, i);
    shoot(QStringLiteral("epub-reader-sliding-light"));

    tapShare(0.9);
    EXPECT_EQ(position(), std::pair(4, 2));
    EXPECT_EQ(storedPosition(book.id), std::pair(4, 2));
    leave();
    EXPECT_EQ(reader(), nullptr);

    open(book);
    EXPECT_EQ(position(), std::pair(4, 2)) << "reopened on the same page";
    // A resize keeps the pages, and so the chapter and the page.
    const int count = reader()->pageCount();
    zt::resizeScreen(pages(), QSize(900, 700));
    settle();
    EXPECT_EQ(reader()->pageCount(), count);
    EXPECT_EQ(position(), std::pair(4, 2));
}

TEST_F(EpubReaderViewTest, QuickPassChaptersAndStoredPositionsOutsideTheBook)
{
    struct Case
    {
        int chapter, page;
        QList<int> quick;
        std::pair<int, int> at;
        int currentChapter;
    };
    for (const Case &c : {
             Case{0, 0, {0, 1}, {0, 0}, 0},
             Case{11, 0, {10, 11}, {11, 0}, 11},
             // Beyond the last chapter: the layout starts on the last one, the notes on chapter 0.
             Case{40, 0, {10, 11}, {11, 0}, 0},
             Case{-3, -2, {0, 1}, {0, 0}, 0},
             // A page beyond the chapter's pages starts at its first page.
             Case{2, 99, {1, 2, 3}, {2, 0}, 2},
         }) {
        SCOPED_TRACE(testing::Message() << "stored " << c.chapter << "/" << c.page);
        openQuick(storedBook(c.chapter, c.page));
        EXPECT_EQ(laidOutChapters(), c.quick);
        EXPECT_EQ(position(), c.at);
        EXPECT_EQ(reader()->currentChapterIndex(), c.currentChapter);
        leave();
    }
}

TEST_F(EpubReaderViewTest, ANewerLayoutDropsTheOlderBackgroundPass)
{
    open(storedBook(4, 0));
    const int settled = reader()->paginationVersion();
    leave();

    openQuick(storedBook(4, 0));
    const int quick = reader()->paginationVersion();
    // A second layout at another size before the first one's background pass ran.
    driveVoid(reader()->initializePagination(QSizeF(600, 800), true));
    EXPECT_EQ(reader()->paginationVersion(), quick + 1);
    settle();
    EXPECT_EQ(reader()->paginationVersion(), quick + 2) << "only the newer pass replaced the list";
    EXPECT_EQ(quick, settled - 1);

    // The list is the 600-wide layout throughout.
    const EpubPagination narrow(reader()->pageStyle());
    const QString text = EpubPagination::_extractPlainText(reader()->chapters()[0].content);
    const QList<EpubPagePiece> expected =
        narrow._splitTextIntoPages(text, QSizeF(600, 800), reader()->chapters()[0].title, true);
    QStringList firstChapter;
    for (const EpubPageModel &page : reader()->pages())
        if (page.chapterIndex == 0)
            firstChapter << page.text;
    ASSERT_EQ(firstChapter.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(firstChapter[i], expected[i].text);
    EXPECT_EQ(laidOutChapters().size(), 12);
}

TEST_F(EpubReaderViewTest, PositionKeptAcrossANewLayoutAndPageContents)
{
    const EpubBookModel book = storedBook(4, 2);
    open(book);
    EXPECT_EQ(position(), std::pair(4, 2));
    driveVoid(reader()->initializePagination(QSizeF(1000, 800), true));
    settle();
    EXPECT_EQ(position(), std::pair(4, 2)) << "the chapter and the page number, not the text";
    driveVoid(reader()->_repaginateKeepingPosition());
    settle();
    EXPECT_EQ(position(), std::pair(4, 2));

    // The empty sixth chapter has one empty page; only the book's first page has the title.
    QList<EpubPageModel> empty;
    int titled = 0;
    for (const EpubPageModel &page : reader()->pages()) {
        if (page.chapterIndex == 5)
            empty << page;
        titled += page.title.has_value();
    }
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].text.isEmpty());
    EXPECT_EQ(titled, 1);
    EXPECT_TRUE(reader()->pages()[0].title.has_value());
    // Each chapter's pages join to its plain text.
    for (int c = 0; c < reader()->chapterCount(); ++c) {
        QString joined;
        for (const EpubPageModel &page : reader()->pages())
            if (page.chapterIndex == c) {
                EXPECT_EQ(page.startOffset, joined.size());
                joined += page.text;
            }
        EXPECT_EQ(joined, EpubPagination::_extractPlainText(reader()->chapters()[c].content)) << "chapter " << c;
    }
}

TEST_F(EpubReaderViewTest, PagesFitTheRealTextAndOneMoreCharacterWouldNot)
{
    struct Setting
    {
        double font, line, padding;
        QSize window;
    };
    for (const Setting &s : {Setting{16, 1.6, 20, {1280, 800}}, Setting{21, 1.25, 30, {700, 900}},
                             Setting{13, 2.0, 12, {1000, 640}}}) {
        SCOPED_TRACE(testing::Message() << "font " << s.font << ", line " << s.line << ", margin " << s.padding);
        EpubReaderSettings settings;
        settings.fontSize = s.font;
        settings.lineHeight = s.line;
        settings.pagePadding = s.padding;
        storeSettings(settings);
        open(storedBook(0, 0), s.window);
        int checked = 0;
        for (int i = 0; i + 1 < reader()->pageCount() && checked < 6; i += 3) {
            const EpubPageModel page = reader()->pages()[i];
            const EpubPageModel next = reader()->pages()[i + 1];
            if (next.chapterIndex != page.chapterIndex)
                continue;
            reader()->seekTo(double(i) / (reader()->pageCount() - 1));
            settle(100ms);
            ASSERT_EQ(reader()->currentPageIndex(), i);
            QQuickItem *text = anywhere(QStringLiteral("pageText_%1").arg(i));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->property("text").toString(), page.text);
            const double room = text->height();
            EXPECT_LE(text->property("contentHeight").toDouble(), room) << "page " << i;
            const QString plain = EpubPagination::_extractPlainText(reader()->chapters()[page.chapterIndex].content);
            text->setProperty("text", QString(page.text + plain[next.startOffset]));
            EXPECT_GT(text->property("contentHeight").toDouble(), room) << "page " << i << " could take one more character";
            text->setProperty("text", page.text);
            ++checked;
        }
        EXPECT_GE(checked, 3);
        leave();
    }
}

TEST_F(EpubReaderViewTest, TapZonesTurnToggleOrOnlyClearTheSelection)
{
    open(storedBook(0, 0));

    tapShare(0.1);
    EXPECT_EQ(reader()->currentPageIndex(), 0) << "nothing before the first page";
    struct Step
    {
        double share;
        int page;
        bool bars;
    };
    for (const Step &s : {Step{0.76, 1, false}, Step{0.9, 2, false}, Step{0.24, 1, false}, Step{0.5, 1, true},
                          Step{0.26, 1, false}, Step{0.74, 1, true}}) {
        tapShare(s.share);
        EXPECT_EQ(reader()->currentPageIndex(), s.page) << "tap at " << s.share;
        EXPECT_EQ(reader()->isToolbarVisible(), s.bars) << "tap at " << s.share;
    }
    // The bars are shown: the page number below the text gives way to the bottom bar's position.
    EXPECT_FALSE(shown(QStringLiteral("pageNumber")));
    EXPECT_EQ(anywhere(QStringLiteral("positionText"))->property("text").toString(),
              QStringLiteral("2/%1").arg(reader()->pageCount()));

    // Taps on the top bar stay there.
    QQuickItem *bar = anywhere(QStringLiteral("topBarTitle"));
    clickAt(bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)));
    EXPECT_TRUE(reader()->isToolbarVisible());
    EXPECT_EQ(reader()->currentPageIndex(), 1);
    // Its information button shows the book's sheet.
    tapItem(QStringLiteral("infoButton"));
    ASSERT_TRUE(shown(QStringLiteral("bookInfoSheet")));
    EXPECT_EQ(anywhere(QStringLiteral("infoTitle"))->property("text").toString(), QStringLiteral("Лето у бабушки"));
    EXPECT_EQ(reader()->currentPageIndex(), 1);
    tapItem(QStringLiteral("infoClose"));
    ASSERT_FALSE(shown(QStringLiteral("bookInfoSheet")));

    // A selection: any tap only clears it, also one on the text, whose press lets go of the text's
    // own selection first.
    QQuickItem *text = anywhere(QStringLiteral("pageText_1"));
    ASSERT_NE(text, nullptr);
    // Below the top bar, which is shown.
    const double onText = text->mapToScene(QPointF(0, 0.4 * text->height())).y();
    for (const double share : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(share);
        reader()->handleTextSelection(QStringLiteral("Солнце"), 2, 8);
        tapShare(share);
        EXPECT_FALSE(reader()->hasSelection());
        EXPECT_EQ(reader()->currentPageIndex(), 1);
        EXPECT_TRUE(reader()->isToolbarVisible());

        // Selected by a drag along a line of the text, then a click on the text.
        const QPoint from = text->mapToScene(QPointF(0.6 * text->width(), 0.3 * text->height())).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(&pages().window(), from - QPoint(int(0.3 * text->width() * i / 12), 0), 10);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(int(0.3 * text->width()), 0));
        zt::runUntil([this] { return reader()->hasSelection(); }, 2s);
        ASSERT_TRUE(reader()->hasSelection());
        clickAt(QPointF(share * pages().window().width(), onText));
        EXPECT_FALSE(reader()->hasSelection());
        EXPECT_EQ(reader()->currentPageIndex(), 1) << "the click on the text only let go of the selection";
        EXPECT_TRUE(reader()->isToolbarVisible());
    }

    // Right after a word click the bars stay as they are; a moment later they toggle again.
    reader()->setClickWordAction(1);
    QSignalSpy translating(reader(), &EpubReaderViewController::translateSheetRequested);
    reader()->handleWordClick(QStringLiteral("Солнце"));
    EXPECT_EQ(translating.size(), 1);
    reader()->toggleToolbar();
    EXPECT_TRUE(reader()->isToolbarVisible());
    settle(400ms);
    reader()->toggleToolbar();
    EXPECT_FALSE(reader()->isToolbarVisible());
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(100ms);
    EXPECT_TRUE(shown(QStringLiteral("pageNumber")));

    // The last page: a right tap changes nothing.
    reader()->seekTo(1);
    settle(100ms);
    const int last = reader()->pageCount() - 1;
    tapShare(0.9);
    EXPECT_EQ(reader()->currentPageIndex(), last);
}

// A finger's swipe ends on the neighbour after a fifth of the page or a quick flick its way, and
// stays at the first and the last page.
TEST(EpubReaderSwipe, WhereASwipeEnds)
{
    struct Case
    {
        double moved, velocity;
        int page, expected;
    };
    for (const Case &c : {Case{-200, 0, 3, 1}, Case{-199, 0, 3, 0}, Case{200, 0, 3, -1}, Case{-40, -800, 3, 1},
                          Case{40, 800, 3, -1}, Case{-40, 800, 3, 0}, Case{-40, -400, 3, 0}, Case{0, -900, 3, 0},
                          Case{300, 0, 0, 0}, Case{-300, 0, 9, 0}, Case{-300, 0, 8, 1}}) {
        SCOPED_TRACE(testing::Message() << c.moved << " at " << c.velocity << " from page " << c.page);
        EXPECT_EQ(EpubReaderLook::swipeStep(c.moved, c.velocity, 1000, c.page, 10), c.expected);
    }
}

// With nothing selected a finger drags the sliding pages: they follow it, turn once it ends past
// a fifth of the page, and spring back at the first page; a selection holds them still, and a
// mouse drag selects text rather than turn.
TEST_F(EpubReaderViewTest, AFingerSwipesThePagesAMouseDragDoesNot)
{
    open(storedBook(0, 0));
    QQuickWindow *window = &pages().window();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    QQuickItem *list = anywhere(QStringLiteral("pageView"));
    ASSERT_NE(list, nullptr);
    const double width = window->width();
    const int y = window->height() / 2;
    // A drag from the middle by `by`, in steps; `during` runs before the finger lifts.
    const auto dragBy = [&](QPointF by, const std::function<void()> &during = {}) {
        const QPoint from(int(width / 2), y);
        auto touch = QTest::touchEvent(window, touchScreen);
        touch.press(0, from, window).commit();
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            touch.move(0, from + (by * i / steps).toPoint(), window).commit();
            pages().render();
        }
        // A touch move reaches the items at the latest with the next touch event.
        touch.stationary(0).commit();
        pages().render();
        if (during)
            during();
        touch.release(0, from + by.toPoint(), window).commit();
        finishAnimations();
        settle(100ms);
    };
    const auto drag = [&](double dx, const std::function<void()> &during = {}) { dragBy(QPointF(dx, 0), during); };
    const auto restingX = [&] { return list->property("contentX").toDouble() - list->property("originX").toDouble(); };

    // The window hands the items its last touch moves with its next frame, which a busy
    // machine may not have drawn yet: each check waits for it.
    const auto follows = [&](double expected) {
        zt::runUntil([&] { return qAbs(restingX() - expected) <= 0.05 * width; }, std::chrono::seconds(2));
        return restingX();
    };
    drag(-0.4 * width, [&] { EXPECT_NEAR(follows(0.4 * width), 0.4 * width, 0.05 * width) << "the page follows the finger"; });
    EXPECT_EQ(reader()->currentPageIndex(), 1);
    EXPECT_NEAR(restingX(), width, 1);
    EXPECT_EQ(storedPosition(reader()->book().id), position());

    drag(0.4 * width);
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    drag(0.4 * width, [&] { EXPECT_LT(follows(-0.2 * width), -0.1 * width) << "pulled past the first page"; });
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    EXPECT_NEAR(restingX(), 0, 1) << "and back";

    // Not from a shown bar.
    tapShare(0.5);
    ASSERT_TRUE(reader()->isToolbarVisible());
    QQuickItem *items = anywhere(QStringLiteral("notesItem"));
    ASSERT_NE(items, nullptr);
    const QPointF below = items->mapToScene(QPointF(0, items->height() / 2));
    const auto dragAt = [&](QPointF at, double dx) {
        auto touch = QTest::touchEvent(window, touchScreen);
        touch.press(0, at.toPoint(), window).commit();
        for (int i = 1; i <= 12; ++i) {
            touch.move(0, (at + QPointF(dx * i / 12, 0)).toPoint(), window).commit();
            pages().render();
        }
        touch.release(0, (at + QPointF(dx, 0)).toPoint(), window).commit();
        finishAnimations();
    };
    dragAt(below, -0.4 * width);
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    EXPECT_NEAR(restingX(), 0, 1);
    tapShare(0.5);
    ASSERT_FALSE(reader()->isToolbarVisible());

    reader()->handleTextSelection(QStringLiteral("Солнце"), 2, 8);
    drag(-0.4 * width);
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    EXPECT_NEAR(restingX(), 0, 1);
    reader()->clearSelection();

    // From the first line's middle to its start.
    QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
    ASSERT_NE(text, nullptr);
    const QPoint from = text->mapToScene(QPointF(0.4 * width, 10)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(window, from - QPoint(int(0.3 * width * i / 12), 0), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(int(0.3 * width), 0));
    zt::runUntil([this] { return reader()->hasSelection(); }, 2s);
    finishAnimations();
    EXPECT_EQ(reader()->currentPageIndex(), 0) << "a mouse drag selects";
    EXPECT_TRUE(reader()->hasSelection());
    reader()->clearSelection();

    // Vertical pages follow an upward swipe to the next page.
    leave();
    EpubReaderSettings vertical;
    vertical.isVerticalScroll = true;
    storeSettings(vertical);
    open(storedBook(0, 0));
    list = anywhere(QStringLiteral("pageView"));
    ASSERT_NE(list, nullptr);
    dragBy(QPointF(0, -0.4 * window->height()));
    EXPECT_EQ(reader()->currentPageIndex(), 1);
    dragBy(QPointF(-0.4 * width, 0));
    EXPECT_EQ(reader()->currentPageIndex(), 1) << "a sideways swipe turns no vertical page";
}

// A finger swipes to the next page and, while the pages still glide to rest, the learner turns or
// jumps on: the page turns on from the swiped-to page, or goes where the slider says, and stays.
TEST_F(EpubReaderViewTest, ATurnOrAJumpDuringTheGlideAfterASwipeCountsFromTheSwipedToPage)
{
    struct Case
    {
        const char *name;
        bool bars;
        std::function<void()> act;
        std::function<int()> expected;
    };
    QQuickWindow *window = &pages().window();
    const auto clickShare = [&](double share) {
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(int(share * window->width()), window->height() / 2));
    };
    const Case cases[] = {
        {"the right quarter", false, [&] { clickShare(0.9); }, [] { return 2; }},
        {"the left quarter", false, [&] { clickShare(0.1); }, [] { return 0; }},
        {"the right arrow", false, [&] { QTest::keyClick(window, Qt::Key_Right); }, [] { return 2; }},
        {"the slider's end", true,
         [&] {
             QQuickItem *slider = anywhere(QStringLiteral("progressSlider"));
             ASSERT_NE(slider, nullptr);
             QTest::mouseClick(window, Qt::LeftButton, {},
                               slider->mapToScene(QPointF(slider->width() - 1, slider->height() / 2)).toPoint());
         },
         [this] { return reader()->pageCount() - 1; }},
    };
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(storedBook(0, 0));
        if (c.bars) {
            tapShare(0.5);
            ASSERT_TRUE(reader()->isToolbarVisible());
        }
        QQuickItem *list = anywhere(QStringLiteral("pageView"));
        ASSERT_NE(list, nullptr);
        const double width = window->width();
        const QPoint from(int(width / 2), window->height() / 2);
        auto touch = QTest::touchEvent(window, touchScreen);
        touch.press(0, from, window).commit();
        for (int i = 1; i <= 12; ++i) {
            touch.move(0, from - QPoint(int(0.4 * width * i / 12), 0), window).commit();
            pages().render();
        }
        touch.stationary(0).commit();
        pages().render();
        touch.release(0, from - QPoint(int(0.4 * width), 0), window).commit();
        pages().render();
        c.act();
        finishAnimations();
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(reader()->currentPageIndex(), c.expected());
        EXPECT_NEAR(list->property("contentX").toDouble() - list->property("originX").toDouble(),
                    reader()->currentPageIndex() * width, 1)
            << "the page shown is the reader's";
        EXPECT_EQ(storedPosition(reader()->book().id), position());
        leave();
    }
}

// A turn to the next page, by a tap on the right quarter or by a swipe, and while the pages still
// glide there a finger swipes them: back to the page the turn left, or on past the turned-to one.
// The swipe counts from the page the turn reached, and the pages come to rest on the page the
// finger chose.
TEST_F(EpubReaderViewTest, ASwipeDuringTheGlideOfATurnCountsFromItsPage)
{
    const struct
    {
        const char *name;
        bool turnBySwipe;
        double by; // the second swipe, of the width, to the right
        int expected;
    } cases[] = {
        {"tap, then back", false, 0.4, 0},
        {"tap, then on", false, -0.4, 2},
        {"swipe, then back", true, 0.4, 0},
        {"swipe, then on", true, -0.4, 2},
    };
    QQuickWindow *window = &pages().window();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    const auto swipe = [&](double by) {
        const QPoint from(window->width() / 2, window->height() / 2);
        auto touch = QTest::touchEvent(window, touchScreen);
        touch.press(0, from, window).commit();
        for (int i = 1; i <= 12; ++i) {
            touch.move(0, from + QPoint(int(by * window->width() * i / 12), 0), window).commit();
            pages().render();
        }
        touch.stationary(0).commit();
        pages().render();
        touch.release(0, from + QPoint(int(by * window->width()), 0), window).commit();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(storedBook(0, 0));
        QQuickItem *list = anywhere(QStringLiteral("pageView"));
        ASSERT_NE(list, nullptr);
        const double width = window->width();
        const auto restingX = [&] { return list->property("contentX").toDouble() - list->property("originX").toDouble(); };
        pages().render();
        if (c.turnBySwipe)
            swipe(-0.3);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(int(0.9 * width), window->height() / 2));
        // The glide to the next page is on its way. Watched without drawing frames: the glide moves
        // on its own timer, and on a busy machine a frame drawn at each look could take longer
        // than the whole glide, which would then never be seen under way.
        ASSERT_TRUE(zt::runUntil([&] { return restingX() > 0.05 * width && restingX() < 0.8 * width; }, 2s));
        swipe(c.by);
        finishAnimations();
        settle(100ms);
        finishAnimations();
        EXPECT_EQ(reader()->currentPageIndex(), c.expected);
        EXPECT_NEAR(restingX(), reader()->currentPageIndex() * width, 1) << "the page shown is the reader's";
        leave();
    }
}

// The whole book's layout comes in while a swipe of the sliding pages, taken from the middle of a
// chapter, is under way: a finger still holds the pages, or they are coming to rest after it let
// go. The swipe goes on over the new list from the page it began on, and ends one page further,
// one page back or where it was, as it would have without the new list.
TEST_F(EpubReaderViewTest, ASwipeUnderWayWhileTheWholeBookIsLaidOutEndsOnItsPages)
{
    struct Case
    {
        const char *name;
        double share; // of the page's width, towards the next page when negative
        bool held;    // the finger is down when the list comes, else the pages are settling
        std::pair<int, int> at;
    };
    QPointingDevice *touchScreen = QTest::createTouchDevice();
    for (const Case &c : {Case{"held on", -0.4, true, {4, 2}}, Case{"held back", 0.4, true, {4, 0}},
                          Case{"held short", -0.1, true, {4, 1}}, Case{"held past the middle", -0.7, true, {4, 2}},
                          Case{"settling on", -0.4, false, {4, 2}}, Case{"settling back", 0.4, false, {4, 0}}}) {
        SCOPED_TRACE(c.name);
        openQuick(storedBook(4, 1));
        ASSERT_EQ(laidOutChapters(), (QList<int>{3, 4, 5}));
        QQuickWindow *window = &pages().window();
        const QPoint from(window->width() / 2, window->height() / 2);
        const QPoint to = from + QPoint(int(c.share * window->width()), 0);
        auto touch = QTest::touchEvent(window, touchScreen);
        touch.press(0, from, window).commit();
        for (int i = 1; i <= 12; ++i) {
            touch.move(0, from + (to - from) * i / 12, window).commit();
            pages().render();
        }
        touch.stationary(0).commit();
        pages().render();
        if (c.held) {
            // The finger rests on the glass while the rest of the book is laid out.
            settle(1500ms);
            ASSERT_EQ(laidOutChapters().size(), 12);
            touch.move(0, to + QPoint(c.share < 0 ? -2 : 2, 0), window).commit();
            pages().render();
            touch.release(0, to + QPoint(c.share < 0 ? -2 : 2, 0), window).commit();
        } else {
            // Let go; the rest of the book comes in while the pages still move (their settling
            // runs on Qt's animation timer, the layout's pauses on the framework clock).
            touch.release(0, to, window).commit();
            for (int i = 0; i < 100 && laidOutChapters().size() < 12; ++i) {
                zt::runUntil([] { return false; }, 2ms);
                time.advance(50ms);
            }
            ASSERT_EQ(laidOutChapters().size(), 12);
        }
        finishAnimations();
        settle(100ms);
        EXPECT_EQ(position(), c.at);
        EXPECT_EQ(storedPosition(reader()->book().id), c.at);
        leave();
    }
}

// On the software renderer the bars blur the page beneath them, and once the window rests after
// a turn, the new page.
TEST_F(EpubReaderViewTest, TheBarsBlurThePageBeneathThemOnTheSoftwareRenderer)
{
    open(storedBook(3, 0), QSize(1280, 720));
    reader()->toggleToolbar();
    finishAnimations();
    settle();
    EXPECT_TRUE(pages().screenshot(zt::rendererShotPath(pages().window(), QStringLiteral("ebook-reader"))));
    if (pages().window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        GTEST_SKIP() << "the picture for the other renderer is written; the blur checked is the software renderer's";
    const auto blurOf = [&](const char *bar) {
        return zt::findItem(anywhere(QString::fromLatin1(bar)), QStringLiteral("backdropBlurPicture"));
    };
    const auto rested = [&](QQuickItem *blur) {
        return zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
            pages().render();
            pages().render();
            return blur->property("ready").toBool();
        }, std::chrono::seconds(60));
    };
    for (const char *bar : {"topBar", "bottomBar"}) {
        SCOPED_TRACE(bar);
        QQuickItem *blur = blurOf(bar);
        ASSERT_NE(blur, nullptr);
        ASSERT_TRUE(rested(blur));
        EXPECT_EQ(zt::blurredBackdropFault(blur).toStdString(), "");
    }

    // The top bar lies over the text's first lines: a turn to the next page changes what it blurs.
    QQuickItem *top = blurOf("topBar");
    const QImage before = top->property("picture").value<QImage>();
    reader()->nextPage();
    finishAnimations();
    ASSERT_TRUE(rested(top));
    EXPECT_NE(top->property("picture").value<QImage>(), before);
    EXPECT_EQ(zt::blurredBackdropFault(top).toStdString(), "");
}

TEST_F(EpubReaderViewTest, SliderEndsAndTheChapterButtons)
{
    open(storedBook(0, 0));
    tapShare(0.5);
    ASSERT_TRUE(reader()->isToolbarVisible());
    shoot(QStringLiteral("epub-reader-bars"));

    QQuickItem *slider = anywhere(QStringLiteral("progressSlider"));
    ASSERT_NE(slider, nullptr);
    clickAt(slider->mapToScene(QPointF(slider->width() - 1, slider->height() / 2)));
    EXPECT_EQ(reader()->currentPageIndex(), reader()->pageCount() - 1);
    EXPECT_DOUBLE_EQ(reader()->progressValue(), 1.0);
    EXPECT_EQ(position().first, 11);
    EXPECT_EQ(storedPosition(reader()->book().id).first, 11);
    clickAt(slider->mapToScene(QPointF(1, slider->height() / 2)));
    EXPECT_EQ(reader()->currentPageIndex(), 0);
    EXPECT_DOUBLE_EQ(reader()->progressValue(), 0.0);
    EXPECT_EQ(anywhere(QStringLiteral("positionText"))->property("text").toString(),
              QStringLiteral("1/%1").arg(reader()->pageCount()));

    // The first chapter says so on a snackbar, not a toast.
    Snackbar::instance().resetForTest();
    tapItem(QStringLiteral("previousChapterItem"));
    ASSERT_TRUE(Snackbar::instance().last());
    EXPECT_EQ(Snackbar::instance().last()->title, QStringLiteral("提示"));
    EXPECT_EQ(Snackbar::instance().last()->message, QStringLiteral("已经是第一章了"));
    EXPECT_FALSE(toasts().messages().contains(QStringLiteral("已经是第一章了")));
    EXPECT_EQ(reader()->currentChapterIndex(), 0);

    for (int i = 0; i < 3; ++i)
        tapItem(QStringLiteral("nextChapterItem"));
    EXPECT_EQ(position(), std::pair(3, 0));
    tapItem(QStringLiteral("previousChapterItem"));
    EXPECT_EQ(position(), std::pair(2, 0)) << "the previous chapter's first page";

    reader()->goToChapter(11);
    settle(100ms);
    // The last chapter says so on a snackbar too.
    toasts().reset();
    Snackbar::instance().resetForTest();
    tapItem(QStringLiteral("nextChapterItem"));
    ASSERT_TRUE(Snackbar::instance().last());
    EXPECT_EQ(Snackbar::instance().last()->title, QStringLiteral("提示"));
    EXPECT_EQ(Snackbar::instance().last()->message, QStringLiteral("已经是最后一章了"));
    EXPECT_FALSE(toasts().messages().contains(QStringLiteral("已经是最后一章了")));
    EXPECT_EQ(reader()->currentChapterIndex(), 11);
    tapItem(QStringLiteral("notesItem"));
    EXPECT_TRUE(shown(QStringLiteral("notesSheet")));
}

TEST_F(EpubReaderViewTest, DrawerListsTheChaptersAndGoesToTheChosenOne)
{
    open(storedBook(3, 1));
    tapShare(0.5);
    tapItem(QStringLiteral("chapterListButton"));
    settle();
    EXPECT_FALSE(reader()->isToolbarVisible()) << "opening the drawer hides the bars";
    ASSERT_TRUE(shown(QStringLiteral("chapterList")));
    EXPECT_EQ(anywhere(QStringLiteral("chapterCount"))->property("text").toString(), QStringLiteral("共 12 章"));
    QQuickItem *current = anywhere(QStringLiteral("currentChapterTitle"));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->property("text").toString(), QStringLiteral("Глава 4"));
    EXPECT_TRUE(shown(QStringLiteral("currentChapterMark")));
    shoot(QStringLiteral("epub-reader-drawer"));

    // The current chapter's row, then another one: each goes to the chapter's first page.
    tapItem(QStringLiteral("chapterRow_3"));
    settle();
    EXPECT_EQ(position(), std::pair(3, 0));
    EXPECT_FALSE(shown(QStringLiteral("chapterList")));
    reader()->openDrawer();
    finishAnimations();
    tapItem(QStringLiteral("chapterRow_7"));
    settle();
    EXPECT_EQ(position(), std::pair(7, 0));
    EXPECT_EQ(reader()->currentChapterIndex(), 7);
    EXPECT_FALSE(reader()->isToolbarVisible());
    EXPECT_FALSE(shown(QStringLiteral("chapterList")));
}

// Each opening of the chapter drawer or the settings sheet starts at its top, wherever the one
// before was scrolled to.
TEST_F(EpubReaderViewTest, TheDrawerAndTheSettingsSheetOpenAtTheirTop)
{
    open(storedBook(3, 1));
    const struct {
        const char *body;
        std::function<void()> open;
    } cases[] = {
        {"chapterList", [this] { reader()->openDrawer(); }},
        {"settingsBody", [this] { reader()->openSettingsSheet(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        c.open();
        finishAnimations();
        QQuickItem *body = anywhere(QString::fromLatin1(c.body));
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(shown(QString::fromLatin1(c.body)));
        const qreal top = body->property("originY").toReal();
        body->setProperty("contentY", top + 120);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        finishAnimations();
        ASSERT_FALSE(shown(QString::fromLatin1(c.body)));
        c.open();
        finishAnimations();
        EXPECT_EQ(body->property("contentY").toReal(), top);
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        finishAnimations();
    }
}

TEST_F(EpubReaderViewTest, BackgroundPresetsAndTheColourPicker)
{
    EpubReaderSettings settings;
    settings.backgroundImagePath = folders.root() + QStringLiteral("/missing.jpg");
    storeSettings(settings);
    open(storedBook(0, 0));
    EXPECT_FALSE(shown(QStringLiteral("readerBackgroundImage"))) << "a missing image shows the colour";

    reader()->openSettingsSheet();
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("themeSelector")));
    const auto checked = [this] {
        QList<int> marked;
        for (int i = 0; i < 4; ++i)
            if (zt::isShown(zt::findItem(anywhere(QStringLiteral("themePreset_%1").arg(i)), QStringLiteral("themeCheck"))))
                marked << i;
        return marked;
    };
    EXPECT_EQ(checked(), QList<int>{1}) << "米黄 is the stored colour";

    // Choosing the selected preset again still saves it and drops the image.
    tapItem(QStringLiteral("themePreset_1"));
    EpubReaderSettings stored = drive(EpubReaderSettingsService().getSettings()).value_or(EpubReaderSettings{});
    EXPECT_FALSE(stored.backgroundImagePath.has_value());
    EXPECT_EQ(stored.backgroundColorValue, 0xFFF5F5DCu);

    const int version = reader()->paginationVersion();
    tapItem(QStringLiteral("themePreset_3"));
    EXPECT_EQ(reader()->backgroundColor().rgba(), 0xFF1E1E1Eu);
    EXPECT_EQ(checked(), QList<int>{3});
    EXPECT_EQ(reader()->paginationVersion(), version) << "the layout stays";
    stored = drive(EpubReaderSettingsService().getSettings()).value_or(EpubReaderSettings{});
    EXPECT_EQ(stored.backgroundColorValue, 0xFF1E1E1Eu);
    EXPECT_EQ(stored.textColorValue, settings.textColorValue) << "the text colour is not touched";
    shoot(QStringLiteral("epub-reader-theme-selector"));

    // The picker opens on the current colour, which is none of its presets.
    tapItem(QStringLiteral("customColourButton"));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("colorPickerDialog")));
    EXPECT_EQ(anywhere(QStringLiteral("colorHex"))->property("text").toString(), QStringLiteral("#1E1E1E"));
    EXPECT_FALSE(shown(QStringLiteral("colorCheck")));
    // "取消" reports nothing.
    tapItem(QStringLiteral("colorCancel"));
    EXPECT_FALSE(shown(QStringLiteral("colorPickerDialog")));
    EXPECT_EQ(reader()->backgroundColor().rgba(), 0xFF1E1E1Eu);
    tapItem(QStringLiteral("customColourButton"));
    ASSERT_TRUE(shown(QStringLiteral("colorPickerDialog")));
    tapItem(QStringLiteral("colorCell_23"));
    settle();
    EXPECT_EQ(reader()->backgroundColor().rgba(), 0xFF1976D2u);
    EXPECT_FALSE(shown(QStringLiteral("colorPickerDialog")));
    EXPECT_EQ(checked(), QList<int>{});
    // Opened again on that preset, the picker marks it.
    tapItem(QStringLiteral("customColourButton"));
    settle();
    ASSERT_TRUE(shown(QStringLiteral("colorPickerDialog")));
    EXPECT_TRUE(zt::isShown(zt::findItem(anywhere(QStringLiteral("colorCell_23")), QStringLiteral("colorCheck"))));
    shoot(QStringLiteral("epub-reader-colour-picker"));
    tapItem(QStringLiteral("colorCancel"));
    EXPECT_EQ(reader()->backgroundColor().rgba(), 0xFF1976D2u);
}

// A double click on the colour button leaves the picker open: its second click, on the barrier
// the first one brought, closes nothing.
TEST_F(EpubReaderViewTest, ADoubleClickOnTheColourButtonLeavesThePickerOpen)
{
    open(storedBook(0, 0));
    reader()->openSettingsSheet();
    finishAnimations();
    QQuickItem *button = anywhere(QStringLiteral("customColourButton"));
    ASSERT_TRUE(zt::isShown(button));
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, at);
    settle(100ms);
    finishAnimations();
    EXPECT_TRUE(shown(QStringLiteral("colorPickerDialog")));
    EXPECT_TRUE(shown(QStringLiteral("themeSelector")));
}

// On a window too low for all the colours they scroll; however the picker was closed with them
// scrolled down, it opens again at their top.
TEST_F(EpubReaderViewTest, AReopenedColourPickerStartsAtTheTopOfItsColours)
{
    open(storedBook(0, 0));
    zt::resizeScreen(pages(), QSize(800, 360));
    settle();
    reader()->openSettingsSheet();
    finishAnimations();
    QQuickWindow *window = &pages().window();
    const std::function<void()> closes[] = {
        [this] { tapItem(QStringLiteral("colorCancel")); },
        [window] { QTest::keyClick(window, Qt::Key_Escape); },
        [window] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        tapItem(QStringLiteral("customColourButton"));
        settle();
        ASSERT_TRUE(shown(QStringLiteral("colorPickerDialog")));
        QQuickItem *colours = anywhere(QStringLiteral("colorPickerBody"));
        ASSERT_NE(colours, nullptr);
        ASSERT_GT(colours->property("contentHeight").toReal(), colours->height()) << "the colours scroll at this size";
        colours->setProperty("contentY", colours->property("contentHeight").toReal() - colours->height());
        pages().render();
        closes[way]();
        settle();
        ASSERT_FALSE(shown(QStringLiteral("colorPickerDialog")));
        if (!shown(QStringLiteral("customColourButton"))) {
            // A tap outside the picker may close the settings under it too.
            reader()->openSettingsSheet();
            finishAnimations();
        }
        tapItem(QStringLiteral("customColourButton"));
        settle();
        ASSERT_TRUE(shown(QStringLiteral("colorPickerDialog")));
        EXPECT_EQ(colours->property("contentY").toReal(), 0.0);
        tapItem(QStringLiteral("colorCancel"));
        settle();
    }
}

TEST_F(EpubReaderViewTest, NightBackgroundAndVerticalPages)
{
    EpubReaderSettings settings;
    settings.backgroundColorValue = 0xFF1E1E1E;
    settings.textColorValue = 0xFFE0E0E0;
    settings.isVerticalScroll = true;
    storeSettings(settings);
    open(storedBook(1, 0));
    QQuickItem *view = anywhere(QStringLiteral("pageView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("orientation").toInt(), Qt::Vertical);
    tapShare(0.9);
    EXPECT_EQ(position(), std::pair(1, 1));
    shoot(QStringLiteral("epub-reader-vertical-night"));
}

TEST_F(EpubReaderViewTest, ARouteWithoutABookCloses)
{
    attachOverlay();
    openRoute(Routes::epubReader);
    openRoute(Routes::epubReaderView, QVariantMap{});
    settle();
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("书籍信息缺失")));
    EXPECT_NE(zf::Router::instance().currentRoute(), Routes::epubReaderView);
}

TEST(EpubReaderThemeSelectorTest, PresetsAndTheirCheckMarks)
{
    const QVariantList presets = EpubReaderLook::backgroundPresets();
    ASSERT_EQ(presets.size(), 4);
    struct Case
    {
        const char *name;
        quint32 argb;
        QColor check;
    };
    const QList<Case> cases{{"纯白", 0xFFFFFFFF, Qt::black}, {"米黄", 0xFFF5F5DC, Qt::black},
                            {"护眼", 0xFFC7EDCC, Qt::black}, {"夜间", 0xFF1E1E1E, Qt::white}};
    for (int i = 0; i < cases.size(); ++i) {
        const QVariantMap preset = presets[i].toMap();
        EXPECT_EQ(preset.value("name").toString(), QString::fromUtf8(cases[i].name));
        const QColor colour = preset.value("colour").value<QColor>();
        EXPECT_EQ(colour.rgba(), cases[i].argb);
        EXPECT_EQ(EpubReaderLook::checkColor(colour), cases[i].check) << cases[i].name;
    }
    // Equality is by ARGB value: an opaque colour and its translucent twin differ.
    EXPECT_TRUE(EpubReaderLook::sameColor(QColor::fromRgba(0xFFF5F5DC), QColor(0xF5, 0xF5, 0xDC)));
    EXPECT_FALSE(EpubReaderLook::sameColor(QColor::fromRgba(0xFFF5F5DC), QColor::fromRgba(0x80F5F5DC)));
    // Luminance on both sides of 0.5 (a mid grey is below it).
    EXPECT_NEAR(EpubReaderLook::relativeLuminance(Qt::white), 1.0, 1e-9);
    EXPECT_LT(EpubReaderLook::relativeLuminance(QColor(0x9E, 0x9E, 0x9E)), 0.5);
    EXPECT_EQ(EpubReaderLook::checkColor(QColor(0x9E, 0x9E, 0x9E)), QColor(Qt::white));
}

// The reader is full-screen: opening it asks the platform for the app's system UI mode again, as
// the start-up does.
TEST_F(EpubReaderViewTest, OpeningAsksForTheSystemUiMode)
{
    int requests = 0;
    StartupOptimizer::Platform platform;
    platform.setEdgeToEdge = [&requests]() -> QCoro::Task<void> {
        ++requests;
        co_return;
    };
    StartupOptimizer::instance().setPlatform(platform);
    const auto restore = qScopeGuard([] { StartupOptimizer::instance().reset(); });
    openQuick(storedBook(0, 0));
    EXPECT_EQ(requests, 1);
    leave();
}

TEST_F(EpubReaderViewTest, QuickTurnsStoreTheLastPageAndLeavingMidPassEndsThePass)
{
    const EpubBookModel book = storedBook(2, 0);
    openQuick(book);
    // Five turns before any write could finish: the newest position is the one stored.
    for (int i = 0; i < 5; ++i)
        reader()->nextPage();
    const std::pair<int, int> last = position();
    settle(100ms);
    EXPECT_EQ(storedPosition(book.id), last);

    // Leaving before the background pass ran: it ends without touching the closed reader, and
    // the position saved on leaving stays.
    QPointer<EpubReaderViewController> closing = reader();
    zf::Router::instance().back();
    zt::runUntil([&] { return closing.isNull(); }, 5s);
    EXPECT_TRUE(closing.isNull());
    settle(600ms);
    EXPECT_EQ(storedPosition(book.id), last);
}

// Leaving while the book is still being read on its worker: the opening ends without touching the
// reader that is gone (under ASan a touch is a failure), and the stored position stays.
TEST_F(EpubReaderViewTest, LeavingWhileTheBookOpensTouchesNothing)
{
    const EpubBookModel book = storedBook(3, 1);
    attachOverlay();
    openRoute(Routes::epubReader);
    // The book's reading waits until the reader is gone.
    HeldEpubWorkers held;
    ASSERT_NE(openRoute(Routes::epubReaderView, QVariantMap{{QStringLiteral("book"), QVariant::fromValue(book)}}), nullptr);
    QPointer<EpubReaderViewController> closing = reader();
    ASSERT_FALSE(closing.isNull());
    EXPECT_EQ(closing->chapterCount(), 0);
    zf::Router::instance().back();
    zt::runUntil([&] { return closing.isNull(); }, 5s);
    ASSERT_TRUE(closing.isNull());
    held.release();
    settle(600ms);
    EXPECT_EQ(storedPosition(book.id), std::pair(3, 1));
}

// The keys and the wheel turn pages as the side zones do, across a chapter's end and in each page
// mode, the view showing the page the reader is on; a sheet over the pages stops them until it
// closes.
TEST_F(EpubReaderViewTest, KeysAndTheWheelTurnPagesUnlessASheetIsOpen)
{
    open(storedBook(3, 0));
    QWindow &window = pages().window();
    // A curl turn runs on the framework clock, a slide on Qt's animation timer.
    const auto turned = [&] {
        settle(reader()->isPageCurl() ? 800ms : 100ms);
        finishAnimations();
    };
    const auto roll = [&](int delta) {
        const QPointF at(window.width() / 2.0, window.height() / 2.0);
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
        turned();
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window, key, modifiers);
        turned();
    };
    const auto shownIndex = [&] {
        if (reader()->isPageCurl()) {
            QQuickItem *curl = anywhere(QStringLiteral("curlView"));
            auto *flip = curl ? curl->property("flip").value<EnhancedPageFlipState *>() : nullptr;
            return flip ? flip->currentIndex() : -1;
        }
        QQuickItem *view = anywhere(QStringLiteral("pageView"));
        return view ? view->property("currentIndex").toInt() : -1;
    };

    for (const int mode : {0, 2, 1}) {
        SCOPED_TRACE(mode);
        reader()->setPageMode(mode);
        settle();
        finishAnimations();
        ASSERT_EQ(position(), std::pair(3, 0));
        const int start = reader()->currentPageIndex();
        struct Turn
        {
            Qt::Key key;
            int page;
        };
        for (const Turn &t : {Turn{Qt::Key_Right, 1}, Turn{Qt::Key_Down, 2}, Turn{Qt::Key_PageDown, 3},
                              Turn{Qt::Key_Space, 4}, Turn{Qt::Key_Left, 3}, Turn{Qt::Key_Up, 2},
                              Turn{Qt::Key_PageUp, 1}, Turn{Qt::Key_Left, 0}}) {
            press(t.key);
            EXPECT_EQ(reader()->currentPageIndex(), start + t.page) << "key " << t.key;
            EXPECT_EQ(shownIndex(), reader()->currentPageIndex()) << "key " << t.key;
        }
        // Back over the chapter's start, as a left tap goes.
        press(Qt::Key_Left);
        EXPECT_EQ(reader()->currentChapterIndex(), 2);
        EXPECT_EQ(position().first, 2);
        // A held Ctrl or Alt leaves the keys to the shortcuts.
        press(Qt::Key_Right, Qt::ControlModifier);
        press(Qt::Key_Right, Qt::AltModifier);
        EXPECT_EQ(reader()->currentPageIndex(), start - 1);

        // A notch down turns on, up back; half notches add up.
        roll(-120);
        EXPECT_EQ(reader()->currentPageIndex(), start);
        EXPECT_EQ(position(), std::pair(3, 0));
        roll(-60);
        EXPECT_EQ(reader()->currentPageIndex(), start);
        roll(-60);
        EXPECT_EQ(reader()->currentPageIndex(), start + 1);
        roll(120);
        EXPECT_EQ(reader()->currentPageIndex(), start);
        EXPECT_EQ(shownIndex(), start);
    }

    // With the settings sheet open neither the keys nor the wheel turn; once it closes they do.
    const int at = reader()->currentPageIndex();
    reader()->openSettingsSheet();
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("themeSelector")));
    press(Qt::Key_Right);
    press(Qt::Key_PageDown);
    roll(-120);
    EXPECT_EQ(reader()->currentPageIndex(), at);
    press(Qt::Key_Escape);
    ASSERT_FALSE(shown(QStringLiteral("themeSelector")));
    press(Qt::Key_Right);
    EXPECT_EQ(reader()->currentPageIndex(), at + 1);
    // And so with the book's information open.
    reader()->toggleToolbar();
    finishAnimations();
    tapItem(QStringLiteral("infoButton"));
    ASSERT_TRUE(shown(QStringLiteral("bookInfoSheet")));
    press(Qt::Key_Left);
    EXPECT_EQ(reader()->currentPageIndex(), at + 1);
}

// A click on the page's text (to select, or in the middle to show the bars) leaves the keyboard
// with the pages: the arrows go on turning them as the wheel does.
TEST_F(EpubReaderViewTest, TheArrowsTurnPagesAfterAClickOnTheText)
{
    open(storedBook(3, 0));
    const int start = reader()->currentPageIndex();
    QWindow &window = pages().window();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&window, key);
        settle(100ms);
        finishAnimations();
    };
    tapShare(0.5);
    ASSERT_EQ(reader()->currentPageIndex(), start);
    press(Qt::Key_Right);
    EXPECT_EQ(reader()->currentPageIndex(), start + 1);
    tapShare(0.5);
    press(Qt::Key_Down);
    EXPECT_EQ(reader()->currentPageIndex(), start + 2);
    press(Qt::Key_Left);
    EXPECT_EQ(reader()->currentPageIndex(), start + 1);
}

// The read-aloud sheet's passage: the range marked, the rest as it is, the text never taken as
// markup, its runs of spaces and line breaks kept, a range outside the text held to it.
TEST(EpubReaderLookTest, TheMarkedPassageOfTheReadAloudSheet)
{
    const QColor colour(0x21, 0x96, 0xF3);
    const QColor tint = QColor::fromRgba(0x4D2196F3);
    struct Case
    {
        QString text;
        int start;
        int end;
        QString before, marked, after;
    };
    const Case cases[] = {
        {QStringLiteral("Доброе утро"), 0, 11, {}, QStringLiteral("Доброе утро"), {}},
        {QStringLiteral("Доброе утро"), 7, 11, QStringLiteral("Доброе "), QStringLiteral("утро"), {}},
        {QStringLiteral("a<b>&c"), 1, 4, QStringLiteral("a"), QStringLiteral("&lt;b&gt;"), QStringLiteral("&amp;c")},
        {QStringLiteral("Да,  нет\nмир"), 0, 4, {}, QStringLiteral("Да, "), QStringLiteral(" нет\nмир")},
        {QStringLiteral("мир"), -3, 99, {}, QStringLiteral("мир"), {}},
    };
    for (const Case &c : cases) {
        const QString rich = EpubReaderLook::markedPassage(c.text, c.start, c.end, colour, tint);
        EXPECT_EQ(rich, QStringLiteral("<span style=\"white-space:pre-wrap\">") + c.before
                            + QStringLiteral("<span style=\"color:#2196f3; background-color:#4d2196f3; font-weight:600\">")
                            + c.marked + QStringLiteral("</span>") + c.after + QStringLiteral("</span>"))
            << c.text.toStdString();
        QTextDocument document;
        document.setHtml(rich);
        EXPECT_EQ(document.toPlainText(), c.text) << c.text.toStdString();
    }
}

TEST(EpubReaderPalette, TheFileHoldsEveryNameTheReaderAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/epub_reader/palette.json"), EpubReaderLook::colorNames()
                                                                                   + EpubBookCard::colorNames()));
}

// A novel in one file, entered by anchors: the drawer lists its chapters in order with their
// titles, and each chapter's pages hold that chapter's part only, so chapters of the same length
// have as many pages.
TEST_F(EpubReaderViewTest, ASingleFileNovelPagesByItsChapters)
{
    const epubbuild::Novel novel = epubbuild::singleFileNovel(4, 40);
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/novel.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(novel.entries)));
    std::optional<EpubBookModel> book = EpubService().parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    ASSERT_TRUE(drive(store.saveBook(*book)).value_or(false));
    open(*book);
    EXPECT_EQ(reader()->chapterTitles(), novel.titles);
    EXPECT_EQ(laidOutChapters(), QList<int>({0, 1, 2, 3}));
    QList<int> pagesOf(4, 0);
    for (const EpubPageModel &page : reader()->pages()) {
        ++pagesOf[page.chapterIndex];
        for (int n = 1; n <= 4; ++n)
            if (n != page.chapterIndex + 1)
                EXPECT_FALSE(page.text.contains(epubbuild::chapterSentence(n)))
                    << "chapter " << page.chapterIndex << " page " << page.pageIndexInChapter;
    }
    EXPECT_GT(pagesOf[1], 1);
    EXPECT_EQ(pagesOf[1], pagesOf[2]);
    EXPECT_LE(std::abs(pagesOf[0] - pagesOf[1]), 1);
}

// The settings sheet follows a drag down from its handle or from anywhere on its sections, goes when
// let go past a quarter of its height or after a quick swipe, and comes back after a slow short
// drag; its controls keep their taps, and it holds the keys (Tab stays inside, Back closes it and
// not the reader). Once its sections scroll, a drag on them scrolls and the sheet stays.
TEST_F(EpubReaderViewTest, TheSettingsSheetGoesByADragOrASwipeFromAnyPart)
{
    open(storedBook(3, 0));
    QQuickWindow *window = &pages().window();
    const QString route = zf::Router::instance().currentRoute();
    const auto openSheet = [&] {
        reader()->openSettingsSheet();
        letSheetsSettle();
        ASSERT_TRUE(shown(QStringLiteral("settingsBody")));
    };
    const auto closeSheet = [&] {
        if (shown(QStringLiteral("settingsBody"))) {
            QTest::keyClick(window, Qt::Key_Escape);
            finishAnimations();
        }
    };
    struct Drag
    {
        double share; // of the sheet's height
        int stepMs;   // 20 steps: 40 ms each is slow, 2 ms a swipe
        bool closes;
    };
    for (const char *start : {"settingsHandle", "fontCard", "themeSelector", "pageMode_1"}) {
        for (const auto &[share, stepMs, closes] : {Drag{0.15, 40, false}, Drag{0.15, 2, true}, Drag{0.3, 40, true}}) {
            SCOPED_TRACE(testing::Message() << start << ": " << share << " in steps of " << stepMs << " ms");
            openSheet();
            QQuickItem *item = anywhere(QString::fromLatin1(start));
            QQuickItem *handle = anywhere(QStringLiteral("settingsHandle"));
            ASSERT_TRUE(item && handle);
            const double top = handle->mapToScene(QPointF(0, 0)).y();
            const int dy = int((window->height() - top) * share);
            ASSERT_LT(item->mapToScene(QPointF(0, item->height() / 2)).y() + dy, window->height());
            const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 20; ++step)
                QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
            pages().render();
            EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the drag";
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
            finishAnimations();
            EXPECT_EQ(shown(QStringLiteral("settingsBody")), !closes);
            if (!closes)
                EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            EXPECT_EQ(reader()->pageMode(), 0) << "a drag is no tap";
            closeSheet();
        }
    }

    // A tap on a choice still chooses.
    openSheet();
    tapItem(QStringLiteral("wordAction_1"));
    EXPECT_EQ(reader()->clickWordAction(), 1);
    EXPECT_TRUE(shown(QStringLiteral("settingsBody")));

    // Tab goes round the sheet's controls; Back closes the sheet and leaves the reader open.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(window, i % 4 == 3 ? Qt::Key_Backtab : Qt::Key_Tab);
        EXPECT_TRUE(PopupKeys::insidePopup(window->activeFocusItem())) << "Tab " << i;
    }
    QTest::keyClick(window, Qt::Key_Back);
    finishAnimations();
    EXPECT_FALSE(shown(QStringLiteral("settingsBody")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), route);

    // On a low window the sections scroll under a drag up, and the sheet stays.
    zt::resizeScreen(pages(), QSize(800, 480));
    settle();
    openSheet();
    QQuickItem *body = anywhere(QStringLiteral("settingsBody"));
    ASSERT_GT(body->property("contentHeight").toReal(), body->height());
    QQuickItem *choice = anywhere(QStringLiteral("pageMode_1"));
    const QPoint from = choice->mapToScene(QPointF(choice->width() / 2, choice->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, from - QPoint(0, 100 * step / 20), 40);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 40);
    finishAnimations();
    EXPECT_GT(body->property("contentY").toReal(), body->property("originY").toReal() + 50);
    EXPECT_TRUE(shown(QStringLiteral("settingsBody")));
    closeSheet();

    // While the sections scroll, the band beside them and the foot below them still move the sheet.
    struct Edge
    {
        const char *name;
        std::function<QPointF(QQuickItem *)> point; // in the body's own coordinates
    };
    for (const Edge &edge : {Edge{"left margin", [](QQuickItem *b) { return QPointF(-b->x() / 2, b->height() / 2); }},
                             Edge{"right margin", [](QQuickItem *b) { return QPointF(b->width() + b->x() / 2, b->height() / 2); }},
                             Edge{"foot", [](QQuickItem *b) { return QPointF(b->width() / 2, b->height() + 4); }}}) {
        SCOPED_TRACE(edge.name);
        openSheet();
        body = anywhere(QStringLiteral("settingsBody"));
        ASSERT_GT(body->property("contentHeight").toReal(), body->height());
        ASSERT_GT(body->x(), 8);
        QQuickItem *handle = anywhere(QStringLiteral("settingsHandle"));
        const double top = handle->mapToScene(QPointF(0, 0)).y();
        const QPoint at = body->mapToScene(edge.point(body)).toPoint();
        // A slow drag past a quarter of the sheet, or a quick swipe where the window ends sooner.
        const int far = int((window->height() - top) * 0.3);
        const int dy = std::min(far, window->height() - 2 - at.y());
        const int stepMs = dy < far ? 1 : 40;
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(handle->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "the sheet follows the drag";
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), stepMs);
        finishAnimations();
        EXPECT_FALSE(shown(QStringLiteral("settingsBody")));
        closeSheet();
    }
}

// The book's first page carries its first chapter's title: a long one wraps to the lines it needs
// on a phone, above the text, and the text below it still fits its page.
TEST_F(EpubReaderViewTest, TheFirstPagesTitleReadsWholeOnAPhone)
{
    const QString title = QStringLiteral("Глава первая, в которой мальчик приезжает к бабушке в деревню и впервые видит реку");
    QString html = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>1</title></head><body>");
    for (int p = 0; p < 30; ++p)
        html += QStringLiteral("<p>%1 За окном было темно и тихо.</p>").arg(epubbuild::chapterSentence(1));
    html += QStringLiteral("</body></html>");
    const QString second = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>2</title></head><body><p>%1</p></body></html>")
                               .arg(epubbuild::chapterSentence(2));
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/long-title.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(epubbuild::package(
                                            QStringLiteral("OEBPS"),
                                            {{QStringLiteral("c1"), QStringLiteral("c1.xhtml"), html},
                                             {QStringLiteral("c2"), QStringLiteral("c2.xhtml"), second}},
                                            {{0, title}, {1, epubbuild::chapterTitle(2)}}))));
    std::optional<EpubBookModel> book = EpubService().parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    ASSERT_TRUE(drive(store.saveBook(*book)).value_or(false));
    for (const QSize size : {QSize(360, 640), QSize(320, 568)}) {
        SCOPED_TRACE(size.width());
        open(*book, size);
        ASSERT_EQ(reader()->pageTitle(0), title);
        QQuickItem *heading = zt::findShownItem(pages().window().contentItem(), QStringLiteral("pageTitle"));
        ASSERT_NE(heading, nullptr);
        EXPECT_FALSE(heading->property("truncated").toBool()) << "the title is cut";
        EXPECT_GE(heading->property("lineCount").toInt(), 2);
        QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
        ASSERT_NE(text, nullptr);
        const QRectF titleBox = heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()));
        const QRectF textBox = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        EXPECT_GE(textBox.top() + 0.5, titleBox.top() + heading->property("contentHeight").toReal()) << "the text starts below the title";
        EXPECT_LE(text->property("contentHeight").toReal(), text->height() + 0.5) << "the first page's text fits below the title";
        zf::Router::instance().back();
        settle();
    }
}

// With the text at its largest on a phone, the bottom bar's five items all stand inside the
// window side by side, their icons and labels inside them, and the last of them, "下一章",
// takes its tap and goes on to the next chapter.
TEST_F(EpubReaderViewTest, OnAPhoneAtTheLargestTextSizeTheBottomBarKeepsItsFiveItemsInside)
{
    const EpubBookModel book = storedBook(1, 0);
    const auto box = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize size : {QSize(320, 568), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        open(book, size);
        reader()->toggleToolbar();
        settle();
        finishAnimations();
        QQuickItem *bar = anywhere(QStringLiteral("bottomBar"));
        ASSERT_TRUE(zt::isShown(bar));
        EXPECT_EQ(zt::textsPast(bar).join(u'|').toStdString(), "");
        const QRectF window = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5);
        QRectF last;
        for (const char *name : {"previousChapterItem", "contentsItem", "notesItem", "settingsItem", "nextChapterItem"}) {
            QQuickItem *item = anywhere(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            const QRectF drawn = box(item);
            EXPECT_TRUE(window.contains(drawn)) << name << " runs out of the window";
            EXPECT_EQ(zt::textsPast(item).join(u'|').toStdString(), "") << name;
            if (!last.isNull())
                EXPECT_LE(last.right(), drawn.left() + 0.5) << name << " overlaps the item before it";
            last = drawn;
        }
        const int chapter = reader()->currentChapterIndex();
        tapItem(QStringLiteral("nextChapterItem"));
        EXPECT_EQ(reader()->currentChapterIndex(), chapter + 1) << "下一章 took its tap";
        leave();
    }
}
