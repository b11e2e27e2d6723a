// The word management controller on the stand-in: paging, the keyword typed during a load,
// selection by id, deletions with the shown count, and the switch to private under 30 words.
#include "custom_wordbook_fixture.h"

#include "base/controller/custom_wordbook_changes.h"
#include "modules/custom_wordbook/custom_wordbook_manage_words_controller.h"

#include "reactive.h"

#include <gtest/gtest.h>

namespace {

// makeBook() also posts here when it makes a book public, so a count for this path starts at 1 for
// public books and at 0 for private ones.
const QString updatePath = QStringLiteral("/api/wordbooks/update");

// Adds one management controller, opened on one book, to the word-book fixture. The container owns
// the controller; the tests work through the reference that open() returns or through `manage`.
class ManageWordsTest : public CustomWordbookTest
{
protected:
    // The controller for the fixture user's book `id`, its first page loaded.
    CustomWordbookManageWordsController &open(const QString &id)
    {
        // makeBook() posts straight to the backend, so the list is loaded again here; the entry
        // found below then carries the book's present word count and public flag.
        driveVoid(controller().loadMyCustomWordbooks());
        // Stays a default-constructed book if no entry has the id, and nothing here reports that.
        // Pass an id that belongs to the signed-in user.
        CustomWordbook book;
        for (const CustomWordbook &entry : controller().myCustomWordbooks())
            if (entry.id == id)
                book = entry;
        // The container takes ownership and hands back a plain pointer. settle() then lets the
        // first page load end before the test looks at the words.
        manage = zf::Container::instance().put(std::make_unique<CustomWordbookManageWordsController>(book));
        settle();
        return *manage;
    }
    // Not owned. Null until a controller is put in the container, and dangling once that
    // controller is removed, until open() sets it again.
    CustomWordbookManageWordsController *manage = nullptr;
};

// 45 words at 20 a page make three pages, so the list grows 20, 40, 45 and the third page is the
// last.
TEST_F(ManageWordsTest, PagesOfTwentyAndTheLastPage)
{
    auto &m = open(makeBook(QStringLiteral("大书"), 45));
    EXPECT_EQ(m.words().size(), 20);
    EXPECT_EQ(m.wordCount(), 45);
    EXPECT_TRUE(m.hasMore());
    driveVoid(m.loadMoreWords());
    driveVoid(m.loadMoreWords());
    EXPECT_EQ(m.words().size(), 45);
    EXPECT_EQ(m.currentPage(), 3);
    EXPECT_FALSE(m.hasMore());
    // Taken after the last page, so the equal count below proves that a further loadMoreWords()
    // sends no request at all.
    const int sent = backend.countFor(QStringLiteral("/api/wordbooks/words"));
    driveVoid(m.loadMoreWords());
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/words")), sent);

    // Spaces only search without a keyword.
    m.searchWords(QStringLiteral("   "));
    settle();
    EXPECT_FALSE(lastBodyTo(QStringLiteral("/api/wordbooks/words")).contains("keyword"));
}

// The next page follows the page the server says it answered, not the one asked for.
TEST_F(ManageWordsTest, TheNextPageFollowsThePageTheServerReports)
{
    const QString id = makeBook(QStringLiteral("书"), 45);
    // Set before open(), because the load that open() starts is the one to be answered this way.
    // It applies once, so the next request gets the backend's real reply.
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArrayLiteral(R"({"success":true,"code":2000,"message":"ok",)"
                                                                R"("data":{"words":[],"currentPage":2,"totalPages":3}})"),
                                      .times = 1});
    auto &m = open(id);
    EXPECT_EQ(m.currentPage(), 2);
    ASSERT_TRUE(m.hasMore());
    driveVoid(m.loadMoreWords());
    // The first load asked for one page and was told it got page 2, so the next request must be 2
    // + 1 = 3, which is also the last of the three pages.
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/words"))["page"].toInt(), 3);
    EXPECT_EQ(m.currentPage(), 3);
    EXPECT_FALSE(m.hasMore());
}

// A new search starts its paging again at once: after the server refused its first page the list
// keeps the words shown, and the next page asked for is the search's first, not a further page of
// it after the pages of the words shown.
TEST_F(ManageWordsTest, ARefusedSearchRestartsThePaging)
{
    auto &m = open(makeBook(QStringLiteral("大书"), 45));
    driveVoid(m.loadMoreWords());
    ASSERT_EQ(m.currentPage(), 2);
    ASSERT_EQ(m.totalPages(), 3);
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArrayLiteral(R"({"success":false,"code":5000,"message":"busy"})"),
                                      .times = 1});
    // Not driven to its end: the two checks before settle() show that the paging is reset at the
    // call itself, before any reply can have arrived.
    m.searchWords(QStringLiteral("слово"));
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_TRUE(m.hasMore());
    settle();
    EXPECT_EQ(m.words().size(), 40) << "a refused reply changes no word shown";
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_TRUE(m.hasMore());
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();

    driveVoid(m.loadMoreWords());
    const QJsonObject asked = lastBodyTo(QStringLiteral("/api/wordbooks/words"));
    // No page of the search has arrived yet, although currentPage() is 1. Asking for currentPage()
    // + 1 would give page 2 and skip the first results of the search.
    EXPECT_EQ(asked["page"].toInt(), 1);
    EXPECT_EQ(asked["keyword"].toString(), QStringLiteral("слово"));
    EXPECT_EQ(m.currentPage(), 1);
}

// A second confirm of words whose removal is on its way sends nothing: one request, one success,
// the count lowered once.
TEST_F(ManageWordsTest, ARemovalOnItsWayIsNotSentAgain)
{
    const QString removePath = QStringLiteral("/api/wordbooks/removeWords");
    struct Case
    {
        const char *name;
        bool batch;
    };
    for (const Case c : {Case{"one word", false}, Case{"the selection", true}}) {
        SCOPED_TRACE(c.name);
        // Drops the controller of the round before, so that open() registers a new one for this
        // round's book. References to the old one must not be used after this.
        zf::Container::instance().remove<CustomWordbookManageWordsController>();
        auto &m = open(makeBook(QStringLiteral("书"), 4));
        RussianWordPtr word = m.words().first();
        if (c.batch) {
            m.enterSelectionMode();
            m.toggleWordSelection(word->id);
        }
        // Each call starts a new removal of the same word or selection, so the first and the
        // second confirm are alike in both cases.
        auto remove = [&] { return c.batch ? m.deleteSelectedWords() : m.deleteSingleWord(word); };
        const int sent = backend.countFor(removePath);
        toasts.clear();
        // Holds back the reply to the first removal, which keeps it under way until releaseHeld().
        // Only one request is held.
        backend.setFault(removePath, zt::StandInFault{.hold = true, .times = 1});
        auto first = zt::start(remove());
        // The second confirm counts only if the first request has already reached the backend, so
        // wait for it before going on.
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        // Comes back false while the first removal is still held, so it doesn't wait for that
        // one's reply.
        EXPECT_FALSE(drive(remove()));
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return first->done; }));
        settle();
        // The first removal still reports success; with the second refused, the count goes from 4
        // to 3 and not to 2.
        EXPECT_EQ(first->value, std::optional<bool>(true));
        EXPECT_EQ(backend.countFor(removePath), sent + 1);
        EXPECT_EQ(m.wordCount(), 3);
        EXPECT_EQ(m.words().size(), 3);
        EXPECT_TRUE(toasts.filter(QStringLiteral("error:")).isEmpty()) << toasts.join(u'\n').toStdString();
        EXPECT_EQ(toasts.filter(QStringLiteral("success:")).size(), 1);
    }
}

// A keyword typed while the first page loads is loaded once that load has ended.
TEST_F(ManageWordsTest, AKeywordTypedDuringALoadIsLoadedAfterIt)
{
    const QString id = makeBook(QStringLiteral("书"), 30);
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    driveVoid(controller().loadMyCustomWordbooks());
    // Built here rather than through open(), since the keyword has to be typed between the start
    // of the first load and its reply.
    manage = zf::Container::instance().put(
        std::make_unique<CustomWordbookManageWordsController>(controller().myCustomWordbooks().first()));
    zt::runUntil([this] { return backend.heldCount() == 1; });
    manage->setSearchText(QStringLiteral("привет"));
    manage->searchWords(QStringLiteral("привет"));
    backend.releaseHeld();
    settle();
    EXPECT_EQ(lastBodyTo(QStringLiteral("/api/wordbooks/words"))["keyword"].toString(), QStringLiteral("привет"));
    // The unfiltered first page would show 20 of the 30 words. At most one word can match here, so
    // a longer list would mean the first load's reply was left standing.
    EXPECT_LE(manage->words().size(), 1);
    EXPECT_FALSE(manage->isLoading());
}

// The count runs 31, 30, 29, 28. At 30 the book stays public, at 29 the one update to private goes
// out, and at 28 it is private already, so nothing more is sent.
TEST_F(ManageWordsTest, DeletingBelowThirtyTurnsAPublicBookPrivateOnce)
{
    const QString id = makeBook(QStringLiteral("公开的书"), 31, true);
    auto &m = open(id);
    ASSERT_TRUE(m.isWordbookCurrentlyPublic());
    ASSERT_EQ(m.wordCount(), 31);

    EXPECT_TRUE(drive(m.deleteSingleWord(m.words().first())));
    EXPECT_EQ(m.wordCount(), 30);
    EXPECT_EQ(backend.countFor(updatePath), 1) << "only the update that made it public";

    // Read before the deletion, because afterwards first() is another word and the toast names the
    // deleted one.
    const QString text = m.words().first()->word;
    EXPECT_TRUE(drive(m.deleteSingleWord(m.words().first())));
    EXPECT_TRUE(toasted(QStringLiteral("success:已删除单词 \"") + text + u'"'));
    EXPECT_EQ(backend.countFor(updatePath), 2);
    EXPECT_EQ(lastBodyTo(updatePath), (QJsonObject{{"wordbookId", id}, {"isPublic", 0}}));
    EXPECT_TRUE(toasted(QStringLiteral("info:词书单词数少于30个，已自动切换为私有")));
    EXPECT_FALSE(m.isWordbookCurrentlyPublic());

    EXPECT_TRUE(drive(m.deleteSingleWord(m.words().first())));
    EXPECT_EQ(backend.countFor(updatePath), 2);
    EXPECT_EQ(m.wordCount(), 28);
}

// With 3 words the book is under 30 from the start, so the low count alone must not trigger the
// update; the book has to be public as well.
TEST_F(ManageWordsTest, APrivateBookNeverSendsAnUpdate)
{
    auto &m = open(makeBook(QStringLiteral("私有"), 3));
    m.enterSelectionMode();
    m.selectAll();
    EXPECT_EQ(m.selectedCount(), 3);
    EXPECT_TRUE(drive(m.deleteSelectedWords()));
    EXPECT_EQ(backend.countFor(updatePath), 0);
    EXPECT_TRUE(toasted(QStringLiteral("success:已删除 3 个单词")));
    EXPECT_TRUE(m.isSelectionMode()) << "selection mode stays after a batch delete";
    EXPECT_EQ(m.selectedCount(), 0);
    EXPECT_EQ(m.wordCount(), 0);
    // The batch delete has emptied the selection, so this call finds nothing to delete: it returns
    // false and shows a hint.
    EXPECT_FALSE(drive(m.deleteSelectedWords()));
    EXPECT_TRUE(toasted(QStringLiteral("info:请先选择要删除的单词")));
}

// Words removed from the pages shown move the book's later words up on the server: scrolling on
// after the removal brings every remaining word of the book, each once.
TEST_F(ManageWordsTest, ScrollingOnAfterARemovalBringsEveryRemainingWordOnce)
{
    // `from` is an index into the words shown and `removed` the number taken from there on.
    // Without `batch` only the word at `from` is deleted, so `removed` must then be 1.
    struct Case
    {
        const char *name;
        int words;
        int pagesShown;
        int from;
        int removed;
        bool batch;
    };
    // In the third case 40 of 45 words are shown and indexes 18 to 20 go, across the page border.
    // That leaves 37 shown and 42 in the book. Page 3 now starts at the 41st word, so simply
    // asking for it would miss words 38 to 40.
    for (const Case c : {Case{"one word of the first page", 45, 1, 0, 1, false},
                         Case{"the whole first page", 25, 1, 0, 20, true},
                         Case{"three words of two pages", 45, 2, 18, 3, true},
                         Case{"more than a page", 70, 2, 10, 21, true}}) {
        SCOPED_TRACE(c.name);
        zf::Container::instance().remove<CustomWordbookManageWordsController>();
        auto &m = open(makeBook(QStringLiteral("书"), c.words));
        for (int page = 1; page < c.pagesShown; ++page)
            driveVoid(m.loadMoreWords());
        ASSERT_EQ(int(m.words().size()), std::min(c.words, 20 * c.pagesShown));
        // The ids are collected before the deletion, while the indexes still point at these words.
        QStringList gone;
        for (int i = c.from; i < c.from + c.removed; ++i)
            gone << m.words().at(i)->id;
        if (c.batch) {
            m.enterSelectionMode();
            for (const QString &id : gone)
                m.toggleWordSelection(id);
            ASSERT_TRUE(drive(m.deleteSelectedWords()));
        } else {
            ASSERT_TRUE(drive(m.deleteSingleWord(m.words().at(c.from))));
        }
        settle();
        // The bound, 45 / 20 + 2 = 4 rounds for 45 words, ends the loop even if hasMore() stays
        // true; the checks below then fail instead of the test hanging.
        for (int page = 0; page < c.words / 20 + 2 && m.hasMore(); ++page)
            driveVoid(m.loadMoreWords());

        QStringList shown;
        for (const RussianWordPtr &word : m.words())
            shown << word->id;
        // The right size, no id twice and none of the removed ids together mean that exactly the
        // remaining words are shown.
        EXPECT_EQ(shown.size(), c.words - c.removed) << shown.join(u' ').toStdString();
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << "no word twice";
        for (const QString &id : gone)
            EXPECT_FALSE(shown.contains(id)) << id.toStdString();
        EXPECT_FALSE(m.hasMore());
    }
}

// The stale controller believes in 2 words but lists 5. Deleting 3 would take its count to -1, so
// it has to stop at 0.
TEST_F(ManageWordsTest, TheCountStopsAtZeroAndSelectAllToggles)
{
    auto &m = open(makeBook(QStringLiteral("书"), 5));
    // The list shows more words than the count it was opened with.
    CustomWordbook stale = m.book();
    stale.wordCount = 2;
    auto *second = new CustomWordbookManageWordsController(stale);
    // The tag lets this controller stand beside the untagged one of the same type, so `m` stays
    // valid for the checks further down.
    zf::Container::instance().put(std::unique_ptr<CustomWordbookManageWordsController>(second), QStringLiteral("stale"));
    settle();
    for (int i = 0; i < 3; ++i)
        second->toggleWordSelection(second->words().at(i)->id);
    EXPECT_TRUE(drive(second->deleteSelectedWords()));
    EXPECT_EQ(second->wordCount(), 0);

    // This controller still lists its five words, as it hasn't loaded again since the other one
    // deleted three of them.
    m.selectAll();
    EXPECT_EQ(m.selectedCount(), 5);
    m.selectAll();
    EXPECT_EQ(m.selectedCount(), 0);
    m.toggleWordSelection(m.words().at(0)->id);
    // With one of five selected, selectAll() fills the selection up; it clears it only when all
    // the words are selected already.
    m.selectAll();
    EXPECT_EQ(m.selectedCount(), 5);
    m.exitSelectionMode();
    EXPECT_EQ(m.selectedCount(), 0);
}

// A book's whole life on the stand-in: created, filled with 30 words by a batch search, made
// public, put in the learning plan (found among the user's books), then emptied below 30 words
// until it goes private.
TEST_F(ManageWordsTest, AWholeBookLife)
{
    auto &c = controller();
    c.setTitleText(QStringLiteral("我的三十个词"));
    driveVoid(c.createCustomWordbook());
    ASSERT_EQ(c.myCustomWordbooks().size(), 1);
    const QString id = c.myCustomWordbooks().first().id;

    QStringList lines;
    // Thirty distinct headwords of the shared word data, one per line.
    for (const char *word : {"я", "ты", "он", "она", "оно", "мы", "вы", "они", "привет", "спасибо", "русский", "дом",
                             "вода", "книга", "хорошо", "плохо", "здесь", "там", "сегодня", "завтра", "вчера", "один",
                             "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"})
        lines.append(QString::fromUtf8(word));
    c.setBatchMode(true);
    c.setBatchInputText(lines.join(u'\n'));
    driveVoid(c.performBatchSearch());
    // The search may return more than the exact headwords, so only results whose text equals one
    // of the lines are kept, 30 at most.
    RussianWordList exact;
    for (const RussianWordPtr &word : c.searchResults())
        if (lines.contains(word->word) && exact.size() < 30)
            exact.append(word);
    ASSERT_EQ(exact.size(), 30) << "every line has its headword in the shared data";
    c.setSelectedWords(exact);
    ASSERT_TRUE(drive(c.addSelectedWordsToWordbook(id)));
    ASSERT_EQ(c.myCustomWordbooks().first().wordCount, 30);

    // Posted past the controller, which therefore has to load its list again before the book it
    // hands to open() is marked public.
    EXPECT_EQ(post(QStringLiteral("/api/wordbooks/update"), {{"wordbookId", id}, {"isPublic", 1}})["code"].toInt(), 2000);
    driveVoid(c.loadMyCustomWordbooks());
    EXPECT_TRUE(drive(c.addCustomToLearn(id)));
    bool onTheTab = false;
    for (const QJsonValue &book : post(QStringLiteral("/api/wordbooks/userWordbooks"), {})["data"].toArray())
        onTheTab = onTheTab || book["wordbookId"].toString() == id;
    EXPECT_TRUE(onTheTab);

    auto &m = open(id);
    ASSERT_TRUE(m.isWordbookCurrentlyPublic());
    // Goes from 30 to 29 words, so this first deletion already turns the book private.
    EXPECT_TRUE(drive(m.deleteSingleWord(m.words().first())));
    EXPECT_FALSE(m.isWordbookCurrentlyPublic());
    // Loads the list again to check what the backend stored, not just what the management
    // controller believes.
    driveVoid(c.loadMyCustomWordbooks());
    EXPECT_EQ(c.myCustomWordbooks().first().isPublic, 0);
    EXPECT_EQ(c.myCustomWordbooks().first().wordCount, 29);
}

// A custom book changed elsewhere (the flag raised) reloads the list once the page has listened
// for a second, and the flag is lowered; a closed page no longer answers it.
TEST_F(ManageWordsTest, AChangedCustomBookReloadsTheListAndLowersTheFlag)
{
    // Put in the container before the controller opens, and kept as a plain pointer so the test
    // can raise the flag itself.
    auto *flag = zf::Container::instance().put<zf::ObservableBool>(std::make_unique<zf::ObservableBool>(false),
                                                                   CustomWordbookChanges::flagTag);
    const QString id = makeBook(QStringLiteral("书"), 4);
    auto &m = open(id);
    time.advance(std::chrono::seconds(1));
    settle();
    ASSERT_EQ(m.words().size(), 4);

    // The book holds the first four ids, so the fifth is the first one it lacks. The post bypasses
    // the controller, which leaves the flag as its only sign of the change.
    post(QStringLiteral("/api/wordbooks/addWords"), {{"wordbookId", id}, {"wordIds", QJsonArray{wordIds(5).last()}}});
    const int loads = backend.countFor(QStringLiteral("/api/wordbooks/words"));
    flag->setValue(true);
    settle();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/words")), loads + 1);
    EXPECT_EQ(m.words().size(), 5);
    EXPECT_FALSE(flag->value()) << "the heard change is lowered";

    // After closing, the raised flag must cause no request and must stay raised, since lowering it
    // is the listener's part.
    m.onClose();
    flag->setValue(true);
    settle();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/words")), loads + 1);
    EXPECT_TRUE(flag->value()) << "nobody lowered it";
}

TEST_F(ManageWordsTest, SignOutEmptiesTheList)
{
    auto &m = open(makeBook(QStringLiteral("书"), 45));
    // Page 2, a search text and a selection move the state away from its defaults, so that each
    // reset below can be seen.
    driveVoid(m.loadMoreWords());
    ASSERT_EQ(m.currentPage(), 2);
    m.setSearchText(QStringLiteral("дом"));
    m.toggleWordSelection(m.words().first()->id);
    // No settle() follows: the list has to be empty as soon as the login flag changes.
    auth->isLoggedIn.setValue(false);
    EXPECT_TRUE(m.words().isEmpty());
    EXPECT_TRUE(m.searchText().isEmpty());
    EXPECT_EQ(m.selectedCount(), 0);
    EXPECT_EQ(m.currentPage(), 1);
    EXPECT_EQ(m.totalPages(), 1);
    // True although page 1 of 1 is reported, so hasMore() can't be worked out from those two
    // numbers alone.
    EXPECT_TRUE(m.hasMore());
}

} // namespace
