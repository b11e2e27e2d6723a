/*
 * Checks the lookups that turn grammatical tags into Chinese labels, and the ranking of cases. The
 * tests are independent and share no state; each walks a table of tags with the expected answers.
 * Between them they fix how letter case is treated and what an unknown tag gives: the tag itself
 * from a label lookup, a rank behind all others from the case order.
 */
#include <gtest/gtest.h>

#include "utils/morphology_translator.h"

namespace {

// Holds UTF-16 literals, so the rows are plain constants; they become QString only where they are
// used.
struct Case
{
    const char16_t *tag;
    const char16_t *label;
};

// Every row of the part-of-speech table, looked up in mixed letter case.
TEST(MorphologyTranslatorTest, TranslatesEveryPartOfSpeechTagInAnyLetterCase)
{
    // Each row is looked up as written and in lower case, and both must give the same label.
    const Case rows[] = {
        {u"NOUN", u"名词"},          {u"ADJF", u"形容词（全尾）"}, {u"ADJS", u"形容词（短尾）"}, {u"COMP", u"比较级"},
        {u"VERB", u"动词"},          {u"INFN", u"动词不定式"},     {u"PRTF", u"形动词（全尾）"}, {u"PRTS", u"形动词（短尾）"},
        {u"GRND", u"副动词"},        {u"NUMR", u"数词"},           {u"ADVB", u"副词"},           {u"NPRO", u"代词"},
        {u"PRED", u"谓语词"},        {u"PREP", u"前置词"},         {u"CONJ", u"连接词"},         {u"PRCL", u"语气词"},
        {u"INTJ", u"感叹词"},        {u"LATN", u"拉丁字母"},       {u"NUMB", u"数字"},           {u"ROMN", u"罗马数字"},
        {u"PNCT", u"标点符号"},      {u"SYMB", u"符号"},           {u"UNKN", u"未知"},
    };
    for (const auto &row : rows) {
        const QString tag = QString::fromUtf16(row.tag);
        EXPECT_EQ(MorphologyTranslator::translatePos(tag), QString::fromUtf16(row.label)) << tag.toStdString();
        EXPECT_EQ(MorphologyTranslator::translatePos(tag.toLower()), QString::fromUtf16(row.label)) << tag.toStdString();
    }
    // An unknown tag comes back unchanged, with its letter case kept and not folded by the lookup.
    EXPECT_EQ(MorphologyTranslator::translatePos(QStringLiteral("Xyzw")), QStringLiteral("Xyzw"));
}

// "NOMN" has no row of its own and is found as "nomn". "Supr" does have one and must not get the
// label of "supr", which lowering the tag first would give it; "SUPR" has none and falls to
// "supr".
TEST(MorphologyTranslatorTest, GrammemesPreferTheExactRowThenTheLowerCaseOne)
{
    const Case cases[] = {
        {u"nomn", u"一格"},   {u"NOMN", u"一格"},     {u"gent", u"二格"},     {u"datv", u"三格"},
        {u"accs", u"四格"},   {u"ablt", u"五格"},     {u"loct", u"六格"},     {u"gen2", u"二格(第二形式)"},
        {u"sing", u"单数"},   {u"plur", u"复数"},     {u"masc", u"阳性"},     {u"femn", u"阴性"},
        {u"neut", u"中性"},   {u"1per", u"第一人称"}, {u"3per", u"第三人称"}, {u"pres", u"现在时"},
        {u"past", u"过去时"}, {u"futr", u"将来时"},   {u"perf", u"完成体"},   {u"impf", u"未完成体"},
        // Capitalised rows are tags of their own.
        {u"Surn", u"姓氏"},   {u"Supr", u"超词"},     {u"supr", u"最高级"},   {u"SUPR", u"最高级"},
        {u"Fimp", u"命令式"}, {u"Name", u"专有名词"},
        // Unknown in both forms: the tag itself, letter case kept.
        {u"Xtag", u"Xtag"},   {u"V-zz", u"V-zz"},
    };
    for (const auto &row : cases) {
        const QString tag = QString::fromUtf16(row.tag);
        EXPECT_EQ(MorphologyTranslator::translateGrammeme(tag), QString::fromUtf16(row.label)) << tag.toStdString();
    }
    // The lookups for case and tense must give the same labels as the grammeme rows above.
    EXPECT_EQ(MorphologyTranslator::translateCase(QStringLiteral("ablt")), QStringLiteral("五格"));
    EXPECT_EQ(MorphologyTranslator::translateTense(QStringLiteral("futr")), QStringLiteral("将来时"));
}

TEST(MorphologyTranslatorTest, CaseOrderRanksTheSixCasesAndPutsEverythingElseLast)
{
    // Ranks run from 1 to 6 and ignore letter case, as "GENT" and "Accs" show. "gen2" has a label
    // of its own above, yet ranks 99 like "voct" and the empty tag.
    const std::pair<const char *, int> cases[] = {{"nomn", 1}, {"GENT", 2}, {"datv", 3}, {"Accs", 4},
                                                  {"ablt", 5}, {"loct", 6}, {"voct", 99}, {"gen2", 99}, {"", 99}};
    for (const auto &[tag, rank] : cases)
        EXPECT_EQ(MorphologyTranslator::getCaseOrder(QString::fromLatin1(tag)), rank) << tag;
}

} // namespace
