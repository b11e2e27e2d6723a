#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The question bank of five topics no other bank serves (collective and fractional numerals,
// moods and voices in detail, interjections), forty questions each, read from
// data/grammar_test_others.json.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestOthers
{
public:
    GrammarTestOthers() = delete;

    static QList<GrammarQuestion> getOthersTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getCollectiveNumeralsTests();
    static QList<GrammarQuestion> _getFractionalNumeralsTests();
    static QList<GrammarQuestion> _getVerbMoodDetailedTests();
    static QList<GrammarQuestion> _getVerbVoiceDetailedTests();
    static QList<GrammarQuestion> _getInterjectionsTests();
};
