#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The supplementary question bank: one fixed set of questions for each of 38 topic ids, read from
// data/grammar_test_bank_supplement.json (a member per topic id). A topic test takes the whole set
// of its topic after the main bank's questions. Every call builds a new list of new records.
class GrammarTestBankSupplement
{
public:
    GrammarTestBankSupplement() = delete;

    // The set filed under `topicId`, compared exactly (case and blanks count); a new empty list for
    // any other id.
    static QList<GrammarQuestion> getSupplementTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getComplexSentencesSupplementTests();
    static QList<GrammarQuestion> _getMoodModalitySupplementTests();
    static QList<GrammarQuestion> _getLexicalGrammarSupplementTests();
    static QList<GrammarQuestion> _getPhoneticGrammarSupplementTests();
    static QList<GrammarQuestion> _getStylisticGrammarSupplementTests();
    static QList<GrammarQuestion> _getNounCasesSupplementTests();
    static QList<GrammarQuestion> _getVerbAspectsSupplementTests();
    static QList<GrammarQuestion> _getPrepositionSupplementTests();
    static QList<GrammarQuestion> _getMotionVerbSupplementTests();
    static QList<GrammarQuestion> _getTenseSupplementTests();
    static QList<GrammarQuestion> _getPronounSupplementTests();
    static QList<GrammarQuestion> _getNumeralSupplementTests();
    static QList<GrammarQuestion> _getAdjectiveSupplementTests();
    static QList<GrammarQuestion> _getVoiceSupplementTests();
    static QList<GrammarQuestion> _getConditionalsSupplementTests();
    static QList<GrammarQuestion> _getParticiplesSupplementTests();
    static QList<GrammarQuestion> _getGerundsSupplementTests();
    static QList<GrammarQuestion> _getWordOrderSupplementTests();
    static QList<GrammarQuestion> _getNounGenderNumberSupplementTests();
    static QList<GrammarQuestion> _getNounDeclensionTypesSupplementTests();
    static QList<GrammarQuestion> _getPronounDeclensionSupplementTests();
    static QList<GrammarQuestion> _getDemonstrativePronounsSupplementTests();
    static QList<GrammarQuestion> _getOrdinalNumeralsSupplementTests();
    static QList<GrammarQuestion> _getNumeralSpecialUsageSupplementTests();
    static QList<GrammarQuestion> _getPrepositionSemanticsSupplementTests();
    static QList<GrammarQuestion> _getCompoundPrepositionsSupplementTests();
    static QList<GrammarQuestion> _getComparisonSupplementTests();
    static QList<GrammarQuestion> _getImpersonalSentencesSupplementTests();
    static QList<GrammarQuestion> _getReportedSpeechSupplementTests();
    static QList<GrammarQuestion> _getHypotheticalWishesSupplementTests();
    static QList<GrammarQuestion> _getEmphasisFocusSupplementTests();
    static QList<GrammarQuestion> _getActionVerbsSupplementTests();
    static QList<GrammarQuestion> _getMotionVerbsSupplementTests();
    static QList<GrammarQuestion> _getParticlesSupplementTests();
    static QList<GrammarQuestion> _getVerbPrefixesSupplementTests();
    static QList<GrammarQuestion> _getAdverbsSupplementTests();
    static QList<GrammarQuestion> _getAdjectiveShortFormsSupplementTests();
    static QList<GrammarQuestion> _getNounPluralFormsSupplementTests();
};
