#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The extended question bank: six questions for each of ten topics, read from
// data/grammar_test_extended.json. Ids are compared exactly (case and blanks count); any other id
// gives a new empty list. Every call builds a new list of new records.
class GrammarTestExtended
{
public:
    GrammarTestExtended() = delete;

    static QList<GrammarQuestion> getAllExtendedTests(const QString &topicId);

    static QList<GrammarQuestion> getEmphasisTests();
    static QList<GrammarQuestion> getHypotheticalTests();
    static QList<GrammarQuestion> getReportedSpeechTests();
    static QList<GrammarQuestion> getImpersonalTests();
    static QList<GrammarQuestion> getNumeralExtendedTests();
    static QList<GrammarQuestion> getAdjectiveAgreementExtendedTests();
    static QList<GrammarQuestion> getTenseExtendedTests();
    static QList<GrammarQuestion> getPrepositionExtendedTests();
    static QList<GrammarQuestion> getMotionVerbTests();
    static QList<GrammarQuestion> getNounCaseTests();
};
