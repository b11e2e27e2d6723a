#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The phonetics question bank: forty questions for each of assimilation, word stress, intonation
// and pronunciation technique, read from data/grammar_test_phonetics.json.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestPhonetics
{
public:
    GrammarTestPhonetics() = delete;

    static QList<GrammarQuestion> getPhoneticsTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getPhoneticAssimilationTests();
    static QList<GrammarQuestion> _getStressPatternsTests();
    static QList<GrammarQuestion> _getIntonationPatternsTests();
    static QList<GrammarQuestion> _getPronunciationTechniquesTests();
};
