/*
 * Pins how word books, word book groups, learning records and learned words pass between JSON and
 * their types. Some fields are loose and take the text of whatever value arrives, while others are
 * strict and answer a wrong type with DecodeError; the tables below fix which is which. The
 * encoding checks mostly compare whole dumped text, so they also settle key order and whether an
 * unset value is written as null or its key is left out. Values are built afresh in each test, and
 * nested types are checked through their containers as well as alone.
 */
#include <gtest/gtest.h>

#include "base/bean/learned_word_beans.h"
#include "base/bean/wordbook_beans.h"

#include <functional>

namespace {

// A syntax error would surface here, outside the type being tested, so the malformed inputs below
// are wrong in shape or type but still valid JSON.
Json wordbookJson(const char *text) { return Json::parse(text); }

TEST(WordbookTest, LooseFieldsTakeAnyValuesTextAndFlag)
{
    const struct
    {
        const char *json;
        // Each row looks at a different field, so it carries its own check instead of an expected
        // value of one fixed type.
        std::function<void(const Wordbook &)> check;
    } cases[] = {
        {R"({"wordbookId":12})", [](const Wordbook &b) { EXPECT_EQ(b.wordbookId, QStringLiteral("12")); }},
        {R"({"wordbookId":"wb-1"})", [](const Wordbook &b) { EXPECT_EQ(b.wordbookId, QStringLiteral("wb-1")); }},
        {R"({"difficulty":7.5})", [](const Wordbook &b) { EXPECT_EQ(b.difficulty, QStringLiteral("7.5")); }},
        {R"({"title":true})", [](const Wordbook &b) { EXPECT_EQ(b.title, QStringLiteral("true")); }},
        {R"({"createdAt":"2024-05-01T08:00:00Z"})",
         [](const Wordbook &b) { EXPECT_EQ(b.createdAt, QStringLiteral("2024-05-01T08:00:00Z")); }},
        {R"({"title":null,"wordCount":null,"coverImageUrl":null})",
         [](const Wordbook &b) {
             // Null leaves a loose text field unset rather than turning it into the text "null".
             // The cover image is held as a Json value, so its empty state is a JSON null.
             EXPECT_FALSE(b.title);
             EXPECT_FALSE(b.wordCount);
             EXPECT_TRUE(b.coverImageUrl.is_null());
         }},
        {R"({"isAdded":1})", [](const Wordbook &b) { EXPECT_TRUE(b.isAdded); }},
        {R"({"isAdded":1.0})", [](const Wordbook &b) { EXPECT_TRUE(b.isAdded); }},
        {R"({"isAdded":true})", [](const Wordbook &b) { EXPECT_TRUE(b.isAdded); }},
        {R"({"isAdded":"1"})", [](const Wordbook &b) { EXPECT_FALSE(b.isAdded); }},
        {R"({"isAdded":2})", [](const Wordbook &b) { EXPECT_FALSE(b.isAdded); }},
        {R"({"isAdded":false})", [](const Wordbook &b) { EXPECT_FALSE(b.isAdded); }},
        {R"({})", [](const Wordbook &b) { EXPECT_FALSE(b.isAdded); }},
    };
    for (const auto &c : cases) {
        // The expectations run inside the row's lambda and do not print the input themselves; the
        // trace adds it to their failure messages.
        SCOPED_TRACE(c.json);
        c.check(Wordbook::fromJson(wordbookJson(c.json)));
    }
}

TEST(WordbookTest, StrictFieldsRejectOtherTypes)
{
    // Unlike the title or the id, the author name is not converted from a number. The last two
    // inputs show that the root must be an object, too.
    for (const char *bad : {R"({"authorName":5})", R"({"isPublic":"1"})", R"({"wordCount":"30"})",
                            R"({"wordCount":true})", "[]", "\"book\""})
        EXPECT_THROW(Wordbook::fromJson(wordbookJson(bad)), DecodeError) << bad;
}

TEST(WordbookTest, ToJsonWritesEveryKeyInOrderWithValuesAsHeld)
{
    // The inputs separate converted values from kept ones: the id 12 is held as text and written
    // as "12", while the cover image 42 stays a number and isPublic keeps its decimal point as
    // 1.0.
    Wordbook book = Wordbook::fromJson(
        wordbookJson(R"({"wordbookId":12,"wordCount":30,"isPublic":1.0,"coverImageUrl":42,"title":"旅游俄语"})"));
    // The literal has no isAdded, so the flag is false until this call; the true at the end of the
    // expected text comes from here.
    book.setAdded();
    EXPECT_EQ(book.toJson().dump(),
              R"({"title":"旅游俄语","isPublic":1.0,"createdAt":null,"updatedAt":null,"wordCount":30,)"
              R"("authorName":null,"difficulty":null,"wordbookId":"12","description":null,"coverImageUrl":42,)"
              R"("category":null,"reviewStatus":null,"userId":null,"isAdded":true})");
}

TEST(WordbooksBeanTest, DecodesGroupsAndWritesTheListOnlyWhenPresent)
{
    const WordbooksBean group = WordbooksBean::fromJson(
        wordbookJson(R"({"category":"考试","wordbooks":[{"title":"四级"},{"title":"六级","isAdded":1}]})"));
    ASSERT_TRUE(group.wordbooks);
    ASSERT_EQ(group.wordbooks->size(), 2);
    EXPECT_EQ(group.wordbooks->at(1).title, QStringLiteral("六级"));
    EXPECT_TRUE(group.wordbooks->at(1).isAdded);
    const Json written = group.toJson();
    // The list is written ahead of the category although the input had them the other way round,
    // so the order comes from toJson and not from the reply.
    EXPECT_EQ(written.begin().key(), "wordbooks");
    EXPECT_EQ(written["category"], "考试");

    // An absent list and a null one are both left out when written, whereas an unset category is
    // still written as null.
    EXPECT_EQ(WordbooksBean::fromJson(wordbookJson(R"({"category":"考试"})")).toJson().dump(), R"({"category":"考试"})");
    EXPECT_EQ(WordbooksBean::fromJson(wordbookJson(R"({"wordbooks":null})")).toJson().dump(), R"({"category":null})");
    // An empty array is a list that is present, which callers can tell apart from no list at all.
    EXPECT_TRUE(WordbooksBean::fromJson(wordbookJson(R"({"wordbooks":[]})")).wordbooks->isEmpty());

    // The last input is a proper list of objects whose first book is bad: a failure inside one
    // book fails the whole group.
    for (const char *bad : {R"({"category":5})", R"({"wordbooks":{}})", R"({"wordbooks":["四级"]})",
                            R"({"wordbooks":[{"authorName":1}]})"})
        EXPECT_THROW(WordbooksBean::fromJson(wordbookJson(bad)), DecodeError) << bad;
}

TEST(LearningRecordBeanTest, DecodesAndWritesTheBookLast)
{
    // The ids and createdAt arrive as numbers here, though all are held as text except learningId.
    // The timestamp 1714550400000 is kept as its digits and not turned into a date.
    const LearningRecordBean record = LearningRecordBean::fromJson(wordbookJson(R"({
        "wordbook":{"wordbookId":3,"title":"基础"},"learningId":88,"userid":10086,"wordbookId":3,
        "learningMode":"traditional","reviewWordIds":["w1","w2"],"totalCount":120,
        "createdAt":1714550400000,"updatedAt":"2024-05-02","todayLearnedCount":5,"todayReviewCount":0,
        "learnedWordCount":40})"));
    EXPECT_EQ(record.learningId, 88);
    EXPECT_EQ(record.userid, QStringLiteral("10086"));
    EXPECT_EQ(record.reviewWordIds, (QStringList{QStringLiteral("w1"), QStringLiteral("w2")}));
    EXPECT_EQ(record.createdAt, QStringLiteral("1714550400000"));
    ASSERT_TRUE(record.wordbook);
    EXPECT_EQ(record.wordbook->wordbookId, QStringLiteral("3"));

    const Json written = record.toJson();
    // The book's own text is spliced in from its toJson, so this check depends only on the book
    // coming last, not on how the book itself is written.
    EXPECT_EQ(written.dump(),
              R"({"learningId":88,"userid":"10086","wordbookId":"3","learningMode":"traditional",)"
              R"("reviewWordIds":["w1","w2"],"totalCount":120,"createdAt":"1714550400000","updatedAt":"2024-05-02",)"
              R"("todayLearnedCount":5,"todayReviewCount":0,"learnedWordCount":40,"wordbook":)"
                  + record.wordbook->toJson().dump() + "}");
}

TEST(LearningRecordBeanTest, AbsentAndNullMembers)
{
    // Both inputs must give the same record, so null and absent are interchangeable for these
    // members. When written, the word list becomes [] and the other unset values null, but the
    // wordbook key disappears entirely.
    for (const char *json : {R"({})", R"({"learningId":null,"reviewWordIds":null,"wordbook":null,"totalCount":null})"}) {
        const LearningRecordBean record = LearningRecordBean::fromJson(wordbookJson(json));
        EXPECT_FALSE(record.learningId) << json;
        EXPECT_FALSE(record.wordbook) << json;
        EXPECT_EQ(record.toJson().dump(),
                  R"({"learningId":null,"userid":null,"wordbookId":null,"learningMode":null,"reviewWordIds":[],)"
                  R"("totalCount":null,"createdAt":null,"updatedAt":null,"todayLearnedCount":null,)"
                  R"("todayReviewCount":null,"learnedWordCount":null})")
            << json;
    }
}

TEST(LearningRecordBeanTest, WrongTypesFail)
{
    // Counts and learningId take JSON integers only: 2.0, "88" and true are all refused. The word
    // ids are strict as well, so [1] fails where the numeric userid above was accepted as text.
    for (const char *bad : {R"({"learningId":2.0})", R"({"learningId":"88"})", R"({"totalCount":3.5})",
                            R"({"todayLearnedCount":true})", R"({"reviewWordIds":"w1"})", R"({"reviewWordIds":[1]})",
                            R"({"wordbook":"基础"})", R"({"wordbook":{"authorName":1}})", "[]"})
        EXPECT_THROW(LearningRecordBean::fromJson(wordbookJson(bad)), DecodeError) << bad;
}

TEST(LearnedWordDtoTest, DefaultsDatesAndRoundTrip)
{
    // Two kinds of text field show up in the output below: those such as word and translation
    // default to an empty string, while those such as pronunciation and imageUrl stay unset and
    // are written as null.
    const LearnedWordDto empty = LearnedWordDto::fromJson(wordbookJson(R"({"memoryStage":null,"tags":null})"));
    EXPECT_EQ(empty.memoryStage, 0);
    EXPECT_TRUE(empty.tags.isEmpty());
    EXPECT_TRUE(empty.word.isEmpty());
    EXPECT_FALSE(empty.pronunciation);
    EXPECT_FALSE(empty.isMastered);
    EXPECT_EQ(empty.toJson().dump(),
              R"({"wordId":"","word":"","translation":"","pronunciation":null,"partOfSpeech":null,)"
              R"("difficulty":null,"examples":null,"exampleTranslation":null,"tags":[],"imageUrl":null,)"
              R"("learningMode":"","wordbookId":"","wordbookTitle":"","memoryStage":0,"nextReviewDate":null,)"
              R"("isMastered":false,"firstLearnedAt":null,"lastLearnedAt":null})");

    // The three dates cover the cases a reply can bring: one with a UTC mark, one that is text but
    // no date, and one without any zone.
    const LearnedWordDto word = LearnedWordDto::fromJson(wordbookJson(R"({
        "wordId":"w1","word":"книга","translation":"书","tags":["名词","A1"],"memoryStage":3,"isMastered":true,
        "nextReviewDate":"2024-05-03T08:00:00.000Z","firstLearnedAt":"not a date","lastLearnedAt":"2024-05-01 21:15"})"));
    EXPECT_EQ(word.nextReviewDate, QDateTime(QDate(2024, 5, 3), QTime(8, 0), Qt::UTC));
    // Text that cannot be read as a date leaves the field unset without failing the decode; only a
    // value that is not text, such as the 5 in the next test, raises DecodeError.
    EXPECT_FALSE(word.firstLearnedAt);
    // Without a zone the time is taken as local, so the expected value is built with Qt::LocalTime
    // and the test holds in whatever zone it runs.
    EXPECT_EQ(word.lastLearnedAt, QDateTime(QDate(2024, 5, 1), QTime(21, 15), Qt::LocalTime));
    const Json written = word.toJson();
    EXPECT_EQ(written["nextReviewDate"], "2024-05-03T08:00:00.000Z");
    EXPECT_TRUE(written["firstLearnedAt"].is_null());
    // A local time is written without a zone mark, while the UTC one keeps its Z. Seconds and
    // milliseconds are filled in, so 21:15 becomes 21:15:00.000 and later round trips are stable.
    EXPECT_EQ(written["lastLearnedAt"], "2024-05-01T21:15:00.000");
    EXPECT_EQ(written["tags"], wordbookJson(R"(["名词","A1"])"));
    EXPECT_EQ(LearnedWordDto::fromJson(written).toJson(), written);
}

TEST(LearnedWordDtoTest, WrongTypesFail)
{
    // The stage and the mastered flag are strict here: 1 is not accepted for true, unlike isAdded
    // of a word book.
    for (const char *bad : {R"({"nextReviewDate":5})", R"({"word":5})", R"({"pronunciation":1})",
                            R"({"memoryStage":2.0})", R"({"memoryStage":"2"})", R"({"isMastered":1})",
                            R"({"tags":"名词"})", R"({"tags":[1]})", R"({"lastLearnedAt":true})"})
        EXPECT_THROW(LearnedWordDto::fromJson(wordbookJson(bad)), DecodeError) << bad;
}

TEST(LearnedWordsRequestDtoTest, LeavesOutEmptyModeAndBook)
{
    LearnedWordsRequestDto query;
    // The mode is set, but to an empty string, and the book is never set; both keys must be
    // missing from the request, whereas the unset filters and sorting are written as null.
    query.learningMode = QString();
    EXPECT_EQ(query.toJson().dump(),
              R"({"masteredOnly":null,"reviewOnly":null,"page":1,"pageSize":20,"sortBy":null,"sortOrder":null})");

    // The same query is filled in further, and the page size is left alone so that its default of
    // 20 shows up again beside the chosen page.
    query.learningMode = QStringLiteral("progressive");
    query.wordbookId = QStringLiteral("12");
    query.masteredOnly = true;
    query.page = 3;
    query.sortOrder = QStringLiteral("desc");
    EXPECT_EQ(query.toJson().dump(),
              R"({"learningMode":"progressive","wordbookId":"12","masteredOnly":true,"reviewOnly":null,)"
              R"("page":3,"pageSize":20,"sortBy":null,"sortOrder":"desc"})");
}

TEST(LearnedWordsResponseDtoTest, PageDefaultsWordsAndFailures)
{
    // A reply without paging figures is taken as page 1 of size 20 rather than page 0 of size 0.
    const LearnedWordsResponseDto empty = LearnedWordsResponseDto::fromJson(wordbookJson(R"({"totalCount":0})"));
    EXPECT_EQ(empty.currentPage, 1);
    EXPECT_EQ(empty.pageSize, 20);
    EXPECT_TRUE(empty.learnedWords.isEmpty());
    EXPECT_FALSE(empty.hasNext);

    const LearnedWordsResponseDto page = LearnedWordsResponseDto::fromJson(wordbookJson(R"({
        "learnedWords":[{"word":"дом"},{"word":"мир"}],"totalCount":42,"currentPage":2,"pageSize":20,
        "totalPages":3,"hasNext":true,"hasPrevious":true})"));
    ASSERT_EQ(page.learnedWords.size(), 2);
    EXPECT_EQ(page.learnedWords[1].word, QStringLiteral("мир"));
    const Json written = page.toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"learnedWords", "totalCount", "currentPage", "pageSize", "totalPages",
                                              "hasNext", "hasPrevious"}));
    // Each word is expected in the form its own toJson gives, so the word's format is settled in
    // one place and only its position in the list is tested here.
    EXPECT_EQ(written["learnedWords"][1], page.learnedWords[1].toJson());

    // A bad field in one word fails the whole page, and the paging figures are as strict as the
    // words: 1.0 is no page number and "true" is no flag.
    for (const char *bad : {R"({"learnedWords":{}})", R"({"learnedWords":["дом"]})",
                            R"({"learnedWords":[{"word":1}]})", R"({"currentPage":1.0})", R"({"hasNext":"true"})",
                            R"({"totalPages":"3"})"})
        EXPECT_THROW(LearnedWordsResponseDto::fromJson(wordbookJson(bad)), DecodeError) << bad;
}

} // namespace
