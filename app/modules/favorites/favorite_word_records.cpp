#include "favorite_word_records.h"

#include "base/bean/bean_json.h"

#include "clock.h"

namespace {

Json text(const QString &value) { return value.toStdString(); }

// A time of a reply: ISO 8601 text; absent, null or unparsable text gives the decoding moment.
QDateTime timeOr(const Json &json, const char *key)
{
    if (const auto value = bean_json::text(json, key)) {
        if (const auto parsed = bean_json::parseIsoDate(*value))
            return *parsed;
    }
    return zf::Clock::instance().now();
}

} // namespace

Json CheckWordFavoritedRequest::toJson() const
{
    Json json = Json::object();
    json["wordType"] = text(wordType);
    json["wordId"] = text(wordId);
    return json;
}

Json FavoriteWordRequest::toJson() const
{
    Json json = Json::object();
    json["categoryId"] = categoryId;
    json["wordType"] = text(wordType);
    json["wordId"] = text(wordId);
    if (notes)
        json["notes"] = text(*notes);
    return json;
}

Json DeleteFavoriteWordRequest::toJson() const
{
    Json json = Json::object();
    json["favoriteId"] = favoriteId;
    return json;
}

Json FavoriteWordPageRequest::toJson() const
{
    Json json = Json::object();
    json["current"] = current;
    json["size"] = size;
    if (categoryId)
        json["categoryId"] = *categoryId;
    if (wordType)
        json["wordType"] = text(*wordType);
    if (keyword)
        json["keyword"] = text(*keyword);
    return json;
}

Json CreateFavoriteCategoryRequest::toJson() const
{
    Json json = Json::object();
    json["categoryName"] = text(categoryName);
    if (description)
        json["description"] = text(*description);
    return json;
}

Json DeleteFavoriteCategoryRequest::toJson() const
{
    Json json = Json::object();
    json["categoryId"] = categoryId;
    return json;
}

FavoriteWordResponse FavoriteWordResponse::fromJson(const Json &json)
{
    bean_json::requireObject(json, "FavoriteWordResponse");
    FavoriteWordResponse word;
    word.id = bean_json::integerOr<qint64>(json, "id");
    word.userId = bean_json::textOr(json, "userId");
    word.categoryId = bean_json::integerOr<qint64>(json, "categoryId");
    word.categoryName = bean_json::textOr(json, "categoryName");
    word.wordType = bean_json::textOr(json, "wordType");
    word.wordId = bean_json::textOr(json, "wordId");
    word.wordText = bean_json::textOr(json, "wordText");
    word.translation = bean_json::textOr(json, "translation");
    word.partOfSpeech = bean_json::textOr(json, "partOfSpeech");
    word.pronunciation = bean_json::textOr(json, "pronunciation");
    word.notes = bean_json::text(json, "notes");
    word.createdAt = timeOr(json, "createdAt");
    word.updatedAt = timeOr(json, "updatedAt");
    return word;
}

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
    bean_json::requireObject(json, "FavoriteWordPageResponse");
    FavoriteWordPageResponse page;
    page.current = bean_json::integerOr<int>(json, "current");
    page.size = bean_json::integerOr<int>(json, "size");
    page.total = bean_json::integerOr<int>(json, "total");
    page.pages = bean_json::integerOr<int>(json, "pages");
    page.records = bean_json::recordList<FavoriteWordResponse>(json, "records");
    return page;
}

FavoriteCategoryResponse FavoriteCategoryResponse::fromJson(const Json &json)
{
    bean_json::requireObject(json, "FavoriteCategoryResponse");
    FavoriteCategoryResponse category;
    category.id = bean_json::integerOr<qint64>(json, "id");
    category.userId = bean_json::textOr(json, "userId");
    category.categoryName = bean_json::textOr(json, "categoryName");
    category.description = bean_json::textOr(json, "description");
    category.isDefault = bean_json::flagOrFalse(json, "isDefault");
    category.wordCount = bean_json::integerOr<int>(json, "wordCount");
    category.createdAt = timeOr(json, "createdAt");
    category.updatedAt = timeOr(json, "updatedAt");
    return category;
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
