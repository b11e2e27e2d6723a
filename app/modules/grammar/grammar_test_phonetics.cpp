/*
 * Serves the phonetics questions: getPhoneticsTests picks a getter from a table by topic id, and
 * the getter asks GrammarContent for that topic in the bank grammar_test_phonetics. The lookup
 * holds no questions itself, so a repeated call goes to GrammarContent again.
 */
#include "grammar_test_phonetics.h"

#include "grammar_content.h"

#include <iterator>

QList<GrammarQuestion> GrammarTestPhonetics::getPhoneticsTests(const QString &topicId)
{
    using Builder = QList<GrammarQuestion> (*)();
    // Asked in this order; the first key equal to the topic id answers.
    static const struct
    {
        // Plain ASCII, as the comparison below reads it as Latin-1, one byte for one character.
        const char *key;
        // Called after a match and not before, so asking for one topic does not load the lists of
        // the other three.
        Builder build;
    } lists[] = {
        {"phonetic_assimilation", &GrammarTestPhonetics::_getPhoneticAssimilationTests},
        {"stress_patterns", &GrammarTestPhonetics::_getStressPatternsTests},
        {"intonation_patterns", &GrammarTestPhonetics::_getIntonationPatternsTests},
        {"pronunciation_techniques", &GrammarTestPhonetics::_getPronunciationTechniquesTests},
    };
    // Ties the row count to the number written here, so a row lost in an edit is noticed at build
    // time.
    static_assert(std::size(lists) == 4);
    for (const auto &list : lists)
        if (topicId == QLatin1String(list.key))
            return list.build();
    // "Stress_Patterns" ends here, for instance, since the comparison is case-sensitive.
    return {};
}

QList<GrammarQuestion> GrammarTestPhonetics::_getPhoneticAssimilationTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_phonetics"), QStringLiteral("phonetic_assimilation"));
}

QList<GrammarQuestion> GrammarTestPhonetics::_getStressPatternsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_phonetics"), QStringLiteral("stress_patterns"));
}

QList<GrammarQuestion> GrammarTestPhonetics::_getIntonationPatternsTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_phonetics"), QStringLiteral("intonation_patterns"));
}

QList<GrammarQuestion> GrammarTestPhonetics::_getPronunciationTechniquesTests()
{
    return GrammarContent::questionList(QStringLiteral("grammar_test_phonetics"), QStringLiteral("pronunciation_techniques"));
}
