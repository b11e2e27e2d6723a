// The reader in the curl mode ("仿真翻页"): the curl view takes the pages, a leftward drag
// curls the page from its snapshot (the page's text, drawn in the strips) and turns it, the tap
// zones turn with the curl too.
#include "epub_reader_view_fixture.h"

#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_effect.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_globals.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_widget.h"

#include <QQmlEngine>
#include <QQmlError>
#include <QTest>

#include <functional>

namespace {

// The pixels of `rect` in `image` dark enough to be the reader's text (on its light page, over
// which the curl's shadows never fall this dark).
int inkIn(const QImage &image, QRect rect)
{
    int ink = 0;
    rect &= image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    return ink;
}

class EpubReaderCurlTest : public EpubReaderViewTest
{
protected:
    EnhancedPageFlipState *flip()
    {
        QQuickItem *view = anywhere(QStringLiteral("curlView"));
        return view ? view->property("flip").value<EnhancedPageFlipState *>() : nullptr;
    }
    void moveTo(QPoint point)
    {
        QTest::mouseMove(&pages().window(), point);
        pages().render();
    }
};

} // namespace

TEST_F(EpubReaderCurlTest, ADragCurlsAndTurnsThePage)
{
    // Every binding of the curl's layers and their pages resolves (a name that meant an item's own
    // property instead of the layer left the pages without their reader).
    QStringList warnings;
    QObject::connect(&pages().engine(), &QQmlEngine::warnings, &pages().engine(), [&](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            warnings << warning.toString();
    });
    const EpubBookModel book = storedBook(0, 0);
    open(book);
    reader()->setPageMode(1);
    settle();
    finishAnimations();
    ASSERT_TRUE(shown(QStringLiteral("curlView")));
    EXPECT_FALSE(shown(QStringLiteral("pageView")));
    ASSERT_NE(flip(), nullptr);
    const int start = reader()->currentPageIndex();
    EXPECT_EQ(flip()->currentIndex(), start);
    EXPECT_TRUE(shown(QStringLiteral("dogEar")));
    QQuickItem *curlView = anywhere(QStringLiteral("curlView"));
    const QRectF area = curlView->mapRectToScene(QRectF(0, 0, curlView->width(), curlView->height()));
    const int top = int(area.top() + reader()->pagePadding()) + 40;
    const int bottom = int(area.bottom() - reader()->pagePadding()) - 60;
    // At rest the page on top is the live page with its text.
    const QImage rest = pages().render();
    const int restInk = inkIn(rest, QRect(QPoint(int(area.left()), top), QPoint(int(area.right()), bottom)));
    EXPECT_GT(restInk, 2000) << "the live page shows its text";

    // Press, drag left by a third of the width; the page is snapshotted and curls.
    const int y = 400;
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, QPoint(1100, y));
    for (int x = 1090; x >= 700; x -= 30)
        moveTo(QPoint(x, y));
    EXPECT_LT(flip()->value(start), 0.75);
    ASSERT_TRUE(zt::runUntil([&] { pages().render(); return EnhancedPageFlipGlobals::instance().hasImage(start); }, 3s));
    const QImage snapshot = EnhancedPageFlipGlobals::instance().image(start);
    EXPECT_EQ(snapshot.size(), curlView->size().toSize()) << "one image pixel per logical pixel";
    EXPECT_GT(inkIn(snapshot, snapshot.rect()), restInk / 2) << "the snapshot holds the page's text";
    const QImage midTurn = pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(anywhere(QStringLiteral("flip_item_") + QString::number(start)), QStringLiteral("curl"))));
    // The strips left of the curl's edge (short of its shadow band) draw the page compressed: its
    // text is there; right of the edge the next page shows live with its own.
    const double edge = area.left() + EnhancedPageFlipEffect::geometry(flip()->value(start)).edge * area.width();
    const int strips = inkIn(midTurn, QRect(QPoint(int(area.left()), top), QPoint(int(edge) - 160, bottom)));
    EXPECT_GT(strips, 1000) << "the curling strips show the page's text";
    EXPECT_GT(inkIn(midTurn, QRect(QPoint(int(edge) + 40, top), QPoint(int(area.right()) - 20, bottom))), 300)
        << "the next page shows under the curl";
    shoot(QStringLiteral("epub-reader-curl-mid-turn"));
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, QPoint(700, y));
    settle(800ms);
    EXPECT_EQ(flip()->currentIndex(), start + 1);
    EXPECT_EQ(reader()->currentPageIndex(), start + 1);

    // The left quarter turns back with the curl.
    tapShare(0.1);
    settle(800ms);
    EXPECT_EQ(reader()->currentPageIndex(), start);
    EXPECT_EQ(flip()->currentIndex(), start);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A learner who turns again while the last page still glides away moves one page per gesture,
// by drags and by the side quarters alike, forwards and back.
TEST_F(EpubReaderCurlTest, EveryQuickTurnCountsWhileTheLastOneStillGlides)
{
    open(storedBook(0, 0));
    reader()->setPageMode(1);
    settle();
    finishAnimations();
    ASSERT_NE(flip(), nullptr);
    ASSERT_GE(reader()->pageCount(), 6);
    const int y = 400;
    const auto dragLeft = [&] {
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, QPoint(1100, y));
        for (int x = 1090; x >= 700; x -= 30)
            moveTo(QPoint(x, y));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, QPoint(700, y));
    };
    const auto dragRight = [&] {
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, QPoint(300, y));
        for (int x = 310; x <= 700; x += 30)
            moveTo(QPoint(x, y));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, QPoint(700, y));
    };
    const auto tap = [&](double share) {
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(int(share * pages().window().width()), y));
    };
    const struct
    {
        const char *gesture;
        std::function<void()> once;
        int step;
    } cases[] = {
        {"two leftward drags", dragLeft, 2},
        {"two rightward drags", dragRight, -2},
        {"two taps on the right quarter", [&] { tap(0.9); }, 2},
        {"two taps on the left quarter", [&] { tap(0.1); }, -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gesture);
        // From the fourth page, reached by three turns that each ended, so that the pages before
        // it lie turned away and turning back to them glides too.
        reader()->seekTo(0);
        settle();
        for (int i = 0; i < 3; ++i) {
            dragLeft();
            settle(900ms);
        }
        const int start = reader()->currentPageIndex();
        ASSERT_EQ(start, 3);
        c.once();
        // The first page is on its way, well short of its 450 ms.
        settle(100ms);
        ASSERT_TRUE(flip()->isTurning());
        c.once();
        settle(900ms);
        finishAnimations();
        EXPECT_EQ(flip()->currentIndex(), start + c.step);
        EXPECT_EQ(reader()->currentPageIndex(), start + c.step);
        EXPECT_FALSE(flip()->isTurning());
    }
}
