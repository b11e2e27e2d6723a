#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The vocabulary question bank: forty questions for each of collocations, synonyms, semantic
// classes and terms and idioms, read from data/grammar_test_vocabulary.json.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestVocabulary
{
public:
    GrammarTestVocabulary() = delete;

    static QList<GrammarQuestion> getVocabularyTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getWordCollocationsTests();
    static QList<GrammarQuestion> _getSynonymsAnalysisTests();
    static QList<GrammarQuestion> _getSemanticClassificationTests();
    static QList<GrammarQuestion> _getTerminologyIdiomsTests();
};
