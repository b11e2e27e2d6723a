#include <gtest/gtest.h>

#include "route_walk_test.h"
#include "large_text.h"
#include "text_fit.h"

#include <QQuickItem>

#include <functional>

namespace {

// The search bars of pages that give the bar a narrow column (a side panel, the left one of
// two columns) on a tablet and a desktop.
class SearchHintTest : public RouteWalkTest
{
protected:
    // The shown boxes of the search bars under `root`.
    static QList<QQuickItem *> searchBoxes(QQuickItem *root)
    {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == QLatin1String("searchBox") && zt::isShown(item))
                found << item;
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(root);
        return found;
    }
};

// A hint too long for its field is set over two lines; with the text as large as the learner can
// make it those two lines stay inside the bar's box, neither cut nor over its edges, whatever the
// window.
TEST_F(SearchHintTest, AWrappedHintStaysInsideItsBarAtEveryTextSize)
{
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    const QString routes[] = {Routes::stress, Routes::morphologyAnalysis, Routes::vocabularyStore, Routes::bookResources};
    for (const double scale : {1.0, 1.6})
        for (const QSize window : {QSize(1024, 768), QSize(1280, 800)})
            for (const QString &route : routes) {
                SCOPED_TRACE(QStringLiteral("%1 at %2x%3, text at %4").arg(route).arg(window.width()).arg(window.height()).arg(scale).toStdString());
                pages().resize(window);
                ASSERT_TRUE(zt::setTextScale(pages(), scale));
                zf::Router::instance().offAll(route);
                settleRoute();
                const QList<QQuickItem *> boxes = searchBoxes(pages().window().contentItem());
                ASSERT_FALSE(boxes.isEmpty()) << "the page shows its search bar";
                for (QQuickItem *box : boxes) {
                    EXPECT_TRUE(zt::textsPast(box).isEmpty()) << zt::textsPast(box).join(u'|').toStdString();
                    EXPECT_TRUE(zt::clippedTexts(box).isEmpty()) << zt::clippedTexts(box).join(u'|').toStdString();
                }
            }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

} // namespace
