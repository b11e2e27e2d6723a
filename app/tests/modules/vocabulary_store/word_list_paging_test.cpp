#include "word_list_fixture.h"

#include "base/controller/custom_wordbook_changes.h"
#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WordbookWordsPaging : public WordListTest
{
protected:
    // With no request recorded this gives an empty object, so a check for page 1 or 2 fails on 0
    // instead of crashing. A check that a key is absent would pass, though, so pair it with one
    // that proves a request was made.
    QJsonObject lastPageRequest() const
    {
        const auto request = backend.lastFor(QStringLiteral("/api/wordbooks/words"));
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
};

TEST_F(WordbookWordsPaging, ScrollingNearTheEndLoadsFurtherPagesUntilTheLast)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("四十五词"), 45));
    ASSERT_EQ(list.wordCount(), 20);
    EXPECT_EQ(list.totalCount(), 45);
    EXPECT_EQ(list.wordbookTitle(), QStringLiteral("四十五词"));
    EXPECT_TRUE(list.hasNext());
    EXPECT_FALSE(list.isLoading());

    // Far from the end nothing is asked for; near it, one further page per scroll.
    const int before = wordPageRequests();
    // The second argument is the scroll offset, measured against the first: 1000 left asks for
    // nothing, while 100 left, as below, loads a page.
    list.onScrolled(2000, 1000);
    settleLoads();
    EXPECT_EQ(wordPageRequests(), before);

    list.onScrolled(2000, 1900);
    list.onScrolled(2000, 1950); // while the page loads: no second request
    settleLoads();
    EXPECT_EQ(wordPageRequests(), before + 1);
    EXPECT_EQ(list.wordCount(), 40);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_EQ(lastPageRequest().value("page").toInt(), 2);
    EXPECT_EQ(lastPageRequest().value("pageSize").toInt(), 20);

    // The third page is the short one: 40 + 5 = 45, which ends the list.
    list.onScrolled(4000, 3900);
    settleLoads();
    EXPECT_EQ(list.wordCount(), 45);
    EXPECT_TRUE(list.hasReachedEnd());
    EXPECT_EQ(list.words().first().wordId, QStringLiteral("w1"));
    EXPECT_EQ(list.words().last().wordId, QStringLiteral("w45"));

    list.onScrolled(4500, 4450);
    settleLoads();
    // The first page was loaded before the count was taken, so pages 2 and 3 make up the two. The
    // last scroll, only 50 from the end, adds none.
    EXPECT_EQ(wordPageRequests(), before + 2);
}

// Each property notifies on its own signal, and only when its value changed: a further page
// moves the count and the page, not the hide mode; the same hide mode twice notifies once.
TEST_F(WordbookWordsPaging, EachPropertyNotifiesOnlyWhenItsValueChanges)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("四十五词"), 45));
    // The spies are attached after the opening load, so its own changes aren't counted.
    QSignalSpy count(&list, &WordbookWordsController::wordCountChanged);
    QSignalSpy page(&list, &WordbookWordsController::currentPageChanged);
    QSignalSpy hide(&list, &WordbookWordsController::hideModeChanged);
    QSignalSpy title(&list, &WordbookWordsController::wordbookTitleChanged);
    list.onScrolled(2000, 1900);
    settleLoads();
    ASSERT_EQ(list.wordCount(), 40);
    EXPECT_GE(count.count(), 1);
    EXPECT_GE(page.count(), 1);
    EXPECT_EQ(hide.count(), 0);
    EXPECT_EQ(title.count(), 0) << "the same book's title again";
    list.setHideMode(QStringLiteral("chinese"));
    list.setHideMode(QStringLiteral("chinese"));
    EXPECT_EQ(hide.count(), 1);
    EXPECT_EQ(list.hideMode(), QStringLiteral("chinese"));
}

TEST_F(WordbookWordsPaging, AFailedFurtherPageKeepsTheListAndIsAskedForAgain)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 45));
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArray(R"({"code":5000,"message":"服务器繁忙"})"),
                                      .delay = std::chrono::milliseconds(150), .times = 1});
    // The 150 ms delay holds the reply back long enough to see the loading state before it
    // settles. The fault applies once, so the retry further down gets a real page.
    list.onScrolled(2000, 1900);
    ASSERT_TRUE(list.isLoadingMore());
    EXPECT_EQ(list.currentPage(), 2) << "the page asked for";
    settleLoads();
    EXPECT_EQ(list.wordCount(), 20);
    // The page number moves on when the request goes out and must go back when it fails. If it
    // stayed at 2, the retry would ask for page 3 and words 21 to 40 would be missing.
    EXPECT_EQ(list.currentPage(), 1);
    EXPECT_FALSE(list.isLoadingMore());
    EXPECT_FALSE(list.hasReachedEnd());
    EXPECT_TRUE(toasted(QStringLiteral("error:服务器繁忙")));

    list.onScrolled(2000, 1900);
    settleLoads();
    EXPECT_EQ(lastPageRequest().value("page").toInt(), 2);
    EXPECT_EQ(list.wordCount(), 40);

    // A new search asks for its first page: the page is 1 from then on.
    list.searchWords(QStringLiteral("дом"));
    // Read before the load settles: the page falls from 2 to 1 inside the search call, not when
    // the reply arrives.
    EXPECT_EQ(list.currentPage(), 1);
    settleLoads();
    EXPECT_EQ(list.currentPage(), 1);
}

TEST_F(WordbookWordsPaging, FailedRepliesShowTheirMessageAndKeepTheList)
{
    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        QString toast;
    };
    // A message from the server is shown as it is, and each other kind of bad reply has a fallback
    // text. The last two, an array and a numeric word id, share one text because neither can be
    // decoded.
    const QList<Case> cases{
        {"code with message", {.body = QByteArray(R"({"code":4004,"message":"词书不存在"})")}, "error:词书不存在"},
        {"code without message", {.body = QByteArray(R"({"code":4004})")}, "error:加载失败"},
        {"no data", {.body = QByteArray(R"({"code":2000,"message":"ok"})")}, "error:数据格式错误"},
        {"not an object", {.body = QByteArray(R"([1,2])")}, "error:加载失败，请稍后重试"},
        {"undecodable data", {.body = QByteArray(R"({"code":2000,"data":{"words":[{"wordId":7}]}})")}, "error:加载失败，请稍后重试"},
    };
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 25));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases expect the same text, so without this step the second toast could be
        // held back as a repeat.
        time.advance(std::chrono::seconds(6)); // past the toast's repeat window
        toasts.clear();
        backend.setFault(QStringLiteral("/api/wordbooks/words"), c.fault);
        driveVoid(list.refreshData());
        // The fault has no limit on its uses, so it is lifted only once the awaited refresh has
        // met it.
        backend.clearFaults();
        EXPECT_EQ(toasts, QStringList{c.toast});
        EXPECT_EQ(list.wordCount(), 20);
        EXPECT_FALSE(list.isLoading());
    }
}

TEST_F(WordbookWordsPaging, SearchSendsTheKeywordAndDropsRepliesForAnOlderOne)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 45));
    list.searchWords(QStringLiteral("дом"));
    settleLoads();
    EXPECT_EQ(lastPageRequest().value("keyword").toString(), QStringLiteral("дом"));
    EXPECT_EQ(list.wordCount(), 5); // w1, w10, w19, w28, w37
    EXPECT_EQ(list.totalCount(), 5);

    // Typing on: the reply for "д" arrives after the one for "дом" and is dropped.
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.delay = std::chrono::milliseconds(150), .times = 1});
    // The delay is spent on the first request to reach the path, so a reply for this keyword would
    // land behind the one for the next.
    list.searchWords(QStringLiteral("д"));
    list.searchWords(QStringLiteral("хлеб"));
    // The condition is never true, so this runs the full 400 ms, well past the 150 ms delay. A
    // late reply has then arrived before the checks.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
    settleLoads();
    EXPECT_EQ(list.searchKeyword(), QStringLiteral("хлеб"));
    EXPECT_EQ(list.wordCount(), 5);
    // The count can't tell the keywords apart, since "дом" also has 5 matches in this book; only
    // the words themselves show whose reply was kept.
    for (const RussianWordDto &word : list.words())
        EXPECT_EQ(word.word, QStringLiteral("хлеб"));

    list.searchWords(QStringLiteral("нет такого"));
    settleLoads();
    EXPECT_EQ(list.wordCount(), 0);

    list.clearSearch();
    settleLoads();
    // Without a search the key is left out of the request, not sent empty.
    EXPECT_FALSE(lastPageRequest().contains("keyword"));
    EXPECT_EQ(list.wordCount(), 20);
}

TEST_F(WordbookWordsPaging, SignInReloadsFromTheFirstPageAndSignOutClears)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 45));
    list.onScrolled(2000, 1900);
    settleLoads();
    ASSERT_EQ(list.wordCount(), 40);

    auth->isLoggedIn.setValue(false);
    settleLoads();
    EXPECT_EQ(list.wordCount(), 0);
    EXPECT_FALSE(list.hasWordbookInfo());
    // The book's id outlives the sign-out, although its words and info are gone; signing in again
    // reloads the same book without opening it anew.
    EXPECT_EQ(list.wordbookId().isEmpty(), false);

    auth->isLoggedIn.setValue(true);
    settleLoads();
    EXPECT_EQ(lastPageRequest().value("page").toInt(), 1);
    EXPECT_EQ(list.wordCount(), 20);
    EXPECT_EQ(list.words().first().wordId, QStringLiteral("w1"));
}

// The model the page binds stays consistent through a further page, a search that starts again
// from the first page, the saved list put back and a sign-out; its rows are the controller's words.
TEST_F(WordbookWordsPaging, TheListModelFollowsPagesASearchARestoreAndASignOut)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 45));
    QAbstractItemModel *model = list.wordsModel();
    // Fatal mode aborts the run at the first inconsistent change, so the tester is attached before
    // any of the changes below and stays to the end.
    QAbstractItemModelTester tester{model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    const int idRole = model->roleNames().key("wordId");
    // Reads the ids through the model, as a view would, while the next helper reads the
    // controller's own list. Comparing the two checks order as well as content.
    const auto rowIds = [&] {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->data(model->index(row, 0), idRole).toString();
        return ids;
    };
    const auto listedIds = [&] {
        QStringList ids;
        for (const RussianWordDto &word : list.words())
            ids << word.wordId;
        return ids;
    };
    list.onScrolled(2000, 1900);
    settleLoads();
    ASSERT_EQ(model->rowCount(), 40);
    EXPECT_EQ(rowIds(), listedIds());
    list.saveCurrentState();

    list.searchWords(QStringLiteral("дом"));
    settleLoads();
    EXPECT_EQ(lastPageRequest().value("page").toInt(), 1) << "a new keyword starts from the first page";
    EXPECT_EQ(rowIds(), (QStringList{QStringLiteral("w1"), QStringLiteral("w10"), QStringLiteral("w19"),
                                     QStringLiteral("w28"), QStringLiteral("w37")}));
    EXPECT_EQ(list.currentPage(), 1);

    list.clearSearch();
    settleLoads();
    // The cleared search has left the first page only, so the restore has to grow the model from
    // 20 rows back to 40.
    driveVoid(list.restoreSavedState());
    EXPECT_EQ(model->rowCount(), 40);
    EXPECT_EQ(rowIds(), listedIds());

    auth->isLoggedIn.setValue(false);
    settleLoads();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(WordbookWordsPaging, WithoutABookNothingIsAskedFor)
{
    // Built without a book id and not through the fixture's open, so the start-up calls are made
    // by hand, init before ready.
    controller = std::make_unique<WordbookWordsController>();
    controller->onInit();
    controller->onReady();
    settleLoads();
    EXPECT_EQ(wordPageRequests(), 0);
    EXPECT_EQ(controller->wordCount(), 0);
}

TEST_F(WordbookWordsPaging, SaveAndRestorePutBackTheListAndItsScrollOffset)
{
    WordbookWordsController &list = open(putBook(QStringLiteral("词书"), 45));
    list.onScrolled(2000, 1900);
    settleLoads();
    ASSERT_EQ(list.wordCount(), 40);
    // With 1900 left this loads nothing; it only sets the offset of 700 that the snapshot should
    // carry.
    list.onScrolled(2600, 700);
    list.saveCurrentState();

    // A quick review starts over from page 1.
    driveVoid(list.refreshData());
    ASSERT_EQ(list.wordCount(), 20);

    QList<double> jumps;
    // The controller doesn't move the view itself: it emits the offset, and the list of jumps
    // shows it did so exactly once.
    QObject::connect(&list, &WordbookWordsController::jumpToOffset, [&](double offset) { jumps.append(offset); });
    driveVoid(list.restoreSavedState());
    EXPECT_EQ(list.wordCount(), 40);
    EXPECT_EQ(list.currentPage(), 2);
    EXPECT_EQ(list.totalCount(), 45);
    EXPECT_TRUE(list.hasNext());
    EXPECT_EQ(jumps, QList<double>{700});

    // The snapshot stays: a second restore puts it back again.
    driveVoid(list.refreshData());
    driveVoid(list.restoreSavedState());
    EXPECT_EQ(list.wordCount(), 40);
}

TEST_F(WordbookWordsPaging, HideModeAcceptsOnlyItsThreeValues)
{
    WordbookWordsController list(QStringLiteral("x"));
    EXPECT_EQ(list.hideMode(), QStringLiteral("none"));
    list.setHideMode(QStringLiteral("chinese"));
    EXPECT_EQ(list.hideMode(), QStringLiteral("chinese"));
    // The match is case-sensitive, and an unknown or null value is ignored. Starting from
    // "chinese" rather than the default tells a refused value from a reset to "none".
    list.setHideMode(QStringLiteral("CHINESE"));
    list.setHideMode(QString());
    EXPECT_EQ(list.hideMode(), QStringLiteral("chinese"));
    list.setHideMode(QStringLiteral("russian"));
    EXPECT_EQ(list.hideMode(), QStringLiteral("russian"));
}

} // namespace

namespace {

// A changed custom book reloads the open list, and the list lowers the flag once it did.
TEST_F(WordbookWordsPaging, ACustomBookChangeReloadsTheListAndLowersTheFlag)
{
    // The container takes ownership of the flag; the pointer kept here only raises and reads it.
    auto *flag = zf::Container::instance().put(std::make_unique<zf::ObservableBool>(false), CustomWordbookChanges::flagTag);
    open(putBook(QStringLiteral("词书"), 25));
    settle(std::chrono::milliseconds(1200)); // the list listens from one second after its start
    // Counted after the wait, so that only the reload caused by the flag makes the difference of
    // one.
    const int before = wordPageRequests();
    flag->setValue(true);
    settleLoads();
    EXPECT_EQ(wordPageRequests(), before + 1);
    EXPECT_FALSE(flag->value());
}

} // namespace
