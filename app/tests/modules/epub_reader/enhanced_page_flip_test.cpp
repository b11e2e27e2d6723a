// The page curl: the stack's turns on the fake clock, the curl painter's geometry at its ends,
// the paper page's painters, and the curl mode of the reader view (a drag that turns a page).
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_effect.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_globals.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_widget.h"

#include "harness.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

class EnhancedPageFlipTest : public ::testing::Test
{
protected:
    void SetUp() override { flip.setUp(5, 0); }
    // A drag of `steps` updates of `dx` each on a 400-wide stack, then the release and the turn.
    void drag(double dx, int steps)
    {
        for (int i = 0; i < steps; ++i)
            flip.turnPage(dx, 400);
    }
    void release()
    {
        flip.onDragFinish();
        finishTurn();
    }
    // Lets a running turn play to its end.
    void finishTurn()
    {
        for (int i = 0; i < 100 && flip.isTurning(); ++i)
            time.advance(16ms);
    }

    zt::FakeTime time;
    EnhancedPageFlipState flip;
    EnhancedPageFlipGlobals &globals = EnhancedPageFlipGlobals::instance();
};

} // namespace

TEST_F(EnhancedPageFlipTest, AForwardReleaseSpringsBackAbove95PercentAndTurnsBelow)
{
    QSignalSpy changed(&flip, &EnhancedPageFlipState::pageChanged);
    // Tiny moves do not decide the direction.
    drag(-0.2, 3);
    EXPECT_FALSE(flip.dragForward());
    EXPECT_EQ(globals.currentPage(), 0) << "a touch marks the page as moving";
    drag(-4, 4); // 16.6 of 400: about 4 %
    EXPECT_EQ(flip.dragForward(), true);
    EXPECT_NEAR(flip.value(0), 1 - 16.6 / 400, 1e-9);
    release();
    EXPECT_EQ(flip.value(0), 1.0) << "sprung back";
    EXPECT_EQ(flip.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(globals.currentPage(), -1);
    EXPECT_FALSE(flip.dragForward());

    drag(-20, 1); // 5 %: value 0.95
    EXPECT_LE(flip.value(0), 0.95 + 1e-12);
    release();
    EXPECT_EQ(flip.value(0), 0.0);
    EXPECT_EQ(flip.currentIndex(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(globals.currentPageIndex(), 1);
    EXPECT_TRUE(flip.isLive(1) && flip.isLive(2) && !flip.isLive(0) && !flip.isLive(3));
}

TEST_F(EnhancedPageFlipTest, TheTurnRunsLinearlyOverTheRestOfItsDuration)
{
    drag(-40, 1); // value 0.9
    flip.onDragFinish();
    time.advance(16ms * 14); // 224 ms of the 405 left
    EXPECT_NEAR(flip.value(0), 0.9 - 0.9 * 224.0 / 405.0, 0.02);
    EXPECT_EQ(flip.currentIndex(), 0);
    for (int i = 0; i < 20 && flip.isTurning(); ++i)
        time.advance(16ms);
    EXPECT_EQ(flip.currentIndex(), 1);
}

TEST_F(EnhancedPageFlipTest, BackwardTurnsAndTheEnds)
{
    // On page 0 a backward drag keeps the page flat.
    drag(6, 3);
    EXPECT_EQ(flip.value(0), 1.0);
    release();
    EXPECT_EQ(flip.currentIndex(), 0);

    // Two taps' turns (no drag to release).
    flip.turnForward();
    finishTurn();
    flip.turnForward();
    finishTurn();
    ASSERT_EQ(flip.currentIndex(), 2);
    globals.setImage(1, QImage(4, 4, QImage::Format_ARGB32));

    // However short, a backward release turns back one page; its snapshot is dropped.
    drag(1, 1);
    EXPECT_EQ(flip.value(1), 0.0) << "a backward drag moves nothing";
    release();
    EXPECT_EQ(flip.currentIndex(), 1);
    EXPECT_EQ(flip.value(1), 1.0);
    EXPECT_FALSE(globals.hasImage(1));

    // On the last page a forward drag moves nothing and its release does nothing.
    flip.setUp(3, 2);
    EXPECT_EQ(globals.currentPageIndex(), 2);
    drag(-50, 2);
    EXPECT_EQ(flip.value(2), 1.0);
    release();
    EXPECT_EQ(flip.currentIndex(), 2);
    // Pages before an initial page lie flat: the first backward turn completes at once.
    drag(3, 1);
    flip.onDragFinish();
    EXPECT_EQ(flip.currentIndex(), 1);

    // More pages laid out later join the stack flat.
    flip.setPageCount(6);
    EXPECT_EQ(flip.pageCount(), 6);
    EXPECT_EQ(flip.currentIndex(), 1);
}

// A gesture that comes while the last turn still glides ends that turn at once (it counts and is
// reported) and then does its own, from the page that turn led to.
TEST_F(EnhancedPageFlipTest, AGestureDuringAGlideEndsItAndCountsFromItsPage)
{
    const auto forward = [this] {
        drag(-40, 2);
        flip.onDragFinish();
    };
    const auto backward = [this] {
        drag(5, 1);
        flip.onDragFinish();
    };
    const auto tiny = [this] {
        drag(-18, 1); // 4.5 %: springs back over 20 ms
        flip.onDragFinish();
    };
    const struct
    {
        const char *what;
        std::function<void()> first;
        std::function<void()> second;
        QList<int> reported;
    } cases[] = {
        {"two forward drags", forward, forward, {3, 4}},
        {"two backward drags", backward, backward, {1, 0}},
        {"a forward drag, then a backward one", forward, backward, {3, 2}},
        {"two taps forward", [this] { flip.turnForward(); }, [this] { flip.turnForward(); }, {3, 4}},
        {"a forward drag, then a tap back", forward, [this] { flip.turnBackward(); }, {3, 2}},
        {"a spring back, then a forward drag", tiny, forward, {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Page 2 of 6, reached by two turns, so the pages before it lie turned away.
        flip.setUp(6, 0);
        flip.turnForward();
        finishTurn();
        flip.turnForward();
        finishTurn();
        ASSERT_EQ(flip.currentIndex(), 2);
        QSignalSpy changed(&flip, &EnhancedPageFlipState::pageChanged);
        c.first();
        time.advance(16ms);
        ASSERT_TRUE(flip.isTurning());
        c.second();
        finishTurn();
        QList<int> reported;
        for (const QList<QVariant> &signal : changed)
            reported << signal.at(0).toInt();
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(flip.currentIndex(), c.reported.last());
        EXPECT_EQ(globals.currentPageIndex(), c.reported.last());
        EXPECT_EQ(globals.currentPage(), -1) << "at rest";
        EXPECT_FALSE(flip.dragForward());
        EXPECT_EQ(flip.value(flip.currentIndex()), 1.0) << "the page on top lies flat";
    }
}

TEST(EnhancedPageFlipEffectTest, GeometryAndDrawingAtTheEnds)
{
    const auto flat = EnhancedPageFlipEffect::geometry(1.0);
    EXPECT_EQ(flat.slide, 0.0);
    EXPECT_EQ(flat.curl, 0.0);
    EXPECT_EQ(flat.edge, 1.0);
    const auto turned = EnhancedPageFlipEffect::geometry(0.0);
    EXPECT_DOUBLE_EQ(turned.slide, 0.85);
    EXPECT_DOUBLE_EQ(turned.curl, 0.18);
    EXPECT_NEAR(turned.edge, -0.03, 1e-12);
    const auto early = EnhancedPageFlipEffect::geometry(0.9); // b = 0.085, below 0.2
    EXPECT_NEAR(early.curl, 0.9 * 0.085, 1e-12);

    // At value 1 each strip lies where its column was, unstretched.
    const QRectF strip = EnhancedPageFlipEffect::stripTarget(100, 400, 600, 400, 600, 1.0);
    EXPECT_DOUBLE_EQ(strip.left(), 100.0);
    EXPECT_DOUBLE_EQ(strip.top(), 0.0);
    EXPECT_DOUBLE_EQ(strip.bottom(), 600.0);

    QImage page(200, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(Qt::blue));
    auto paintAt = [&](double value) {
        QImage out(200, 300, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        EnhancedPageFlipEffect::paintCurl(&painter, QSizeF(200, 300), page, value, Qt::white);
        painter.end();
        return out;
    };
    const QImage flatOut = paintAt(1.0);
    EXPECT_EQ(QColor(flatOut.pixel(60, 150)), QColor(Qt::blue)) << "the page unbent";
    const QImage turnedOut = paintAt(0.0);
    EXPECT_EQ(qAlpha(turnedOut.pixel(100, 150)), 0) << "turned away: nothing over the middle";
    const QImage halfOut = paintAt(0.5);
    EXPECT_EQ(QColor(halfOut.pixel(20, 150)).blue(), 255);
    EXPECT_EQ(qAlpha(halfOut.pixel(190, 150)), 0) << "the right part uncovered";

    EXPECT_FALSE(EnhancedPageFlipEffect::shouldRepaint(page, 0.5, page, 0.5));
    EXPECT_TRUE(EnhancedPageFlipEffect::shouldRepaint(page, 0.4, page, 0.5));
    EXPECT_TRUE(EnhancedPageFlipEffect::shouldRepaint(page.copy(), 0.5, page, 0.5));
}
