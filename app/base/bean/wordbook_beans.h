#pragma once

#include "bean_json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One word book. Built with designated initialisers ({.title = ..., .category = ...}); every
// field is optional.
struct Wordbook
{
    std::optional<QString> title;
    std::optional<JsonNumber> isPublic;
    std::optional<QString> createdAt; // kept as the server's text, not parsed
    std::optional<QString> updatedAt;
    std::optional<JsonNumber> wordCount;
    std::optional<QString> authorName;
    std::optional<QString> difficulty;
    std::optional<QString> wordbookId; // a numeric id arrives as its decimal text
    std::optional<QString> description;
    Json coverImageUrl; // normally a text address, but any value is kept as sent; null when absent
    std::optional<QString> category;
    std::optional<QString> reviewStatus;
    std::optional<QString> userId;
    bool isAdded = false;

    // Throws DecodeError when `json` is not an object or "authorName" is not a text; the other
    // texts take any value's text form.
    static Wordbook fromJson(const Json &json);
    // All fourteen keys, null included.
    Json toJson() const;

    // The user has just added this book.
    void setAdded() { isAdded = true; }
};

// One category group of the word-book store.
struct WordbooksBean
{
    std::optional<QList<Wordbook>> wordbooks;
    std::optional<QString> category;

    static WordbooksBean fromJson(const Json &json);
    // "wordbooks" only when the list is present, then "category" always.
    Json toJson() const;
};

// The user's record of one word book in one learning mode.
struct LearningRecordBean
{
    std::optional<qint64> learningId;
    std::optional<QString> userid;
    std::optional<QString> wordbookId;
    std::optional<QString> learningMode; // the mode's server name, as the record was requested with
    QStringList reviewWordIds;
    std::optional<int> totalCount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Wordbook> wordbook;
    std::optional<int> todayLearnedCount;
    std::optional<int> todayReviewCount;
    std::optional<int> learnedWordCount;

    static LearningRecordBean fromJson(const Json &json);
    // Every key but "wordbook" with nulls included; "wordbook" last and only when there is one.
    Json toJson() const;
};

// The body that adds a store book to the user's books.
struct AddWordbookRequest
{
    std::optional<QString> wordbookId;

    Json toJson() const;
};
