// The reader in the curl mode ("仿真翻页"): the curl view takes the pages, a leftward drag
// curls the page from its snapshot and turns it, the tap zones turn with the curl too.
#include "epub_reader_view_fixture.h"

#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_globals.h"
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_widget.h"

#include <QTest>

namespace {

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

    // Press, drag left by a third of the width; the page is snapshotted and curls.
    const int y = 400;
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, QPoint(1100, y));
    for (int x = 1090; x >= 700; x -= 30)
        moveTo(QPoint(x, y));
    EXPECT_LT(flip()->value(start), 0.75);
    ASSERT_TRUE(zt::runUntil([&] { pages().render(); return EnhancedPageFlipGlobals::instance().hasImage(start); }, 3s));
    pages().render();
    EXPECT_TRUE(zt::isShown(zt::findItem(anywhere(QStringLiteral("flip_item_") + QString::number(start)), QStringLiteral("curl"))));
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
}
