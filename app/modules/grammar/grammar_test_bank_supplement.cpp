/*
 * Finds the supplementary questions for a topic id. getSupplementTests() compares the id with a
 * fixed table and calls the one matching getter; that getter passes its own key to
 * supplementSet(), which takes the member of that name from the bank's JSON and has GrammarContent
 * turn it into questions. The path holds no state besides the constant table, so the order of
 * calls does not matter.
 */
#include "grammar_test_bank_supplement.h"

#include "grammar_content.h"

#include <QJsonObject>

#include <iterator>

namespace {

// The set of `key` in the bank's file, each question under its own topic id (a set may end with a
// block of another topic's questions); empty when the file has no such member.
QList<GrammarQuestion> supplementSet(const QString &key)
{
    // The key is used twice, to pick the member and as the second argument of questions(). A
    // missing member needs no test here: value() then yields an undefined JSON value, and that is
    // what gets converted.
    return GrammarContent::questions(GrammarContent::file(QStringLiteral("grammar_test_bank_supplement")).value(key), key);
}

} // namespace

// Only the matching getter runs, so the other sets are not converted. For example "tenses" fails
// against nine keys, matches the tenth row and returns what _getTenseSupplementTests() builds.
QList<GrammarQuestion> GrammarTestBankSupplement::getSupplementTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // Compared as Latin-1 text, so a key must not contain characters outside that set.
        const char *key;
        // A plain function pointer is enough because the getters are static and take no arguments.
        // The table sits inside a member function, which is what lets it name private getters.
        Builder build;
    } sets[] = {
        {"complex_sentences", &GrammarTestBankSupplement::_getComplexSentencesSupplementTests},
        {"mood_modality", &GrammarTestBankSupplement::_getMoodModalitySupplementTests},
        {"lexical_grammar", &GrammarTestBankSupplement::_getLexicalGrammarSupplementTests},
        {"phonetic_grammar", &GrammarTestBankSupplement::_getPhoneticGrammarSupplementTests},
        {"stylistic_grammar", &GrammarTestBankSupplement::_getStylisticGrammarSupplementTests},
        {"noun_cases", &GrammarTestBankSupplement::_getNounCasesSupplementTests},
        {"verb_aspects", &GrammarTestBankSupplement::_getVerbAspectsSupplementTests},
        {"prepositions", &GrammarTestBankSupplement::_getPrepositionSupplementTests},
        {"verbs_of_motion", &GrammarTestBankSupplement::_getMotionVerbSupplementTests},
        {"tenses", &GrammarTestBankSupplement::_getTenseSupplementTests},
        {"pronouns", &GrammarTestBankSupplement::_getPronounSupplementTests},
        {"numerals", &GrammarTestBankSupplement::_getNumeralSupplementTests},
        {"adjective_agreement", &GrammarTestBankSupplement::_getAdjectiveSupplementTests},
        {"voice", &GrammarTestBankSupplement::_getVoiceSupplementTests},
        {"conditionals", &GrammarTestBankSupplement::_getConditionalsSupplementTests},
        {"participles", &GrammarTestBankSupplement::_getParticiplesSupplementTests},
        {"gerunds", &GrammarTestBankSupplement::_getGerundsSupplementTests},
        {"word_order", &GrammarTestBankSupplement::_getWordOrderSupplementTests},
        {"noun_gender_number", &GrammarTestBankSupplement::_getNounGenderNumberSupplementTests},
        {"noun_declension_types", &GrammarTestBankSupplement::_getNounDeclensionTypesSupplementTests},
        {"pronoun_declension", &GrammarTestBankSupplement::_getPronounDeclensionSupplementTests},
        {"demonstrative_pronouns", &GrammarTestBankSupplement::_getDemonstrativePronounsSupplementTests},
        {"ordinal_numerals", &GrammarTestBankSupplement::_getOrdinalNumeralsSupplementTests},
        {"numeral_special_usage", &GrammarTestBankSupplement::_getNumeralSpecialUsageSupplementTests},
        {"preposition_semantics", &GrammarTestBankSupplement::_getPrepositionSemanticsSupplementTests},
        {"compound_prepositions", &GrammarTestBankSupplement::_getCompoundPrepositionsSupplementTests},
        {"comparison", &GrammarTestBankSupplement::_getComparisonSupplementTests},
        {"impersonal_sentences", &GrammarTestBankSupplement::_getImpersonalSentencesSupplementTests},
        {"reported_speech", &GrammarTestBankSupplement::_getReportedSpeechSupplementTests},
        {"hypothetical_wishes", &GrammarTestBankSupplement::_getHypotheticalWishesSupplementTests},
        {"emphasis_focus", &GrammarTestBankSupplement::_getEmphasisFocusSupplementTests},
        {"action_verbs", &GrammarTestBankSupplement::_getActionVerbsSupplementTests},
        {"motion_verbs", &GrammarTestBankSupplement::_getMotionVerbsSupplementTests},
        {"particles", &GrammarTestBankSupplement::_getParticlesSupplementTests},
        {"verb_prefixes", &GrammarTestBankSupplement::_getVerbPrefixesSupplementTests},
        {"adverbs", &GrammarTestBankSupplement::_getAdverbsSupplementTests},
        {"adjective_short_forms", &GrammarTestBankSupplement::_getAdjectiveShortFormsSupplementTests},
        {"noun_plural_forms", &GrammarTestBankSupplement::_getNounPluralFormsSupplementTests},
    };
    // A new topic needs a row, a getter with its declaration, and a higher count here. The check
    // covers the number of rows only, not whether a key matches the one its getter reads.
    static_assert(std::size(sets) == 38);
    // If two rows had the same key, the later one would never be reached.
    for (const auto &set : sets)
        if (topicId == QLatin1String(set.key))
            return set.build();
    // An unknown id ends here after all 38 comparisons. No error is raised, so a mistyped id looks
    // like a topic without questions.
    return {};
}

// As in the getters below, the key repeats the one in the table row. Renaming a topic means
// changing both, along with the member in the data file.
QList<GrammarQuestion> GrammarTestBankSupplement::_getComplexSentencesSupplementTests()
{
    return supplementSet(QStringLiteral("complex_sentences"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getMoodModalitySupplementTests()
{
    return supplementSet(QStringLiteral("mood_modality"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getLexicalGrammarSupplementTests()
{
    return supplementSet(QStringLiteral("lexical_grammar"));
}

// The advanced bank answers this id with an empty list, while here it has a key of its own.
QList<GrammarQuestion> GrammarTestBankSupplement::_getPhoneticGrammarSupplementTests()
{
    return supplementSet(QStringLiteral("phonetic_grammar"));
}

// Reads its own member, unlike in the advanced bank, where this id shares one empty builder with
// phonetic_grammar.
QList<GrammarQuestion> GrammarTestBankSupplement::_getStylisticGrammarSupplementTests()
{
    return supplementSet(QStringLiteral("stylistic_grammar"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getNounCasesSupplementTests()
{
    return supplementSet(QStringLiteral("noun_cases"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getVerbAspectsSupplementTests()
{
    return supplementSet(QStringLiteral("verb_aspects"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getPrepositionSupplementTests()
{
    return supplementSet(QStringLiteral("prepositions"));
}

// Serves verbs_of_motion. The getter with the nearly equal name, _getMotionVerbsSupplementTests(),
// serves motion_verbs; swapping them in the table would still compile.
QList<GrammarQuestion> GrammarTestBankSupplement::_getMotionVerbSupplementTests()
{
    return supplementSet(QStringLiteral("verbs_of_motion"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getTenseSupplementTests()
{
    return supplementSet(QStringLiteral("tenses"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getPronounSupplementTests()
{
    return supplementSet(QStringLiteral("pronouns"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getNumeralSupplementTests()
{
    return supplementSet(QStringLiteral("numerals"));
}

// The getter's name is shorter than its key: it covers adjective_agreement only, and
// adjective_short_forms has a separate getter.
QList<GrammarQuestion> GrammarTestBankSupplement::_getAdjectiveSupplementTests()
{
    return supplementSet(QStringLiteral("adjective_agreement"));
}

// For voice, and for conditionals, participles and gerunds below, the advanced bank's builder
// returns an empty list.
QList<GrammarQuestion> GrammarTestBankSupplement::_getVoiceSupplementTests()
{
    return supplementSet(QStringLiteral("voice"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getConditionalsSupplementTests()
{
    return supplementSet(QStringLiteral("conditionals"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getParticiplesSupplementTests()
{
    return supplementSet(QStringLiteral("participles"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getGerundsSupplementTests()
{
    return supplementSet(QStringLiteral("gerunds"));
}

// This id and the nine after it, up to comparison, have no row in the advanced bank's table, which
// gives an empty list for them.
QList<GrammarQuestion> GrammarTestBankSupplement::_getWordOrderSupplementTests()
{
    return supplementSet(QStringLiteral("word_order"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getNounGenderNumberSupplementTests()
{
    return supplementSet(QStringLiteral("noun_gender_number"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getNounDeclensionTypesSupplementTests()
{
    return supplementSet(QStringLiteral("noun_declension_types"));
}

// Separate from pronouns: whole ids are compared, so asking for "pronouns" does not bring in this
// set.
QList<GrammarQuestion> GrammarTestBankSupplement::_getPronounDeclensionSupplementTests()
{
    return supplementSet(QStringLiteral("pronoun_declension"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getDemonstrativePronounsSupplementTests()
{
    return supplementSet(QStringLiteral("demonstrative_pronouns"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getOrdinalNumeralsSupplementTests()
{
    return supplementSet(QStringLiteral("ordinal_numerals"));
}

// Questions filed here are not added to numerals or ordinal_numerals; each of the three ids reads
// its own member.
QList<GrammarQuestion> GrammarTestBankSupplement::_getNumeralSpecialUsageSupplementTests()
{
    return supplementSet(QStringLiteral("numeral_special_usage"));
}

// One of three preposition ids, beside prepositions and compound_prepositions, each with its own
// member.
QList<GrammarQuestion> GrammarTestBankSupplement::_getPrepositionSemanticsSupplementTests()
{
    return supplementSet(QStringLiteral("preposition_semantics"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getCompoundPrepositionsSupplementTests()
{
    return supplementSet(QStringLiteral("compound_prepositions"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getComparisonSupplementTests()
{
    return supplementSet(QStringLiteral("comparison"));
}

// The advanced bank also answers this id, by calling GrammarTestBankPart2.
QList<GrammarQuestion> GrammarTestBankSupplement::_getImpersonalSentencesSupplementTests()
{
    return supplementSet(QStringLiteral("impersonal_sentences"));
}

// The advanced bank has no row for this id, nor for hypothetical_wishes and emphasis_focus below.
QList<GrammarQuestion> GrammarTestBankSupplement::_getReportedSpeechSupplementTests()
{
    return supplementSet(QStringLiteral("reported_speech"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getHypotheticalWishesSupplementTests()
{
    return supplementSet(QStringLiteral("hypothetical_wishes"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getEmphasisFocusSupplementTests()
{
    return supplementSet(QStringLiteral("emphasis_focus"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getActionVerbsSupplementTests()
{
    return supplementSet(QStringLiteral("action_verbs"));
}

// Pairs with the motion_verbs list of GrammarTestBankPart2, not with the first bank's
// verbs_of_motion.
QList<GrammarQuestion> GrammarTestBankSupplement::_getMotionVerbsSupplementTests()
{
    return supplementSet(QStringLiteral("motion_verbs"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getParticlesSupplementTests()
{
    return supplementSet(QStringLiteral("particles"));
}

// This id and the three after it have no row in the advanced bank's table.
QList<GrammarQuestion> GrammarTestBankSupplement::_getVerbPrefixesSupplementTests()
{
    return supplementSet(QStringLiteral("verb_prefixes"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getAdverbsSupplementTests()
{
    return supplementSet(QStringLiteral("adverbs"));
}

QList<GrammarQuestion> GrammarTestBankSupplement::_getAdjectiveShortFormsSupplementTests()
{
    return supplementSet(QStringLiteral("adjective_short_forms"));
}

// Last row of the table, so its id is compared with 37 other keys before it matches.
QList<GrammarQuestion> GrammarTestBankSupplement::_getNounPluralFormsSupplementTests()
{
    return supplementSet(QStringLiteral("noun_plural_forms"));
}
