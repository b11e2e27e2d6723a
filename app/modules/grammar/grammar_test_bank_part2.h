#pragma once

#include "grammar_records.h"

#include <QList>

// The second advanced question bank: the particles (10), the impersonal sentences (10) and the
// motion verbs (15), read from data/grammar_test_bank_part2.json. It has no look-up of its own: the
// advanced bank calls these for their topic ids. Every call builds a new list of new records.
class GrammarTestBankPart2
{
public:
    GrammarTestBankPart2() = delete;

    static QList<GrammarQuestion> getParticlesTests();
    static QList<GrammarQuestion> getImpersonalSentencesTests();
    static QList<GrammarQuestion> getMotionVerbsTests();
};
