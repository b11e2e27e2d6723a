#include "favorite_word_records.h"

#include "base/bean/bean_fields.h"

#include "clock.h"

using namespace bean_json;

namespace {

// A time of a reply: ISO 8601 text; absent, null or unparsable text gives the decoding moment.
struct TimeOrNow
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        if (const auto value = text(object, key)) {
            if (const auto parsed = parseIsoDate(*value))
                return *parsed;
        }
        return zf::Clock::instance().now();
    }
};
constexpr TimeOrNow timeOrNow{};

// The request bodies, only ever written.
constexpr BeanFields checkFavoritedFields{
    "CheckWordFavoritedRequest",
    field("wordType", &CheckWordFavoritedRequest::wordType),
    field("wordId", &CheckWordFavoritedRequest::wordId),
};
constexpr BeanFields favoriteWordRequestFields{
    "FavoriteWordRequest",
    field("categoryId", &FavoriteWordRequest::categoryId),
    field("wordType", &FavoriteWordRequest::wordType),
    field("wordId", &FavoriteWordRequest::wordId),
    field("notes", &FavoriteWordRequest::notes).omitWhenNone(),
};
constexpr BeanFields deleteFavoriteWordFields{"DeleteFavoriteWordRequest",
                                              field("favoriteId", &DeleteFavoriteWordRequest::favoriteId)};
constexpr BeanFields favoriteWordPageRequestFields{
    "FavoriteWordPageRequest",
    field("current", &FavoriteWordPageRequest::current),
    field("size", &FavoriteWordPageRequest::size),
    field("categoryId", &FavoriteWordPageRequest::categoryId).omitWhenNone(),
    field("wordType", &FavoriteWordPageRequest::wordType).omitWhenNone(),
    field("keyword", &FavoriteWordPageRequest::keyword).omitWhenNone(),
};
constexpr BeanFields createCategoryFields{
    "CreateFavoriteCategoryRequest",
    field("categoryName", &CreateFavoriteCategoryRequest::categoryName),
    field("description", &CreateFavoriteCategoryRequest::description).omitWhenNone(),
};
constexpr BeanFields deleteCategoryFields{"DeleteFavoriteCategoryRequest",
                                          field("categoryId", &DeleteFavoriteCategoryRequest::categoryId)};

// The replies, only ever read.
constexpr BeanFields favoriteWordFields{
    "FavoriteWordResponse",
    field("id", &FavoriteWordResponse::id, rule::integerOr0),
    field("userId", &FavoriteWordResponse::userId, rule::textOrEmpty),
    field("categoryId", &FavoriteWordResponse::categoryId, rule::integerOr0),
    field("categoryName", &FavoriteWordResponse::categoryName, rule::textOrEmpty),
    field("wordType", &FavoriteWordResponse::wordType, rule::textOrEmpty),
    field("wordId", &FavoriteWordResponse::wordId, rule::textOrEmpty),
    field("wordText", &FavoriteWordResponse::wordText, rule::textOrEmpty),
    field("translation", &FavoriteWordResponse::translation, rule::textOrEmpty),
    field("partOfSpeech", &FavoriteWordResponse::partOfSpeech, rule::textOrEmpty),
    field("pronunciation", &FavoriteWordResponse::pronunciation, rule::textOrEmpty),
    field("notes", &FavoriteWordResponse::notes, rule::text),
    field("createdAt", &FavoriteWordResponse::createdAt, timeOrNow),
    field("updatedAt", &FavoriteWordResponse::updatedAt, timeOrNow),
};
constexpr BeanFields favoriteWordPageFields{
    "FavoriteWordPageResponse",
    field("current", &FavoriteWordPageResponse::current, rule::integerOr0),
    field("size", &FavoriteWordPageResponse::size, rule::integerOr0),
    field("total", &FavoriteWordPageResponse::total, rule::integerOr0),
    field("pages", &FavoriteWordPageResponse::pages, rule::integerOr0),
    field("records", &FavoriteWordPageResponse::records, rule::records),
};
constexpr BeanFields favoriteCategoryFields{
    "FavoriteCategoryResponse",
    field("id", &FavoriteCategoryResponse::id, rule::integerOr0),
    field("userId", &FavoriteCategoryResponse::userId, rule::textOrEmpty),
    field("categoryName", &FavoriteCategoryResponse::categoryName, rule::textOrEmpty),
    field("description", &FavoriteCategoryResponse::description, rule::textOrEmpty),
    field("isDefault", &FavoriteCategoryResponse::isDefault, rule::flagOrFalse),
    field("wordCount", &FavoriteCategoryResponse::wordCount, rule::integerOr0),
    field("createdAt", &FavoriteCategoryResponse::createdAt, timeOrNow),
    field("updatedAt", &FavoriteCategoryResponse::updatedAt, timeOrNow),
};

} // namespace

Json CheckWordFavoritedRequest::toJson() const { return encodeFields(*this, checkFavoritedFields); }

Json FavoriteWordRequest::toJson() const { return encodeFields(*this, favoriteWordRequestFields); }

Json DeleteFavoriteWordRequest::toJson() const { return encodeFields(*this, deleteFavoriteWordFields); }

Json FavoriteWordPageRequest::toJson() const { return encodeFields(*this, favoriteWordPageRequestFields); }

Json CreateFavoriteCategoryRequest::toJson() const { return encodeFields(*this, createCategoryFields); }

Json DeleteFavoriteCategoryRequest::toJson() const { return encodeFields(*this, deleteCategoryFields); }

FavoriteWordResponse FavoriteWordResponse::fromJson(const Json &json) { return decodeFields(json, favoriteWordFields); }

QVariantMap FavoriteWordResponse::toVariant() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("wordText"), wordText},
            {QStringLiteral("translation"), translation},
            {QStringLiteral("partOfSpeech"), partOfSpeech},
            {QStringLiteral("pronunciation"), pronunciation},
            {QStringLiteral("notes"), notes.value_or(QString())},
            {QStringLiteral("categoryId"), categoryId},
            {QStringLiteral("categoryName"), categoryName}};
}

FavoriteWordPageResponse FavoriteWordPageResponse::fromJson(const Json &json)
{
    return decodeFields(json, favoriteWordPageFields);
}

FavoriteCategoryResponse FavoriteCategoryResponse::fromJson(const Json &json)
{
    return decodeFields(json, favoriteCategoryFields);
}

FavoriteCategoryResponse FavoriteCategoryResponse::withWordCount(int count) const
{
    FavoriteCategoryResponse copy = *this;
    copy.wordCount = count;
    return copy;
}

QVariantMap FavoriteCategoryResponse::toVariant() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("categoryName"), categoryName},
            {QStringLiteral("description"), description},
            {QStringLiteral("isDefault"), isDefault},
            {QStringLiteral("wordCount"), wordCount}};
}
