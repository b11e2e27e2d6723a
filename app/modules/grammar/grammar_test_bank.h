#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The advanced question bank: thirty questions for each of eleven topics, ten for the action verbs
// and the five of the comprehensive test, read from data/grammar_test_bank.json. It answers for the
// three topics of the second advanced bank too, by handing their ids on.
// Ids are compared exactly (case and blanks count); a topic the bank has no questions for, and any
// other id, gives a new empty list. Every call builds a new list of new records.
class GrammarTestBank
{
public:
    GrammarTestBank() = delete;

    static QList<GrammarQuestion> getAdvancedTests(const QString &topicId);
    // The comprehensive test, under the topic id "comprehensive".
    static QList<GrammarQuestion> getComprehensiveTests();

private:
    static QList<GrammarQuestion> _getActionVerbTests();
    static QList<GrammarQuestion> _getTenseTests();
    static QList<GrammarQuestion> _getMotionVerbTests();
    static QList<GrammarQuestion> _getPrepositionTests();
    static QList<GrammarQuestion> _getNumeralTests();
    static QList<GrammarQuestion> _getPronounTests();
    static QList<GrammarQuestion> _getAdjectiveAgreementTests();
    static QList<GrammarQuestion> _getVerbAspectsTests();
    static QList<GrammarQuestion> _getNounCasesTests();
    // No advanced questions: the answer for the topics the bank leaves to the later banks.
    static QList<GrammarQuestion> _getPhoneticGrammarTests();
    static QList<GrammarQuestion> _getLexicalGrammarTests();
    static QList<GrammarQuestion> _getMoodModalityTests();
    static QList<GrammarQuestion> _getComplexSentencesTests();
};
