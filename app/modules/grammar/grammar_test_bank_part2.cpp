/*
 * Reads three topics' questions from the second bank's data, each getter passing its fixed id
 * through one helper.
 */
#include "grammar_test_bank_part2.h"

#include "grammar_content.h"

namespace {

QList<GrammarQuestion> part2List(const char *topicId)
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_bank_part2"), QString::fromLatin1(topicId));
}

} // namespace

QList<GrammarQuestion> GrammarTestBankPart2::getParticlesTests() { return part2List("particles"); }
QList<GrammarQuestion> GrammarTestBankPart2::getImpersonalSentencesTests() { return part2List("impersonal_sentences"); }
// The id motion_verbs is separate from verbs_of_motion, which the first bank answers itself.
QList<GrammarQuestion> GrammarTestBankPart2::getMotionVerbsTests() { return part2List("motion_verbs"); }
