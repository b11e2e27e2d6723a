/*
 * Compares exported dictionary text as whole strings, so labels, indentation, blank lines and
 * block order are all fixed. Small builders make entries, inflection cells and lexemes in memory,
 * and the tests pass them to `buildText` for the full document or to `morphologyLines` for the
 * morphology block alone. No server or fixture takes part. Much of the input is out of order,
 * repeated or partly empty on purpose, so the expected text also records the rules for sorting,
 * merging and leaving out.
 */
#include <gtest/gtest.h>

#include "modules/dictionary/dictionary_export.h"

namespace {

// The smallest entry used here: the query and the original form hold the same word and the other
// fields keep their defaults, so a test adds just the blocks it is about.
DictionaryData wordOnly(const QString &word)
{
    DictionaryData entry;
    entry.type = QStringLiteral("word");
    entry.query = word;
    entry.originalForm = word;
    return entry;
}

DeclensionCell declined(const char *grammaticalCase, const char *number, const char *gender, const char *form)
{
    // A null pointer becomes an absent tag, not an empty string, because the grouping rules tested
    // below depend on whether a tag is there.
    const auto tag = [](const char *text) -> std::optional<QString> {
        return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
    };
    // The form is not optional in a declension cell, so an unusable form is expressed as "" and
    // not as a null pointer.
    return DeclensionCell{tag(grammaticalCase), tag(number), tag(gender), QString::fromUtf8(form)};
}

// Unlike in a declension cell, the form is optional here too, so a null `form` makes a cell with
// tags but no word.
ConjugationCell conjugated(const char *tense, const char *person, const char *number, const char *gender,
                           const char *form)
{
    const auto tag = [](const char *text) -> std::optional<QString> {
        return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
    };
    ConjugationCell cell;
    cell.tense = tag(tense);
    cell.person = tag(person);
    cell.number = tag(number);
    cell.gender = tag(gender);
    cell.form = tag(form);
    return cell;
}

// Keeps the forms in the given order, with repeats and null strings, which leaves sorting and
// filtering to the export.
Lexeme lexeme(const QString &word, const QStringList &forms)
{
    Lexeme result{word, {}};
    for (const auto &form : forms)
        result.lexemeForms.append(LexemeForm{form});
    return result;
}

TEST(DictionaryExportTest, AnEntryWithOnlyAWordGivesFiveLines)
{
    // The five lines are the title, a blank, the word, the translation and a closing blank. The
    // translation label is written even with nothing after it, while a missing transcription gets
    // no line at all.
    EXPECT_EQ(DictionaryExport::buildText(wordOnly(QStringLiteral("дом")), std::nullopt, std::nullopt),
              QStringLiteral("=== Zorkamo词典 ===\n\n单词: дом\n翻译: \n\n"));
}

TEST(DictionaryExportTest, AChineseEntryWritesItsQueryAndAsksForNoStress)
{
    // `originalForm` stays unset, so the word line has to fall back on the query.
    DictionaryData entry;
    entry.query = QStringLiteral("书");
    entry.translation = QStringLiteral("книга");
    EXPECT_FALSE(DictionaryExport::wantsStress(entry));
    // A stress handed in anyway is not written for a word without Russian letters.
    EXPECT_EQ(DictionaryExport::buildText(entry, QStringLiteral("кни́га"), std::nullopt),
              QStringLiteral("=== Zorkamo词典 ===\n\n单词: 书\n翻译: книга\n\n"));
    EXPECT_TRUE(DictionaryExport::wantsStress(wordOnly(QStringLiteral("книга"))));
}

TEST(DictionaryExportTest, EveryEntryBlockInItsFixedOrder)
{
    DictionaryData entry = wordOnly(QStringLiteral("книга"));
    entry.type = QStringLiteral("sentence");
    entry.translation = QStringLiteral("书");
    entry.pronunciation.transcription = QStringLiteral("[ˈknʲiɡə]");
    // A grammar field counts by being set: the empty string still produces the line "词性: " and
    // with it the grammar heading. Compare `culturalNotes` below, where an empty string drops the
    // whole block.
    entry.grammar.partOfSpeech = QString(); // present although empty
    // The rows are uneven on purpose. The first has a label but no form and is skipped; in the
    // second the third cell is ignored, which leaves "一格: книга".
    entry.tables = QList<TableData>{
        TableData{QStringLiteral("单数"),
                  {{QStringLiteral("一格")},
                   {QStringLiteral("一格"), QStringLiteral("книга"), QStringLiteral("extra")},
                   {QStringLiteral("二格"), QStringLiteral("книги")}}},
    };
    // The middle list is empty and gets no heading, while the first and third lists appear under
    // headings of their own.
    entry.usage = Usage{{Example{QStringLiteral("Это книга."), QStringLiteral("这是书。")}},
                        {},
                        {Example{QStringLiteral("В библиотеке"), QStringLiteral("在图书馆")}}};
    // Output order differs from field order: the structure line comes before the literal
    // translation although it is given after it. The empty second field writes no line, and the
    // expressions are joined as "a, b".
    entry.sentenceAnalysis = SentenceAnalysis{QStringLiteral("直译文本"), QString(), QStringLiteral("主谓"),
                                              {QStringLiteral("a"), QStringLiteral("b")}};
    // The empty middle group loses its line, but the heading stays because the other two groups
    // have words.
    entry.relatedWords = RelatedWords{{QStringLiteral("том")}, {}, {QStringLiteral("книжка"), QStringLiteral("книжный")}};
    entry.etymology = QStringLiteral("来自古斯拉夫语");
    entry.culturalNotes = QString(); // empty: left out
    // Two of the four parts are empty; their labels are left out and the remaining two keep their
    // order.
    entry.aiExplanation = AIExplanation{QStringLiteral("含义"), QString(), QStringLiteral("技巧"), QString()};

    EXPECT_EQ(DictionaryExport::buildText(entry, QStringLiteral("кни́га"), std::nullopt),
              QStringLiteral("=== Zorkamo词典 ===\n"
                             "\n"
                             "单词: книга\n"
                             "音标: [ˈknʲiɡə]\n"
                             "翻译: 书\n"
                             "\n"
                             "重音标注: кни́га\n"
                             "\n"
                             "=== 语法信息 ===\n"
                             "词性: \n"
                             "\n"
                             "=== 变格变位 ===\n"
                             "单数:\n"
                             "  一格: книга\n"
                             "  二格: книги\n"
                             "\n"
                             "=== 用法示例 ===\n"
                             "俄语: Это книга.\n"
                             "中文: 这是书。\n"
                             "\n"
                             "=== 使用场景 ===\n"
                             "俄语: В библиотеке\n"
                             "中文: 在图书馆\n"
                             "\n"
                             "=== 句子分析 ===\n"
                             "句子结构: 主谓\n"
                             "直译: 直译文本\n"
                             "惯用表达: a, b\n"
                             "\n"
                             "=== 相关词汇 ===\n"
                             "近义词: том\n"
                             "同源词: книжка, книжный\n"
                             "\n"
                             "=== 词源信息 ===\n"
                             "来自古斯拉夫语\n"
                             "\n"
                             "=== 详细解释 ===\n"
                             "详细含义: 含义\n"
                             "学习技巧: 技巧\n"
                             "\n"));
}

TEST(DictionaryExportTest, MorphologyBlockGroupsDeclensionsByCaseAndConjugationsByTense)
{
    SmartAnalysisResult analysis;
    // The tag is in lower case here and still has to come out as 名词.
    analysis.primaryPos = QStringLiteral("noun");
    analysis.analysis.normalForms.normalForms = {QStringLiteral("книга")};
    // Known tags are translated and an unknown one such as "Xtag" is written as it stands. A word
    // without tags gets no brackets.
    analysis.analysis.posTagging.posTags = {
        PosTag{QStringLiteral("книга"), QStringLiteral("NOUN"),
               {QStringLiteral("femn"), QStringLiteral("sing"), QStringLiteral("Xtag")}},
        PosTag{QStringLiteral("книги"), QStringLiteral("NOUN"), {}},
    };
    auto &changes = analysis.analysis.comprehensiveChanges;
    // Rows follow a fixed case order, not the input: the plural of 一格 comes third here but is
    // written second, and the 三格 cell, given after 呼格 and 六格, is written before both. Neither
    // accusative cell appears, since the first has no number and the second an empty form.
    changes.nounDeclension = DeclensionResult{
        {}, {}, {},
        {declined("nomn", "sing", nullptr, "книга"), declined("gent", "sing", nullptr, "книги"),
         declined("nomn", "plur", nullptr, "книги"), declined("voct", "sing", nullptr, "книжа"),
         declined("loct", "sing", nullptr, "книге"), declined("datv", "plur", nullptr, "книгам"),
         declined("accs", nullptr, nullptr, "книгу"), declined("accs", "sing", nullptr, "")}};
    // A cell with both gender and number gets a row of its own. The nominative cells that lack one
    // of the two share a row labelled by the case alone, giving "一格: новые, новое". The last cell
    // has no case and is dropped.
    changes.adjectiveDeclension = AdjectiveDeclensionResult{
        {}, {}, {},
        {declined("nomn", "sing", "masc", "новый"), declined("nomn", "plur", nullptr, "новые"),
         declined("nomn", nullptr, "neut", "новое"), declined("gent", "sing", "masc", "нового"),
         declined(nullptr, "sing", "masc", "лишнее")}};
    // The present tense is written before the past although a past cell comes first. Cells without
    // a tense follow under 其他, and unknown tenses close the block in alphabetical order, so "aaaa"
    // precedes "zzzz". Labels use the tags at hand: "past, sing, masc" is labelled by its number,
    // while the feminine cell without a number is labelled by its gender. The final cell has no
    // form and is left out.
    changes.verbConjugation = VerbConjugationResult{
        {}, {}, {}, {},
        {conjugated("past", nullptr, "sing", "masc", "читал"), conjugated("pres", "1per", "sing", nullptr, "читаю"),
         conjugated(nullptr, nullptr, nullptr, nullptr, "читать"), conjugated("zzzz", nullptr, nullptr, nullptr, "foo"),
         conjugated("pres", "3per", nullptr, nullptr, "читает"), conjugated("past", nullptr, nullptr, "femn", "читала"),
         conjugated("aaaa", nullptr, nullptr, nullptr, "bar"), conjugated("pres", "2per", "sing", nullptr, nullptr)}};

    EXPECT_EQ(DictionaryExport::morphologyLines(analysis),
              QStringLiteral("词性: 名词\n"
                             "原形: книга\n"
                             "词性标注:\n"
                             "  книга (阴性, 单数, Xtag)\n"
                             "  книги\n"
                             "名词变格:\n"
                             "  一格 单数: книга\n"
                             "  一格 复数: книги\n"
                             "  二格 单数: книги\n"
                             "  三格 复数: книгам\n"
                             "  呼格 单数: книжа\n"
                             "  六格 单数: книге\n"
                             "形容词变格:\n"
                             "  一格 阳性 单数: новый\n"
                             "  一格: новые, новое\n"
                             "  二格 阳性 单数: нового\n"
                             "动词变位:\n"
                             "  现在时:\n"
                             "    第一人称 单数: читаю\n"
                             "    第三人称: читает\n"
                             "  过去时:\n"
                             "    单数: читал\n"
                             "    阴性: читала\n"
                             "  其他:\n"
                             "    читать\n"
                             "  aaaa:\n"
                             "    bar\n"
                             "  zzzz:\n"
                             "    foo\n"));
}

TEST(DictionaryExportTest, WordFamilyKeepsTheRichestLexemePerWordInRunsOfTen)
{
    QStringList many;
    // Counts down so that the forms arrive in reverse. Padding to two digits makes alphabetical
    // and numeric order agree: "w05" sorts before "w10", as "w5" would not.
    for (int i = 23; i >= 1; --i)
        many << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    // A repeat and a null string bring the list to 25 items, of which 23 distinct forms may be
    // written: rows of 10, 10 and 3.
    many << QStringLiteral("w05") << QString();

    SmartAnalysisResult analysis;
    // For дом the later lexeme wins with three forms against two; for книга the earlier one wins
    // with 23 against one. Keeping simply the first or the last would therefore fail. пусто has
    // nothing but null forms and disappears entirely.
    analysis.analysis.stemLexeme.lexemes = {
        lexeme(QStringLiteral("дом"), {QStringLiteral("дома"), QStringLiteral("дом")}),
        lexeme(QStringLiteral("книга"), many),
        lexeme(QStringLiteral("книга"), {QStringLiteral("x")}),
        lexeme(QStringLiteral("пусто"), {QString(), QString()}),
        lexeme(QStringLiteral("дом"), {QStringLiteral("дому"), QStringLiteral("дом"), QStringLiteral("дома")}),
    };

    // No part-of-speech, base-form or tagging lines appear, because those parts of the analysis
    // are empty.
    EXPECT_EQ(DictionaryExport::morphologyLines(analysis),
              QStringLiteral("词干词族:\n"
                             "  дом:\n"
                             "    дом, дома, дому\n"
                             "  книга:\n"
                             "    w01, w02, w03, w04, w05, w06, w07, w08, w09, w10\n"
                             "    w11, w12, w13, w14, w15, w16, w17, w18, w19, w20\n"
                             "    w21, w22, w23\n"));

    // Inside the whole text the block has its heading and a closing blank line.
    const QString text = DictionaryExport::buildText(wordOnly(QStringLiteral("дом")), std::nullopt, analysis);
    // Only the tail is compared. The leading "\n\n" ends the translation line and adds the blank
    // line before the heading.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n=== 形态学分析 ===\n词干词族:\n  дом:\n    дом, дома, дому\n") +
                              QStringLiteral("  книга:\n    w01, w02, w03, w04, w05, w06, w07, w08, w09, w10\n") +
                              QStringLiteral("    w11, w12, w13, w14, w15, w16, w17, w18, w19, w20\n    w21, w22, w23\n\n")))
        << text.toStdString();
}

} // namespace
