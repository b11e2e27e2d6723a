#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The third syntax question bank: forty questions for each of comparative and negative
// constructions and conjunctions, read from data/grammar_test_syntax_part3.json.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestSyntaxPart3
{
public:
    GrammarTestSyntaxPart3() = delete;

    static QList<GrammarQuestion> getSyntaxPart3Tests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getComparativeStructuresTests();
    static QList<GrammarQuestion> _getNegativeStructuresTests();
    static QList<GrammarQuestion> _getConjunctionsTests();
};
