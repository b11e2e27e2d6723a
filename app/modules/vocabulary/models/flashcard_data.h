#pragma once

#include "base/model/base_model.h"

#include <QString>

#include <optional>

// One card of the flash-card mode.
struct FlashcardData
{
    QString id;
    QString word; // the front: the word, or on sentence cards the example sentence
    std::optional<QString> sentence;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> grammarNote;
    std::optional<QString> note;
    std::optional<QString> description;
    std::optional<QString> handwriting;
    QString progressLabel; // "n/total", n from 1
    int difficulty = 1;
    bool isMastered = false;
    int reviewCount = 0;

    // Every field in declaration order, the absent ones as null.
    Json toJson() const;
};
