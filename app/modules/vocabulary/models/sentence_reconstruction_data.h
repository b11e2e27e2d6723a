#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

enum class SentenceReconstructionType { reconstruction };
// "SentenceReconstructionType.reconstruction"
QString sentenceReconstructionTypeText(SentenceReconstructionType type);

// One word of a sentence-reconstruction exercise.
struct SentenceWord
{
    QString text; // trimmed
    int originalIndex = 0;
    bool isBlank = false;
    std::optional<QString> translation;

    // {"text", "originalIndex", "isBlank", "translation"}
    Json toJson() const;
};

// One sentence-reconstruction exercise of the traditional mode.
struct SentenceReconstructionData
{
    QString id;
    QString originalSentence;
    QString translation;
    QList<SentenceWord> words; // in the right order
    SentenceReconstructionType type = SentenceReconstructionType::reconstruction;
    QList<int> blankIndices;
    std::optional<QString> audioUrl;

    // {"id", "originalSentence", "translation", "words", "type" ("reconstruction"), "blankIndices",
    //  "audioUrl"}
    Json toJson() const;
    // The words shuffled once into a new list; `words` stays in order. May equal the right order.
    QList<SentenceWord> getShuffledWords() const;
};

// What the exercise view hands back.
struct SentenceReconstructionResult
{
    bool isCorrect = false;
    int timeSpentSeconds = 0;

    // Whole seconds of `elapsedMicroseconds`, truncated.
    static SentenceReconstructionResult fromElapsed(bool isCorrect, qint64 elapsedMicroseconds);
};
