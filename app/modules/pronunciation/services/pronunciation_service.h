#pragma once

#include "modules/pronunciation/models/pronunciation_models.h"

#include <QHash>
#include <QList>
#include <QString>

// The built-in content of the pronunciation course: the consonant-vowel syllable table, the rules
// and the practice questions. Stateless; every call answers new lists with the same content. The
// syllables follow one rule and are generated from the letter tables; the rules and questions are
// the module's data files, read once per process.
class PronunciationService
{
public:
    QList<PronunciationCombination> getPronunciationCombinations() const;
    QList<PronunciationRule> getPronunciationRules() const;
    QList<PronunciationQuestion> getPracticeQuestions() const;

    // Syllable text -> its audio key ("ба" -> "ba", "ще" -> "shche"), for the 130 syllables.
    static const QHash<QString, QString> &audioKeys();
};
