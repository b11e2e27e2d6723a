// The IPA transcription: the reference table of words, the bracket and empty rules and where a
// stress mark counts.
#include "modules/word_widgets/russian_to_ipa_converter.h"

#include <gtest/gtest.h>

namespace {

struct IpaCase
{
    const char16_t *word;
    const char16_t *ipa;
};

QString text(const char16_t *s) { return QString::fromUtf16(s); }

TEST(RussianToIpaConverter, ReferenceWords)
{
    const IpaCase cases[] = {
        {u"дом", u"[dom]"},
        {u"нож", u"[noʂ]"},
        {u"сад", u"[sat]"},
        {u"хлеб", u"[xlʲep]"},
        {u"мать", u"[matʲ]"},
        {u"пять", u"[pʲatʲ]"},
        {u"дождь", u"[doʐtʲ]"},
        {u"молоко\u0301", u"[məlɐko]"},
        {u"молоко", u"[mələkə]"},
        {u"Москва\u0301", u"[mɐskva]"},
        {u"го\u0301род", u"[gorət]"},
        {u"объём", u"[ɐbjom]"},
        {u"семья\u0301", u"[sʲɪmʲja]"},
        {u"язы\u0301к", u"[jɪzɨk]"},
        {u"е\u0301сть", u"[jestʲ]"},
        {u"юг", u"[juk]"},
        {u"жёлтый", u"[ʐoltɨj]"},
        {u"жи\u0301ть", u"[ʐɨtʲ]"},
        {u"цирк", u"[tsɨrk]"},
        {u"щи", u"[ɕːi]"},
        {u"чай", u"[tɕaj]"},
        {u"привет", u"[prʲivʲɪt]"},
    };
    for (const IpaCase &c : cases)
        EXPECT_EQ(RussianToIpaConverter::convertToIpa(text(c.word)), text(c.ipa)) << text(c.word).toStdString();
}

TEST(RussianToIpaConverter, EmptyAndBracketedWords)
{
    EXPECT_EQ(RussianToIpaConverter::convertToIpa(QString()), QString());
    EXPECT_EQ(RussianToIpaConverter::convertToIpa(QStringLiteral("[ʐɨtʲ]")), QStringLiteral("[ʐɨtʲ]"));
    // Only a whole bracketed word passes through; other characters are written unchanged.
    EXPECT_EQ(RussianToIpaConverter::convertToIpa(text(u"[дом")), text(u"[[dom]"));
    EXPECT_EQ(RussianToIpaConverter::convertToIpa(text(u"кто-то")), text(u"[ktə-tə]"));
}

TEST(RussianToIpaConverter, StressMarks)
{
    const IpaCase cases[] = {
        // a mark after a consonant is dropped: no stress, both о unstressed
        {u"мол\u0301око", u"[mələkə]"},
        // of two marks the later one wins
        {u"мо\u0301локо\u0301", u"[məlɐko]"},
        // the apostrophe marks the stress as well
        {u"го'род", u"[gorət]"},
        // a mark at the very start counts for nothing
        {u"\u0301дом", u"[dom]"},
        // a mark overrides the stress that ё gave
        {u"ёлка\u0301", u"[jolka]"},
    };
    for (const IpaCase &c : cases)
        EXPECT_EQ(RussianToIpaConverter::convertToIpa(text(c.word)), text(c.ipa)) << text(c.word).toStdString();
}

} // namespace
