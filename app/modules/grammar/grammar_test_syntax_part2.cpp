/*
 * Serves the second group of syntax topics and forwards the third. getSyntaxPart2Tests tries its
 * own table first, whose getters read the bank grammar_test_syntax_part2 through GrammarContent,
 * and then gives the ids of the third bank to GrammarTestSyntaxPart3. Ids of the first syntax bank
 * are not known here and give an empty list.
 */
#include "grammar_test_syntax_part2.h"

#include "grammar_content.h"
#include "grammar_test_syntax_part3.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestSyntaxPart2::getSyntaxPart2Tests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // These three ids are also listed in GrammarTestSyntax::getSyntaxTests, which forwards
        // them here; a renamed key has to change in both places.
        const char *key;
        Builder build;
    } lists[] = {
        {"infinitive_sentences", &GrammarTestSyntaxPart2::_getInfinitiveSentencesTests},
        {"nominative_sentences", &GrammarTestSyntaxPart2::_getNominativeSentencesTests},
        {"two_part_one_part_sentences", &GrammarTestSyntaxPart2::_getTwoPartOnePartSentencesTests},
    };
    // Covers the topics read by this class, not the forwarded ones.
    static_assert(std::size(lists) == 3);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // Topics of the other syntax banks, answered by them as they stand.
    if (topicId == QLatin1String("comparative_structures") ||
        topicId == QLatin1String("negative_structures") ||
        topicId == QLatin1String("conjunctions"))
        return GrammarTestSyntaxPart3::getSyntaxPart3Tests(topicId);
    // "inversion" ends here, for instance, since nothing is handed back to the first bank.
    return {};
}

QList<GrammarQuestion> GrammarTestSyntaxPart2::_getInfinitiveSentencesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part2"), QStringLiteral("infinitive_sentences"));
}

QList<GrammarQuestion> GrammarTestSyntaxPart2::_getNominativeSentencesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part2"), QStringLiteral("nominative_sentences"));
}

QList<GrammarQuestion> GrammarTestSyntaxPart2::_getTwoPartOnePartSentencesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part2"), QStringLiteral("two_part_one_part_sentences"));
}
