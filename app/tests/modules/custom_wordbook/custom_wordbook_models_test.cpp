// The records of the custom word-book endpoints: decoding with its defaults and strict types, the
// wire bodies in their key order, and the list decoders that drop a bad element.
#include "modules/custom_wordbook/custom_wordbook_models.h"
#include "modules/custom_wordbook/custom_wordbook_service.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include "design/design_tokens.h"

#include <gtest/gtest.h>

namespace {

// Joins the keys of the top level only, in iteration order, so one string comparison checks which
// keys were written and in what order. The expected lists below are not alphabetical, so this
// relies on Json keeping the order of insertion.
std::string keys(const Json &json)
{
    std::string out;
    // The brackets matter: + binds tighter than ?:, so without them the first pass would add ""
    // instead of the first key, out would stay empty and so would the result.
    for (auto it = json.begin(); it != json.end(); ++it)
        out += (out.empty() ? "" : ",") + it.key();
    return out;
}

TEST(CustomWordbookModels, BookDecodingDefaultsAndIds)
{
    // A missing date is filled with the time of decoding. The second of slack keeps the comparison
    // below true even if that time is held in whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // With both id keys present, "wordbookId" is the one taken.
    const CustomWordbook both = CustomWordbook::fromJson(Json::parse(R"({"wordbookId":"wb","id":"other","title":"T"})"));
    EXPECT_EQ(both.id, "wb");
    // A null date counts as a missing one and does not fail the decoding.
    const CustomWordbook bare = CustomWordbook::fromJson(Json::parse(R"({"title":"T","createdAt":null})"));
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.isPublic, 0);
    EXPECT_EQ(bare.difficulty, QStringLiteral("初级"));
    EXPECT_EQ(bare.category, QStringLiteral("其它"));
    EXPECT_GE(bare.createdAt, before);
    EXPECT_FALSE(bare.description);
    EXPECT_FALSE(bare.words);

    // Encoding: "id", never "wordbookId"; absent optional members left out.
    EXPECT_EQ(keys(bare.toJson()), "id,title,difficulty,category,isPublic,userId,createdAt,updatedAt,wordCount");
    const CustomWordbook full = CustomWordbook::fromJson(Json::parse(
        R"({"id":"x","title":"T","description":"d","coverImageUrl":"c","isPublic":1,"wordCount":3,
            "createdAt":"2026-01-02T03:04:05Z","words":[{"wordId":"w","word":"дом","translation":"房子"}]})"));
    EXPECT_EQ(keys(full.toJson()),
              "id,title,description,difficulty,category,isPublic,coverImageUrl,userId,createdAt,updatedAt,wordCount,words");
    // The word was read from "wordId" but goes out under "id", as the book itself does.
    EXPECT_EQ(full.toJson()["words"][0]["id"], "w");
    EXPECT_TRUE(full.isPublicBook());
}

TEST(CustomWordbookModels, WrongTypesFailTheElementOnly)
{
    // One member is wrong in each text: a number as title, a text as flag, a fraction as count, an
    // unreadable date, and a number inside a nested word, which fails the whole book.
    for (const char *bad : {R"({"title":5})", R"({"isPublic":"1"})", R"({"wordCount":2.5})", R"({"createdAt":"soon"})",
                            R"({"words":[{"word":1}]})"})
        EXPECT_THROW(CustomWordbook::fromJson(Json::parse(bad)), DecodeError) << bad;

    // The element with the numeric id is dropped and the order kept: three go in, two remain, and
    // "c" moves from index 2 to index 1.
    const auto list = MyCustomWordbooksModelFactory::fromJson(Json::parse(
        R"({"code":2000,"success":true,"data":[{"id":"a"},{"id":7},{"id":"c"}]})"));
    // Fatal checks, since the lines after them dereference data and index into it.
    ASSERT_TRUE(list.data);
    ASSERT_EQ(list.data->size(), 2);
    EXPECT_EQ(list.data->at(0).id, "a");
    EXPECT_EQ(list.data->at(1).id, "c");

    // An object where a list belongs gives a list that is present but empty, not absent data.
    const auto objectData = SearchWordsModelFactory::fromJson(Json::parse(R"({"code":2000,"data":{"word":"x"}})"));
    ASSERT_TRUE(objectData.data);
    EXPECT_TRUE(objectData.data->isEmpty());
}

TEST(CustomWordbookModels, FullRecordsRoundTripInTheirKeyOrder)
{
    // The keys stand in the order toJson writes them and the dates in the form it writes,
    // milliseconds included, because the dumped texts are compared below.
    const char *full = R"({"id":"b1","title":"旅行","description":"d","difficulty":"中级","category":"旅游用语",)"
                       R"("isPublic":1,"coverImageUrl":"c.png","userId":"u","createdAt":"2026-01-02T03:04:05.000Z",)"
                       R"("updatedAt":"2026-01-03T03:04:05.000","wordCount":1,"words":[{"id":"w","word":"дом",)"
                       R"("translation":"房子","pronunciation":"[dom]","explanation":"e","exampleSentence":"s",)"
                       R"("exampleTranslation":"t","category":"名词","difficulty":"初级"}]})";
    const CustomWordbook book = CustomWordbook::fromJson(Json::parse(full));
    EXPECT_EQ(book.toJson().dump(), Json::parse(full).dump());
    // The trailing Z makes this a UTC time; updatedAt has no zone suffix, so it is read as local
    // time and written back without one.
    EXPECT_EQ(book.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(book.updatedAt.timeSpec(), Qt::LocalTime);
    ASSERT_TRUE(book.words);
    EXPECT_EQ(book.words->at(0)->exampleTranslation, QStringLiteral("t"));

    // The preferred id key wins even over an "id" of the wrong type; without it "id" must be a text.
    struct Case
    {
        const char *json;
        const char *id; // nullptr: undecodable
    };
    // A preferred key that is present but of the wrong type throws even beside a good "id": there
    // is no falling back. An array in place of the object throws too.
    for (const Case &c : {Case{R"({"wordId":"w","id":5})", "w"}, Case{R"({"id":"i"})", "i"}, Case{R"({"id":5})", nullptr},
                          Case{R"({"wordId":5,"id":"i"})", nullptr}, Case{R"({"word":"дом","explanation":1})", nullptr},
                          Case{R"({"difficulty":false})", nullptr}, Case{R"([{"word":"дом"}])", nullptr}}) {
        SCOPED_TRACE(c.json);
        if (c.id)
            EXPECT_EQ(RussianWord::fromJson(Json::parse(c.json))->id, QString::fromUtf8(c.id));
        else
            EXPECT_THROW(RussianWord::fromJson(Json::parse(c.json)), DecodeError);
    }
    EXPECT_EQ(CustomWordbook::fromJson(Json::parse(R"({"wordbookId":"b","id":[1]})")).id, "b");
    EXPECT_THROW(CustomWordbook::fromJson(Json::parse(R"({"words":{}})")), DecodeError);
    // Stricter than the list decoders above: a bad element in a book's own words is not dropped
    // but fails the book.
    EXPECT_THROW(CustomWordbook::fromJson(Json::parse(R"({"words":["w"]})")), DecodeError);

    // A book made in code has no dates: written as null, read back as the moment of decoding.
    CustomWordbook made;
    made.title = QStringLiteral("新");
    const Json written = made.toJson();
    EXPECT_TRUE(written["createdAt"].is_null());
    EXPECT_TRUE(CustomWordbook::fromJson(written).updatedAt.isValid());
}

TEST(CustomWordbookModels, WordsHaveNoValueEquality)
{
    const Json json = Json::parse(R"({"wordId":"w1","id":"ignored","word":"привет","translation":"你好","pronunciation":"[p]"})");
    const RussianWordPtr a = RussianWord::fromJson(json);
    // The same JSON decoded twice gives two objects, and containsWord looks for the object itself,
    // so b is not found in a list holding a despite equal contents.
    const RussianWordPtr b = RussianWord::fromJson(json);
    EXPECT_EQ(a->id, "w1");
    EXPECT_NE(a.get(), b.get());
    const RussianWordList list{a};
    EXPECT_TRUE(containsWord(list, a.get()));
    EXPECT_FALSE(containsWord(list, b.get()));
    EXPECT_EQ(keys(a->toJson()), "id,word,translation,pronunciation");

    RussianWordDto dto;
    dto.wordId = "d1";
    dto.word = "дом";
    dto.translation = "房子";
    dto.description = "住的地方";
    dto.partOfSpeech = "名词";
    dto.examples = "Мой дом.";
    // The description becomes the explanation and the part of speech the category, while examples
    // is not carried into exampleSentence.
    const RussianWordPtr converted = dto.toRussianWord();
    EXPECT_EQ(converted->explanation, QStringLiteral("住的地方"));
    EXPECT_EQ(converted->category, QStringLiteral("名词"));
    EXPECT_FALSE(converted->exampleSentence);
}

TEST(CustomWordbookModels, RequestBodiesInWireOrder)
{
    struct Case
    {
        Json body;
        std::string expected;
    };
    // Only the members that are set reach the body, so a change of visibility sends the id and the
    // flag alone.
    UpdateWordbookRequest visibility;
    visibility.wordbookId = "b";
    visibility.isPublic = 1;
    // Copied before the other members are filled in, so visibility keeps its two-key body.
    UpdateWordbookRequest full = visibility;
    full.title = "t";
    full.description = "d";
    full.difficulty = "中级";
    full.category = "用户分享";
    CreateCustomWordbookRequest create{"t", std::nullopt, "初级", "用户分享", 0};
    CreateCustomWordbookRequest described{"t", QStringLiteral("d"), "初级", "用户分享", 1};
    // An empty word list is still written as [], and the search's "chinese" is sent as false
    // although it was never set. Both sides go through dump, so spacing in the literals is
    // irrelevant but key order counts.
    for (const Case &c : {Case{visibility.toJson(), R"({"wordbookId":"b","isPublic":1})"},
                          Case{full.toJson(), R"({"wordbookId":"b","title":"t","description":"d","difficulty":"中级","category":"用户分享","isPublic":1})"},
                          Case{create.toJson(), R"({"title":"t","difficulty":"初级","category":"用户分享","isPublic":0})"},
                          Case{described.toJson(), R"({"title":"t","description":"d","difficulty":"初级","category":"用户分享","isPublic":1})"},
                          Case{custom_wordbook::AddWordbookRequest{"b"}.toJson(), R"({"wordbookId":"b"})"},
                          Case{AddWordsToWordbookRequest{"b", {"1", "2"}}.toJson(), R"({"wordbookId":"b","wordIds":["1","2"]})"},
                          Case{RemoveWordsFromWordbookRequest{"b", {}}.toJson(), R"({"wordbookId":"b","wordIds":[]})"},
                          Case{RussianWordSearchRequest{"дом"}.toJson(), R"({"keyword":"дом","chinese":false})"}})
        EXPECT_EQ(c.body.dump(), Json::parse(c.expected).dump());
}

TEST(CustomWordbookModels, CategoryColours)
{
    EXPECT_EQ(CustomWordbook::categoryColorOf(QStringLiteral("用户分享")), DesignTokens::primary());
    // rgba() packs alpha, red, green and blue from the highest byte down, so the leading FF means
    // fully opaque.
    EXPECT_EQ(CustomWordbook::categoryColorOf(QStringLiteral("日常用语")).rgba(), 0xFF3498DBu);
    EXPECT_EQ(CustomWordbook::categoryColorOf(QStringLiteral("旅游用语")).rgba(), 0xFF16A085u);
    // Only the start of the category name above it, and it does not get that category's colour:
    // part of a name is no match.
    EXPECT_EQ(CustomWordbook::categoryColorOf(QStringLiteral("旅游")).rgba(), 0xFF95A5A6u);
}

} // namespace
