// The quick-review operations of the word-list controller on the stand-in backend: the start at a
// chosen word, the growth page by page, the replies that end or refuse it, and the list page's
// way in and out of the review page.
#include "word_list_fixture.h"

#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"
#include "modules/vocabulary_store/word_list/wordbook_quick_review.h"

#include "app.h"
#include "config/app_routes.h"

#include "container.h"
#include "navigation_host.h"
#include "router.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ostream>

#include "qstring_print.h"

#include <memory>
#include <optional>

namespace {

// Wraps the review operations so that start() and loadMore() return only when the operation has
// ended. Tests that need one still in flight call zt::start() themselves.
class QuickReviewController : public WordListTest
{
protected:
    void start(std::optional<QString> startWordId = std::nullopt)
    {
        driveVoid(WordbookQuickReview::start(controller.get(), startWordId));
    }
    void loadMore() { driveVoid(WordbookQuickReview::loadMore(controller.get())); }
    // Read from the body of the latest request. Pages count from 1, so 0 means that no page was
    // asked for.
    int lastRequestedPage() const
    {
        const auto request = backend.lastFor(QStringLiteral("/api/wordbooks/words"));
        return request ? QJsonDocument::fromJson(request->body).object().value("page").toInt() : 0;
    }
    // The ids in review order, to check both which words are there and how pages were joined.
    QStringList reviewIds() const
    {
        QStringList ids;
        for (const RussianWordDto &word : controller->quickReviewWords)
            ids << word.wordId;
        return ids;
    }
};

TEST_F(QuickReviewController, StartsAtTheChosenWordWhenItIsOnTheFirstPage)
{
    const QString book = putBook(QStringLiteral("四十五词"), 45);
    struct Case
    {
        std::optional<QString> startWordId;
        int index;
    };
    const Case cases[] = {
        {QStringLiteral("w8"), 7},  // position 7 of the first page
        {QStringLiteral("w20"), 19},
        {QStringLiteral("w1"), 0},
        {QStringLiteral("w30"), 0}, // on page 2: only the first page is searched
        {QStringLiteral("nope"), 0},
        {QString(), 0},
        {std::nullopt, 0},
    };
    open(book);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startWordId.value_or(QStringLiteral("<none>")).toStdString());
        // The book is opened once, so each start also has to replace the review of the case before
        // instead of adding to it.
        start(c.startWordId);
        EXPECT_TRUE(controller->isQuickReviewMode);
        EXPECT_FALSE(controller->isLoadingQuickReview());
        EXPECT_EQ(controller->currentQuickReviewIndex, c.index);
        // Stops here if words are missing, because the index is used on the list below.
        ASSERT_EQ(controller->quickReviewWords.size(), 20);
        ASSERT_TRUE(controller->currentQuickWord());
        EXPECT_EQ(controller->currentQuickWord()->wordId, controller->quickReviewWords[c.index].wordId);
        EXPECT_EQ(controller->currentPage(), 1);
        EXPECT_EQ(controller->totalCount(), 45);
        EXPECT_TRUE(controller->hasNext());
    }
}

TEST_F(QuickReviewController, GrowsPageByPageUntilTheBookEnds)
{
    open(putBook(QStringLiteral("四十五词"), 45));
    // The list had scrolled to page 2 before: the review still starts afresh from page 1.
    controller->onScrolled(2000, 1900);
    settle();
    // Two pages of 20. Without this the test would not show that the start goes back to page 1.
    ASSERT_EQ(controller->wordCount(), 40);

    start(QStringLiteral("w8"));
    EXPECT_EQ(lastRequestedPage(), 1);
    ASSERT_EQ(controller->quickReviewWords.size(), 20);
    // The list is reloaded together with the review, so its 40 words shrink to the 20 of page 1.
    EXPECT_EQ(controller->wordCount(), 20);

    // A further page is added to the list and to the review alike, and the page number moves on
    // with them.
    loadMore();
    EXPECT_EQ(lastRequestedPage(), 2);
    EXPECT_EQ(controller->quickReviewWords.size(), 40);
    EXPECT_EQ(controller->wordCount(), 40);
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_TRUE(controller->hasNext());
    EXPECT_FALSE(controller->hasReachedEnd());

    // The last page brings the remaining 5 of 45 words. Its reply says there is no next page,
    // which marks the end.
    loadMore();
    EXPECT_EQ(controller->quickReviewWords.size(), 45);
    EXPECT_EQ(controller->currentPage(), 3);
    EXPECT_FALSE(controller->hasNext());
    EXPECT_TRUE(controller->hasReachedEnd());
    EXPECT_FALSE(controller->isLoadingMore());
    EXPECT_EQ(reviewIds().first(), QStringLiteral("w1"));
    EXPECT_EQ(reviewIds().last(), QStringLiteral("w45"));
    // removeDuplicates() returns how many entries it took out, so 0 means that no word came twice.
    EXPECT_EQ(reviewIds().removeDuplicates(), 0);
    // The index stays where the learner is.
    EXPECT_EQ(controller->currentQuickReviewIndex, 7);

    // Once the end is reached, loadMore() returns without a request.
    const int requests = wordPageRequests();
    loadMore();
    EXPECT_EQ(wordPageRequests(), requests);
}

TEST_F(QuickReviewController, ABookOfOneFullPageAsksForNothingMore)
{
    open(putBook(QStringLiteral("二十词"), 20));
    start();
    ASSERT_EQ(controller->quickReviewWords.size(), 20);
    // A full page is not taken as a sign of more: with 20 of 20 words loaded, hasNext is already
    // false and loadMore() has nothing to ask for.
    EXPECT_FALSE(controller->hasNext());
    const int requests = wordPageRequests();
    loadMore();
    EXPECT_EQ(wordPageRequests(), requests);
    EXPECT_EQ(controller->quickReviewWords.size(), 20);
}

TEST_F(QuickReviewController, TakesOverWordsTheListLoadedWithoutARequest)
{
    open(putBook(QStringLiteral("四十五词"), 45));
    start();
    // The list's own paging appends page 2 to the words behind the review's back.
    controller->onScrolled(2000, 1900);
    settle();
    // List and review now differ, 40 words against 20, which is the state this test is about.
    ASSERT_EQ(controller->wordCount(), 40);
    ASSERT_EQ(controller->quickReviewWords.size(), 20);

    // loadMore() first takes over the words the list has and the review lacks, here w21 to w40,
    // and asks the server only when both are level.
    const int requests = wordPageRequests();
    loadMore();
    EXPECT_EQ(wordPageRequests(), requests);
    EXPECT_EQ(controller->quickReviewWords.size(), 40);
    EXPECT_EQ(reviewIds().at(20), QStringLiteral("w21"));

    loadMore(); // now a request for page 3
    // The page number is shared with the list, whose own paging had moved it to 2, so page 2 is
    // not fetched again.
    EXPECT_EQ(lastRequestedPage(), 3);
    EXPECT_EQ(controller->quickReviewWords.size(), 45);
}

TEST_F(QuickReviewController, StartsThatCannotRunLeaveTheReviewOff)
{
    // No book id: refused before any request.
    controller = std::make_unique<WordbookWordsController>(QString());
    // The controller may have sent requests while it was built, so the count is compared with this
    // value and not with 0.
    const int before = wordPageRequests();
    start();
    EXPECT_TRUE(toasted(QStringLiteral("error:词书ID为空")));
    EXPECT_EQ(wordPageRequests(), before);
    EXPECT_FALSE(controller->isQuickReviewMode);

    struct Case
    {
        const char *name;
        std::optional<QByteArray> body;
        int words;
        QString toast;
    };
    // Two groups of replies: those that can be read but bring no words, which includes a refusal
    // and a success without data, and those that cannot be parsed or decoded. Each group has its
    // own toast, and the server's message is not shown.
    const Case cases[] = {
        {"empty book", std::nullopt, 0, QStringLiteral("error:没有单词可以刷词")},
        {"refused", QByteArray(R"({"code":4001,"message":"无权限"})"), 20, QStringLiteral("error:没有单词可以刷词")},
        {"no data", QByteArray(R"({"code":2000})"), 20, QStringLiteral("error:没有单词可以刷词")},
        {"not json", QByteArray("<html>"), 20, QStringLiteral("error:加载单词失败，请稍后重试")},
        {"undecodable", QByteArray(R"({"code":2000,"data":{"words":"many"}})"), 20,
         QStringLiteral("error:加载单词失败，请稍后重试")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        ToastUtils::resetForTest(); // the same toast twice in a row would be dropped
        open(putBook(QStringLiteral("词书"), c.words));
        // Set after open(), whose own first page must load normally; the fault lasts for one
        // request and has to hit the one start() sends.
        if (c.body)
            backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.body = *c.body, .times = 1});
        start();
        EXPECT_TRUE(toasted(c.toast)) << toasts.join(u',').toStdString();
        EXPECT_FALSE(controller->isQuickReviewMode);
        EXPECT_FALSE(controller->isLoadingQuickReview());
        EXPECT_FALSE(controller->currentQuickWord());
        // A failed start leaves the list empty even where open() had loaded 20 words. Putting the
        // list back is the work of WordbookQuickReview::open(), not of start().
        EXPECT_EQ(controller->wordCount(), 0);
        backend.clearFaults();
        controller->onClose();
    }
}

TEST_F(QuickReviewController, ASecondStartWhileTheFirstLoadsIsIgnored)
{
    open(putBook(QStringLiteral("词书"), 45));
    // The delay keeps the first start waiting for its reply while the second is made.
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.delay = std::chrono::milliseconds(300), .times = 1});
    const int before = wordPageRequests();
    // Started without waiting, unlike the fixture's start().
    auto first = zt::start(asBool(WordbookQuickReview::start(controller.get(), QStringLiteral("w3"))));
    EXPECT_TRUE(controller->isLoadingQuickReview());
    start(QStringLiteral("w9"));
    zt::runUntil([&] { return first->done; }, std::chrono::seconds(5));
    ASSERT_TRUE(first->done);
    // One request for both starts, and the index belongs to w3 (2), not to w9 (8).
    EXPECT_EQ(wordPageRequests(), before + 1);
    EXPECT_EQ(controller->currentQuickReviewIndex, 2);
    EXPECT_FALSE(controller->isLoadingQuickReview());
}

// The two pages decode their envelopes differently: the first accepts data without a code, a
// further page counts only code 2000 with data.
TEST_F(QuickReviewController, FurtherPageRepliesThatAreNotAcceptedEndTheReview)
{
    const QByteArray firstPageWithoutCode =
        R"({"data":{"words":[{"wordId":"a1","word":"мир","translation":"世界"},{"wordId":"a2","word":"лес","translation":"森林"}],)"
        R"("totalCount":45,"currentPage":1,"totalPages":3,"hasNext":true,"hasPrevious":false,)"
        R"("wordbookInfo":{"wordbookId":"x","title":"无码","wordCount":45}}})";
    // The book is opened with normal replies; only the request of the start gets the envelope
    // without a code.
    open(putBook(QStringLiteral("词书"), 45));
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.body = firstPageWithoutCode, .times = 1});
    start();
    ASSERT_TRUE(controller->isQuickReviewMode);
    // Words and title come from the altered reply, not from the book opened before.
    EXPECT_EQ(reviewIds(), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(controller->wordbookTitle(), QStringLiteral("无码"));

    struct Case
    {
        const char *name;
        QByteArray body;
    };
    // The first body has the same shape that was accepted as a first page. Two of the bodies say
    // hasNext is true, and the review still ends.
    const Case cases[] = {
        {"no code", QByteArray(R"({"data":{"words":[{"wordId":"b1","word":"дом","translation":"房子"}],"hasNext":true}})")},
        {"refused", QByteArray(R"({"code":5000,"message":"服务器繁忙"})")},
        {"empty page", QByteArray(R"({"code":2000,"data":{"words":[],"hasNext":true}})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the fault is set, so the review begins with a normal page of 20 words. It
        // also clears the end mark the previous case left behind.
        start();
        backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.body = c.body, .times = 1});
        toasts.clear();
        loadMore();
        EXPECT_TRUE(controller->hasReachedEnd());
        EXPECT_FALSE(controller->isLoadingMore());
        EXPECT_EQ(controller->quickReviewWords.size(), 20);
        EXPECT_EQ(controller->currentPage(), 1);
        // The review simply ends; the learner gets no error message.
        EXPECT_TRUE(toasts.isEmpty());
        const int requests = wordPageRequests();
        // The fault was used up by the call before, so a request now would succeed. That none is
        // sent shows that the end mark alone stops it.
        loadMore();
        EXPECT_EQ(wordPageRequests(), requests);
    }
}

TEST_F(QuickReviewController, AFailedFurtherPageIsAskedForAgainLater)
{
    open(putBook(QStringLiteral("词书"), 45));
    start();
    // A page that does not decode.
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"data":{"words":"many"}})"), .times = 1});
    // A reply that cannot be decoded is treated unlike a refused one: it does not mark the end, so
    // the review can still grow.
    loadMore();
    EXPECT_FALSE(controller->isLoadingMore());
    EXPECT_FALSE(controller->hasReachedEnd());
    EXPECT_EQ(controller->quickReviewWords.size(), 20);
    // The page number must not move on a failure; at 2 the next try would ask for page 3 and leave
    // out 20 words.
    EXPECT_EQ(controller->currentPage(), 1);

    loadMore();
    EXPECT_EQ(lastRequestedPage(), 2);
    EXPECT_EQ(controller->quickReviewWords.size(), 40);
}

TEST_F(QuickReviewController, AReviewOfAFilteredListStaysFiltered)
{
    open(putBook(QStringLiteral("词书"), 45));
    controller->searchWords(QStringLiteral("дом"));
    // The search has to finish first, so that the request read below is the one the start sent.
    settle();
    start();
    const auto request = backend.lastFor(QStringLiteral("/api/wordbooks/words"));
    ASSERT_TRUE(request);
    // The start takes the list's current search word along in its own request.
    EXPECT_EQ(QJsonDocument::fromJson(request->body).object().value("keyword").toString(), QStringLiteral("дом"));
    ASSERT_TRUE(controller->isQuickReviewMode);
    for (const RussianWordDto &word : controller->quickReviewWords)
        EXPECT_EQ(word.word, QStringLiteral("дом"));
}

TEST_F(QuickReviewController, StoppingKeepsTheListsAndAnIndexOutsideShowsNoWord)
{
    open(putBook(QStringLiteral("词书"), 45));
    start(QStringLiteral("w5"));
    // With 20 words the last index is 19. The setter takes values outside the range, and it is
    // currentQuickWord() that answers with no word for them.
    controller->setQuickReviewIndex(20);
    EXPECT_FALSE(controller->currentQuickWord());
    controller->setQuickReviewIndex(-1);
    EXPECT_FALSE(controller->currentQuickWord());
    controller->setQuickReviewIndex(4);
    ASSERT_TRUE(controller->currentQuickWord());

    controller->stopQuickReview();
    EXPECT_FALSE(controller->isQuickReviewMode);
    EXPECT_EQ(controller->currentQuickReviewIndex, 0);
    EXPECT_EQ(controller->quickReviewWords.size(), 20);
    EXPECT_EQ(controller->wordCount(), 20);
    // Index 0 and 20 words would give a word, but outside the review mode there is none: the mode
    // counts as well as the index.
    EXPECT_FALSE(controller->currentQuickWord());
}

// The list page's entry: the review page on top of the list, and the list as it was once the
// review page is left; a review that does not open puts the list back at once.
class QuickReviewOpening : public QuickReviewController
{
protected:
    void SetUp() override
    {
        QuickReviewController::SetUp();
        App::configure();
        host = pages().loadNavigationHost();
        ASSERT_NE(host, nullptr);
        zf::Router::instance().to(QStringLiteral("/nowhere")); // the not-found page stands in for the list
        settle();
    }
    zf::NavigationHost *host = nullptr;
};

TEST_F(QuickReviewOpening, OpensTheReviewPageAndPutsTheListBackWhenItCloses)
{
    open(putBook(QStringLiteral("四十五词"), 45));
    controller->onScrolled(2000, 1900);
    settle();
    ASSERT_EQ(controller->wordCount(), 40);
    // The depth of the page that stands in for the list; the review must sit one above it and
    // leave it unchanged afterwards.
    const int depth = zf::Router::instance().depth();

    // open() ends only when the review page is left, so it is started without waiting; driving it
    // to its end here would block.
    auto opening = zt::start(asBool(WordbookQuickReview::open(controller.get(), QStringLiteral("w8"))));
    settle();
    EXPECT_FALSE(opening->done);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
    ASSERT_NE(zf::Router::instance().current(), nullptr);
    // The page works on the list's own controller and not on a copy, which is why the list has to
    // be put back later.
    EXPECT_EQ(zf::Router::instance().current()->controller(), controller.get());
    EXPECT_EQ(WordbookQuickReview::shownController(), controller.get());
    // While the review is open the list is cut down to page 1, as with a plain start().
    EXPECT_EQ(controller->wordCount(), 20);
    EXPECT_EQ(controller->currentQuickReviewIndex, 7);

    zf::Router::instance().back();
    settle();
    ASSERT_TRUE(opening->done);
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    // Everything the list had before comes back, the words as well as the page number and hasNext,
    // so its paging goes on with page 3.
    EXPECT_EQ(controller->wordCount(), 40);
    EXPECT_EQ(controller->currentPage(), 2);
    EXPECT_TRUE(controller->hasNext());
    EXPECT_EQ(WordbookQuickReview::shownController(), nullptr);
}

// The review's next page is on its way when the learner leaves the review, or searches or
// refreshes the list: its reply adds nothing to the list on show, and the list pages on its own
// at once.
TEST_F(QuickReviewOpening, AReviewPageReplyAfterTheListIsBackAddsNothing)
{
    // Each case is what the learner does on the list after leaving the review and before the late
    // reply arrives.
    struct Case { const char *name; std::function<void(WordbookWordsController &)> after; };
    const Case cases[] = {
        {"review left", [](WordbookWordsController &) {}},
        {"search", [](WordbookWordsController &list) { list.searchWords(QStringLiteral("дом")); }},
        {"refresh", [this](WordbookWordsController &list) { driveVoid(list.refreshData()); }},
    };
    const auto shownIds = [this] {
        QStringList ids;
        for (const RussianWordDto &word : controller->words())
            ids << word.wordId;
        return ids;
    };
    // With 65 words the list still has pages to come after its first 40, so it must be able to
    // page on in every case.
    const QString book = putBook(QStringLiteral("六十五词"), 65);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(book);
        controller->onScrolled(2000, 1900);
        settle();
        ASSERT_EQ(controller->wordCount(), 40);
        auto opening = zt::start(asBool(WordbookQuickReview::open(controller.get(), QStringLiteral("w8"))));
        settle();
        ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);
        ASSERT_EQ(controller->wordCount(), 20);

        // The backend keeps this one reply back until releaseHeld(), which fixes the order: the
        // review is left first and the reply comes later.
        backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
        auto more = zt::start(asBool(WordbookQuickReview::loadMore(controller.get())));
        ASSERT_TRUE(controller->isLoadingMore());
        // Waits until the backend really has the request; otherwise the review could be left
        // before it was sent.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        zf::Router::instance().back();
        settle(std::chrono::milliseconds(200));
        ASSERT_TRUE(opening->done);
        c.after(*controller);
        settle(std::chrono::milliseconds(200));
        // The flag is shared with the list. If it stayed set until the held reply came, the list
        // could not load its own next page.
        EXPECT_FALSE(controller->isLoadingMore()) << "the list waits for the review's page";
        // Taken after the case's own action, so a search or a refresh is part of what has to stay
        // unchanged.
        const QStringList before = shownIds();
        ASSERT_FALSE(before.isEmpty());

        backend.releaseHeld();
        // The late loadMore() has to come to an end too, and only then is the list compared.
        ASSERT_TRUE(zt::runUntil([&] { return more->done; }));
        settle();
        // Joined to one text, the comparison covers both the words and their order.
        EXPECT_EQ(shownIds().join(u','), before.join(u','));
        backend.clearFaults();
        controller->onClose();
    }
}

TEST_F(QuickReviewOpening, AReviewThatDoesNotOpenRestoresTheList)
{
    open(putBook(QStringLiteral("四十五词"), 45));
    ASSERT_EQ(controller->wordCount(), 20);
    // A first review fills quickReviewWords; the next start fails on the server.
    auto first = zt::start(asBool(WordbookQuickReview::open(controller.get(), QString())));
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);
    zf::Router::instance().back();
    settle();
    ASSERT_TRUE(first->done);
    // The words of the first review are still there, so a filled quickReviewWords is no sign that
    // the next start worked.
    ASSERT_EQ(controller->quickReviewWords.size(), 20);
    const int depth = zf::Router::instance().depth();

    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArray(R"({"code":5000,"message":"服务器繁忙"})"), .times = 1});
    // Can be driven to its end because no page opens that it would have to wait for.
    driveVoid(WordbookQuickReview::open(controller.get(), QStringLiteral("w3")));
    EXPECT_TRUE(toasted(QStringLiteral("error:没有单词可以刷词")));
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    // The failed start had emptied the list; open() puts the words back before it ends.
    EXPECT_EQ(controller->wordCount(), 20);
    EXPECT_EQ(controller->words().first().wordId, QStringLiteral("w1"));
}

TEST_F(QuickReviewOpening, BusyControllersOnlyToast)
{
    open(putBook(QStringLiteral("词书"), 45));
    const int depth = zf::Router::instance().depth();

    // Set by hand to stand for a start that is still loading, without needing a second request in
    // flight.
    controller->setLoadingQuickReview(true);
    driveVoid(WordbookQuickReview::open(controller.get(), QString()));
    EXPECT_TRUE(toasted(QStringLiteral("error:正在加载单词，请稍候...")));
    controller->setLoadingQuickReview(false);

    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.delay = std::chrono::milliseconds(500), .times = 1});
    // The refresh may send its one request; anything above this number would come from the refused
    // open().
    const int requests = wordPageRequests() + 1; // the refresh's
    controller->refresh();
    // The delayed reply keeps the list loading while the review is asked for.
    ASSERT_TRUE(controller->isLoading());
    driveVoid(WordbookQuickReview::open(controller.get(), QString()));
    EXPECT_TRUE(toasted(QStringLiteral("error:数据正在加载中，请稍候")));
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    EXPECT_FALSE(controller->isQuickReviewMode);
    // Longer than the delay of 500 ms, so the refresh has ended and a review that was merely
    // postponed would have shown itself.
    settle(std::chrono::milliseconds(800));
    EXPECT_EQ(wordPageRequests(), requests);
}

TEST_F(QuickReviewOpening, AControllerClosedWhileTheReviewIsOpenIsLeftAlone)
{
    open(putBook(QStringLiteral("词书"), 45));
    auto opening = zt::start(asBool(WordbookQuickReview::open(controller.get(), QString())));
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);
    // The list's controller goes away while the review page still shows it and open() is still
    // waiting.
    controller->onClose();
    controller.reset();
    // The pointer handed out must not outlive the controller.
    EXPECT_EQ(WordbookQuickReview::shownController(), nullptr);
    // Leaving the page is what lets open() go on, now with its controller gone, so there is no
    // list it may put back. The test passes if this runs through and the review page is no longer
    // shown.
    zf::Router::instance().back();
    settle();
    EXPECT_NE(zf::Router::instance().currentRoute(), Routes::quickReview);
}

} // namespace
