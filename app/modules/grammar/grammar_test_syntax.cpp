/*
 * Entry point for the syntax topics of three banks. getSyntaxTests first searches its own table,
 * whose private getters read the bank grammar_test_syntax through GrammarContent. If that fails,
 * it compares the id with the topics of the second and third banks and passes it to the class that
 * holds them. Control goes one way, from this class to the other two, so an id cannot circle back.
 */
#include "grammar_test_syntax.h"

#include "grammar_content.h"
#include "grammar_test_syntax_part2.h"
#include "grammar_test_syntax_part3.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestSyntax::getSyntaxTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // Searched before the ids of the other banks, so a key added here that equals one of
        // theirs would take its place.
        const char *key;
        // Points to getters of this class; the other banks keep theirs private and are reached
        // through their public lookups.
        Builder build;
    } lists[] = {
        {"parenthetical_words", &GrammarTestSyntax::_getParentheticalWordsTests},
        {"apposition", &GrammarTestSyntax::_getAppositionTests},
        {"detached_attributes", &GrammarTestSyntax::_getDetachedAttributesTests},
        {"detached_adverbials", &GrammarTestSyntax::_getDetachedAdverbialsTests},
        {"direct_indirect_speech", &GrammarTestSyntax::_getDirectIndirectSpeechTests},
        {"elliptical_sentences", &GrammarTestSyntax::_getEllipticalSentencesTests},
        {"inversion", &GrammarTestSyntax::_getInversionTests},
    };
    // Counts this class's own topics; the six handed on below are not part of it.
    static_assert(std::size(lists) == 7);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // Topics of the other syntax banks, answered by them as they stand.
    if (topicId == QLatin1String("infinitive_sentences") ||
        topicId == QLatin1String("nominative_sentences") ||
        topicId == QLatin1String("two_part_one_part_sentences"))
        return GrammarTestSyntaxPart2::getSyntaxPart2Tests(topicId);
    // Goes straight to the third bank, although the second would pass these ids on too. A topic
    // added to either bank must also be named here, or this method answers it with an empty list.
    if (topicId == QLatin1String("comparative_structures") ||
        topicId == QLatin1String("negative_structures") ||
        topicId == QLatin1String("conjunctions"))
        return GrammarTestSyntaxPart3::getSyntaxPart3Tests(topicId);
    // Neither in the table nor among the ids handed on, "Inversion" with a capital letter for
    // example.
    return {};
}

QList<GrammarQuestion> GrammarTestSyntax::_getParentheticalWordsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("parenthetical_words"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getAppositionTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("apposition"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getDetachedAttributesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("detached_attributes"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getDetachedAdverbialsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("detached_adverbials"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getDirectIndirectSpeechTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("direct_indirect_speech"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getEllipticalSentencesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("elliptical_sentences"));
}

QList<GrammarQuestion> GrammarTestSyntax::_getInversionTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_syntax"), QStringLiteral("inversion"));
}
