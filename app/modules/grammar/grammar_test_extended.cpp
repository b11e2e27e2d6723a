/*
 * Turns a topic id into its list of extended questions. getAllExtendedTests walks a fixed table
 * that pairs ids with getters and calls the getter of the matching row; the getters are public
 * too, so a caller that knows its topic can skip the lookup. Both ways end in extendedList, which
 * asks GrammarContent for the bank grammar_test_extended and the topic. Apart from the constant
 * table nothing is kept between calls.
 */
#include "grammar_test_extended.h"

#include "grammar_content.h"

#include <iterator>

namespace {

// Names the bank in one place, so the getters below differ in nothing but the topic id.
QList<GrammarQuestion> extendedList(const char *topicId)
{
    // QStringLiteral needs a literal, so the id, which arrives as a pointer, is converted at run
    // time instead.
    return GrammarContent::questionList(QStringLiteral("grammar_test_extended"), QString::fromLatin1(topicId));
}

} // namespace

QList<GrammarQuestion> GrammarTestExtended::getAllExtendedTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        const char *key;
        // A plain function pointer is enough because the getters are static; no list is built
        // until a row matches.
        Builder build;
    } lists[] = {
        {"noun_cases", &GrammarTestExtended::getNounCaseTests},
        {"verbs_of_motion", &GrammarTestExtended::getMotionVerbTests},
        {"prepositions", &GrammarTestExtended::getPrepositionExtendedTests},
        {"tenses", &GrammarTestExtended::getTenseExtendedTests},
        {"adjective_agreement", &GrammarTestExtended::getAdjectiveAgreementExtendedTests},
        {"numerals", &GrammarTestExtended::getNumeralExtendedTests},
        {"impersonal_sentences", &GrammarTestExtended::getImpersonalTests},
        {"reported_speech", &GrammarTestExtended::getReportedSpeechTests},
        {"hypothetical_wishes", &GrammarTestExtended::getHypotheticalTests},
        {"emphasis_focus", &GrammarTestExtended::getEmphasisTests},
    };
    // Breaks the build when a row is added or dropped without changing the count. It checks the
    // number of rows, not their content.
    static_assert(std::size(lists) == 10);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    return {};
}

// Here and in the getters below the id is spelled a second time, apart from the table key. The two
// must stay equal, or a lookup would return another topic's questions.
QList<GrammarQuestion> GrammarTestExtended::getEmphasisTests() { return extendedList("emphasis_focus"); }
QList<GrammarQuestion> GrammarTestExtended::getHypotheticalTests() { return extendedList("hypothetical_wishes"); }
QList<GrammarQuestion> GrammarTestExtended::getReportedSpeechTests() { return extendedList("reported_speech"); }
QList<GrammarQuestion> GrammarTestExtended::getImpersonalTests() { return extendedList("impersonal_sentences"); }
QList<GrammarQuestion> GrammarTestExtended::getNumeralExtendedTests() { return extendedList("numerals"); }
QList<GrammarQuestion> GrammarTestExtended::getAdjectiveAgreementExtendedTests() { return extendedList("adjective_agreement"); }
QList<GrammarQuestion> GrammarTestExtended::getTenseExtendedTests() { return extendedList("tenses"); }
QList<GrammarQuestion> GrammarTestExtended::getPrepositionExtendedTests() { return extendedList("prepositions"); }
QList<GrammarQuestion> GrammarTestExtended::getMotionVerbTests() { return extendedList("verbs_of_motion"); }
QList<GrammarQuestion> GrammarTestExtended::getNounCaseTests() { return extendedList("noun_cases"); }
