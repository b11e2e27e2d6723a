#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The second syntax question bank: forty questions for each of three topics (infinitive,
// nominative, two-part and one-part sentences), read from data/grammar_test_syntax_part2.json. The
// three topics of the third syntax bank are handed on to it.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestSyntaxPart2
{
public:
    GrammarTestSyntaxPart2() = delete;

    static QList<GrammarQuestion> getSyntaxPart2Tests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getInfinitiveSentencesTests();
    static QList<GrammarQuestion> _getNominativeSentencesTests();
    static QList<GrammarQuestion> _getTwoPartOnePartSentencesTests();
};
