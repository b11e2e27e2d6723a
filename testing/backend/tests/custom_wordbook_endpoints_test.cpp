// The stand-in's custom word books: per-user books, the word search over the shared words, the
// server's own rules (owner only, private stays private, 30 words to be public, 20 for the
// plan), and the mirror that serves the books' pages and learning records.
#include <gtest/gtest.h>

#include "custom_wordbook_state.h"
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

constexpr qint64 kOwner = 10086;
constexpr qint64 kOther = 20001;

// All words get the same part of speech; no check here reads it.
QJsonObject wordOf(const QString &id, const QString &word, const QString &translation)
{
    return {{"wordId", id}, {"word", word}, {"translation", translation}, {"partOfSpeech", "名词"}};
}

// 40 numbered words plus a few real ones; "w1" appears in two books and counts once.
QJsonObject words()
{
    // The first, fourth and fifth word serve the prefix search: при is the keyword itself, привет
    // starts with it, and Припев starts with it after a capital letter.
    QJsonArray first{wordOf("w1", "привет", "你好；嗨"), wordOf("w2", "спасибо", "谢谢"),
                     wordOf("w3", "русский", "俄罗斯的；俄语的"), wordOf("w4", "при", "在……旁边"),
                     wordOf("w5", "Припев", "副歌")};
    QJsonArray second{wordOf("w1", "привет", "你好；嗨")};
    // The ids run from n0 to n39. That is enough for the 30 words a public book needs, and enough
    // matches for слово to fill a search reply up to its limit.
    for (int i = 0; i < 40; ++i)
        second.append(wordOf(QStringLiteral("n%1").arg(i), QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i)));
    return {{"b1", first}, {"b2", second}};
}

QJsonArray ids(const QStringList &list)
{
    QJsonArray array;
    for (const QString &id : list)
        array.append(id);
    return array;
}

// Gives n0 up to n(count - 1), so a longer list contains every shorter one, and adding it to a
// partly filled book adds just the difference.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("n%1").arg(i);
    return list;
}

// Keeps the order of the reply, because the search test compares the ranking as well as the words.
QStringList headwords(const QJsonObject &reply)
{
    QStringList list;
    for (const QJsonValue &word : reply["data"].toArray())
        list << word["word"].toString();
    return list;
}

// Each test gets a new fixture and with it a new store. The vocabulary state and the custom book
// state work on that one store, and the second reaches the first through the function set in the
// constructor.
class CustomWordbookStateTest : public ::testing::Test
{
protected:
    CustomWordbookStateTest()
        : vocabulary(store, QJsonArray(), QJsonObject(), QJsonObject{{"userId", kOwner}}), state(store, words())
    {
        // The lambda holds this, so it may be called only as long as the fixture lives; state is a
        // member and goes with it.
        state.vocabulary = [this] { return &vocabulary; };
    }

    // Sends the category 其它, which the first test expects to come back as 用户分享. Returns the id of
    // the new book for the calls that follow.
    QString create(const QString &title = QStringLiteral("旅行用语"), qint64 user = kOwner)
    {
        const QJsonObject reply = state.create(user, {{"title", title}, {"difficulty", "中级"}, {"category", "其它"}, {"isPublic", 0}});
        EXPECT_EQ(reply["code"].toInt(), 2000);
        return reply["data"]["wordbookId"].toString();
    }
    int add(const QString &book, const QStringList &wordIds, qint64 user = kOwner)
    {
        return state.addWords(user, {{"wordbookId", book}, {"wordIds", ids(wordIds)}})["code"].toInt();
    }
    // With no books first() gives an undefined value and so an empty object, whose texts read as
    // empty and whose numbers read as 0.
    QJsonObject firstBook(qint64 user = kOwner) { return state.myCustomWordbooks(user)["data"].toArray().first().toObject(); }

    // Declared before the two states that are built on it: members are constructed in this order
    // and destroyed in the reverse one.
    zt::StandInStore store;
    zt::VocabularyState vocabulary;
    zt::CustomWordbookState state;
};

TEST_F(CustomWordbookStateTest, CreateGivesAHexIdTheSharedCategoryAndAnUnreviewedPrivateBook)
{
    const QString id = create();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{24}$")).match(id).hasMatch()) << id.toStdString();
    const QJsonObject book = firstBook();
    EXPECT_EQ(book["category"].toString(), QStringLiteral("用户分享"));
    EXPECT_EQ(book["difficulty"].toString(), QStringLiteral("中级"));
    EXPECT_EQ(book["reviewStatus"].toString(), QStringLiteral("pending"));
    EXPECT_EQ(book["isPublic"].toInt(), 0);
    EXPECT_EQ(book["wordCount"].toInt(), 0);
    EXPECT_TRUE(state.myCustomWordbooks(kOther)["data"].toArray().isEmpty());

    // Asked public with no words, the book is made private and the reply says so.
    const QJsonObject publicAsk = state.create(kOwner, {{"title", "空的"}, {"isPublic", 1}});
    EXPECT_EQ(publicAsk["code"].toInt(), 2000);
    EXPECT_EQ(publicAsk["data"]["isPublic"].toInt(), 0);
    EXPECT_NE(publicAsk["message"].toString().indexOf(QStringLiteral("30")), -1);

    EXPECT_EQ(state.create(kOwner, {{"title", "   "}})["code"].toInt(), 2006);
    // The private book and the one asked public were kept; the title of nothing but spaces made
    // none.
    EXPECT_EQ(state.bookCount(), 2);
}

TEST_F(CustomWordbookStateTest, UpdateChangesOnlyTheKeysSent)
{
    const QString id = create();
    ASSERT_EQ(state.update(kOwner, {{"wordbookId", id}, {"description", "出门用"}, {"isPublic", 0}})["code"].toInt(), 2000);
    // The description is left out here and must keep the value of the call before. The difficulty
    // is in neither call and stays as it was created.
    ASSERT_EQ(state.update(kOwner, {{"wordbookId", id}, {"title", "新标题"}, {"isPublic", 0}})["code"].toInt(), 2000);
    const QJsonObject book = firstBook();
    EXPECT_EQ(book["title"].toString(), QStringLiteral("新标题"));
    EXPECT_EQ(book["description"].toString(), QStringLiteral("出门用"));
    EXPECT_EQ(book["difficulty"].toString(), QStringLiteral("中级"));
}

TEST_F(CustomWordbookStateTest, AddWordsSkipsKnownIdsAndRefusesUnknownOnes)
{
    const QString id = create();
    EXPECT_EQ(add(id, {"w1", "w2"}), 2000);
    // w2 is already in the book and counts once, so the two calls give three words: w1, w2 and w3.
    EXPECT_EQ(add(id, {"w2", "w3"}), 2000);
    EXPECT_EQ(firstBook()["wordCount"].toInt(), 3);
    // w4 is a known word, but the unknown id beside it refuses the whole call.
    EXPECT_EQ(add(id, {"w4", "nope"}), 4004);
    EXPECT_EQ(firstBook()["wordCount"].toInt(), 3) << "a refused add adds nothing";
    EXPECT_EQ(add(id, {}), 2006);

    // Removing is more lenient than adding: w9 is not in the book and is passed over, w1 goes, and
    // 3 words become 2.
    EXPECT_EQ(state.removeWords(kOwner, {{"wordbookId", id}, {"wordIds", ids({"w1", "w9"})}})["code"].toInt(), 2000);
    EXPECT_EQ(firstBook()["wordCount"].toInt(), 2);
}

// Nobody changes another user's book; the refusals carry a code and a message.
TEST_F(CustomWordbookStateTest, OnlyTheOwnerChangesABook)
{
    const QString id = create();
    // The list is built before the loop starts, so all four changes have been tried by the first
    // check. The title read after the loop shows that the update left no trace.
    for (const QJsonObject &reply :
         {state.update(kOther, {{"wordbookId", id}, {"title", "抢走"}, {"isPublic", 0}}),
          state.addWords(kOther, {{"wordbookId", id}, {"wordIds", ids({"w1"})}}),
          state.removeWords(kOther, {{"wordbookId", id}, {"wordIds", ids({"w1"})}}),
          state.addToLearn(kOther, {{"wordbookId", id}})}) {
        EXPECT_EQ(reply["code"].toInt(), 4003);
        EXPECT_FALSE(reply["message"].toString().isEmpty());
        EXPECT_FALSE(reply["success"].toBool());
    }
    EXPECT_EQ(firstBook()["title"].toString(), QStringLiteral("旅行用语"));
    // An id that names no book gives 4004, apart from the 4003 for a book that belongs to somebody
    // else.
    EXPECT_EQ(state.update(kOwner, {{"wordbookId", "000000000000000000000000"}, {"isPublic", 0}})["code"].toInt(), 4004);
}

TEST_F(CustomWordbookStateTest, PublicNeedsThirtyWordsAndThePlanTwenty)
{
    const QString id = create();
    // 19 words is one short of the plan's limit, and n19 below brings the book to exactly 20, so
    // both sides of the limit are tried.
    ASSERT_EQ(add(id, numbered(19)), 2000);
    const QJsonObject early = state.addToLearn(kOwner, {{"wordbookId", id}});
    EXPECT_EQ(early["code"].toInt(), 4001);
    EXPECT_NE(early["message"].toString().indexOf(QStringLiteral("20")), -1);
    ASSERT_EQ(add(id, {"n19"}), 2000);
    EXPECT_EQ(state.addToLearn(kOwner, {{"wordbookId", id}})["code"].toInt(), 2000);

    EXPECT_EQ(state.update(kOwner, {{"wordbookId", id}, {"isPublic", 1}})["code"].toInt(), 4001);
    // 20 of these 30 words are in the book already, so the call adds ten and reaches the public
    // limit exactly.
    ASSERT_EQ(add(id, numbered(30)), 2000);
    EXPECT_EQ(state.update(kOwner, {{"wordbookId", id}, {"isPublic", 1}})["code"].toInt(), 2000);
    EXPECT_EQ(firstBook()["isPublic"].toInt(), 1);
    // Going private is always allowed.
    EXPECT_EQ(state.update(kOwner, {{"wordbookId", id}, {"isPublic", 0}})["code"].toInt(), 2000);
}

// The book joins the owner's learning plan in the vocabulary state, and its pages are served
// there with a keyword; a private book's pages are read by nobody else.
TEST_F(CustomWordbookStateTest, MirrorServesPagesAndTheLearningPlan)
{
    const QString id = create();
    ASSERT_EQ(add(id, numbered(25)), 2000);
    ASSERT_EQ(state.addToLearn(kOwner, {{"wordbookId", id}})["code"].toInt(), 2000);
    const QJsonArray mine = vocabulary.userWordbooks(kOwner)["data"].toArray();
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine.first()["wordbookId"].toString(), id);

    // 25 words in pages of 20 make two pages, and the second holds the remaining 5.
    const QJsonObject page = vocabulary.wordbookWords({{"wordbookId", id}, {"page", 2}, {"pageSize", 20}});
    EXPECT_EQ(page["data"]["words"].toArray().size(), 5);
    EXPECT_EQ(page["data"]["totalPages"].toInt(), 2);
    const QJsonObject filtered =
        vocabulary.wordbookWords({{"wordbookId", id}, {"page", 1}, {"pageSize", 20}, {"keyword", "слово2"}});
    EXPECT_EQ(filtered["data"]["totalCount"].toInt(), 6) << "слово2 and слово20..24";

    EXPECT_TRUE(vocabulary.canRead(kOwner, id));
    EXPECT_FALSE(vocabulary.canRead(kOther, id));
}

TEST_F(CustomWordbookStateTest, SearchMatchesHeadwordsPrefixFirstAndChineseGlosses)
{
    // Letter case is ignored both in the keyword and in the headword. The exact match при comes
    // first although it is only the fourth word of its shared book.
    EXPECT_EQ(headwords(state.search({{"keyword", "ПРИ"}, {"chinese", false}})),
              (QStringList{"при", "привет", "Припев"}));
    EXPECT_EQ(headwords(state.search({{"keyword", "привет"}, {"chinese", false}})), QStringList{"привет"})
        << "a word in two books is one result";
    EXPECT_EQ(headwords(state.search({{"keyword", "спасибо"}, {"chinese", false}})), QStringList{"спасибо"});
    // Chinese characters in the keyword are looked for in the translation even with chinese set to
    // false: 俄语 lies inside 俄罗斯的；俄语的.
    EXPECT_EQ(headwords(state.search({{"keyword", "俄语"}, {"chinese", false}})), QStringList{"русский"});
    // All 40 numbered words match, and the reply is cut at searchLimit.
    EXPECT_EQ(state.search({{"keyword", "слово"}})["data"].toArray().size(), zt::CustomWordbookState::searchLimit);
    EXPECT_EQ(state.search({{"keyword", " "}})["code"].toInt(), 2006);
}

} // namespace
