/*
 * Finds the questions of a topic by comparing its id with a small table and calling the private
 * getter of the matching row. The getter reads its list through GrammarContent, naming the bank
 * grammar_test_others and the topic. The outside world enters through getOthersTests alone.
 */
#include "grammar_test_others.h"

#include "grammar_content.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestOthers::getOthersTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // Must equal the id that the paired getter passes to questionList; nothing ties the two
        // spellings together but this rule.
        const char *key;
        // The getters are private, but their addresses can be taken here because the table sits
        // inside a member function.
        Builder build;
    } lists[] = {
        {"collective_numerals", &GrammarTestOthers::_getCollectiveNumeralsTests},
        {"fractional_numerals", &GrammarTestOthers::_getFractionalNumeralsTests},
        {"verb_mood_detailed", &GrammarTestOthers::_getVerbMoodDetailedTests},
        {"verb_voice_detailed", &GrammarTestOthers::_getVerbVoiceDetailedTests},
        {"interjections", &GrammarTestOthers::_getInterjectionsTests},
    };
    // A new topic needs a getter, a row and this count raised, or the build stops here.
    static_assert(std::size(lists) == 5);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // Reached when no key matched, for example for an empty id.
    return {};
}

QList<GrammarQuestion> GrammarTestOthers::_getCollectiveNumeralsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_others"), QStringLiteral("collective_numerals"));
}

QList<GrammarQuestion> GrammarTestOthers::_getFractionalNumeralsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_others"), QStringLiteral("fractional_numerals"));
}

QList<GrammarQuestion> GrammarTestOthers::_getVerbMoodDetailedTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_others"), QStringLiteral("verb_mood_detailed"));
}

QList<GrammarQuestion> GrammarTestOthers::_getVerbVoiceDetailedTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_others"), QStringLiteral("verb_voice_detailed"));
}

QList<GrammarQuestion> GrammarTestOthers::_getInterjectionsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_others"), QStringLiteral("interjections"));
}
