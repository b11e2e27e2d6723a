#pragma once

#include "grammar_records.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The course content, read from the module's data files (one per content class, under
// ":/grammar/data/"). Every call builds new records; a file is parsed once per process.
//
// A set is named by its class and operation, "GrammarDataExpansion.getNounCasesExamples": the
// class names the file (grammar_data_expansion.json), the operation its member. In a topic, the
// member "examples" or "rules" is either the records themselves or the name of a set.
//
// Records in the files: an example is [russian, translation, explanation, [highlighted...]], a
// rule [title, description, [examples...]], a question {id, question, options, correctAnswer,
// explanation}, with its own topicId where it is not the one its list is read for.
namespace GrammarContent {

// The parsed file `name` (without ".json"); empty, and logged, when it is missing or broken.
QJsonObject file(const QString &name);
// The file of a content class ("GrammarRulesExpansion2" -> "grammar_rules_expansion_2").
QString fileOfClass(const QString &className);

QList<GrammarExample> exampleSet(const QString &set);
QList<GrammarRule> ruleSet(const QString &set);
// The topics of `file`'s member "topics", in order, none completed.
QList<GrammarTopic> topics(const QString &file);
// The questions of `list`, under `topicId` unless a record names its own.
QList<GrammarQuestion> questions(const QJsonValue &list, const QString &topicId);
// The questions filed under `topicId` in `file`; empty when the file has no such member.
QList<GrammarQuestion> questionList(const QString &file, const QString &topicId);

} // namespace GrammarContent

// The 10 rules of the noun declensions.
class GrammarDeclensionMethods
{
public:
    GrammarDeclensionMethods() = delete;
    static QList<GrammarRule> getDeclensionMethodRules();
};

// The fuller rule sets that replace the rules some topics are built with, one operation a set
// (members of grammar_rules_expansion, _2 and _3).
class GrammarRulesExpansion
{
public:
    GrammarRulesExpansion() = delete;
    static QList<GrammarRule> getNounCasesRules();
    static QList<GrammarRule> getVerbAspectsRules();
    static QList<GrammarRule> getAdjectiveAgreementRules();
    static QList<GrammarRule> getWordOrderRules();
    static QList<GrammarRule> getPronounRules();
    static QList<GrammarRule> getNumeralRules();
    static QList<GrammarRule> getPrepositionRules();
    static QList<GrammarRule> getTenseRules();
    static QList<GrammarRule> getVoiceRules();
    static QList<GrammarRule> getActionVerbRules();
};

class GrammarRulesExpansion2
{
public:
    GrammarRulesExpansion2() = delete;
    static QList<GrammarRule> getConditionalsRules();
    static QList<GrammarRule> getComparisonRules();
    static QList<GrammarRule> getGerundRules();
    static QList<GrammarRule> getComplexSentenceRules();
    static QList<GrammarRule> getMoodModalityRules();
};

class GrammarRulesExpansion3
{
public:
    GrammarRulesExpansion3() = delete;
    static QList<GrammarRule> getParticipleDetailedRules();
    static QList<GrammarRule> getMotionVerbRules();
    static QList<GrammarRule> getImpersonalRules();
    static QList<GrammarRule> getReportedSpeechRules();
    static QList<GrammarRule> getHypotheticalRules();
    static QList<GrammarRule> getEmphasisRules();
    static QList<GrammarRule> getLexicalGrammarRules();
    static QList<GrammarRule> getPhoneticGrammarRules();
    static QList<GrammarRule> getStylisticGrammarRules();
};

// The example sets of fifteen of the core topics, from the noun cases to the compound prepositions.
class GrammarDataExpansion
{
public:
    GrammarDataExpansion() = delete;
    static QList<GrammarExample> getNounCasesExamples();
    static QList<GrammarExample> getNounGenderNumberExamples();
    static QList<GrammarExample> getNounDeclensionTypesExamples();
    static QList<GrammarExample> getVerbAspectsExamples();
    static QList<GrammarExample> getAdjectiveAgreementExamples();
    static QList<GrammarExample> getWordOrderExamples();
    static QList<GrammarExample> getPronounExamples();
    static QList<GrammarExample> getPronounDeclensionExamples();
    static QList<GrammarExample> getDemonstrativePronounsExamples();
    static QList<GrammarExample> getNumeralExamples();
    static QList<GrammarExample> getOrdinalNumeralsExamples();
    static QList<GrammarExample> getNumeralSpecialUsageExamples();
    static QList<GrammarExample> getPrepositionExamples();
    static QList<GrammarExample> getPrepositionSemanticsExamples();
    static QList<GrammarExample> getCompoundPrepositionsExamples();
};

// The example sets of the voice, conditionals and comparison, and of the complex sentences, modality
// and vocabulary topics.
class GrammarDataExpansionPart2
{
public:
    GrammarDataExpansionPart2() = delete;
    static QList<GrammarExample> getPassiveVoiceExamples();
    static QList<GrammarExample> getConditionalExamples();
    static QList<GrammarExample> getComparativeExamples();
    static QList<GrammarExample> getComplexSentenceExamples();
    static QList<GrammarExample> getMoodModalityExamples();
    static QList<GrammarExample> getLexicalGrammarExamples();
    static QList<GrammarExample> getWordCollocationExamples();
    static QList<GrammarExample> getSynonymsAnalysisExamples();
    static QList<GrammarExample> getSemanticClassificationExamples();
    static QList<GrammarExample> getTerminologyIdiomsExamples();
};

// The example sets of the participles, gerunds, detailed, phonetics and style topics.
class GrammarDataExpansionPart3
{
public:
    GrammarDataExpansionPart3() = delete;
    static QList<GrammarExample> getParticipleExamples();
    static QList<GrammarExample> getGerundExamples();
    static QList<GrammarExample> getMotionVerbExamples();
    static QList<GrammarExample> getImpersonalExamples();
    static QList<GrammarExample> getReportedSpeechExamples();
    static QList<GrammarExample> getHypotheticalWishesExamples();
    static QList<GrammarExample> getEmphasisFocusExamples();
    static QList<GrammarExample> getPhoneticGrammarExamples();
    static QList<GrammarExample> getStressPatternsExamples();
    static QList<GrammarExample> getIntonationPatternsExamples();
    static QList<GrammarExample> getPhoneticAssimilationExamples();
    static QList<GrammarExample> getPronunciationTechniquesExamples();
    static QList<GrammarExample> getStylisticGrammarExamples();
    static QList<GrammarExample> getFormalStyleExamples();
    static QList<GrammarExample> getColloquialFeaturesExamples();
    static QList<GrammarExample> getWrittenStandardsExamples();
    static QList<GrammarExample> getRegisterDifferencesExamples();
};

// The 8 new topics, and the examples of each.
class GrammarDataExpansionPart4
{
public:
    GrammarDataExpansionPart4() = delete;
    static QList<GrammarTopic> getNewTopics();
    static QList<GrammarExample> getActionVerbExamples();
    static QList<GrammarExample> getMotionVerbsExamples();
    static QList<GrammarExample> getImpersonalSentencesExamples();
    static QList<GrammarExample> getParticlesExamples();
    static QList<GrammarExample> getVerbPrefixExamples();
    static QList<GrammarExample> getAdverbExamples();
    static QList<GrammarExample> getAdjectiveShortFormExamples();
    static QList<GrammarExample> getNounPluralExamples();
};

// The 18 uncommon topics, and the examples of each.
class GrammarDataExpansionPart5
{
public:
    GrammarDataExpansionPart5() = delete;
    static QList<GrammarTopic> getUncommonTopics();
    static QList<GrammarExample> getParentheticalWordsExamples();
    static QList<GrammarExample> getAppositionExamples();
    static QList<GrammarExample> getDetachedAttributesExamples();
    static QList<GrammarExample> getDetachedAdverbialsExamples();
    static QList<GrammarExample> getDirectIndirectSpeechExamples();
    static QList<GrammarExample> getInterjectionExamples();
    static QList<GrammarExample> getConjunctionsExamples();
    static QList<GrammarExample> getComparativeStructuresExamples();
    static QList<GrammarExample> getNegativeStructuresExamples();
    static QList<GrammarExample> getEllipticalSentencesExamples();
    static QList<GrammarExample> getInversionExamples();
    static QList<GrammarExample> getInfinitiveSentencesExamples();
    static QList<GrammarExample> getNominativeSentencesExamples();
    static QList<GrammarExample> getTwoPartOnePartSentencesExamples();
    static QList<GrammarExample> getVerbVoiceExamples();
    static QList<GrammarExample> getVerbMoodExamples();
    static QList<GrammarExample> getCollectiveNumeralsExamples();
    static QList<GrammarExample> getFractionalNumeralsExamples();
};

// The 5 detailed topics.
class GrammarRulesDetailed
{
public:
    GrammarRulesDetailed() = delete;
    static QList<GrammarTopic> getDetailedTopics();
};

// The 17 advanced topics.
class AdvancedGrammarTopics
{
public:
    AdvancedGrammarTopics() = delete;
    static QList<GrammarTopic> getAdvancedTopics();
};
