// The word-note record and its replies: strict types, the lenient dates, key order of the
// bodies, and the envelopes of the create and list replies.
#include <gtest/gtest.h>

#include "modules/favorites/word_note_records.h"

#include <stdexcept>

namespace {

Json parse(const char *text) { return Json::parse(text); }

TEST(WordNoteRecord, DecodesTypesStrictly)
{
    struct Case
    {
        const char *json;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"noteId":7,"wordId":"rw-1","title":"t","content":"c","isShared":1})", true},
        {R"({"noteId":null,"wordId":null,"title":null,"content":null,"isShared":null})", true},
        {R"({"isShared":2})", true},
        {R"({"noteId":"7"})", false},
        {R"({"noteId":7.5})", false},
        {R"({"isShared":true})", false},
        {R"({"wordId":101})", false},
        {R"({"content":["x"]})", false},
        {R"([1,2])", false},
    };
    for (const Case &c : cases) {
        if (c.decodes) {
            EXPECT_NO_THROW(WordNote::fromJson(parse(c.json))) << c.json;
        } else {
            EXPECT_THROW(WordNote::fromJson(parse(c.json)), std::exception) << c.json;
        }
    }
    try {
        WordNote::fromJson(Json());
        ADD_FAILURE() << "null decoded";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "JSON数据不能为空");
    }

    const WordNote empty = WordNote::fromJson(parse(R"({"isShared":2})"));
    EXPECT_EQ(empty.content, QString());
    EXPECT_FALSE(empty.shared()) << "only 1 counts as shared";
    EXPECT_FALSE(empty.noteId);
}

TEST(WordNoteRecord, DatesNeverFailANote)
{
    struct Case
    {
        Json value;
        std::optional<QDateTime> expected;
    };
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 20), Qt::LocalTime);
    const Case cases[] = {
        {"2024-03-05 14:20:00", local},
        {"  2024-03-05T14:20:00  ", local},
        {"2024-03-05T06:20:00Z", QDateTime(QDate(2024, 3, 5), QTime(6, 20), Qt::UTC)},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"vor drei Tagen", std::nullopt},
        {Json(), std::nullopt},
        {Json(true), std::nullopt},
    };
    for (const Case &c : cases) {
        Json json = Json::object();
        json["updatedAt"] = c.value;
        const WordNote note = WordNote::fromJson(json);
        ASSERT_EQ(note.updatedAt.has_value(), c.expected.has_value()) << c.value.dump();
        if (c.expected) {
            EXPECT_EQ(*note.updatedAt, *c.expected) << c.value.dump();
        }
    }
}

TEST(WordNoteRecord, BodiesKeepTheirKeyOrderAndLeaveUnsetKeysOut)
{
    EXPECT_EQ(CreateWordNoteRequest({"rw-1", QStringLiteral("标题"), "内容", 1}).toJson().dump(),
              R"({"wordId":"rw-1","content":"内容","title":"标题","isShared":1})");
    EXPECT_EQ(CreateWordNoteRequest({"", std::nullopt, "c", 0}).toJson().dump(), R"({"wordId":"","content":"c","isShared":0})");
    EXPECT_EQ(UpdateWordNoteRequest({42, QStringLiteral("t"), "c", 0}).toJson().dump(),
              R"({"noteId":42,"title":"t","content":"c","isShared":0})");
    EXPECT_EQ(UpdateWordNoteRequest({std::nullopt, std::nullopt, "c", 1}).toJson().dump(), R"({"content":"c","isShared":1})");

    const WordNote note = WordNote::fromJson(
        parse(R"({"isShared":0,"content":"c","noteId":3,"updatedAt":"2024-03-05T06:20:00Z","wordId":"w"})"));
    EXPECT_EQ(note.toJson().dump(), R"({"noteId":3,"wordId":"w","content":"c","isShared":0,"updatedAt":"2024-03-05T06:20:00.000Z"})");
}

TEST(WordNoteRecord, CopyWithKeepsIdentityAndOldTitleWhenNoneGiven)
{
    const WordNote note = WordNote::fromJson(
        parse(R"({"noteId":3,"wordId":"w","title":"旧","content":"c","isShared":1,"createdAt":"2024-03-01 08:00:00"})"));
    const WordNote kept = note.copyWith(std::nullopt, "新内容", 0);
    EXPECT_EQ(kept.noteId, 3);
    EXPECT_EQ(kept.wordId, QStringLiteral("w"));
    EXPECT_EQ(kept.title, QStringLiteral("旧"));
    EXPECT_EQ(kept.content, QStringLiteral("新内容"));
    EXPECT_EQ(kept.isShared, 0);
    EXPECT_EQ(kept.createdAt, note.createdAt);
    EXPECT_EQ(note.copyWith(QStringLiteral("新"), "c", 1).title, QStringLiteral("新"));
}

TEST(WordNoteReplies, CreateAndListEnvelopes)
{
    const auto created = CreateWordNoteModelFactory::fromJson(
        parse(R"({"success":true,"code":2000,"message":"ok","data":{"noteId":5,"content":"c"}})"));
    ASSERT_TRUE(created.data);
    EXPECT_EQ(created.data->noteId, 5);
    // No "data": the reply object itself, a note without id or content.
    const auto flat = CreateWordNoteModelFactory::fromJson(parse(R"({"success":true,"code":2000})"));
    ASSERT_TRUE(flat.data);
    EXPECT_FALSE(flat.data->noteId);
    EXPECT_EQ(flat.data->content, QString());
    // A note that does not decode: the envelope stands, the data is none.
    const auto broken = CreateWordNoteModelFactory::fromJson(parse(R"({"success":true,"code":2000,"data":{"noteId":"5"}})"));
    EXPECT_EQ(broken.success, true);
    EXPECT_FALSE(broken.data);
    const auto missing = CreateWordNoteModelFactory::fromJson(Json());
    EXPECT_EQ(missing.success, false);
    EXPECT_EQ(missing.message, QStringLiteral("响应数据为空"));
    EXPECT_EQ(missing.code, -1);

    const auto list = WordNoteListModelFactory::fromJson(parse(
        R"({"success":true,"code":2000,"data":[{"noteId":1,"content":"a"},{"noteId":2,"isShared":true},{"noteId":"3"},{"noteId":4,"isShared":2}]})"));
    ASSERT_TRUE(list.data);
    ASSERT_EQ(list.data->size(), 2);
    EXPECT_EQ(list.data->at(0).noteId, 1);
    EXPECT_EQ(list.data->at(1).noteId, 4);
    const auto notAList = WordNoteListModelFactory::fromJson(parse(R"({"success":true,"code":2000,"data":{"noteId":1}})"));
    ASSERT_TRUE(notAList.data);
    EXPECT_TRUE(notAList.data->isEmpty());
    const auto none = WordNoteListModelFactory::fromJson(Json());
    EXPECT_EQ(none.success, false);
    ASSERT_TRUE(none.data);
    EXPECT_TRUE(none.data->isEmpty());
}

} // namespace
