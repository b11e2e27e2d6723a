/*
 * Renders an entry block by block into one string. buildText appends to a Lines buffer, so the
 * order of its statements is the order of the blocks, and it ends with morphologyLines, which
 * fills a buffer of its own. Morphology cells are first gathered under translated labels, then
 * sorted and printed. The sort orders compare Chinese text, so their lists have to match the
 * wording MorphologyTranslator returns.
 */
#include "dictionary_export.h"

#include "managers/dictionary_text.h"
#include "utils/morphology_translator.h"

#include <QList>
#include <QPair>
#include <QSet>

#include <algorithm>

namespace {

// Names the group of conjugation cells that carry no tense. The tense order in writeConjugation
// refers to the same constant, so the heading and its place in the order can't drift apart.
const QString kRest = QStringLiteral("其他");

class Lines
{
public:
    // The line feed is added even to an empty text, so a call without an argument yields the blank
    // line that separates blocks.
    void line(const QString &text = {}) { m_text += text + u'\n'; }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A missing tag and an empty one both give an empty label, so callers need only one isEmpty()
// test.
QString label(const std::optional<QString> &tag)
{
    return tag && !tag->isEmpty() ? MorphologyTranslator::translateGrammeme(*tag) : QString();
}

bool present(const std::optional<QString> &tag) { return tag && !tag->isEmpty(); }

// Forms filed under keys, the keys in the order they first appear.
class Groups
{
public:
    // Searches the list linearly instead of using a map, because the order of first appearance has
    // to survive. Two forms filed under the same key share one entry and later print as "key:
    // form1, form2"; equal forms are not merged.
    void add(const QString &key, const QString &form)
    {
        for (auto &group : m_groups) {
            if (group.first == key) {
                group.second.append(form);
                return;
            }
        }
        m_groups.append({key, QStringList{form}});
    }
    // Handed out as a mutable reference so that writeDeclension can sort the groups in place.
    QList<QPair<QString, QStringList>> &groups() { return m_groups; }

private:
    QList<QPair<QString, QStringList>> m_groups;
};

// The rank of a declension key by the case label it starts with.
int caseRank(const QString &key)
{
    // Only the text before the first space counts, so singular and plural of a case rank alike:
    // "三格 复数" gives "三格", index 2, rank 3.
    static const QStringList ranked{QStringLiteral("一格"), QStringLiteral("二格"), QStringLiteral("三格"),
                                    QStringLiteral("四格"), QStringLiteral("五格")};
    const QString first = key.section(u' ', 0, 0);
    const auto index = ranked.indexOf(first);
    // A label outside the list gets 6 and so sorts behind the five listed ones, whose ranks run
    // from 1 to 5.
    return index < 0 ? 6 : int(index) + 1;
}

// Takes the groups by value because it reorders them; callers move theirs in, as they have no
// further use for them.
void writeDeclension(Lines &out, Groups groups)
{
    auto &list = groups.groups();
    // The sort has to be stable: keys of one case compare equal, and their order of arrival, such
    // as singular before plural, is kept only that way.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto &a, const auto &b) { return caseRank(a.first) < caseRank(b.first); });
    for (const auto &[key, forms] : list)
        out.line(QStringLiteral("  ") + key + QStringLiteral(": ") + forms.join(QStringLiteral(", ")));
}

// Picks the most telling label available: person with number, then person or number alone, and
// gender only when both are absent. The result is empty when the cell has none of the three, and
// the caller then prints the bare form.
QString cellLabel(const ConjugationCell &cell)
{
    const QString person = label(cell.person);
    const QString number = label(cell.number);
    if (!person.isEmpty())
        return number.isEmpty() ? person : person + u' ' + number;
    return !number.isEmpty() ? number : label(cell.gender);
}

void writeConjugation(Lines &out, const VerbConjugationResult &conjugation)
{
    QList<QPair<QString, QList<ConjugationCell>>> groups;
    for (const auto &cell : conjugation.cells) {
        // Cells are grouped by the translated name, not the raw tag, so tags with the same
        // translation share one heading.
        const QString name = present(cell.tense) ? label(cell.tense) : kRest;
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto &group) { return group.first == name; });
        if (found == groups.end())
            groups.append({name, {cell}});
        else
            found->second.append(cell);
    }
    static const QStringList fixedOrder{QStringLiteral("现在时"), QStringLiteral("过去时"), QStringLiteral("将来时"), kRest};
    // Listed names come first, in list order: 过去时 (index 1) precedes 其他 (index 3). A name outside
    // the list has index -1 and goes after every listed one, 其他 included. Group names are unique
    // here, so two listed names never have the same index.
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
        const auto ia = fixedOrder.indexOf(a.first);
        const auto ib = fixedOrder.indexOf(b.first);
        if (ia >= 0 || ib >= 0)
            return ia >= 0 && (ib < 0 || ia < ib);
        // Neither name is listed, so plain string order decides and the output doesn't depend on
        // the order of the cells.
        return a.first < b.first;
    });
    for (const auto &[name, cells] : groups) {
        out.line(QStringLiteral("  ") + name + u':');
        for (const auto &cell : cells) {
            const QString form = cell.form.value_or(QString());
            // A cell without a form would leave a label with nothing behind it.
            if (form.isEmpty())
                continue;
            const QString cellName = cellLabel(cell);
            out.line(QStringLiteral("    ") + (cellName.isEmpty() ? form : cellName + QStringLiteral(": ") + form));
        }
    }
}

// Prints each word once. Of several lexemes with the same word the one with the most forms is
// kept, at the position of the first: with 3 forms, then 5, the second replaces the first where it
// stood; on a tie the earlier one stays.
void writeLexemes(Lines &out, const QList<Lexeme> &lexemes)
{
    QList<Lexeme> kept;
    for (const auto &lexeme : lexemes) {
        auto found = std::find_if(kept.begin(), kept.end(), [&](const Lexeme &k) { return k.word == lexeme.word; });
        if (found == kept.end())
            kept.append(lexeme);
        else if (lexeme.lexemeForms.size() > found->lexemeForms.size())
            *found = lexeme;
    }
    // Forms per output line. With 23 forms the loop below starts at 0, 10 and 20 and prints lines
    // of 10, 10 and 3, since mid() stops at the end of the list.
    constexpr int runLength = 10;
    for (const auto &lexeme : kept) {
        QStringList forms;
        QSet<QString> seen;
        for (const auto &form : lexeme.lexemeForms) {
            // The set answers whether a form was already taken, while the list holds what gets
            // printed.
            if (!form.word.isEmpty() && !seen.contains(form.word)) {
                seen.insert(form.word);
                forms.append(form.word);
            }
        }
        // Checked before the heading is written, so a lexeme without a usable form leaves no
        // trace.
        if (forms.isEmpty())
            continue;
        // Compares by character code, not by Russian alphabet: capitals come before small letters,
        // and ё comes after я.
        std::sort(forms.begin(), forms.end());
        out.line(QStringLiteral("  ") + lexeme.word + u':');
        for (qsizetype start = 0; start < forms.size(); start += runLength)
            out.line(QStringLiteral("    ") + forms.mid(start, runLength).join(QStringLiteral(", ")));
    }
}

// Each example closes with its own blank line, so the block needs no extra one at its end.
void writeExamples(Lines &out, const QString &heading, const QList<Example> &examples)
{
    if (examples.isEmpty())
        return;
    out.line(heading);
    for (const auto &example : examples) {
        out.line(QStringLiteral("俄语: ") + example.russian);
        out.line(QStringLiteral("中文: ") + example.chinese);
        out.line();
    }
}

// Also serves for joined lists: joining an empty list gives an empty string, so its line drops
// out.
void writeIfNotEmpty(Lines &out, const QString &prefix, const QString &value)
{
    if (!value.isEmpty())
        out.line(prefix + value);
}

// A missing text and an empty one are treated alike: no heading, no blank line.
void writeTextBlock(Lines &out, const QString &heading, const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return;
    out.line(heading);
    out.line(*text);
    out.line();
}

} // namespace

bool DictionaryExport::wantsStress(const DictionaryData &entry)
{
    return isRussianText(entry.russianWord());
}

QString DictionaryExport::morphologyLines(const SmartAnalysisResult &analysis)
{
    Lines out;
    if (!analysis.primaryPos.isEmpty())
        out.line(QStringLiteral("词性: ") + MorphologyTranslator::translatePos(analysis.primaryPos));
    const QStringList &normalForms = analysis.analysis.normalForms.normalForms;
    if (!normalForms.isEmpty())
        out.line(QStringLiteral("原形: ") + normalForms.join(QStringLiteral(", ")));

    const auto &tags = analysis.analysis.posTagging.posTags;
    if (!tags.isEmpty()) {
        out.line(QStringLiteral("词性标注:"));
        for (const auto &tag : tags) {
            QString text = QStringLiteral("  ") + tag.word;
            // The brackets appear only when there is something to put in them; otherwise the line
            // is just the indented word.
            if (!tag.grammemes.isEmpty()) {
                QStringList labels;
                for (const auto &grammeme : tag.grammemes)
                    labels.append(MorphologyTranslator::translateGrammeme(grammeme));
                text += QStringLiteral(" (") + labels.join(QStringLiteral(", ")) + u')';
            }
            out.line(text);
        }
    }

    const auto &changes = analysis.analysis.comprehensiveChanges;
    // The optional is tested before its cells are read, and the heading depends on there being
    // cells. The adjective and verb parts below follow the same pattern.
    if (changes.nounDeclension && !changes.nounDeclension->cells.isEmpty()) {
        out.line(QStringLiteral("名词变格:"));
        Groups groups;
        for (const auto &cell : changes.nounDeclension->cells) {
            // A noun cell needs form, case and number, because the key is built from both labels
            // and would be ambiguous with one missing.
            if (!cell.form.isEmpty() && present(cell.grammaticalCase) && present(cell.number))
                groups.add(label(cell.grammaticalCase) + u' ' + label(cell.number), cell.form);
        }
        writeDeclension(out, std::move(groups));
    }
    if (changes.adjectiveDeclension && !changes.adjectiveDeclension->cells.isEmpty()) {
        out.line(QStringLiteral("形容词变格:"));
        Groups groups;
        for (const auto &cell : changes.adjectiveDeclension->cells) {
            if (cell.form.isEmpty() || !present(cell.grammaticalCase))
                continue;
            QString key = label(cell.grammaticalCase);
            // Gender and number join the key only as a pair. A cell with just one of them is filed
            // under the case alone, together with other such cells of that case.
            if (present(cell.gender) && present(cell.number))
                key += u' ' + label(cell.gender) + u' ' + label(cell.number);
            groups.add(key, cell.form);
        }
        writeDeclension(out, std::move(groups));
    }
    if (changes.verbConjugation && !changes.verbConjugation->cells.isEmpty()) {
        out.line(QStringLiteral("动词变位:"));
        writeConjugation(out, *changes.verbConjugation);
    }
    const auto &lexemes = analysis.analysis.stemLexeme.lexemes;
    if (!lexemes.isEmpty()) {
        out.line(QStringLiteral("词干词族:"));
        writeLexemes(out, lexemes);
    }
    return out.text();
}

QString DictionaryExport::buildText(const DictionaryData &entry, const std::optional<QString> &stressedWord,
                                    const std::optional<SmartAnalysisResult> &morphology)
{
    Lines out;
    out.line(QStringLiteral("=== Zorkamo词典 ==="));
    out.line();
    const QString russianWord = entry.russianWord();
    // Falls back to the text that was looked up when the entry has no Russian word, so this line
    // is filled for such entries too.
    out.line(QStringLiteral("单词: ") + (russianWord.isEmpty() ? entry.query : russianWord));
    writeIfNotEmpty(out, QStringLiteral("音标: "), entry.pronunciation.transcription);
    out.line(QStringLiteral("翻译: ") + entry.translation);
    out.line();

    // The entry is tested again here, so a stressed word passed in for an entry without a Russian
    // word is not printed.
    if (stressedWord && wantsStress(entry)) {
        out.line(QStringLiteral("重音标注: ") + *stressedWord);
        out.line();
    }

    const Grammar &grammar = entry.grammar;
    // One field that is set is enough for the heading; each line then depends on its own field.
    if (grammar.partOfSpeech || grammar.gender || grammar.grammaticalCase) {
        out.line(QStringLiteral("=== 语法信息 ==="));
        if (grammar.partOfSpeech)
            out.line(QStringLiteral("词性: ") + *grammar.partOfSpeech);
        if (grammar.gender)
            out.line(QStringLiteral("性别: ") + *grammar.gender);
        if (grammar.grammaticalCase)
            out.line(QStringLiteral("格: ") + *grammar.grammaticalCase);
        out.line();
    }

    if (entry.tables && !entry.tables->isEmpty()) {
        out.line(QStringLiteral("=== 变格变位 ==="));
        for (const auto &table : *entry.tables) {
            out.line(table.title + u':');
            for (const auto &row : table.rows) {
                // The check guards at(1). Only the first two cells are printed, so a row of a, b,
                // c becomes "a: b", and a shorter row is passed over.
                if (row.size() >= 2)
                    out.line(QStringLiteral("  ") + row.at(0) + QStringLiteral(": ") + row.at(1));
            }
            out.line();
        }
    }

    if (entry.usage) {
        writeExamples(out, QStringLiteral("=== 用法示例 ==="), entry.usage->examples);
        writeExamples(out, QStringLiteral("=== 常用表达 ==="), entry.usage->expressions);
        writeExamples(out, QStringLiteral("=== 使用场景 ==="), entry.usage->contexts);
    }

    // The type has to match as well: an analysis attached to an entry of another type is not
    // printed.
    if (entry.type == QStringLiteral("sentence") && entry.sentenceAnalysis) {
        const SentenceAnalysis &analysis = *entry.sentenceAnalysis;
        out.line(QStringLiteral("=== 句子分析 ==="));
        writeIfNotEmpty(out, QStringLiteral("句子结构: "), analysis.structure);
        writeIfNotEmpty(out, QStringLiteral("语法分析: "), analysis.grammarAnalysis);
        writeIfNotEmpty(out, QStringLiteral("直译: "), analysis.directTranslation);
        if (!analysis.idiomsExplained.isEmpty())
            out.line(QStringLiteral("惯用表达: ") + analysis.idiomsExplained.join(QStringLiteral(", ")));
        out.line();
    }

    // hasAnyWords() decides on the heading, while each list below still drops its own line when it
    // is empty.
    if (entry.relatedWords && entry.relatedWords->hasAnyWords()) {
        const RelatedWords &related = *entry.relatedWords;
        out.line(QStringLiteral("=== 相关词汇 ==="));
        writeIfNotEmpty(out, QStringLiteral("近义词: "), related.synonyms.join(QStringLiteral(", ")));
        writeIfNotEmpty(out, QStringLiteral("反义词: "), related.antonyms.join(QStringLiteral(", ")));
        writeIfNotEmpty(out, QStringLiteral("同源词: "), related.wordFamily.join(QStringLiteral(", ")));
        out.line();
    }

    writeTextBlock(out, QStringLiteral("=== 词源信息 ==="), entry.etymology);
    writeTextBlock(out, QStringLiteral("=== 文化背景 ==="), entry.culturalNotes);

    if (entry.aiExplanation) {
        const AIExplanation &explanation = *entry.aiExplanation;
        out.line(QStringLiteral("=== 详细解释 ==="));
        writeIfNotEmpty(out, QStringLiteral("详细含义: "), explanation.detailedMeaning);
        writeIfNotEmpty(out, QStringLiteral("使用指南: "), explanation.usageGuide);
        writeIfNotEmpty(out, QStringLiteral("学习技巧: "), explanation.learningTips);
        writeIfNotEmpty(out, QStringLiteral("常见错误: "), explanation.commonMistakes);
        out.line();
    }

    // This block has to stay last, because the function returns from here. morphologyLines ends
    // its last line itself, so the added line feed makes the closing blank line that the other
    // blocks get from out.line().
    if (morphology) {
        out.line(QStringLiteral("=== 形态学分析 ==="));
        return out.text() + morphologyLines(*morphology) + u'\n';
    }
    return out.text();
}
