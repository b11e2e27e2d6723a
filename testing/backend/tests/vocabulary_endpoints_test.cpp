#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "fixture_account.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace {

// An id that makeState gives no books or records, so it stands for a user who starts with nothing.
constexpr qint64 kOtherUser = 20001;

// A small catalogue: "b1" with six words, "b2" with two; the fixture user has b1 with two words
// learned in the traditional mode, the first of them due for review.
QJsonObject wordOf(const QString &id, const QString &word, const QString &translation)
{
    return {{"wordId", id}, {"word", word}, {"translation", translation}, {"partOfSpeech", "名词"}};
}

// The store is passed by reference. The tests declare it ahead of the state, so it is destroyed
// after the state.
zt::VocabularyState makeState(zt::StandInStore &store)
{
    // Each wordCount repeats the length of that book's word list below, so keep the two in step
    // when adding words.
    const QJsonArray books{QJsonObject{{"wordbookId", "b1"}, {"title", "基础词汇"}, {"isPublic", 1}, {"wordCount", 6}},
                           QJsonObject{{"wordbookId", "b2"}, {"title", "旅行"}, {"isPublic", 0}, {"wordCount", 2}}};
    // Keyed by wordbookId. The order inside each list matters, because the tests expect words to
    // be served in this order.
    const QJsonObject words{
        {"b1", QJsonArray{wordOf("w1", "дом", "房子"), wordOf("w2", "кот", "猫"), wordOf("w3", "вода", "水"),
                          wordOf("w4", "книга", "书"), wordOf("w5", "стол", "桌子"), wordOf("w6", "окно", "窗户")}},
        {"b2", QJsonArray{wordOf("t1", "поезд", "火车"), wordOf("t2", "билет", "票")}}};
    // Progress is given as counts, not ids: learnedWords 2 makes w1 and w2 learned, and
    // reviewWords 1 makes w1 due. The id "missing" is in no catalogue entry, and the first test
    // expects it to be left out of the user's books.
    const QJsonObject initial{
        {"userId", kFixtureUser},
        {"books", QJsonArray{"b1", "missing"}},
        {"records", QJsonArray{QJsonObject{{"wordbookId", "b1"}, {"learningMode", "traditional"}, {"learnedWords", 2},
                                           {"reviewWords", 1}, {"updatedAt", "2024-05-01T08:00:00Z"}}}}};
    return zt::VocabularyState(store, books, words, initial);
}

// With review false the request asks for new words up to the goal; with review true it asks for
// the words that are due. randomMode stays false because the tests compare exact id lists.
QJsonObject wordsBody(const QString &book, const QString &mode, int goal, bool review = false)
{
    return {{"wordbookId", book}, {"learningMode", mode}, {"learningGoal", goal}, {"review", review}, {"randomMode", false}};
}

// Works for learning replies and word pages alike, since both keep their words under data.words. A
// refusal without that array gives an empty list, just as an empty success does, so check the code
// as well where the difference matters.
QStringList idsOf(const QJsonObject &reply)
{
    QStringList ids;
    for (const QJsonValue &word : reply["data"]["words"].toArray())
        ids << word["wordId"].toString();
    return ids;
}

// A missing or non-numeric code reads as 0, which no test expects, so a malformed reply cannot
// pass as a known result.
int codeOf(const QJsonObject &reply) { return reply["code"].toInt(); }

// The answer at position i belongs to the id at position i. The lengths are not compared here, so
// that a test can send uneven lists on purpose.
QJsonObject updateBody(const QString &book, const QString &mode, const QStringList &ids, const QList<bool> &correct,
                       bool review = false)
{
    QJsonArray idList;
    for (const QString &id : ids)
        idList.append(id);
    QJsonArray correctList;
    for (const bool flag : correct)
        correctList.append(flag);
    return {{"wordbookId", book}, {"learningMode", mode}, {"wordIds", idList}, {"correctList", correctList}, {"review", review}};
}

// The record of `book` in the records reply of `mode`; empty when the user lacks the book.
QJsonObject recordOf(zt::VocabularyState &state, qint64 user, const QString &mode, const QString &book)
{
    for (const QJsonValue &record : state.records(user, {{"learningMode", mode}})["data"].toArray())
        if (record["wordbookId"].toString() == book)
            return record.toObject();
    // Fields read from this empty object are undefined, and an undefined value does not equal 0. A
    // check for a zero count therefore fails when the record is absent instead of passing by
    // accident.
    return {};
}

} // namespace

// Shows that the seeded progress belongs to one user and one mode: the second user has no books,
// and the same book in flashcard mode starts at zero.
TEST(VocabularyStateTest, UsersStartApartAndRecordsFollowTheMode)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    const QJsonArray fixtureBooks = state.userWordbooks(kFixtureUser)["data"].toArray();
    ASSERT_EQ(fixtureBooks.size(), 1);
    EXPECT_EQ(fixtureBooks[0]["wordbookId"], "b1");
    EXPECT_EQ(fixtureBooks[0]["isAdded"], 1);
    EXPECT_TRUE(state.userWordbooks(kOtherUser)["data"].toArray().isEmpty());

    const QJsonObject traditional = recordOf(state, kFixtureUser, "traditional", "b1");
    EXPECT_EQ(traditional["learningMode"], "traditional");
    EXPECT_EQ(traditional["learnedWordCount"], 2);
    EXPECT_EQ(traditional["totalCount"], 6);
    EXPECT_EQ(traditional["todayReviewCount"], 1);
    EXPECT_EQ(traditional["reviewWordIds"], QJsonArray{"w1"});
    EXPECT_EQ(traditional["updatedAt"], "2024-05-01T08:00:00Z");
    EXPECT_EQ(traditional["wordbook"]["title"], "基础词汇");
    const QJsonObject flashcard = recordOf(state, kFixtureUser, "flashcard", "b1");
    EXPECT_EQ(flashcard["learningMode"], "flashcard");
    EXPECT_EQ(flashcard["learnedWordCount"], 0);
    // The same book has a separate learning id in each mode, so a record cannot be identified by
    // its book alone.
    EXPECT_NE(flashcard["learningId"], traditional["learningId"]);

    // Mode names must match exactly: a capital letter, an unknown name and an empty string are all
    // refused as malformed.
    for (const char *mode : {"Traditional", "wordFlashcard", ""})
        EXPECT_EQ(codeOf(state.records(kFixtureUser, {{"learningMode", mode}})), 2006) << mode;
    // b2 is in the catalogue but not among the user's books, which gives 4004, whereas a bad mode
    // gives 2006.
    EXPECT_EQ(codeOf(state.singleRecord(kFixtureUser, {{"wordbookId", "b2"}, {"learningMode", "traditional"}})), 4004);
    const QJsonObject single = state.singleRecord(kFixtureUser, {{"wordbookId", "b1"}, {"learningMode", "traditional"}});
    EXPECT_EQ(single["data"]["learnedWordCount"], 2);
}

// Over every word of every stand-in book: no wrong option means what the word means in any sense
// (видеть beside увидеть, компания beside фирма, зонт beside зонтик), and no two options share one.
TEST(VocabularyStateTest, NoDistractorSharesASenseWithTheWordOrAnotherDistractor)
{
    // Turns a translation into its set of senses: notes in full-width brackets go first, then the
    // rest is split at full-width semicolons and trimmed. For example "房子（旧）；家" becomes 房子 and 家.
    // The gloss is taken by value because remove() edits it in place.
    const auto senses = [](QString gloss) {
        static const QRegularExpression note(QStringLiteral("（[^（）]*）"));
        QSet<QString> set;
        for (const QString &part : gloss.remove(note).split(u'；'))
            if (!part.trimmed().isEmpty())
                set.insert(part.trimmed());
        return set;
    };
    QFile file(QStringLiteral(":/backend-data/vocabulary/words.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject books = QJsonDocument::fromJson(file.readAll()).object();
    // Counts the words checked. Without it, a resource that parsed to an empty object would run no
    // iteration and the test would pass having compared nothing.
    int items = 0;
    for (auto book = books.begin(); book != books.end(); ++book) {
        const QJsonArray words = book.value().toArray();
        for (const QJsonValue &value : words) {
            const QJsonObject word = value.toObject();
            const QJsonArray distractors = zt::VocabularyState::distractorsFor(words, word);
            EXPECT_EQ(distractors.size(), 3) << word["word"].toString().toStdString();
            // Starts with the word's own senses and takes in those of each distractor after its
            // check. The third distractor is thus compared with the word and both earlier
            // distractors, which covers every pair.
            QSet<QString> taken = senses(word["translation"].toString());
            for (const QJsonValue &distractor : distractors) {
                const QSet<QString> own = senses(distractor.toString());
                EXPECT_FALSE(own.intersects(taken)) << word["word"].toString().toStdString() << ": " << distractor.toString().toStdString();
                taken.unite(own);
            }
            ++items;
        }
    }
    EXPECT_GT(items, 1400);
}

// Checks which words are served and where their wrong options come from. The seeded w1 and w2 are
// skipped, and they do not use up the day's goal: a goal of 3 yields three new words, not one.
TEST(VocabularyStateTest, NewWordsComeUnlearnedWithThreeDistractorsOfTheirBook)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    const QJsonObject reply = state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 3));
    EXPECT_EQ(codeOf(reply), 2000);
    EXPECT_EQ(idsOf(reply), QStringList({"w3", "w4", "w5"}));
    // Every meaning in b1 and none from b2, so an option borrowed from the other book would fail
    // the check below.
    const QSet<QString> meanings{"房子", "猫", "水", "书", "桌子", "窗户"};
    for (const QJsonValue &word : reply["data"]["words"].toArray()) {
        const QJsonArray distractors = word["distractors"].toArray();
        ASSERT_EQ(distractors.size(), 3);
        // A set drops duplicates, so a size of 3 after three inserts proves that the options
        // differ from one another.
        QSet<QString> seen;
        for (const QJsonValue &d : distractors) {
            EXPECT_TRUE(meanings.contains(d.toString()));
            EXPECT_NE(d.toString(), word["translation"].toString());
            seen.insert(d.toString());
        }
        EXPECT_EQ(seen.size(), 3);
    }
    EXPECT_EQ(reply["data"]["totalCount"], 6);
    EXPECT_EQ(reply["data"]["learnedCount"], 2);
    // A book of two words has only one other meaning to offer.
    state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 1));
    // Another mode has its own progress.
    EXPECT_EQ(idsOf(state.learningWords(kFixtureUser, wordsBody("b1", "flashcard", 2))), QStringList({"w1", "w2"}));
}

// Follows one book through two days. Each step builds on the answers before it, so moving or
// removing a call changes the codes expected later.
TEST(VocabularyStateTest, TheDaysStateDecidesTheCodes)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    QDate day(2024, 5, 2);
    // Captures day by reference, so assigning to day further down moves the state to the new date
    // without setting the function again.
    state.today = [&] { return day; };

    // Due for review: the one word; once answered right, nothing is due.
    const QJsonObject due = state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 20, true));
    EXPECT_EQ(idsOf(due), QStringList{"w1"});
    EXPECT_EQ(codeOf(state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {"w1"}, {true}, true))), 2000);
    // 2302 is the reply when no word is due, here because the right answer to w1 removed the only
    // one.
    EXPECT_EQ(codeOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 20, true))), 2302);

    // A goal of 3: two learned today leave room for one; the third reaches the goal.
    EXPECT_EQ(codeOf(state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {"w3", "w4"}, {true, false}))), 2000);
    // w3 and w4 both count toward the goal although w4 was answered wrong, so 3 - 2 leaves one
    // place, and w5 is the next unlearned word.
    EXPECT_EQ(idsOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 3))), QStringList{"w5"});
    state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {"w5"}, {true}));
    // 6202 means the day's goal is reached. It is returned although w6 is still unlearned.
    EXPECT_EQ(codeOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 3))), 6202);
    // The word answered wrong is due now.
    EXPECT_EQ(idsOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 20, true))), QStringList{"w4"});
    // Counts w3, w4 and w5. The answer to w1 was sent as a review and does not add to the day's
    // learned words.
    EXPECT_EQ(recordOf(state, kFixtureUser, "traditional", "b1")["todayLearnedCount"], 3);

    // A new day starts the count again; slashed words never come back.
    day = day.addDays(1);
    EXPECT_EQ(recordOf(state, kFixtureUser, "traditional", "b1")["todayLearnedCount"], 0);
    // Slashes one word of each kind: w6 was never learned, and w4 is learned but due again.
    EXPECT_EQ(codeOf(state.slashWords(kFixtureUser, {{"wordbookId", "b1"}, {"learningMode", "traditional"}, {"wordIds", QJsonArray{"w6", "w4"}}})),
              2000);
    // With w1 to w5 learned and w6 slashed, nothing new is left. A used-up book answers 2000 with
    // an empty list, which keeps it apart from the 6202 of a reached goal.
    const QJsonObject rest = state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 3));
    EXPECT_EQ(codeOf(rest), 2000);
    EXPECT_TRUE(idsOf(rest).isEmpty());
    // w4 was the only word due, so slashing it empties the review list too.
    EXPECT_EQ(codeOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 3, true))), 2302);
    // Two seeded words, three learned yesterday and the slashed w6 make 6. w4 was already learned
    // and is not counted a second time.
    EXPECT_EQ(recordOf(state, kFixtureUser, "traditional", "b1")["learnedWordCount"], 6);
}

// Separates two kinds of refusal: 2006 for a request that is malformed in itself, 4004 for a book
// the user does not have.
TEST(VocabularyStateTest, MalformedRequestsAndForeignBooksAreRefused)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    // The replies are computed while the array is initialised, so all these calls run in the
    // listed order on one shared state before the first code is compared.
    const struct
    {
        const char *name;
        QJsonObject reply;
        int code;
    } cases[] = {
        {"words of a book the user lacks", state.learningWords(kFixtureUser, wordsBody("b2", "traditional", 5)), 4004},
        {"words in no mode", state.learningWords(kFixtureUser, wordsBody("b1", "combined2", 5)), 2006},
        {"words with no goal", state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 0)), 2006},
        {"uneven answer lists", state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {"w1", "w2"}, {true})), 2006},
        {"no answers", state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {}, {})), 2006},
        {"answers for a foreign book", state.updateRecords(kFixtureUser, updateBody("b2", "traditional", {"t1"}, {true})), 4004},
        {"slash without ids", state.slashWords(kFixtureUser, {{"wordbookId", "b1"}, {"learningMode", "traditional"}}), 2006},
        {"delete a foreign book", state.deleteWordbook(kOtherUser, {{"wordbookId", "b1"}}), 4004},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeOf(c.reply), c.code) << c.name;
    // Answers for words outside the book change nothing.
    state.updateRecords(kFixtureUser, updateBody("b1", "traditional", {"t1"}, {true}));
    // 2 is the seeded count, so this also shows that none of the refused calls above added a
    // learned word to the record.
    EXPECT_EQ(recordOf(state, kFixtureUser, "traditional", "b1")["learnedWordCount"], 2);
}

TEST(VocabularyStateTest, DeletionDropsTheBookWithItsRecordsInEveryMode)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    // Creates progress in a second mode, so that the deletion has records to drop in both modes
    // checked below.
    state.updateRecords(kFixtureUser, updateBody("b1", "flashcard", {"w1"}, {true}));
    EXPECT_EQ(codeOf(state.deleteWordbook(kFixtureUser, {{"wordbookId", "b1"}})), 2000);
    EXPECT_TRUE(state.userWordbooks(kFixtureUser)["data"].toArray().isEmpty());
    for (const char *mode : {"traditional", "flashcard"})
        EXPECT_TRUE(state.records(kFixtureUser, {{"learningMode", mode}})["data"].toArray().isEmpty()) << mode;
    EXPECT_EQ(codeOf(state.learningWords(kFixtureUser, wordsBody("b1", "traditional", 5))), 4004);
    // Deleting is not repeatable: once the book is gone, a second request is answered like one for
    // a book the user never had.
    EXPECT_EQ(codeOf(state.deleteWordbook(kFixtureUser, {{"wordbookId", "b1"}})), 4004);
}

// wordbookWords takes no user id, so pages are cut from the catalogue itself and do not depend on
// anybody's progress.
TEST(VocabularyStateTest, WordPagesFilterByKeywordAndPageThrough)
{
    zt::StandInStore store;
    zt::VocabularyState state = makeState(store);
    const QJsonObject first = state.wordbookWords({{"wordbookId", "b1"}, {"page", 1}, {"pageSize", 4}});
    // keys() returns the names in sorted order, so this compares the full set of top-level fields
    // and fails if one is added or lost.
    EXPECT_EQ(QStringList(first.keys()), QStringList({"code", "data", "message"}));
    EXPECT_EQ(first["code"], 2000);
    EXPECT_EQ(idsOf(first), QStringList({"w1", "w2", "w3", "w4"}));
    // Six words at four per page round up to two pages, the second holding the remaining w5 and
    // w6.
    EXPECT_EQ(first["data"]["totalPages"], 2);
    EXPECT_EQ(first["data"]["hasNext"], true);
    EXPECT_EQ(first["data"]["hasPrevious"], false);
    EXPECT_EQ(first["data"]["wordbookInfo"]["title"], "基础词汇");
    // The catalogue stores 1, but the page must hold a real boolean, since a JSON number does not
    // compare equal to true.
    EXPECT_EQ(first["data"]["wordbookInfo"]["isPublic"], true);
    const QJsonObject second = state.wordbookWords({{"wordbookId", "b1"}, {"page", 2}, {"pageSize", 4}});
    EXPECT_EQ(idsOf(second), QStringList({"w5", "w6"}));
    EXPECT_EQ(second["data"]["hasNext"], false);

    // The capital О matches without regard to case every word but книга, and 桌 matches a
    // translation, not a word. A keyword of blanks filters nothing.
    const struct
    {
        const char *keyword;
        QStringList ids;
    } filters[] = {{"О", {"w1", "w2", "w3", "w5", "w6"}}, {"桌", {"w5"}}, {"  ", {"w1", "w2", "w3", "w4", "w5", "w6"}}, {"zzz", {}}};
    for (const auto &f : filters) {
        const QJsonObject page = state.wordbookWords({{"wordbookId", "b1"}, {"page", 1}, {"pageSize", 20}, {"keyword", f.keyword}});
        EXPECT_EQ(idsOf(page), f.ids) << f.keyword;
        // The total counts the words left after filtering, not the six in the book.
        EXPECT_EQ(page["data"]["totalCount"], f.ids.size()) << f.keyword;
        // Even "zzz", which matches no word, reports one page, so the page count does not fall to
        // 0.
        EXPECT_EQ(page["data"]["totalPages"], 1) << f.keyword;
    }
    // Any book of the catalogue, added or not; none beyond it.
    EXPECT_EQ(idsOf(state.wordbookWords({{"wordbookId", "b2"}, {"page", 1}, {"pageSize", 20}})), QStringList({"t1", "t2"}));
    EXPECT_EQ(state.wordbookWords({{"wordbookId", "nope"}, {"page", 1}, {"pageSize", 20}})["code"], 4004);
    // Pages are numbered from 1, so page 0 is refused as malformed and not treated as the first
    // page.
    EXPECT_EQ(state.wordbookWords({{"wordbookId", "b1"}, {"page", 0}, {"pageSize", 20}})["code"], 2006);
}

namespace {

// The routes over HTTP: the vocabulary endpoints with the accounts beside them.
class VocabularyEndpointsTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no request is sent to a
    // backend that did not start. The framework builds a new fixture object for each test, so
    // deletions in one test do not reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addFoundationEndpoints(backend);
        zt::addEndpoints(backend, QStringLiteral("vocabulary"));
    }

    // Sends one request, waits for its end and returns the JSON body. The HTTP status is not
    // looked at, so tests judge by the code in the body; a body that is not a JSON object comes
    // back as an empty object.
    QJsonObject post(const QString &path, const QJsonObject &body, const QString &token, const QByteArray &zone = {})
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // An empty token sends no header at all, which is how the tests act as a caller without a
        // session. The timezone header below follows the same rule.
        if (!token.isEmpty())
            request.setRawHeader("session-token", token.toUtf8());
        if (!zone.isEmpty())
            request.setRawHeader("timezone", zone);
        // The caller of QNetworkAccessManager::post has to delete the reply, hence the unique_ptr.
        // The request is asynchronous and finishes only while events are processed, so the next
        // line waits for it.
        std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    zt::StandInBackend backend;
    // Members are initialised in declaration order, so backend must stay above this line. The
    // network manager comes last and is therefore destroyed before the backend it talks to.
    const bool started = backend.start();
    QNetworkAccessManager network;
};

} // namespace

TEST_F(VocabularyEndpointsTest, EveryRouteEndsARequestWithoutAValidSession)
{
    // Seven routes with two tokens each make 14 requests. The body names no book, so getting 2001
    // throughout shows that the session check comes before any complaint about missing fields.
    for (const char *path : {"/api/learning/words", "/api/learning/records", "/api/learning/records/single",
                             "/api/learning/slashWords", "/api/wordbooks/userWordbooks", "/api/wordbooks/words",
                             "/api/wordbooks/delete"}) {
        for (const QString &token : {QString(), QStringLiteral("not-a-session")})
            EXPECT_EQ(zt::codeOf(post(QString::fromUtf8(path), {{"learningMode", "traditional"}}, token)), 2001) << path;
    }
    // The answers upload keeps the plain check of the global endpoints for callers without one.
    EXPECT_EQ(zt::codeOf(post("/api/learning/updateRecords", updateBody("wb-1", "flashcard", {"w1"}, {true}, true), {})), 2000);
    // One id with no answer is uneven, so a caller without a token still has the lists checked and
    // gets 2006 here, not 2001.
    EXPECT_EQ(zt::codeOf(post("/api/learning/updateRecords", updateBody("wb-1", "flashcard", {"w1"}, {}), {})), 2006);
}

TEST_F(VocabularyEndpointsTest, TheFixtureUserAndASecondUserKeepTheirOwnBooks)
{
    const QString fixture = QStringLiteral("tok-secret-123");
    // Works on the backend's own store, so an account and session created here directly are known
    // to the routes at once.
    zt::StandInAccounts accounts(backend.store());
    const auto other = accounts.create(QStringLiteral("fox@example.com"), QStringLiteral("pass-5678"), QStringLiteral("狐狸"), {}, 0);
    ASSERT_TRUE(other);
    const QString second = accounts.openSession(*other);

    const QJsonArray books = post("/api/wordbooks/userWordbooks", {}, fixture)["data"].toArray();
    ASSERT_EQ(books.size(), 3);
    const QString book = books[0]["wordbookId"].toString();
    // Collects a mode once for each book with progress in it. All four modes list the three books,
    // but only traditional and flashcard are expected to contain learned words.
    QStringList progressed;
    for (const char *mode : {"traditional", "flashcard", "combined", "progressive"}) {
        const QJsonArray records = post("/api/learning/records", {{"learningMode", mode}}, fixture)["data"].toArray();
        EXPECT_EQ(records.size(), 3) << mode;
        for (const QJsonValue &record : records)
            if (record["learnedWordCount"].toInt() > 0)
                progressed << QString::fromUtf8(mode);
    }
    progressed.removeDuplicates();
    EXPECT_EQ(progressed, QStringList({"traditional", "flashcard"}));

    const QJsonObject words = post("/api/learning/words", wordsBody(book, "traditional", 5), fixture);
    ASSERT_EQ(words["code"], 2000);
    const QJsonArray served = words["data"]["words"].toArray();
    ASSERT_EQ(served.size(), 5);
    for (const QJsonValue &word : served) {
        EXPECT_EQ(word["distractors"].toArray().size(), 3);
        EXPECT_FALSE(word["word"].toString().isEmpty());
    }

    // The second user starts empty and cannot touch the fixture user's book.
    EXPECT_TRUE(post("/api/wordbooks/userWordbooks", {}, second)["data"].toArray().isEmpty());
    // The foreign attempt has to come first: the owner's success on the next line then shows that
    // the refusal left the book in place. After that, two of the three books remain.
    EXPECT_EQ(zt::codeOf(post("/api/wordbooks/delete", {{"wordbookId", book}}, second)), 4004);
    EXPECT_EQ(zt::codeOf(post("/api/wordbooks/delete", {{"wordbookId", book}}, fixture)), 2000);
    EXPECT_EQ(post("/api/wordbooks/userWordbooks", {}, fixture)["data"].toArray().size(), 2);
    // The page of a book is there for anyone signed in, in its raw shape.
    const QJsonObject page = post("/api/wordbooks/words", {{"wordbookId", book}, {"page", 1}, {"pageSize", 20}}, second);
    EXPECT_EQ(page["code"], 2000);
    EXPECT_FALSE(page.contains("success"));
    EXPECT_EQ(page["data"]["words"].toArray().size(), 20);
}

// The day's goal counts in the day of the caller's zone, from its "timezone" header on the
// store's clock: ten minutes past midnight there is a new day while UTC's date stays.
TEST_F(VocabularyEndpointsTest, TheDayFollowsTheRequestsZoneAcrossMidnight)
{
    const QString fixture = QStringLiteral("tok-secret-123");
    qint64 now = 0;
    // The clock reads now through a reference, so each change to the variable below takes effect
    // with the next request.
    backend.store().setClock([&] { return now; });
    const QString book = post("/api/wordbooks/userWordbooks", {}, fixture)["data"].toArray().first()["wordbookId"].toString();
    const struct
    {
        const char *zone;
        QByteArray before; // the header at 23:50 there
        QByteArray after;  // and twenty minutes later
        QDateTime at;      // 23:50 there
    } cases[] = {
        {"Asia/Shanghai", "+08:00", "+08:00", QDateTime(QDate(2026, 3, 28), QTime(15, 50), Qt::UTC)},
        // Summer time starts at midnight: 23:50 is followed by 01:10.
        {"America/Havana", "-05:00", "-04:00", QDateTime(QDate(2026, 3, 8), QTime(4, 50), Qt::UTC)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        // Both cases use the same user and book, and the second one sets the clock back by weeks.
        // Its goal is open again because learned words count for one local date only.
        now = c.at.toMSecsSinceEpoch();
        const QJsonObject served = post("/api/learning/words", wordsBody(book, "traditional", 1), fixture, c.before);
        ASSERT_EQ(zt::codeOf(served), 2000);
        const QString id = served["data"]["words"].toArray().first()["wordId"].toString();
        // With a goal of 1, this single answer reaches it.
        EXPECT_EQ(zt::codeOf(post("/api/learning/updateRecords", updateBody(book, "traditional", {id}, {true}), fixture, c.before)), 2000);
        now += 5 * 60 * 1000;
        // At 23:55 local time it is still the same day, so the goal stays reached.
        EXPECT_EQ(zt::codeOf(post("/api/learning/words", wordsBody(book, "traditional", 1), fixture, c.before)), 6202);
        now += 15 * 60 * 1000;
        // Checks the test's own times: if the UTC date changed as well, the reply below could not
        // show which of the two days was counted.
        ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(now, Qt::UTC).date(), c.at.date()) << "UTC's day stays";
        EXPECT_EQ(zt::codeOf(post("/api/learning/words", wordsBody(book, "traditional", 1), fixture, c.after)), 2000);
    }
    // Only a well-formed offset counts.
    EXPECT_EQ(zt::VocabularyState::offsetSecondsOf("+08:00"), 8 * 3600);
    // The sign covers the minutes too, giving -12600 seconds and not -3 hours plus 30 minutes.
    EXPECT_EQ(zt::VocabularyState::offsetSecondsOf("-03:30"), -(3 * 3600 + 30 * 60));
    // In turn: empty, no sign, a one-digit hour, an hour out of range, 60 minutes, a zone name,
    // and a valid offset with a trailing character. The last one shows that the whole text has to
    // match.
    for (const char *bad : {"", "08:00", "+8:00", "+15:00", "+08:60", "UTC", "+08:00x"})
        EXPECT_FALSE(zt::VocabularyState::offsetSecondsOf(QString::fromLatin1(bad))) << bad;
}
