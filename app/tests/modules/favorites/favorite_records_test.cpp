// The request bodies and the decoding of the favourite records.
#include <gtest/gtest.h>

#include "modules/favorites/favorite_word_records.h"

#include "fake_clock.h"
#include "harness.h"

namespace {

// Comparing the compact text makes the check strict: besides the values, the order of the keys and
// the absence of a key count, so reordering the fields written by a toJson() breaks the expected
// strings.
std::string dumped(const Json &json) { return json.dump(); }

} // namespace

// Unset optional fields are left out, never sent as null.
TEST(FavoriteRecords, RequestsLeaveUnsetFieldsOut)
{
    struct Case
    {
        Json json;
        std::string expected;
    };
    // Nothing is set here, so the 1 and 20 expected for this request are the struct's own
    // defaults.
    FavoriteWordPageRequest page;
    FavoriteWordPageRequest filtered{2, 20, 7, QStringLiteral("russian_word"), QStringLiteral("дом")};
    const Case cases[] = {
        {page.toJson(), R"({"current":1,"size":20})"},
        {filtered.toJson(), R"({"current":2,"size":20,"categoryId":7,"wordType":"russian_word","keyword":"дом"})"},
        {FavoriteWordRequest{3, QStringLiteral("russian_word"), QStringLiteral("rw-1")}.toJson(),
         R"({"categoryId":3,"wordType":"russian_word","wordId":"rw-1"})"},
        {FavoriteWordRequest{3, QStringLiteral("russian_word"), QStringLiteral("rw-1"), QStringLiteral("笔记")}.toJson(),
         R"({"categoryId":3,"wordType":"russian_word","wordId":"rw-1","notes":"笔记"})"},
        {CreateFavoriteCategoryRequest{QStringLiteral("考试")}.toJson(), R"({"categoryName":"考试"})"},
        {CreateFavoriteCategoryRequest{QStringLiteral("考试"), QStringLiteral("必背")}.toJson(),
         R"({"categoryName":"考试","description":"必背"})"},
        {CheckWordFavoritedRequest{QStringLiteral("dictionary_cache"), QStringLiteral("42")}.toJson(),
         R"({"wordType":"dictionary_cache","wordId":"42"})"},
        {DeleteFavoriteWordRequest{9}.toJson(), R"({"favoriteId":9})"},
        {DeleteFavoriteCategoryRequest{4}.toJson(), R"({"categoryId":4})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dumped(c.json), c.expected);
}

// A favourite whose "wordId" is a number fails, and with it the whole page; defaults fill what
// is missing; a missing or unparsable time is the decoding moment.
TEST(FavoriteRecords, DecodingFailsOnWrongTypesAndDefaultsTheRest)
{
    // Has to stand before the decoding: the time filled in there is compared for equality with a
    // later now(), which holds only while the clock does not move.
    zt::FakeTime time;
    const Json bad = Json::parse(R"({"current":1,"size":20,"total":2,"pages":1,
        "records":[{"id":1,"wordId":"rw-1"},{"id":2,"wordId":5}]})");
    EXPECT_THROW(FavoriteWordPageResponse::fromJson(bad), DecodeError);
    // An entry that is no object at all, here 7, is refused too instead of being skipped.
    EXPECT_THROW(FavoriteWordPageResponse::fromJson(Json::parse(R"({"records":[7]})")), DecodeError);

    const auto page = FavoriteWordPageResponse::fromJson(Json::parse(R"({"current":1,"records":[{"id":3,
        "wordText":"дом","notes":null,"createdAt":"2024-03-05T14:20:00Z","updatedAt":"не дата"}]})"));
    // Stops the test on an empty list, where first() below would be invalid.
    ASSERT_EQ(page.records.size(), 1);
    EXPECT_EQ(page.pages, 0);
    const FavoriteWordResponse &word = page.records.first();
    EXPECT_EQ(word.wordText, QStringLiteral("дом"));
    // QString equality treats null and empty alike, so this accepts either.
    EXPECT_EQ(word.translation, QString());
    EXPECT_FALSE(word.notes.has_value());
    // QDateTime compares instants: a result held in local time would pass as well, as long as it
    // means 14:20 UTC.
    EXPECT_EQ(word.createdAt, QDateTime(QDate(2024, 3, 5), QTime(14, 20), Qt::UTC));
    EXPECT_EQ(word.updatedAt, zf::Clock::instance().now());

    const auto category = FavoriteCategoryResponse::fromJson(Json::parse(R"({"id":4,"categoryName":"考试必备"})"));
    EXPECT_EQ(category.description, QString());
    EXPECT_FALSE(category.isDefault);
    EXPECT_EQ(category.createdAt, zf::Clock::instance().now());
    // Text is not converted to a number: "4" fails where 4 was accepted above.
    EXPECT_THROW(FavoriteCategoryResponse::fromJson(Json::parse(R"({"id":"4"})")), DecodeError);
}
