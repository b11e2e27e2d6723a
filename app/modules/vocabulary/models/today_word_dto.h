#pragma once

#include "learning_word_data.h"

#include <QString>
#include <QStringList>

#include <optional>

// One word of a book as the study plan hands it out.
struct TodayWordDto
{
    QString id;
    QString word;
    QString translation;
    QString pronunciation; // "" when none
    QString exampleSentence;
    QString exampleTranslation;
    std::optional<QString> partOfSpeech;
    std::optional<QStringList> distractors;

    static TodayWordDto fromLearningWord(const LearningWordData &word);
};
