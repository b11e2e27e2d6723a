/*
 * Looks up vocabulary questions by topic id. getVocabularyTests compares the id with the table
 * keys and calls the matching private getter, which requests the topic from GrammarContent in the
 * bank grammar_test_vocabulary. No other bank is asked, so an id from elsewhere gives an empty
 * list.
 */
#include "grammar_test_vocabulary.h"

#include "grammar_content.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestVocabulary::getVocabularyTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // Has to match the topic named in the getter of the same row, since the getter does not
        // receive the id that was looked up.
        const char *key;
        // Takes no argument, which is why there is one getter per topic.
        Builder build;
    } lists[] = {
        {"word_collocations", &GrammarTestVocabulary::_getWordCollocationsTests},
        {"synonyms_analysis", &GrammarTestVocabulary::_getSynonymsAnalysisTests},
        {"semantic_classification", &GrammarTestVocabulary::_getSemanticClassificationTests},
        {"terminology_idioms", &GrammarTestVocabulary::_getTerminologyIdiomsTests},
    };
    // Adding a fifth topic means raising this number together with the new row.
    static_assert(std::size(lists) == 4);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // An id with a trailing blank, such as "word_collocations ", gets this empty list, as nothing
    // is trimmed.
    return {};
}

QList<GrammarQuestion> GrammarTestVocabulary::_getWordCollocationsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_vocabulary"), QStringLiteral("word_collocations"));
}

QList<GrammarQuestion> GrammarTestVocabulary::_getSynonymsAnalysisTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_vocabulary"), QStringLiteral("synonyms_analysis"));
}

QList<GrammarQuestion> GrammarTestVocabulary::_getSemanticClassificationTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_vocabulary"), QStringLiteral("semantic_classification"));
}

QList<GrammarQuestion> GrammarTestVocabulary::_getTerminologyIdiomsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_vocabulary"), QStringLiteral("terminology_idioms"));
}
