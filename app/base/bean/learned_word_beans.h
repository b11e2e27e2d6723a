#pragma once

#include "bean_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One word of the learned-words list.
struct LearnedWordDto
{
    QString wordId;
    QString word; // the Russian word
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> difficulty;
    std::optional<QString> examples;
    std::optional<QString> exampleTranslation;
    QStringList tags;
    std::optional<QString> imageUrl;
    QString learningMode;
    QString wordbookId;
    QString wordbookTitle;
    int memoryStage = 0;
    std::optional<QDateTime> nextReviewDate;
    bool isMastered = false;
    std::optional<QDateTime> firstLearnedAt;
    std::optional<QDateTime> lastLearnedAt;

    // Throws DecodeError on a value of the wrong type; a date text that does not parse is none.
    static LearnedWordDto fromJson(const Json &json);
    // All eighteen keys; dates as ISO 8601 text or null.
    Json toJson() const;
};

// The query of one page of learned words.
struct LearnedWordsRequestDto
{
    std::optional<QString> learningMode;
    std::optional<QString> wordbookId;
    std::optional<bool> masteredOnly;
    std::optional<bool> reviewOnly;
    int page = 1;
    int pageSize = 20;
    std::optional<QString> sortBy;
    std::optional<QString> sortOrder;

    // "learningMode" and "wordbookId" only when present and not empty; the rest always.
    Json toJson() const;
};

// One page of learned words.
struct LearnedWordsResponseDto
{
    QList<LearnedWordDto> learnedWords;
    int totalCount = 0;
    int currentPage = 1;
    int pageSize = 20;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    static LearnedWordsResponseDto fromJson(const Json &json);
    Json toJson() const;
};
