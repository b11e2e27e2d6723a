/*
 * Feeds literal JSON replies to the wordbook and learning-record factories and checks what
 * survives decoding. The tests separate three levels of failure: a bad envelope throws
 * DecodeError, a bad list element is dropped and logged while its neighbours stay, and a bad
 * single payload leaves data unset but keeps code and success. A null reply is a case of its own
 * and is answered with code -1 instead of an exception. The fixture controls the clock and the log
 * paths, which are process-wide state, so that log lines can be counted per test.
 */
#include <gtest/gtest.h>

#include "base/model/wordbook_model_factories.h"
#include "harness.h"
#include "utils/log_utils.h"

#include <QFile>

namespace {

Json factoryJson(const char *text) { return Json::parse(text); }

// The list decoders log each skipped element under "ApiResponse.list"; the logger drops bursts
// and repeats per tag, so every test runs at its own hour with a fresh log file.
class WordbookModelFactoriesTest : public ::testing::Test
{
protected:
    // The counter is static because gtest builds a new fixture object for each test; a plain
    // member would restart and give every test the same hour. The first test runs at 01:00, the
    // second at 02:00, and so on.
    void SetUp() override
    {
        static int hour = 0;
        time.clock.setNow(QDateTime(QDate(2031, 1, 1), QTime(0, 0)).addSecs(3600 * ++hour));
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    void TearDown() override
    {
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }
    // Counts occurrences of the text, not lines, in the log file as it is on disk at the moment of
    // the call. A file that cannot be opened counts as 0, so an expected 0 would not prove that a
    // log was written.
    qsizetype logged(const QString &text) const
    {
        // The path is read here and not kept from SetUp, which cleared it; the logger fills it in
        // when it writes.
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(text) : 0;
    }

    zt::TempFolders folders;
    zt::FakeTime time;
};

TEST_F(WordbookModelFactoriesTest, UserWordbooksSkipAMalformedBookWithOneLogLine)
{
    // Book 2 fails because authorName is a number. Book 1 and book 3 show what is tolerated
    // instead: a numeric wordbookId becomes a string, and isAdded given as 1 reads as true.
    const auto response = UserWordbooksListModelFactory::fromJson(factoryJson(R"({"success":true,"code":2000,"message":"ok",
        "data":[{"wordbookId":1,"title":"基础"},{"wordbookId":2,"authorName":404},{"wordbookId":3,"isAdded":1}]})"));
    EXPECT_EQ(response.code, 2000);
    ASSERT_TRUE(response.data);
    // ASSERT rather than EXPECT, since the at() calls below would be out of range on a shorter
    // list.
    ASSERT_EQ(response.data->size(), 2);
    EXPECT_EQ(response.data->at(0).wordbookId, QStringLiteral("1"));
    EXPECT_EQ(response.data->at(1).wordbookId, QStringLiteral("3"));
    EXPECT_TRUE(response.data->at(1).isAdded);
    EXPECT_EQ(logged(QStringLiteral("解析列表项失败: ")), 1);
    // The log line names the field and the value that failed, not just the fact of a failure.
    EXPECT_EQ(logged(QStringLiteral("authorName: 404")), 1);
}

TEST_F(WordbookModelFactoriesTest, LearningRecordsAndGroupsSkipMalformedElements)
{
    // Two of the four elements are dropped: 2.0 is a floating-point number in JSON and is not
    // taken for an integer id, and "record" is not an object. So at(1) is the record with id 3.
    const auto records = LearningRecordsModelFactory::fromJson(factoryJson(R"({"code":2000,
        "data":[{"learningId":1},{"learningId":2.0},"record",{"learningId":3,"reviewWordIds":["w9"]}]})"));
    ASSERT_TRUE(records.data);
    ASSERT_EQ(records.data->size(), 2);
    EXPECT_EQ(records.data->at(0).learningId, 1);
    EXPECT_EQ(records.data->at(1).reviewWordIds, QStringList{QStringLiteral("w9")});

    // A group with one bad book is left out whole; the other groups stay.
    const auto groups = WordbookModelFactory::fromJson(factoryJson(R"({"code":2000,"data":[
        {"category":"考试","wordbooks":[{"title":"四级"}]},
        {"category":"旅游","wordbooks":[{"title":"问路"},{"authorName":false}]},
        {"category":"日常"}]})"));
    ASSERT_TRUE(groups.data);
    ASSERT_EQ(groups.data->size(), 2);
    EXPECT_EQ(groups.data->at(0).category, QStringLiteral("考试"));
    EXPECT_EQ(groups.data->at(1).category, QStringLiteral("日常"));
    // A group without "wordbooks" is valid and leaves the member unset, which differs from an
    // empty list.
    EXPECT_FALSE(groups.data->at(1).wordbooks);
}

TEST_F(WordbookModelFactoriesTest, ListsOfAnythingButAListAreEmpty)
{
    // An object, a string that merely looks like a list, an absent member and null: each gives a
    // present but empty list, with the code of the reply kept and no exception.
    const char *replies[] = {R"({"code":2000,"data":{"wordbookId":1}})", R"({"code":2000,"data":"[]"})",
                             R"({"code":2000})", R"({"code":2000,"data":null})"};
    for (const char *reply : replies) {
        const Json json = factoryJson(reply);
        const auto books = UserWordbooksListModelFactory::fromJson(json);
        ASSERT_TRUE(books.data) << reply;
        EXPECT_TRUE(books.data->isEmpty()) << reply;
        EXPECT_EQ(books.code, 2000) << reply;
        EXPECT_TRUE(LearningRecordsModelFactory::fromJson(json).data->isEmpty()) << reply;
        EXPECT_TRUE(WordbookModelFactory::fromJson(json).data->isEmpty()) << reply;
    }
}

TEST_F(WordbookModelFactoriesTest, NullReplyGivesCodeMinusOne)
{
    // A default Json is the null value. The list factories still give a list that can be iterated,
    // while the single-record factory below has no empty form to give and leaves data unset.
    const auto books = UserWordbooksListModelFactory::fromJson(Json());
    EXPECT_EQ(books.code, -1);
    EXPECT_EQ(books.success, false);
    EXPECT_EQ(books.message, QStringLiteral("响应数据为空"));
    ASSERT_TRUE(books.data);
    EXPECT_TRUE(books.data->isEmpty());
    EXPECT_EQ(LearningRecordsModelFactory::fromJson(Json()).code, -1);
    EXPECT_TRUE(WordbookModelFactory::fromJson(Json()).data->isEmpty());

    const auto single = SingleLearningRecordModelFactory::fromJson(Json());
    EXPECT_EQ(single.code, -1);
    EXPECT_EQ(single.message, QStringLiteral("响应数据为空"));
    EXPECT_FALSE(single.data);
}

TEST_F(WordbookModelFactoriesTest, SingleRecordFromDataOrTheWholeReply)
{
    // Types are converted by field: learningId stays a number, while wordbookId 12 becomes the
    // string "12".
    const auto record = SingleLearningRecordModelFactory::fromJson(factoryJson(R"({"success":true,"code":2000,
        "data":{"learningId":7,"wordbookId":12,"learningMode":"flashcard","wordbook":{"title":"基础"}}})"));
    ASSERT_TRUE(record.data);
    EXPECT_EQ(record.data->learningId, 7);
    EXPECT_EQ(record.data->wordbookId, QStringLiteral("12"));
    EXPECT_EQ(record.data->wordbook->title, QStringLiteral("基础"));

    // No "data": the record is read from the reply itself, whose envelope members are no record fields.
    const auto whole = SingleLearningRecordModelFactory::fromJson(factoryJson(R"({"success":false,"code":5001,"message":"无记录"})"));
    // Data is present here even though the reply carries no record, so a caller has to look at
    // learningId to tell whether one came.
    ASSERT_TRUE(whole.data);
    EXPECT_FALSE(whole.data->learningId);
    EXPECT_TRUE(whole.data->reviewWordIds.isEmpty());
    EXPECT_EQ(whole.code, 5001);

    // A payload that fails leaves the data out and keeps the envelope.
    for (const char *reply : {R"({"success":true,"code":2000,"data":{"learningId":"7"}})",
                              R"({"success":true,"code":2000,"data":[{"learningId":7}]})"}) {
        // The first payload has its id as text, the second is a list where an object is expected.
        // Unlike a bad list element, neither leaves a partial record behind.
        const auto failed = SingleLearningRecordModelFactory::fromJson(factoryJson(reply));
        EXPECT_FALSE(failed.data) << reply;
        EXPECT_EQ(failed.success, true) << reply;
        EXPECT_EQ(failed.code, 2000) << reply;
    }
}

TEST_F(WordbookModelFactoriesTest, BadEnvelopeFails)
{
    // In the first three replies "data" is a valid empty list, so only the wrongly typed envelope
    // member can cause the throw. The last two are valid JSON whose root is not an object.
    for (const char *reply : {R"({"success":"true","data":[]})", R"({"code":"2000","data":[]})",
                              R"({"message":1,"data":[]})", "[]", "\"ok\""}) {
        const Json json = factoryJson(reply);
        EXPECT_THROW(UserWordbooksListModelFactory::fromJson(json), DecodeError) << reply;
        EXPECT_THROW(LearningRecordsModelFactory::fromJson(json), DecodeError) << reply;
        EXPECT_THROW(WordbookModelFactory::fromJson(json), DecodeError) << reply;
        EXPECT_THROW(SingleLearningRecordModelFactory::fromJson(json), DecodeError) << reply;
    }
}

} // namespace
