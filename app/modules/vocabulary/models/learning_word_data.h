#pragma once

#include "base/model/api_response.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One answer option of a learning question.
struct LearningOption
{
    QString text;
    bool isCorrect = false;
    std::optional<QString> explanation;
    std::optional<QString> audioUrl;

    // {"text", "isCorrect", "explanation", "audioUrl"}, none as null.
    Json toJson() const;
};

// One word served for learning.
struct LearningWordData
{
    QString id;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> explanation;
    std::optional<QString> description;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> audioUrl;
    std::optional<QStringList> distractors;
    QList<LearningOption> options;
    bool isLearned = false;
    int reviewCount = 0;
    std::optional<QDateTime> lastReviewTime;

    // The id from "wordId", else "id"; the example from "examples"; the sound from "audioUrl",
    // else "imageUrl". `options` is built: the one right option (the translation, explained by
    // "词性: " and the part of speech when there is one). Throws DecodeError on a wrong type or a
    // "lastReviewTime" that is no date.
    static LearningWordData fromJson(const Json &json);
    // "id", "word", "translation", "pronunciation", "partOfSpeech", "explanation", "description",
    // "exampleSentence", "exampleTranslation", "audioUrl", "options", "isLearned", "reviewCount",
    // "lastReviewTime"; the distractors are not written.
    Json toJson() const;
};

// The reply of the learning-words request.
struct LearningWordsResponse
{
    QList<LearningWordData> words;
    int totalCount = 0;
    int learnedCount = 0;
    int reviewCount = 0;
    double progressPercentage = 0.0;

    // Takes the envelope's data in any shape: a bare array of words, an object with "words", or an
    // object whose "data" holds "words". A word that fails is skipped; a count of the wrong type
    // gives the empty response. Never throws.
    static LearningWordsResponse fromJson(const Json &json);
    // {"words", "totalCount", "learnedCount", "reviewCount", "progressPercentage"}
    Json toJson() const;
};

// Decoder of the learning-words reply: the envelope with its data by LearningWordsResponse.
struct LearningWordsModelFactory
{
    static ApiResponse<LearningWordsResponse> fromJson(const Json &json);
};
