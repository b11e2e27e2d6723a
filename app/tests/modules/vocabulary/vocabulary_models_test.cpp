/*
 * Checks how the vocabulary models are read from JSON, written back and converted into one
 * another. Most tests parse a literal, pass it to a fromJson and compare fields; the writing tests
 * compare key order or the exact dumped text. Two failure policies are pinned down: the
 * learning-words reply drops a bad word or falls back to an empty response, while a single word or
 * a wordbook page throws DecodeError. The later tests cover values built in code: progress, mode
 * names, and the defaults filled in when a word or wordbook is converted for display.
 */
#include <gtest/gtest.h>

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/today_word_dto.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QStringList>

namespace {

Json parse(const char *text) { return Json::parse(text); }

// Keeps the object's iteration order, so comparing the result also checks the order of the keys.
// The lists expected below are not alphabetical, so a Json type that sorted its keys would fail
// them.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Ids in reply order, which shows at once which entries were dropped and whether the rest kept
// their places.
QStringList idsOf(const LearningWordsResponse &response)
{
    QStringList ids;
    for (const LearningWordData &word : response.words)
        ids << word.id;
    return ids;
}

} // namespace

// Two kinds of damage are told apart. A bad entry costs just itself: the 7 in the bare array is
// passed over and a, b, c remain. A bad count, progress or words value costs the whole reply: with
// words as an object, even the valid totalCount of 4 comes back as 0.
TEST(LearningWordsResponseTest, FindsTheWordsInEveryReplyShapeAndFallsBackToEmpty)
{
    const struct
    {
        const char *name;
        const char *data;
        QStringList ids;
        // Without a count in the reply this is the number of words kept, not received: three
        // entries, one with a bad date, give 2. A given count wins over the list, as with 40 for a
        // single word, and totalCount wins over total (9, not 1).
        int total;
        int learned;
        int review;
        // Passed through as sent, with no scaling: 30 stays 30.0 and 0.5 stays 0.5.
        double progress;
    } cases[] = {
        {"bare array with a number", R"([{"wordId":"a"},{"wordId":"b"},7,{"wordId":"c"}])", {"a", "b", "c"}, 3, 0, 0, 0.0},
        {"null words, words under data", R"({"words":null,"data":{"words":[{"id":"x"}]}})", {"x"}, 1, 0, 0, 0.0},
        {"own words win over data", R"({"words":[{"id":"own"}],"data":{"words":[{"id":"x"}]}})", {"own"}, 1, 0, 0, 0.0},
        {"short count names", R"({"words":[{"id":"a"}],"total":40,"learned":12,"review":3,"progress":30})", {"a"}, 40, 12, 3, 30.0},
        {"long names before short", R"({"words":[],"totalCount":9,"total":1,"learnedCount":2,"learned":5})", {}, 9, 2, 0, 0.0},
        {"a word with a bad date is skipped",
         R"({"words":[{"id":"a"},{"id":"bad","lastReviewTime":"tomorrow"},{"id":"c"}],"progressPercentage":0.5})",
         {"a", "c"}, 2, 0, 0, 0.5},
        {"a word with a wrong type is skipped", R"({"words":[{"id":"a","word":5},{"id":"b"}]})", {"b"}, 1, 0, 0, 0.0},
        {"a bad count empties everything", R"({"words":[{"id":"a"}],"totalCount":"12"})", {}, 0, 0, 0, 0.0},
        {"a real count is no whole number", R"({"words":[{"id":"a"}],"learnedCount":2.5})", {}, 0, 0, 0, 0.0},
        {"progress that is no number", R"({"words":[{"id":"a"}],"progress":"half"})", {}, 0, 0, 0, 0.0},
        {"words that are no list", R"({"words":{"id":"a"},"totalCount":4})", {}, 0, 0, 0, 0.0},
        {"neither words nor data", R"({"totalCount":4})", {}, 4, 0, 0, 0.0},
        {"a plain text", R"("nothing")", {}, 0, 0, 0, 0.0},
        {"null", "null", {}, 0, 0, 0, 0.0},
    };
    for (const auto &c : cases) {
        // No row may throw: even a plain string or null has to come back as an empty response.
        const LearningWordsResponse response = LearningWordsResponse::fromJson(parse(c.data));
        EXPECT_EQ(idsOf(response), c.ids) << c.name;
        EXPECT_EQ(response.totalCount, c.total) << c.name;
        EXPECT_EQ(response.learnedCount, c.learned) << c.name;
        EXPECT_EQ(response.reviewCount, c.review) << c.name;
        EXPECT_DOUBLE_EQ(response.progressPercentage, c.progress) << c.name;
    }
}

// The first literal carries competing and substitute keys: wordId beats id, examples fills
// exampleSentence, and imageUrl stands in for the missing audioUrl. The second has both URLs, and
// there audioUrl wins.
TEST(LearningWordDataTest, ReadsKeysWithTheirFallbacksAndBuildsTheRightOption)
{
    const LearningWordData full = LearningWordData::fromJson(parse(R"({
        "wordId":"w1","id":"ignored","word":"дом","translation":"房子","partOfSpeech":"名词",
        "examples":"Мой дом.","exampleTranslation":"我的房子。","imageUrl":"/img.png",
        "distractors":["猫","书"],"isLearned":true,"reviewCount":2,"lastReviewTime":"2024-05-01T08:30:00Z"})"));
    EXPECT_EQ(full.id, "w1");
    EXPECT_EQ(full.exampleSentence, QStringLiteral("Мой дом."));
    EXPECT_EQ(full.audioUrl, QStringLiteral("/img.png"));
    EXPECT_EQ(full.distractors, QStringList({"猫", "书"}));
    EXPECT_TRUE(full.isLearned);
    EXPECT_EQ(full.reviewCount, 2);
    // ASSERT rather than EXPECT, since the next line dereferences the optional.
    ASSERT_TRUE(full.lastReviewTime);
    EXPECT_EQ(full.lastReviewTime->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC));
    // The reply holds no options; the single correct one is built from the translation, with its
    // explanation made from partOfSpeech.
    ASSERT_EQ(full.options.size(), 1);
    EXPECT_EQ(full.options[0].text, "房子");
    EXPECT_TRUE(full.options[0].isCorrect);
    EXPECT_EQ(full.options[0].explanation, QStringLiteral("词性: 名词"));

    const LearningWordData bare = LearningWordData::fromJson(parse(R"({"id":"w2","audioUrl":"/a.mp3","imageUrl":"/i.png"})"));
    EXPECT_EQ(bare.id, "w2");
    EXPECT_EQ(bare.audioUrl, QStringLiteral("/a.mp3"));
    EXPECT_FALSE(bare.distractors);
    EXPECT_FALSE(bare.lastReviewTime);
    // The option is built even without a translation. Its text is then empty, and with no
    // partOfSpeech there is no explanation either.
    ASSERT_EQ(bare.options.size(), 1);
    EXPECT_EQ(bare.options[0].text, "");
    EXPECT_FALSE(bare.options[0].explanation);

    // No key is required: an empty object decodes to a word with an empty id.
    EXPECT_EQ(LearningWordData::fromJson(parse("{}")).id, "");
}

// Values are not converted: 1 is no bool, 1.5 no whole number, and one non-string among the
// distractors refuses the word. A null wordId counts as missing, so the second row fails on the
// type of id, which is read in its place.
TEST(LearningWordDataTest, RefusesWrongTypesAndBadDates)
{
    for (const char *json : {R"({"wordId":7})", R"({"wordId":null,"id":7})", R"({"translation":["x"]})",
                             R"({"distractors":["a",1]})", R"({"distractors":"a"})", R"({"isLearned":1})",
                             R"({"reviewCount":1.5})", R"({"lastReviewTime":"2024-13-45"})", R"({"lastReviewTime":5})",
                             R"({"imageUrl":false})", "[]"})
        EXPECT_THROW(LearningWordData::fromJson(parse(json)), DecodeError) << json;
}

TEST(LearningWordDataTest, WritesItsKeysInOrderWithoutDistractors)
{
    const LearningWordData word = LearningWordData::fromJson(
        parse(R"({"wordId":"w1","word":"дом","translation":"房子","examples":"Мой дом.","distractors":["猫"]})"));
    const Json json = word.toJson();
    // All the keys are written even when they have no value; distractors is the one field left
    // out.
    EXPECT_EQ(keysOf(json), QStringList({"id", "word", "translation", "pronunciation", "partOfSpeech", "explanation",
                                         "description", "exampleSentence", "exampleTranslation", "audioUrl", "options",
                                         "isLearned", "reviewCount", "lastReviewTime"}));
    EXPECT_EQ(json["exampleSentence"], "Мой дом.");
    EXPECT_TRUE(json["lastReviewTime"].is_null());
    // Missing optionals inside an option are written as null, not dropped.
    EXPECT_EQ(json["options"], parse(R"([{"text":"房子","isCorrect":true,"explanation":null,"audioUrl":null}])"));
    // Read back, the example (written under another key) and the distractors are gone.
    const LearningWordData again = LearningWordData::fromJson(json);
    EXPECT_FALSE(again.exampleSentence);
    EXPECT_FALSE(again.distractors);
    // The id survives because toJson writes it as "id", the key fromJson falls back to when wordId
    // is missing.
    EXPECT_EQ(again.id, "w1");

    // Aggregate initialisation, so the values follow the member order: words, total, learned,
    // review, progress.
    const LearningWordsResponse response{{word}, 1, 0, 0, 0.25};
    EXPECT_EQ(keysOf(response.toJson()), QStringList({"words", "totalCount", "learnedCount", "reviewCount", "progressPercentage"}));
}

TEST(LearningWordsModelFactoryTest, DecodesDataOrTheWholeReply)
{
    const ApiResponse<LearningWordsResponse> wrapped = LearningWordsModelFactory::fromJson(
        parse(R"({"success":true,"code":2000,"message":"ok","data":{"words":[{"id":"a"}],"totalCount":5}})"));
    ASSERT_TRUE(wrapped.data);
    EXPECT_EQ(idsOf(*wrapped.data), QStringList{"a"});
    EXPECT_EQ(wrapped.data->totalCount, 5);

    // An unsuccessful reply with null data still yields a response with an empty word list, so
    // callers can read the code and the list without a missing-data case.
    const ApiResponse<LearningWordsResponse> goalReached =
        LearningWordsModelFactory::fromJson(parse(R"({"success":false,"code":6202,"message":"今日学习目标已完成","data":null})"));
    EXPECT_TRUE(goalReached.hasCode(6202));
    ASSERT_TRUE(goalReached.data);
    EXPECT_TRUE(goalReached.data->words.isEmpty());
}

// Stricter than the learning-words reply: one bad word, such as the second one with createdAt
// "someday", fails the page instead of being skipped.
TEST(WordbookWordsResponseTest, PageDefaultsAndWholePageFailures)
{
    const WordbookWordsResponse empty = WordbookWordsResponse::fromJson(parse("{}"));
    // An empty reply reads as page 1 of 1, not page 0, and the missing wordbookInfo becomes an
    // object with empty defaults.
    EXPECT_EQ(empty.currentPage, 1);
    EXPECT_EQ(empty.totalPages, 1);
    EXPECT_EQ(empty.totalCount, 0);
    EXPECT_EQ(empty.wordbookInfo.title, "");
    EXPECT_EQ(empty.wordbookInfo.wordCount, 0);

    const WordbookWordsResponse page = WordbookWordsResponse::fromJson(parse(R"({
        "words":[{"wordId":"1","word":"кот","translation":"猫","tags":["动物"],"createdAt":"2024-01-02T03:04:05Z"}],
        "totalCount":41,"currentPage":2,"totalPages":3,"pageSize":20,"hasNext":true,"hasPrevious":true,
        "wordbookInfo":{"wordbookId":"b","title":"基础词汇","wordCount":41,"difficulty":"初级","isPublic":true}})"));
    ASSERT_EQ(page.words.size(), 1);
    EXPECT_EQ(page.words[0].tags, QStringList{"动物"});
    EXPECT_FALSE(page.words[0].examples);
    EXPECT_EQ(page.currentPage, 2);
    EXPECT_TRUE(page.hasNext);
    EXPECT_EQ(page.wordbookInfo.title, "基础词汇");
    EXPECT_EQ(page.wordbookInfo.difficulty, QStringLiteral("初级"));

    // Keys read only for their type still fail the whole page.
    for (const char *json : {R"({"words":[{"wordId":"1"},{"wordId":"2","createdAt":"someday"}]})",
                             R"({"words":[{"updatedAt":"2024-99-01"}]})", R"({"words":[{"distractors":[1]}]})",
                             R"({"words":[{"imageUrl":3}]})", R"({"words":[{"tags":"a"}]})", R"({"pageSize":"20"})",
                             R"({"wordbookInfo":{"createdAt":"later"}})", R"({"wordbookInfo":{"isPublic":1}})",
                             R"({"wordbookInfo":"b"})", R"({"words":[7]})"})
        EXPECT_THROW(WordbookWordsResponse::fromJson(parse(json)), DecodeError) << json;
}

// An absent keyword and an empty one give the same request, without the key. The dumped text is
// compared, so key order counts too.
TEST(WordbookWordsRequestTest, KeywordOnlyWhenNotEmpty)
{
    const struct
    {
        std::optional<QString> keyword;
        const char *json;
    } cases[] = {
        {std::nullopt, R"({"wordbookId":"b","page":2,"pageSize":20})"},
        {QString(), R"({"wordbookId":"b","page":2,"pageSize":20})"},
        {QStringLiteral("дом"), R"({"wordbookId":"b","page":2,"pageSize":20,"keyword":"дом"})"},
    };
    // The extra parentheses are needed: the preprocessor would otherwise split the macro argument
    // at the commas inside the braces.
    for (const auto &c : cases)
        EXPECT_EQ((WordbookWordsRequest{"b", 2, 20, c.keyword}.toJson().dump()), c.json);
}

TEST(LearningProgressTest, FractionNeverDividesByZero)
{
    // A fraction, not a percentage: 30 of 120 gives 0.25. A total of zero or below gives 0 instead
    // of a division.
    EXPECT_DOUBLE_EQ(LearningProgress::make("b", 30, 120, {}, 0).progressPercentage, 0.25);
    EXPECT_DOUBLE_EQ(LearningProgress::make("b", 3, 0, {}, 0).progressPercentage, 0.0);
    EXPECT_DOUBLE_EQ(LearningProgress::make("b", 0, -1, {}, 0).progressPercentage, 0.0);
    const LearningProgress progress =
        LearningProgress::make("b", 1, 4, QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC), 2);
    // The time is written in UTC with milliseconds. learnedWordIds stays empty although
    // learnedWords is 1, because make is given a count and no ids.
    EXPECT_EQ(progress.toJson().dump(),
              R"({"vocabularyBookId":"b","learnedWords":1,"totalWords":4,"progressPercentage":0.25,)"
              R"("lastStudyTime":"2024-05-01T08:00:00.000Z","learnedWordIds":[],"wordReviewCount":2})");
}

TEST(LearningModeTest, LabelsServerNamesAndTextForms)
{
    // The rows must stand in the order of allLearningModes, since the loop checks each against its
    // index. The server's names differ from the enumerators for both flashcard modes:
    // wordFlashcard is "flashcard" and sentenceFlashcard is "combined".
    const struct
    {
        LearningMode mode;
        const char *label;
        const char *server;
        const char *text;
    } cases[] = {
        {LearningMode::traditional, "传统模式", "traditional", "LearningMode.traditional"},
        {LearningMode::wordFlashcard, "单词闪卡", "flashcard", "LearningMode.wordFlashcard"},
        {LearningMode::sentenceFlashcard, "句子闪卡", "combined", "LearningMode.sentenceFlashcard"},
        {LearningMode::progressive, "渐进", "progressive", "LearningMode.progressive"},
    };
    int index = 0;
    for (const auto &c : cases) {
        EXPECT_EQ(allLearningModes[std::size_t(index)], c.mode);
        EXPECT_EQ(learningModeAt(index), c.mode);
        EXPECT_EQ(learningModeLabel(c.mode), QString::fromUtf8(c.label));
        EXPECT_EQ(learningModeServerName(c.mode), c.server);
        EXPECT_EQ(learningModeText(c.mode), c.text);
        EXPECT_EQ(learningModeFromServerName(c.server), c.mode);
        ++index;
    }
    // Four modes make 0 to 3 the valid indexes; one step past either end gives an empty optional.
    EXPECT_FALSE(learningModeAt(4));
    EXPECT_FALSE(learningModeAt(-1));
    // Server names match exactly: neither the enumerator's name nor a capital letter is accepted.
    EXPECT_FALSE(learningModeFromServerName("wordFlashcard"));
    EXPECT_FALSE(learningModeFromServerName("Traditional"));
}

TEST(UserWordbookTest, FallbacksForAMissingTitleCategoryAndCount)
{
    const UserWordbook bare = UserWordbook::fromWordbook(Wordbook{.wordbookId = "b"});
    EXPECT_EQ(bare.title, "未知词书");
    EXPECT_EQ(bare.category, "其它");
    EXPECT_EQ(bare.description, "");
    EXPECT_EQ(bare.wordCount, 0);
    // The fractional count is cut, not rounded: 37.9 becomes 37.
    const UserWordbook full =
        UserWordbook::fromWordbook(Wordbook{.title = "旅行", .wordCount = JsonNumber(37.9), .category = "基础俄"});
    EXPECT_EQ(full.title, "旅行");
    EXPECT_EQ(full.wordCount, 37);
    EXPECT_EQ(full.category, "基础俄");
}

// The conversion treats missing values in two ways: pronunciation and exampleSentence become empty
// strings, while partOfSpeech and distractors stay absent, so a reader of those two must check
// them first.
TEST(TodayWordDtoTest, EmptyTextsForMissingValuesAndOptionalsKept)
{
    const TodayWordDto bare = TodayWordDto::fromLearningWord(LearningWordData::fromJson(parse(R"({"id":"a","word":"да"})")));
    EXPECT_EQ(bare.pronunciation, "");
    EXPECT_EQ(bare.exampleSentence, "");
    EXPECT_FALSE(bare.partOfSpeech);
    EXPECT_FALSE(bare.distractors);
    // Runs both conversions in a row: examples is read into the word's exampleSentence, then
    // copied from there into the DTO.
    const TodayWordDto full = TodayWordDto::fromLearningWord(LearningWordData::fromJson(
        parse(R"({"id":"a","word":"да","translation":"是","pronunciation":"da","examples":"Да!","partOfSpeech":"语气词","distractors":["不"]})")));
    EXPECT_EQ(full.exampleSentence, "Да!");
    EXPECT_EQ(full.partOfSpeech, QStringLiteral("语气词"));
    EXPECT_EQ(full.distractors, QStringList{"不"});
}
