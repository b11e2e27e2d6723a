/*
 * Answers for the style topics: getStyleTests looks the id up in a table and calls the private
 * getter beside it, which fetches the list from GrammarContent under the bank grammar_test_style.
 * The bank name is repeated in each getter, so renaming the bank means changing all four.
 */
#include "grammar_test_style.h"

#include "grammar_content.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestStyle::getStyleTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // The keys are distinct, so the order of the rows does not affect which list is returned.
        const char *key;
        Builder build;
    } lists[] = {
        {"formal_style", &GrammarTestStyle::_getFormalStyleTests},
        {"colloquial_features", &GrammarTestStyle::_getColloquialFeaturesTests},
        {"written_standards", &GrammarTestStyle::_getWrittenStandardsTests},
        {"register_differences", &GrammarTestStyle::_getRegisterDifferencesTests},
    };
    // Guards the number of rows; a mistyped key still compiles and shows up as an empty list for
    // that topic.
    static_assert(std::size(lists) == 4);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // A miss is no error here: the caller gets a list without questions and must cope with that.
    return {};
}

QList<GrammarQuestion> GrammarTestStyle::_getFormalStyleTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_style"), QStringLiteral("formal_style"));
}

QList<GrammarQuestion> GrammarTestStyle::_getColloquialFeaturesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_style"), QStringLiteral("colloquial_features"));
}

QList<GrammarQuestion> GrammarTestStyle::_getWrittenStandardsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_style"), QStringLiteral("written_standards"));
}

QList<GrammarQuestion> GrammarTestStyle::_getRegisterDifferencesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_style"), QStringLiteral("register_differences"));
}
