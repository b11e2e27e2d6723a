#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The syntax question bank: forty questions for each of seven syntax topics, read from
// data/grammar_test_syntax.json. It answers for the six topics of the two other syntax banks too, by
// handing their ids on.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestSyntax
{
public:
    GrammarTestSyntax() = delete;

    static QList<GrammarQuestion> getSyntaxTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getParentheticalWordsTests();
    static QList<GrammarQuestion> _getAppositionTests();
    static QList<GrammarQuestion> _getDetachedAttributesTests();
    static QList<GrammarQuestion> _getDetachedAdverbialsTests();
    static QList<GrammarQuestion> _getDirectIndirectSpeechTests();
    static QList<GrammarQuestion> _getEllipticalSentencesTests();
    static QList<GrammarQuestion> _getInversionTests();
};
