/*
 * Passes hand-written JSON text through parse() into LevelProgressData::fromJson and compares
 * toJson().dump() with literal strings, so a renamed key, a moved key or a null that becomes an
 * empty text fails a test. Reading is covered twice: by a parameterised suite for the verdict and
 * by a table for the error text. Writing is covered by exact dumps and by reading a written record
 * back. The tests share no state, so they may run in any order.
 */
#include <gtest/gtest.h>

#include "modules/quest/models/quest_models.h"

// The JSON forms of the quest records: what a stored progress record must hold to be read back,
// and the keys (order and nulls) every record writes.
namespace {

// The text must be well-formed JSON: the cases here vary types, ranges and missing keys, not
// syntax.
QuestJson parse(const char *text)
{
    return QuestJson::parse(text);
}

// The name becomes the last part of the generated test's name, so it must be unique in the suite
// and hold only letters, digits and underscores.
struct ReadCase
{
    const char *name;
    const char *json;
    bool accepted;
    // Compared for accepted records only; a refused case leaves both defaults in place.
    int attempts = 0;
    bool hasDate = false;
};

class LevelProgressRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(LevelProgressRead, AcceptsOnlyWellTypedRecords)
{
    const ReadCase &c = GetParam();
    QString error;
    const auto record = LevelProgressData::fromJson(parse(c.json), &error);
    // Streams the reader's own reason, so an unexpected refusal explains itself in the test
    // output.
    ASSERT_EQ(record.has_value(), c.accepted) << error.toStdString();
    // A correctly refused record ends here, because reading through an empty optional is
    // undefined.
    if (!record)
        return;
    EXPECT_EQ(record->attempts, c.attempts);
    EXPECT_EQ(record->completedAt.isValid(), c.hasDate);
}

// Most refused cases spoil one field of an otherwise good record, so the verdict can be traced to
// that field. Numbers are not coerced: "88", 88.5 and a 1 in place of true are refused. The
// optional fields are completedAt and attempts: either may be absent or null, and attempts then
// reads as 1, while a present value of the wrong type still refuses the whole record.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelProgressRead,
    ::testing::Values(
        ReadCase{"full",
                 R"({"levelId":"level_21","isCompleted":true,"score":88,"correctCount":7,"totalCount":8,
                     "completedAt":"2025-03-07T09:05:00.120","attempts":1})",
                 true, 1, true},
        ReadCase{"attemptsMissing",
                 R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"completedAt":null})", true,
                 1, false},
        ReadCase{"attemptsNull",
                 R"({"levelId":"l","isCompleted":false,"score":0,"correctCount":0,"totalCount":0,"attempts":null})", true, 1,
                 false},
        ReadCase{"microseconds",
                 R"({"levelId":"l","isCompleted":true,"score":9,"correctCount":1,"totalCount":1,
                     "completedAt":"2025-03-07T09:05:00.120456","attempts":3})",
                 true, 3, true},
        ReadCase{"scoreText", R"({"levelId":"l","isCompleted":true,"score":"88","correctCount":7,"totalCount":8})", false},
        ReadCase{"scoreMissing", R"({"levelId":"l","isCompleted":true,"correctCount":7,"totalCount":8})", false},
        ReadCase{"scoreReal", R"({"levelId":"l","isCompleted":true,"score":88.5,"correctCount":7,"totalCount":8})", false},
        ReadCase{"idNumber", R"({"levelId":21,"isCompleted":true,"score":1,"correctCount":1,"totalCount":1})", false},
        ReadCase{"completedInt", R"({"levelId":"l","isCompleted":1,"score":1,"correctCount":1,"totalCount":1})", false},
        ReadCase{"totalNull", R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":null})", false},
        ReadCase{"attemptsText",
                 R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"attempts":"2"})", false},
        ReadCase{"dateNotIso",
                 R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"completedAt":"yesterday"})",
                 false},
        ReadCase{"notObject", R"([1,2,3])", false}),
    [](const auto &info) { return std::string(info.param.name); });

// The reason a refused record gives (the progress store logs it).
TEST(LevelProgressJson, ARefusedRecordSaysWhy)
{
    // Several records lack later fields too, so the table also fixes the order of the checks: the
    // first failing field is the one reported. With "isCompleted":1 and no score, the reason names
    // isCompleted. An absent levelId is reported as "not a string", while an absent score is
    // "missing". 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit int,
    // hence "out of range".
    const struct
    {
        const char *json;
        const char *reason;
    } cases[] = {
        {R"([1])", "not an object"},
        {R"({"isCompleted":true})", R"("levelId" is not a string)"},
        {R"({"levelId":"l","isCompleted":1})", R"("isCompleted" is not a bool)"},
        {R"({"levelId":"l","isCompleted":true,"correctCount":1})", R"(missing "score")"},
        {R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":null})", R"("correctCount" is not an int)"},
        {R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":3000000000})",
         R"("totalCount" out of range)"},
        {R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"completedAt":5})",
         R"("completedAt" is not a text)"},
        {R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"completedAt":"soon"})",
         R"("completedAt" is not an ISO 8601 date-time)"},
        {R"({"levelId":"l","isCompleted":true,"score":1,"correctCount":1,"totalCount":1,"attempts":1.5})",
         R"("attempts" is not an int)"},
    };
    for (const auto &c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the comparison.
        QString error;
        EXPECT_FALSE(LevelProgressData::fromJson(parse(c.json), &error)) << c.json;
        EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.json;
    }
}

TEST(LevelProgressJson, WritesFieldsInOrderAndRoundTrips)
{
    LevelProgressData record;
    record.levelId = QStringLiteral("level_21");
    record.isCompleted = true;
    record.score = 88;
    record.correctCount = 7;
    record.totalCount = 8;
    record.completedAt = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0, 120));
    record.attempts = 1;
    EXPECT_EQ(record.toJson().dump(),
              R"({"levelId":"level_21","isCompleted":true,"score":88,"correctCount":7,"totalCount":8,)"
              R"("completedAt":"2025-03-07T09:05:00.120","attempts":1})");
    // The read yields an optional; an empty one is unequal to any record, so a refusal fails here
    // as well.
    EXPECT_EQ(LevelProgressData::fromJson(record.toJson()), record);

    // A record with nothing but its id still writes every key. Its attempts is an explicit 0 and
    // must not be confused with the 1 that an absent key reads as.
    LevelProgressData opened;
    opened.levelId = QStringLiteral("level_1");
    EXPECT_EQ(opened.toJson().dump(), R"({"levelId":"level_1","isCompleted":false,"score":0,"correctCount":0,)"
                                      R"("totalCount":0,"completedAt":null,"attempts":0})");
    const auto back = LevelProgressData::fromJson(opened.toJson());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->completedAt.isValid());
    // Compares with JSON null: an unset time must survive the round trip as null, not as an empty
    // text.
    EXPECT_EQ(back->toJson()["completedAt"], nullptr);
}

// A stored time is written back with the digits it was read with: milliseconds as written (not
// rounded), and the microseconds when they are not zero.
TEST(LevelProgressJson, ATimeIsWrittenBackAsItWasStored)
{
    // QTime counts whole milliseconds, so msec shows what the date itself keeps and the finer
    // digits must be carried beside it. For .120756 msec stays 120, where rounding would give 121.
    // A fraction of .1204 is padded to six digits, .120000 shrinks to three, and a time without a
    // fraction gains .000.
    const struct
    {
        const char *stored;
        const char *written;
        int msec;
    } cases[] = {
        {"2025-03-07T09:05:00.120456", "2025-03-07T09:05:00.120456", 120},
        {"2025-03-07T09:05:00.120756", "2025-03-07T09:05:00.120756", 120},
        {"2025-03-07T09:05:00.1204", "2025-03-07T09:05:00.120400", 120},
        {"2025-03-07T09:05:00.120000", "2025-03-07T09:05:00.120", 120},
        {"2025-03-07T09:05:00.120", "2025-03-07T09:05:00.120", 120},
        {"2025-03-07T09:05:00", "2025-03-07T09:05:00.000", 0},
    };
    for (const auto &c : cases) {
        QuestJson json = parse(R"({"levelId":"l","isCompleted":true,"score":9,"correctCount":1,"totalCount":1})");
        // The base record is valid without this key, so acceptance now depends on the time alone.
        json["completedAt"] = c.stored;
        const auto record = LevelProgressData::fromJson(json);
        ASSERT_TRUE(record) << c.stored;
        EXPECT_EQ(record->toJson()["completedAt"], c.written) << c.stored;
        EXPECT_EQ(record->completedAt.time().msec(), c.msec) << c.stored;

        // The level model must write the same text as the progress record, and needs the
        // microseconds handed over separately because the QDateTime cannot hold them.
        QuestLevelModel level({.levelId = QStringLiteral("level_0")});
        level.setCompletedAt(record->completedAt, record->completedAtMicros);
        EXPECT_EQ(level.toJson()["completedAt"], c.written) << c.stored;
    }
}

TEST(QuestRecordJson, QuestionAndLevelWriteNullsForUnsetFields)
{
    QuestionModel question;
    question.questionId = QStringLiteral("q_0_1");
    question.question = QStringLiteral("俄语使用什么字母系统？");
    question.options = {QStringLiteral("西里尔字母"), QStringLiteral("拉丁字母")};
    question.correctAnswer = QStringLiteral("西里尔字母");
    EXPECT_EQ(question.toJson().dump(),
              R"({"questionId":"q_0_1","type":"choice","question":"俄语使用什么字母系统？","options":["西里尔字母","拉丁字母"],)"
              R"("correctAnswer":"西里尔字母","audioUrl":null,"imageUrl":null,"hint":null,"userAnswer":null,"isCorrect":null})");
    // The display form carries a prefix that the stored "choice" does not.
    EXPECT_EQ(questionTypeText(question.type), QStringLiteral("QuestionType.choice"));

    KnowledgePointModel point;
    point.pointId = QStringLiteral("kp_0_1");
    point.examples = {ExampleModel{QStringLiteral("Москва"), QStringLiteral("莫斯科"), {}}};
    EXPECT_EQ(point.toJson().dump(), R"({"pointId":"kp_0_1","title":"","content":"","examples":[{"russian":"Москва",)"
                                     R"("chinese":"莫斯科","audioUrl":null}],"audioUrl":null,"imageUrl":null,)"
                                     R"("videoUrl":null,"type":"text"})");

    QuestLevelModel level({.levelId = QStringLiteral("level_0"), .color = 0xFF2196F3, .questions = {question}});
    const QuestJson json = level.toJson();
    EXPECT_EQ(json["score"], nullptr);
    EXPECT_EQ(json["completedAt"], nullptr);
    // 0xFF2196F3 is above the signed 32-bit maximum; read as a signed int it would come out as
    // -14575885.
    EXPECT_EQ(json["color"], 4280391411u);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    // Compares a list, not a set, so both the presence and the order of the keys count.
    EXPECT_EQ(keys, (std::vector<std::string>{"levelId", "levelName", "description", "iconCode", "color", "order",
                                              "requiredAccuracy", "isUnlocked", "isCompleted", "score", "completedAt",
                                              "knowledgePoints", "questions"}));

    // Zero is a real score and must be told apart from an unset one, which was null above.
    level.setScore(0);
    level.setCompletedAt(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    EXPECT_EQ(level.toJson()["score"], 0);
    EXPECT_EQ(level.toJson()["completedAt"], "2025-03-07T09:05:00.000");
}

} // namespace
