/*
 * Last stop of the syntax lookups: both other syntax classes forward their ids here, and this one
 * forwards nothing. getSyntaxPart3Tests finds the row for the id and calls its getter, which reads
 * the bank grammar_test_syntax_part3 through GrammarContent.
 */
#include "grammar_test_syntax_part3.h"

#include "grammar_content.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestSyntaxPart3::getSyntaxPart3Tests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // A new key is reachable through the other two classes once their own lists of forwarded
        // ids name it as well.
        const char *key;
        Builder build;
    } lists[] = {
        {"comparative_structures", &GrammarTestSyntaxPart3::_getComparativeStructuresTests},
        {"negative_structures", &GrammarTestSyntaxPart3::_getNegativeStructuresTests},
        {"conjunctions", &GrammarTestSyntaxPart3::_getConjunctionsTests},
    };
    // Fails the build if the table and the expected number of topics drift apart.
    static_assert(std::size(lists) == 3);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    return {};
}

QList<GrammarQuestion> GrammarTestSyntaxPart3::_getComparativeStructuresTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part3"), QStringLiteral("comparative_structures"));
}

QList<GrammarQuestion> GrammarTestSyntaxPart3::_getNegativeStructuresTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part3"), QStringLiteral("negative_structures"));
}

QList<GrammarQuestion> GrammarTestSyntaxPart3::_getConjunctionsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax_part3"), QStringLiteral("conjunctions"));
}
