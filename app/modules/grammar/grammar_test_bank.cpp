/*
 * Answers a topic id with its advanced questions. getAdvancedTests() walks a fixed table from id
 * to builder function; most builders pass their own id to advancedList(), which reads the bank's
 * data through GrammarContent. Some rows lead to a builder that is always empty, and three lead to
 * the second bank. Nothing is kept between calls except the constant table.
 */
#include "grammar_test_bank.h"

#include "grammar_content.h"
#include "grammar_test_bank_part2.h"

#include <iterator>

namespace {

// The id is decoded as Latin-1, so the names passed in must stay within that character set.
QList<GrammarQuestion> advancedList(const char *topicId)
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_bank"), QString::fromLatin1(topicId));
}

} // namespace

QList<GrammarQuestion> GrammarTestBank::getAdvancedTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // The key only selects the row; the builder names the id to read again itself, so the two
        // spellings have to be kept in step.
        const char *key;
        Builder build;
    } lists[] = {
        {"complex_sentences", &GrammarTestBank::_getComplexSentencesTests},
        {"mood_modality", &GrammarTestBank::_getMoodModalityTests},
        {"lexical_grammar", &GrammarTestBank::_getLexicalGrammarTests},
        {"phonetic_grammar", &GrammarTestBank::_getPhoneticGrammarTests},
        {"stylistic_grammar", &GrammarTestBank::_getPhoneticGrammarTests},
        {"noun_cases", &GrammarTestBank::_getNounCasesTests},
        {"verb_aspects", &GrammarTestBank::_getVerbAspectsTests},
        {"adjective_agreement", &GrammarTestBank::_getAdjectiveAgreementTests},
        {"pronouns", &GrammarTestBank::_getPronounTests},
        {"numerals", &GrammarTestBank::_getNumeralTests},
        {"prepositions", &GrammarTestBank::_getPrepositionTests},
        {"verbs_of_motion", &GrammarTestBank::_getMotionVerbTests},
        {"tenses", &GrammarTestBank::_getTenseTests},
        {"voice", &GrammarTestBank::_getPhoneticGrammarTests},
        {"action_verbs", &GrammarTestBank::_getActionVerbTests},
        {"conditionals", &GrammarTestBank::_getPhoneticGrammarTests},
        {"participles", &GrammarTestBank::_getPhoneticGrammarTests},
        {"gerunds", &GrammarTestBank::_getPhoneticGrammarTests},
        // The second advanced bank's topics, answered by it as it stands.
        {"motion_verbs", &GrammarTestBankPart2::getMotionVerbsTests},
        {"impersonal_sentences", &GrammarTestBankPart2::getImpersonalSentencesTests},
        {"particles", &GrammarTestBankPart2::getParticlesTests},
    };
    // Adding or removing a row stops the build until this count is changed too. It checks the
    // number of rows, not that the keys differ.
    static_assert(std::size(lists) == 21);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // Same result as for the ids mapped to the empty builder, so a caller cannot tell an unknown
    // topic from a known one without questions.
    return {};
}

// Not reachable by topic id: the table has no "comprehensive" row, so getAdvancedTests() gives an
// empty list for it.
QList<GrammarQuestion> GrammarTestBank::getComprehensiveTests() { return advancedList("comprehensive"); }

QList<GrammarQuestion> GrammarTestBank::_getActionVerbTests() { return advancedList("action_verbs"); }
QList<GrammarQuestion> GrammarTestBank::_getTenseTests() { return advancedList("tenses"); }
QList<GrammarQuestion> GrammarTestBank::_getMotionVerbTests() { return advancedList("verbs_of_motion"); }
QList<GrammarQuestion> GrammarTestBank::_getPrepositionTests() { return advancedList("prepositions"); }
QList<GrammarQuestion> GrammarTestBank::_getNumeralTests() { return advancedList("numerals"); }
QList<GrammarQuestion> GrammarTestBank::_getPronounTests() { return advancedList("pronouns"); }
QList<GrammarQuestion> GrammarTestBank::_getAdjectiveAgreementTests() { return advancedList("adjective_agreement"); }
QList<GrammarQuestion> GrammarTestBank::_getVerbAspectsTests() { return advancedList("verb_aspects"); }
QList<GrammarQuestion> GrammarTestBank::_getNounCasesTests() { return advancedList("noun_cases"); }
// Shared by six rows: phonetic_grammar, stylistic_grammar, voice, conditionals, participles and
// gerunds. Questions returned here would appear under all six.
QList<GrammarQuestion> GrammarTestBank::_getPhoneticGrammarTests() { return {}; }
QList<GrammarQuestion> GrammarTestBank::_getLexicalGrammarTests() { return advancedList("lexical_grammar"); }
QList<GrammarQuestion> GrammarTestBank::_getMoodModalityTests() { return advancedList("mood_modality"); }
QList<GrammarQuestion> GrammarTestBank::_getComplexSentencesTests() { return advancedList("complex_sentences"); }
