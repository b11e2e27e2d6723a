#pragma once

#include "base/model/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The request and reply records of the favourite-word endpoints. Request records leave unset
// optional fields out of their JSON; reply records read each key of the same name, take the
// default for an absent or null key and throw DecodeError for a value of another type.

struct CheckWordFavoritedRequest
{
    QString wordType;
    QString wordId;
    Json toJson() const;
};

struct FavoriteWordRequest
{
    qint64 categoryId = 0;
    QString wordType;
    QString wordId;
    std::optional<QString> notes;
    Json toJson() const;
};

struct DeleteFavoriteWordRequest
{
    qint64 favoriteId = 0;
    Json toJson() const;
};

struct FavoriteWordPageRequest
{
    int current = 1;
    int size = 20;
    std::optional<qint64> categoryId;
    std::optional<QString> wordType;
    std::optional<QString> keyword;
    Json toJson() const;
};

struct CreateFavoriteCategoryRequest
{
    QString categoryName;
    std::optional<QString> description;
    Json toJson() const;
};

struct DeleteFavoriteCategoryRequest
{
    qint64 categoryId = 0;
    Json toJson() const;
};

// One favourite word.
struct FavoriteWordResponse
{
    qint64 id = 0;
    QString userId;
    qint64 categoryId = 0;
    QString categoryName;
    QString wordType;
    QString wordId;
    QString wordText;
    QString translation;
    QString partOfSpeech;
    QString pronunciation;
    std::optional<QString> notes;
    QDateTime createdAt;
    QDateTime updatedAt;

    static FavoriteWordResponse fromJson(const Json &json);
    // {id, wordText, translation, partOfSpeech, pronunciation, notes, categoryId, categoryName}
    QVariantMap toVariant() const;
};

// One page of favourites.
struct FavoriteWordPageResponse
{
    int current = 0;
    int size = 0;
    int total = 0;
    int pages = 0;
    QList<FavoriteWordResponse> records;

    static FavoriteWordPageResponse fromJson(const Json &json);
};

// One favourite category.
struct FavoriteCategoryResponse
{
    qint64 id = 0;
    QString userId;
    QString categoryName;
    QString description;
    bool isDefault = false;
    int wordCount = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    static FavoriteCategoryResponse fromJson(const Json &json);
    // The same category with another word count.
    FavoriteCategoryResponse withWordCount(int count) const;
    // {id, categoryName, description, isDefault, wordCount}
    QVariantMap toVariant() const;
};
