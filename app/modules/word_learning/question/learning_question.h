#pragma once

#include "modules/vocabulary/models/learning_word_data.h"

#include <QList>
#include <QString>

#include <optional>

// One multiple-choice question of the traditional learning mode, as the session's question
// service makes it: the text asked (a Russian word, or its Chinese translation), its language,
// the options in display order and, for letter-replacement questions only, the correctly spelled
// Russian word that the options vary.
struct LearningQuestion
{
    // "选择正确的俄语拼写", "选择正确的中文翻译" or "选择正确的俄语单词".
    QString instruction;
    QString questionText;
    // "ru" or "zh".
    QString questionLanguage;
    QList<LearningOption> options;
    QString wordId;
    std::optional<QString> correctSpelling;

    // The Russian word the question is about: the correct spelling when there is one, else the
    // text asked.
    QString russianWord() const { return correctSpelling ? *correctSpelling : questionText; }
};
