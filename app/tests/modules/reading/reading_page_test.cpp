#include "ink_checks.h"
#include "large_text.h"
#include "text_fit.h"
#include "screenshots.h"
#include <gtest/gtest.h>

#include "reading_fixture.h"
#include "screen_size.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/home/home_controller.h"
#include "modules/reading/reading_controller.h"
#include "widgets/refresh_control_state.h"

#include "container.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class ReadingPageTest : public ReadingTest
{
protected:
    ReadingPageTest() : ReadingTest(QSize(400, 800)) {}

    // The home shell on its reading tab.
    ReadingController *openTab(QSize size = QSize(400, 800))
    {
        // The shell is opened before it is resized, so a test that asks for another size also
        // covers the new layout of a page that is already open.
        EXPECT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
        zt::resizeScreen(pages(), size);
        // tryFind may give null; the expectation records that and the check keeps the tab change
        // from using it. The reading controller returned below can be null as well, so callers
        // assert it before settle.
        auto *home = zf::Container::instance().tryFind<HomeController>();
        EXPECT_NE(home, nullptr);
        if (home)
            home->changeTabIndex(1);
        pages().render();
        return zf::Container::instance().tryFind<ReadingController>();
    }
    // Waits for the first page and for any further page to finish, then renders so that the items
    // match the final state. The controller must not be null, as the condition reads it each time
    // it is tried. A load that does not end in time is recorded as a failure, but the calling test
    // goes on.
    void settle(ReadingController *controller)
    {
        EXPECT_TRUE(zt::runUntil([&] { return !controller->isLoading() && !controller->isLoadingMore(); }));
        pages().render();
    }
    // The search starts at tab_1, the tab chosen by changeTabIndex(1), so an item with the same
    // name elsewhere in the shell is not picked up.
    QQuickItem *inTab(const QString &name) { return zt::findItem(find(QStringLiteral("tab_1")), name); }
    // Counts article_0, article_1 and so on up to the first that is not shown, so the result is
    // the unbroken run from the top: with article_0 to article_3 shown it is 4, and without
    // article_0 it is 0, whatever comes after.
    int shownCards()
    {
        int n = 0;
        while (zt::isShown(inTab(QStringLiteral("article_%1").arg(n))))
            ++n;
        return n;
    }
};

// While the first page loads the placeholder list shows; then the cards, ended by the loading
// animation while a full page promises more, or by the end marker after a short one.
TEST_F(ReadingPageTest, PlaceholderCardsThenEndItem)
{
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, 30), .hold = true, .times = 1});
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    // A held request shows that the load has started and cannot finish, so the placeholder stays
    // in place for the checks that follow.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    pages().render();
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("tabTitle"))));
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("leadingBox")))) << "a root tab has no leading control that does nothing";
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("articlesSkeleton"))));
    // The placeholder consists of shapes alone, with no text that could be taken for an article.
    EXPECT_EQ(zt::shownTexts(inTab(QStringLiteral("articlesSkeleton"))).size(), 0);
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("articlesList"))));

    // The fault is replaced before the held reply is let go, so a further request meets a page
    // that is not held and settle can come to an end.
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, 30)});
    backend.releaseHeld();
    settle(controller);
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("articlesSkeleton"))));
    EXPECT_EQ(shownCards(), 30);
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("loadingMore"))));
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("endMarker"))));

    // A refresh replaces the list instead of adding to it: 30 cards become 4, not 34, and the
    // short page swaps the loading animation for the end marker.
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(4, 4)});
    drive(FeatureTest::asBool(controller->refreshArticles()));
    pages().render();
    EXPECT_EQ(shownCards(), 4);
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("loadingMore"))));
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("endMarker"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("— 已经到底了，在滑我就只有一条底裤了 —")));
}

// A pull while the first page is on its way lasts until that page has come, and asks for it no
// second time.
TEST_F(ReadingPageTest, APullWhileTheListLoadsLastsUntilItHasCome)
{
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(4, 4), .hold = true, .times = 1});
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    QQuickItem *control = inTab(QStringLiteral("readingRefresh"));
    ASSERT_NE(control, nullptr);
    auto *refresh = control->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    // Taken once the first request is held, so it already includes that one. The same number after
    // the pull and again after the reply means that the pull joined the running load.
    const int asked = backend.countFor(ReadingApi::pagePath);
    refresh->pull(120);
    pages().render();
    EXPECT_TRUE(refresh->refreshing()) << "the first page is still on its way";
    EXPECT_EQ(backend.countFor(ReadingApi::pagePath), asked);
    backend.releaseHeld();
    settle(controller);
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(backend.countFor(ReadingApi::pagePath), asked);
    EXPECT_EQ(shownCards(), 4);
    refresh->pull(0);
}

// Offline: the whole list shows the one placeholder card and the end marker; the story tab shows
// the empty view.
TEST_F(ReadingPageTest, OfflinePlaceholderCardAndEmptyView)
{
    // The network goes down before the tab opens, so the first load itself takes the offline path;
    // this is not a refresh of a list already filled.
    setNetworkUp(false);
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    settle(controller);
    EXPECT_EQ(shownCards(), 1);
    EXPECT_TRUE(pages().visibleTexts().contains(ArticleService::mockTitle));
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("endMarker"))));
    EXPECT_FALSE(zt::isShown(inTab(QStringLiteral("emptyArticles"))));

    // Changing the category changes the list, so the test settles again before counting. The same
    // offline state gives one card under the whole list and none under story.
    ASSERT_TRUE(pages().tap(inTab(QStringLiteral("categoryTab_2"))));
    settle(controller);
    EXPECT_EQ(controller->selectedCategory(), ArticleCategory::story);
    EXPECT_EQ(shownCards(), 0);
    EXPECT_TRUE(zt::isShown(inTab(QStringLiteral("emptyArticles"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("暂无相关文章")));
}

// The wide layout (a landscape window whose shorter side is 600 to 1199) has 32 px margins and
// the larger placeholder cards; below 600, and on a desktop-sized window, 16 px and the smaller.
TEST_F(ReadingPageTest, WideLayoutFromSixHundredInLandscape)
{
    // The reply stays held for the whole loop, so the placeholder, and the skeletonImage in it, is
    // there to be measured at each size.
    backend.setFault(ReadingApi::pagePath, {.hold = true});
    ReadingController *controller = openTab(QSize(900, 599));
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    struct Case
    {
        QSize size;
        double margin;
        double coverWidth;
    };
    // Each case sits at a limit. 900x599 has a shorter side one below the range, 900x600 just
    // enters it, 600x900 has the same shorter side but stands upright, and 1600x1200 is landscape
    // with a shorter side one above 1199. Only the second gets 32 and 115.
    for (const Case &c : {Case{{900, 599}, 16, 90}, Case{{900, 600}, 32, 115}, Case{{600, 900}, 16, 90},
                          Case{{1600, 1200}, 16, 90}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        zt::resizeScreen(pages(), c.size);
        QQuickItem *tabs = inTab(QStringLiteral("categoryTabs"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->x(), c.margin);
        QQuickItem *image = inTab(QStringLiteral("skeletonImage"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), c.coverWidth);
    }
    // Clearing comes before releasing, so a request made after the release is answered normally
    // and the test does not end with a load still pending.
    backend.clearFaults();
    backend.releaseHeld();
    settle(controller);
}

// Typing searches as the text changes (Russian or Chinese), clearing returns to the category.
TEST_F(ReadingPageTest, SearchFieldFollowsTheTypedText)
{
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    settle(controller);
    QQuickItem *bar = inTab(QStringLiteral("readingSearchBar"));
    ASSERT_NE(bar, nullptr);
    const QJsonObject first = storedArticles().at(0).toObject();
    // Two characters from the start of a stored translation make a query that has to find at least
    // that article.
    const QString chinese = first.value("titleTranslation").toString().left(2);
    // Calls the bar's changed by name, past the text field. The name is resolved at run time, so a
    // rename in the QML shows up here and not when compiling.
    QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, chinese));
    settle(controller);
    EXPECT_EQ(controller->searchQuery(), chinese);
    EXPECT_GE(shownCards(), 1);
    EXPECT_TRUE(pages().visibleTexts().contains(first.value("title").toString()));
    QMetaObject::invokeMethod(bar, "clear");
    settle(controller);
    EXPECT_EQ(controller->searchQuery(), QString());
    // One search in all: clearing goes back to the category's list and does not search for an
    // empty text.
    EXPECT_EQ(backend.countFor(ReadingApi::searchPath), 1);

    // The field's own clear button (it reports the clear and then the empty text) loads the
    // category's list once.
    QQuickItem *field = inTab(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    pages().tap(field);
    for (const char key : std::string("moskva"))
        QTest::keyClick(&pages().window(), key);
    settle(controller);
    // Taken after the typed search has settled, so the difference below comes from the clear
    // button alone.
    const int before = backend.countFor(ReadingApi::pagePath);
    ASSERT_TRUE(pages().tap(inTab(QStringLiteral("clearButton"))));
    settle(controller);
    // The condition never holds, so this simply runs the event loop for 50 ms. A second load that
    // starts late gets the time to appear before the requests are counted.
    zt::runUntil([] { return false; }, 50ms);
    settle(controller);
    EXPECT_EQ(controller->searchQuery(), QString());
    EXPECT_EQ(backend.countFor(ReadingApi::pagePath), before + 1);
    EXPECT_GE(shownCards(), 1);
}

// The controller holds the field's text: what is typed lands in it, and a search cleared by the
// controller (or its close) empties the field too.
TEST_F(ReadingPageTest, TheControllerHoldsTheSearchFieldsText)
{
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    settle(controller);
    QQuickItem *field = inTab(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    pages().tap(field);
    for (const char key : std::string("moskva"))
        QTest::keyClick(&pages().window(), key);
    settle(controller);
    EXPECT_EQ(controller->searchController()->text(), QStringLiteral("moskva"));
    // The position 6 is the end of the six typed letters: the cursor reaches the controller
    // together with the text.
    EXPECT_EQ(controller->searchController()->selectionEnd(), 6);
    EXPECT_EQ(controller->searchQuery(), QStringLiteral("moskva"));

    // The field gives up the focus first, so the empty text is seen to travel from the controller
    // to a field that is not being typed in.
    field->setFocus(false);
    controller->clearSearch();
    settle(controller);
    EXPECT_EQ(controller->searchController()->text(), QString());
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(controller->searchQuery(), QString());

    // Here the text and its position, 5 after five letters, are set on the controller without any
    // key press, and onClose has to drop them.
    controller->searchController()->edit(QStringLiteral("книга"), 5);
    controller->onClose();
    EXPECT_EQ(controller->searchController()->text(), QString());
}

// In the dark theme each shown article card's category and difficulty tags read on the card.
TEST_F(ReadingPageTest, TheCardsTagsReadInTheDarkTheme)
{
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    settle(controller);
    zt::resizeScreen(pages(), QSize(360, 640));
    // toggleTheme only flips the theme, so the present state is asked first; a blind toggle would
    // turn a dark start into a light test.
    if (!theme->isDarkMode())
        theme->toggleTheme();
    zt::runUntil([] { return false; }, 400ms);
    pages().render();
    int read = 0;
    for (const char *name : {"categoryTag", "difficultyTag"}) {
        for (QQuickItem *tag : zt::findItems(pages().window().contentItem(), QString::fromLatin1(name))) {
            const QRectF box = tag->mapRectToScene(QRectF(0, 0, tag->width(), tag->height()));
            // Hidden tags, tags without a label and tags not wholly in the window are passed over.
            // In a window 640 high, a tag that ends at 650 is left out.
            if (!zt::isShown(tag) || !QRectF(0, 0, 360, 640).contains(box) || tag->property("label").toString().isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << name << " " << tag->property("label").toString().toStdString());
            const QString fault = zt::readingFault(tag, true);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            ++read;
        }
    }
    // Without this the test would pass when no tag qualified and nothing was read.
    EXPECT_GT(read, 1) << "the tags of the first cards are in the window";
}

// On a phone, at the normal and the largest text size, every card in view holds its title, at
// least a line of its summary and both tags inside its outline, and the end marker under the
// list stays inside the window.
TEST_F(ReadingPageTest, CardsAndTheEndMarkerStayWholeOnAPhoneAtEveryTextSize)
{
    ReadingController *controller = openTab(QSize(360, 640));
    ASSERT_NE(controller, nullptr);
    settle(controller);
    // The item's box in scene coordinates, drawn in by half a pixel on each side so that rounding
    // is not taken for an overflow.
    const auto sceneBox = [](const QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(0.5, 0.5, -0.5, -0.5);
    };
    struct Case
    {
        QSize size;
        double scale;
    };
    for (const Case &c : {Case{{360, 640}, 1.0}, Case{{360, 640}, 1.6}, Case{{320, 568}, 1.6}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " px at " << c.scale);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        zt::resizeScreen(pages(), c.size);
        const QRectF window(QPointF(0, 0), QSizeF(c.size));
        int seen = 0;
        for (QQuickItem *card : zt::findItems(find(QStringLiteral("tab_1")), QStringLiteral("articleCard"))) {
            if (!zt::isShown(card) || !window.contains(sceneBox(card)))
                continue;
            // The card's box was drawn in by 0.5 and grows here by 1, and each part is drawn in by
            // 0.5 as well. A part is reported only when it passes the card's edge by more than 1
            // px.
            const QRectF outline = sceneBox(card).adjusted(-1, -1, 1, 1);
            for (const char *name : {"articleTitle", "articleExcerpt", "categoryTag", "difficultyTag"}) {
                QQuickItem *part = zt::findItem(card, QString::fromLatin1(name));
                ASSERT_NE(part, nullptr) << name;
                EXPECT_TRUE(outline.contains(sceneBox(part))) << name << " runs past its card";
            }
            QQuickItem *excerpt = zt::findItem(card, QStringLiteral("articleExcerpt"));
            EXPECT_GE(excerpt->property("lineCount").toInt(), 1);
            // The last line may lose the spacing under it, not its letters.
            const double spacing = (excerpt->property("lineHeight").toDouble() - 1) * QFontMetricsF(excerpt->property("font").value<QFont>()).height();
            // With a line height factor of 1.5 and a font 20 high, the spacing is (1.5 - 1) * 20 =
            // 10. A content height of 60 then asks for a height of at least 49.5, counting the
            // half pixel of tolerance.
            EXPECT_GE(excerpt->height() + 0.5, excerpt->property("contentHeight").toDouble() - spacing)
                << "the summary's last line is cut off below";
            ++seen;
        }
        EXPECT_GT(seen, 1) << "the first cards are in the window";
    }

    // The offline list is short enough to bring the end marker into view without scrolling. The
    // text scale is still 1.6 from the last case above, so the marker is checked at the largest
    // size.
    setNetworkUp(false);
    drive(FeatureTest::asBool(controller->refreshArticles()));
    settle(controller);
    for (const QSize size : {QSize(360, 640), QSize(320, 568)}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        QQuickItem *marker = inTab(QStringLiteral("endMarker"));
        ASSERT_TRUE(zt::isShown(marker));
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(sceneBox(marker))) << "the end marker runs past the window";
        EXPECT_TRUE(zt::clippedTexts(marker).isEmpty());
    }
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

// The tab at phone and desktop sizes, light and dark.
TEST_F(ReadingPageTest, Screenshots)
{
    ReadingController *controller = openTab();
    ASSERT_NE(controller, nullptr);
    settle(controller);
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
        zt::resizeScreen(pages(), size);
        for (const bool dark : {false, true}) {
            // The theme carries over from one size to the next: the second size starts in dark,
            // and this comparison is what brings it back to light.
            if (dark != theme->isDarkMode())
                theme->toggleTheme();
            zt::runUntil([] { return false; }, 400ms);
            pages().render();
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("reading-tab-%1x%2-%3.png")
                                                                  .arg(size.width())
                                                                  .arg(size.height())
                                                                  .arg(dark ? "dark" : "light"))));
        }
    }
    // Checked last, so an error raised in any of the four layouts fails the test.
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
