#include <gtest/gtest.h>

#include "reading_fixture.h"

#include "modules/reading/reading_controller.h"

#include "app.h"
#include "config/app_routes.h"

#include "router.h"

#include <QJsonDocument>
#include <QSet>

#include <functional>

using namespace std::chrono_literals;

namespace {

class ReadingControllerTest : public ReadingTest
{
protected:
    ReadingController *start()
    {
        ReadingController *controller = ReadingBinding::registerController();
        controller->seedRandom(7);
        settle(controller);
        return controller;
    }

    void settle(ReadingController *controller)
    {
        EXPECT_TRUE(zt::runUntil([&] { return !controller->isLoading() && !controller->isLoadingMore(); }));
    }

    // The bodies of the list page requests, oldest first.
    QList<QJsonObject> pageRequests() const
    {
        QList<QJsonObject> bodies;
        for (const zt::RecordedRequest &request : backend.requests())
            if (request.path == ReadingApi::pagePath)
                bodies << QJsonDocument::fromJson(request.body).object();
        return bodies;
    }
    int requestsFor(const QString &category) const
    {
        int n = 0;
        for (const QJsonObject &body : pageRequests())
            n += body.value("category").toString() == category ? 1 : 0;
        return n;
    }
};

// The first load asks for page 1 of the whole list with its total and caches nothing; a
// category's first page is served from the cache for less than 300 s, then fetched again.
TEST_F(ReadingControllerTest, FirstPagesAreCachedForLessThanFiveMinutes)
{
    ReadingController *controller = start();
    ASSERT_EQ(pageRequests().size(), 1);
    EXPECT_EQ(pageRequests().first().value("current").toInt(), 1);
    EXPECT_EQ(controller->totalArticles(), storedArticles().size());
    EXPECT_EQ(controller->articles().size(), std::min<qsizetype>(30, storedArticles().size()));

    controller->changeCategory(ArticleCategory::culture);
    settle(controller);
    EXPECT_EQ(requestsFor("culture"), 1);
    for (const Article &article : controller->articles())
        EXPECT_EQ(article.category(), ArticleCategory::culture);

    struct Step
    {
        std::chrono::seconds wait;
        int requests;
    };
    // 299 s after the store: served; 301 s: fetched and stored anew; 299 s after that: served.
    for (const Step &step : {Step{299s, 1}, Step{2s, 2}, Step{299s, 2}}) {
        controller->changeCategory(ArticleCategory::all);
        settle(controller);
        time.advance(step.wait);
        controller->changeCategory(ArticleCategory::culture);
        settle(controller);
        EXPECT_EQ(requestsFor("culture"), step.requests) << step.wait.count();
        ASSERT_FALSE(controller->articles().isEmpty());
        EXPECT_EQ(controller->articles().first().category(), ArticleCategory::culture);
    }
    // A refresh always asks again.
    drive(FeatureTest::asBool(controller->refreshArticles()));
    EXPECT_EQ(requestsFor("culture"), 3);
}

// A page of 29 ends the paging; one of 30 keeps it open, and scrolling to within 200 px of the
// end asks for the next page, at most once in 350 ms.
TEST_F(ReadingControllerTest, FullPagesPageOnNearTheEndThrottled)
{
    ReadingController *controller = start();
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(29, 29)});
    controller->changeCategory(ArticleCategory::story);
    settle(controller);
    EXPECT_FALSE(controller->hasMore());
    controller->_onScroll(1000, 1000);
    settle(controller);
    EXPECT_EQ(pageRequests().last().value("current").toInt(), 1) << "no next page after a short one";

    backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, 90)});
    time.advance(400ms);
    drive(FeatureTest::asBool(controller->refreshArticles()));
    EXPECT_TRUE(controller->hasMore());
    EXPECT_EQ(controller->articles().size(), 30);

    const qsizetype before = pageRequests().size();
    controller->_onScroll(500, 1000);
    EXPECT_FALSE(controller->isLoadingMore()) << "more than 200 px from the end";
    time.advance(400ms);
    controller->_onScroll(800, 1000);
    EXPECT_TRUE(controller->isLoadingMore());
    EXPECT_EQ(controller->currentPage(), 2) << "the page count names the page being asked for";
    settle(controller);
    EXPECT_EQ(pageRequests().size(), before + 1);
    EXPECT_EQ(pageRequests().last().value("current").toInt(), 2);
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_EQ(controller->articles().size(), 60);

    time.advance(350ms);
    controller->_onScroll(1000, 1000);
    settle(controller);
    EXPECT_EQ(pageRequests().size(), before + 1) << "350 ms after the last attempt: throttled";
    time.advance(1ms);
    controller->_onScroll(1000, 1000);
    settle(controller);
    EXPECT_EQ(pageRequests().size(), before + 2) << "351 ms: the next page";
    EXPECT_EQ(pageRequests().last().value("current").toInt(), 3);
}

// The random first page of the whole list lies within the last known total: pages 1 to 3 of a
// total of 61, page 1 only of a total of 30.
TEST_F(ReadingControllerTest, RandomFirstPageStaysWithinTheKnownTotal)
{
    ReadingController *controller = start();
    struct Case
    {
        int total;
        QSet<int> pages;
    };
    for (const Case &c : {Case{61, {1, 2, 3}}, Case{30, {1}}}) {
        SCOPED_TRACE(c.total);
        backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, c.total)});
        drive(FeatureTest::asBool(controller->refreshArticles()));
        QSet<int> drawn;
        for (int i = 0; i < 40; ++i) {
            drive(FeatureTest::asBool(controller->refreshArticles()));
            drawn << pageRequests().last().value("current").toInt();
            EXPECT_EQ(controller->currentPage(), pageRequests().last().value("current").toInt());
        }
        EXPECT_EQ(drawn, c.pages);
    }
}

// A search that differs only by blanks at its ends is skipped, as is a blank search while none is
// active; clearing returns to the category's first page.
TEST_F(ReadingControllerTest, SearchSkipsTrimmedEqualTexts)
{
    ReadingController *controller = start();
    const auto searches = [this] { return backend.countFor(ReadingApi::searchPath); };
    controller->searchArticles(QStringLiteral("   "));
    EXPECT_EQ(searches(), 0);
    EXPECT_FALSE(controller->isLoading());

    const QString word = storedArticles().at(0).toObject().value("title").toString().split(u' ').first();
    controller->searchArticles(word);
    settle(controller);
    EXPECT_EQ(searches(), 1);
    ASSERT_FALSE(controller->articles().isEmpty());
    controller->searchArticles(u' ' + word + u' ');
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(controller->searchQuery(), word);
    controller->searchArticles(word.toLower() + QStringLiteral("ъъъ"));
    settle(controller);
    EXPECT_EQ(searches(), 2);
    EXPECT_TRUE(controller->articles().isEmpty());

    const qsizetype pagesBefore = pageRequests().size();
    controller->clearSearch();
    settle(controller);
    EXPECT_EQ(controller->searchQuery(), QString());
    EXPECT_EQ(pageRequests().size(), pagesBefore + 1);
    // "全部" without a search starts again at a random page of those the articles fill.
    const int pages = int((storedArticles().size() + 29) / 30);
    EXPECT_GE(controller->currentPage(), 1);
    EXPECT_LE(controller->currentPage(), pages);
    EXPECT_FALSE(controller->articles().isEmpty());
}

// A category change or a search made while a first page loads is not lost: the running load's
// list shows, then the newest request runs, so the list ends matching the tab and the search.
TEST_F(ReadingControllerTest, AChangeDuringALoadRunsWhenItEnds)
{
    ReadingController *controller = start();
    backend.setFault(ReadingApi::pagePath, {.hold = true, .times = 1});
    controller->changeCategory(ArticleCategory::culture);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    controller->changeCategory(ArticleCategory::story);
    controller->changeCategory(ArticleCategory::life);
    EXPECT_EQ(controller->selectedCategory(), ArticleCategory::life);
    backend.releaseHeld();
    settle(controller);
    EXPECT_EQ(requestsFor("life"), 1);
    EXPECT_EQ(requestsFor("story"), 0) << "only the newest waiting request runs";
    ASSERT_FALSE(controller->articles().isEmpty());
    for (const Article &article : controller->articles())
        EXPECT_EQ(article.category(), ArticleCategory::life);

    // A next page that arrives after its list was replaced is dropped.
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, 90, QStringLiteral("n")), .times = 1});
    time.advance(301s);
    controller->changeCategory(ArticleCategory::news);
    settle(controller);
    ASSERT_TRUE(controller->hasMore());
    backend.setFault(ReadingApi::pagePath, {.body = pageOf(30, 90, QStringLiteral("n")), .hold = true, .times = 1});
    time.advance(400ms);
    controller->_onScroll(1000, 1000);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    controller->changeCategory(ArticleCategory::story);
    ASSERT_TRUE(zt::runUntil([&] { return !controller->isLoading(); }));
    backend.releaseHeld();
    settle(controller);
    for (const Article &article : controller->articles())
        EXPECT_EQ(article.category(), ArticleCategory::story) << article.id().toStdString();
}

// Asking again, while a first page of the whole list loads, for the category and search it loads
// changes nothing: the list loads once (the search field's clear button clears twice), rather
// than show the placeholder again and another random page.
TEST_F(ReadingControllerTest, ARepeatDuringALoadLoadsOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(ReadingController *)> repeat;
    };
    const QList<Case> cases{
        {"cleared search", [](ReadingController *c) { c->clearSearch(); }},
        {"the same tab", [](ReadingController *c) { c->changeCategory(ArticleCategory::all); }},
        {"refresh", [](ReadingController *c) { c->refresh(); }},
        {"away and back", [](ReadingController *c) {
             c->changeCategory(ArticleCategory::story);
             c->changeCategory(ArticleCategory::all);
         }},
    };
    ReadingController *controller = start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = pageRequests().size();
        backend.setFault(ReadingApi::pagePath, {.hold = true, .times = 1});
        controller->changeCategory(ArticleCategory::all);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        c.repeat(controller);
        backend.releaseHeld();
        settle(controller);
        zt::runUntil([] { return false; }, 50ms);
        settle(controller);
        EXPECT_EQ(pageRequests().size(), before + 1);
        EXPECT_EQ(requestsFor("story"), 0);
        EXPECT_FALSE(controller->articles().isEmpty());
    }
}

// Without a network the whole list and culture show the placeholder, the other tabs nothing;
// the placeholder opens the article route like any article.
TEST_F(ReadingControllerTest, OfflineListsAndOpeningAnArticle)
{
    setNetworkUp(false);
    ReadingController *controller = start();
    ASSERT_EQ(controller->articles().size(), 1);
    EXPECT_EQ(controller->articles().first().id(), ArticleService::mockId);
    EXPECT_FALSE(controller->hasMore());
    controller->changeCategory(ArticleCategory::story);
    settle(controller);
    EXPECT_TRUE(controller->articles().isEmpty());
    controller->changeCategory(ArticleCategory::all);
    settle(controller);
    App::configure();
    controller->selectArticle(0);
    zt::runUntil([] { return zf::Router::instance().current() != nullptr; });
    ASSERT_NE(zf::Router::instance().current(), nullptr);
    EXPECT_EQ(zf::Router::instance().current()->location(), Routes::readingDetail);
    EXPECT_EQ(zf::Router::instance().current()->arguments().value<Article>().id(), ArticleService::mockId);
}

} // namespace
