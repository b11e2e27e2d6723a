// The morphology page's copied text and the rows of its declension card: the formatters' golden
// texts, the copy's choice of result, and how cells fold into case rows.
#include "morphology_fixture.h"

#include "modules/morphology/morphology_analysis_controller.h"

#include "container.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// A null case, number or gender leaves that field unset, which is not the same as an empty text.
// The tests use it for cells that come without a number, without a gender or even without a case.
DeclensionCell cell(const char *grammaticalCase, const char *number, const char *form, const char *gender = nullptr)
{
    DeclensionCell c;
    if (grammaticalCase)
        c.grammaticalCase = QString::fromUtf8(grammaticalCase);
    if (number)
        c.number = QString::fromUtf8(number);
    if (gender)
        c.gender = QString::fromUtf8(gender);
    c.form = QString::fromUtf8(form);
    return c;
}

// Sets every field, so a missing person is given as "" and prints as empty brackets: `past (): v`.
ConjugationCell verbCell(const char *tense, const char *person, const char *form)
{
    ConjugationCell c;
    c.tense = QString::fromUtf8(tense);
    c.person = QString::fromUtf8(person);
    c.form = QString::fromUtf8(form);
    return c;
}

using M = MorphologyAnalysisController;

TEST(MorphologyText, DeclensionLinesGroupByCaseAndNumberInFirstOrder)
{
    DeclensionResult result{.input = "лес", .normalForm = "лес", .pos = "NOUN"};
    // The two "gent sing" cells stand apart on purpose: they join in one line, `леса, лесу`, at
    // the place of the first. The form plays no part in the grouping, as леса also stands under
    // "nomn plur" on a line of its own. The cell without a number prints `loct ()`.
    result.cells = {cell("nomn", "sing", "лес"), cell("gent", "sing", "леса"), cell("nomn", "plur", "леса"),
                    cell("gent", "sing", "лесу"), cell("loct", nullptr, "лесу")};
    EXPECT_EQ(M::_formatDeclensionResult(result), QStringLiteral("原形: лес\n词性: NOUN\n\n"
                                                                 "nomn (sing): лес\n"
                                                                 "gent (sing): леса, лесу\n"
                                                                 "nomn (plur): леса\n"
                                                                 "loct (): лесу\n"));

    AdjectiveDeclensionResult adjective{.input = "новый", .normalForm = "новый", .pos = "ADJF"};
    // Adjectives group by gender as well. A plural cell has none, and its place stays empty after
    // the comma: `(plur, )`.
    adjective.cells = {cell("nomn", "sing", "новый", "masc"), cell("nomn", "plur", "новые")};
    EXPECT_EQ(M::_formatAdjectiveDeclensionResult(adjective),
              QStringLiteral("原形: новый\n词性: ADJF\n\nnomn (sing, masc): новый\nnomn (plur, ): новые\n"));

    VerbConjugationResult verb{.input = "делать", .normalForm = "делать", .pos = "INFN"};
    verb.cells = {verbCell("pres", "1per", "делаю"), verbCell("pres", "2per", "делаешь")};
    EXPECT_EQ(M::_formatVerbConjugationResult(verb),
              QStringLiteral("原形: делать\n词性: INFN\n\npres (1per): делаю\npres (2per): делаешь\n"));
}

TEST(MorphologyText, SmartRootAndComprehensiveTexts)
{
    SmartAnalysisResult smart{.input = "быстро", .isKnown = true, .primaryPos = "ADVB"};
    EXPECT_EQ(M::_formatSmartAnalysisResult(smart),
              QStringLiteral("=== 形态学分析结果 ===\n输入: быстро\n主要词性: ADVB\n是否已知: 是\n\n"))
        << "no tables: the four header lines and an empty line";

    // The same object goes on with one table added, so the header changes only in the line for
    // known or unknown. The table follows under its own title, in the form of the plain declension
    // text, with an empty line after it.
    smart.isKnown = false;
    smart.analysis.comprehensiveChanges.nounDeclension = DeclensionResult{.normalForm = "стол", .pos = "NOUN",
                                                                          .cells = {cell("nomn", "sing", "стол")}};
    EXPECT_EQ(M::_formatSmartAnalysisResult(smart),
              QStringLiteral("=== 形态学分析结果 ===\n输入: быстро\n主要词性: ADVB\n是否已知: 否\n\n"
                             "名词变格:\n原形: стол\n词性: NOUN\n\nnomn (sing): стол\n\n"));

    RootAspectAnalysisResult root{.input = "читать", .isKnown = true};
    RootAspectAnalysis entry{.word = "читать", .normalForm = "читать", .pos = "INFN", .root = "чит", .stem = "чита"};
    entry.aspect = QStringLiteral("impf");
    entry.aspectPair = AspectPair{"perf", "прочитать"};
    entry.grammemes = {"impf", "tran"};
    // Has a pair but no aspect. The pair line depends on the aspect being there, so both are left
    // out; the empty list of grammemes drops its line too. The entry therefore ends after the
    // stem.
    RootAspectAnalysis pairOnly{.word = "x", .normalForm = "x", .pos = "INFN", .root = "r", .stem = "s"};
    pairOnly.aspectPair = AspectPair{"perf", "y"};
    root.rootAnalysis = {entry, pairOnly};
    EXPECT_EQ(M::_formatRootAspectAnalysisResult(root),
              QStringLiteral("=== 词根和动词体分析 ===\n输入: читать\n是否已知: 是\n\n"
                             "单词: читать\n原形: читать\n词性: INFN\n词根: чит\n词干: чита\n动词体: 未完成体\n"
                             "配对体: 完成体 - прочитать\n语法特征: impf, tran\n\n"
                             "单词: x\n原形: x\n词性: INFN\n词根: r\n词干: s\n\n"))
        << "a pair without an aspect of its own prints neither line";
    // With no entries the text is the header and its empty line, not an empty text.
    root.rootAnalysis.clear();
    EXPECT_EQ(M::_formatRootAspectAnalysisResult(root), QStringLiteral("=== 词根和动词体分析 ===\n输入: читать\n是否已知: 是\n\n"));

    ComprehensiveChangesResult all{.normalForm = "стол", .pos = "NOUN"};
    all.nounDeclension = DeclensionResult{.normalForm = "стол", .pos = "NOUN", .cells = {cell("nomn", "sing", "стол")}};
    all.verbConjugation = VerbConjugationResult{.normalForm = "v", .pos = "INFN", .cells = {verbCell("past", "", "v")}};
    // Unlike the smart text, the tables have no titles here. Two empty lines follow the noun table
    // when another table comes after it, and one closes the text.
    EXPECT_EQ(M::_formatComprehensiveChangesResult(all),
              QStringLiteral("原形: стол\n词性: NOUN\n\n原形: стол\n词性: NOUN\n\nnomn (sing): стол\n\n\n"
                             "原形: v\n词性: INFN\n\npast (): v\n\n"));
}

// A row is the case, the singular form and the plural form, with "-" where no cell gave a form.
TEST(MorphologyCards, CellsFoldIntoCaseRows)
{
    using R = _DeclensionRowData;
    // Takes the list by value so that each check can write its cells in braces.
    const auto rows = [](QList<DeclensionCell> cells) { return M::_groupCells(cells); };
    EXPECT_EQ(rows({cell("nomn", "sing", "A"), cell("nomn", "plur", "B"), cell("gent", "sing", "C")}),
              (QList<R>{{"nomn", "A", "B"}, {"gent", "C", "-"}}));
    // Rows come out in the order of the cases, not of the input: loct was given first but stands
    // after nomn.
    EXPECT_EQ(rows({cell("loct", "sing", "L"), cell("nomn", "sing", "N")}), (QList<R>{{"nomn", "N", "-"}, {"loct", "L", "-"}}));
    // A cell without a case goes under 未知. That key and voct are outside the six cases and share
    // one rank, so a sort that isn't stable could swap them.
    EXPECT_EQ(rows({cell(nullptr, "sing", "U"), cell("voct", "sing", "V"), cell("ablt", "plur", "I")}),
              (QList<R>{{"ablt", "-", "I"}, {"未知", "U", "-"}, {"voct", "V", "-"}}))
        << "keys of one rank keep their first order, after the six cases";
    // Within one column the later cell replaces the earlier one. The copied text differs here: it
    // keeps both forms, joined by a comma.
    EXPECT_EQ(rows({cell("gent", "sing", "early"), cell("gent", "sing", "late")}), (QList<R>{{"gent", "late", "-"}}));
    // A number that is missing or unknown, such as "dual", still makes the row for its case but
    // leaves both columns at "-". The Chinese and the long English names count like "sing" and
    // "plur".
    EXPECT_EQ(rows({cell("datv", nullptr, "x"), cell("datv", "dual", "y"), cell("accs", "单数", "s"), cell("accs", "plural", "p")}),
              (QList<R>{{"datv", "-", "-"}, {"accs", "s", "p"}}))
        << "numbers outside the six keys fill no column";

    // The tag alone picks the title: short tags and the Chinese and Russian words for pronouns
    // give the pronoun title, NOUN gives the noun one.
    for (const auto &[pos, title] : {std::pair{"PRON", "代词全变格"}, std::pair{"NPRO", "代词全变格"}, std::pair{"人称代词", "代词全变格"},
                                     std::pair{"местоимение", "代词全变格"}, std::pair{"NOUN", "名词全变格"}})
        EXPECT_EQ(M::declensionTitle(QString::fromUtf8(pos)), QString::fromUtf8(title)) << pos;
}

class MorphologyCopyTest : public LanguageToolsTest
{
protected:
    // Asks the container on every call instead of keeping a pointer, and registers the controller
    // only if the container has none, so repeated calls in one test reach the same results.
    MorphologyAnalysisController &controller()
    {
        auto &container = zf::Container::instance();
        if (!container.tryFind<MorphologyAnalysisController>())
            container.lazyPut<MorphologyAnalysisController>([] { return std::make_unique<MorphologyAnalysisController>(); });
        return *container.find<MorphologyAnalysisController>();
    }
};

TEST_F(MorphologyCopyTest, CopiesTheSmartTextAndTheRootTextOfAVerb)
{
    // The clipboard belongs to the whole process and may hold text from elsewhere. A known text
    // put there first shows that a copy without results leaves it alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    driveVoid(controller().copyResult());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("没有可复制的内容")});

    controller().updateQuery(QStringLiteral("читать"));
    driveVoid(controller().analyze());
    driveVoid(controller().copyResult());
    const QString text = QGuiApplication::clipboard()->text();
    // Both results are dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(controller().smartAnalysisResult() && controller().rootAspectAnalysisResult());
    // The expected text is built with the formatters themselves, whose exact output is checked
    // above; what is tested here is which results are copied, in which order and with what between
    // them.
    EXPECT_EQ(text, M::_formatSmartAnalysisResult(*controller().smartAnalysisResult()) + QStringLiteral("\n\n")
                        + M::_formatRootAspectAnalysisResult(*controller().rootAspectAnalysisResult()));
    EXPECT_TRUE(text.startsWith(QStringLiteral("=== 形态学分析结果 ===\n输入: читать\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("动词变位:\n原形: читать\n")));
    // The smart text ends in a line break of its own, which together with the two of the separator
    // gives the three looked for here.
    EXPECT_TRUE(text.contains(QStringLiteral("\n\n\n=== 词根和动词体分析 ===\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("配对体: 完成体 - прочитать\n")));
    // Only the last toast is compared, as the one from the empty copy is still in the list.
    EXPECT_EQ(toastMessages().last(), QStringLiteral("已复制到剪贴板"));
}

} // namespace
