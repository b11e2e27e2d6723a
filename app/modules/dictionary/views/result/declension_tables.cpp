/*
 * Lays the cells of a morphology analysis out as tables of headers, column weights and rows.
 * build() picks the noun, adjective and verb parts that have cells, and verbBlock() splits verb
 * cells by type and hands each group to its own builder. Builders usually put the forms into a
 * hash under keys such as "gent|plur" and read them back column by column, so inserting and
 * looking up must spell keys alike. toVariant() turns the finished section into nested variant
 * maps and lists.
 */
#include "declension_tables.h"

#include "utils/morphology_translator.h"

#include <QHash>
#include <QVariantMap>

#include <algorithm>
#include <type_traits>

namespace {

// These tags are compared with the cell values and also serve as parts of the hash keys, so a
// changed spelling breaks both.
const QString kPres = QStringLiteral("pres");
const QString kPast = QStringLiteral("past");
const QString kActv = QStringLiteral("actv");
// Only participleTables() sets this gap, on each table it makes.
const int participleGroupGap = 16;
const QString kPssv = QStringLiteral("pssv");
const QString kRfle = QStringLiteral("rfle");
const QString kSing = QStringLiteral("sing");
const QString kPlur = QStringLiteral("plur");
const QString kMasc = QStringLiteral("masc");
const QString kFemn = QStringLiteral("femn");
const QString kNeut = QStringLiteral("neut");
const QString kNomn = QStringLiteral("nomn");
const QString kAccs = QStringLiteral("accs");
const QString kPerf = QStringLiteral("perf");
const QString kImpf = QStringLiteral("impf");

// Only a missing value takes the fallback; a value that is present but empty stays empty.
QString orDefault(const std::optional<QString> &value, const QString &fallback)
{
    return value ? *value : fallback;
}

// Distinct case values in order of first appearance, then stably by case rank.
QStringList caseRows(const QList<DeclensionCell> &cells)
{
    QStringList cases;
    for (const DeclensionCell &cell : cells) {
        // Cells without a case share one empty entry, which adjectiveTable() turns into the row of
        // short forms.
        const QString grammaticalCase = orDefault(cell.grammaticalCase, QString());
        if (!cases.contains(grammaticalCase))
            cases << grammaticalCase;
    }
    // The stable sort keeps cases of equal rank in the order in which they first appeared.
    std::stable_sort(cases.begin(), cases.end(), [](const QString &a, const QString &b) {
        return MorphologyTranslator::getCaseOrder(a) < MorphologyTranslator::getCaseOrder(b);
    });
    return cases;
}

// A key that is not in the index gives the "absent" mark; a form stored as an empty string is
// returned as it is.
QString lookUp(const QHash<QString, QString> &index, const QString &key)
{
    const auto found = index.constFind(key);
    return found == index.constEnd() ? DeclensionTables::absent : *found;
}

// Groups in order of their first member.
template <typename Key, typename T> struct Groups
{
    // QHash keeps no order of its own, so the keys are listed separately for tables and rows to
    // follow the order of the cells.
    QList<Key> order;
    QHash<Key, QList<T>> members;

    void add(const Key &key, const T &item)
    {
        // This test must come before members[key], which creates the key and would keep it out of
        // the order list.
        if (!members.contains(key))
            order << key;
        members[key] << item;
    }
};

QString form(const ConjugationCell &cell)
{
    return cell.form.value_or(QString());
}

// Builds the grid shared by all finite forms: rows by gender for the past tense, by person for the
// others, with singular and plural as columns.
DeclensionTable personOrGenderTable(const QList<ConjugationCell> &cells, bool past)
{
    QHash<QString, QString> index;
    for (const ConjugationCell &cell : cells) {
        const QString row = past ? orDefault(cell.gender, QString()) : orDefault(cell.person, QString());
        // A cell with person "2per" and no number is stored under "2per|sing". If two cells share
        // a key, the later form replaces the earlier.
        index.insert(row + u'|' + orDefault(cell.number, kSing), form(cell));
    }
    DeclensionTable table;
    table.headers = past ? QStringList{QStringLiteral("性/数"), QStringLiteral("单数"), QStringLiteral("复数")}
                         : QStringList{QStringLiteral("人称"), QStringLiteral("单数"), QStringLiteral("复数")};
    table.weights = {2, 3, 3};
    // The rows are fixed rather than taken from the cells, so a form that was not supplied shows
    // as absent and its row stays.
    const QStringList rows = past ? QStringList{kMasc, kFemn, kNeut}
                                  : QStringList{QStringLiteral("1per"), QStringLiteral("2per"), QStringLiteral("3per")};
    for (const QString &row : rows)
        table.rows << QStringList{MorphologyTranslator::translateGrammeme(row), lookUp(index, row + QStringLiteral("|sing")),
                                  lookUp(index, row + QStringLiteral("|plur"))};
    return table;
}

QList<DeclensionTable> conjugationTables(const QList<ConjugationCell> &cells, const std::optional<QString> &aspect)
{
    // Each pair of tense and voice makes one table. Cells of pres|actv, past|actv and pres|rfle
    // give three tables in that order; a missing tense counts as present, a missing voice as
    // active.
    Groups<QString, ConjugationCell> groups;
    for (const ConjugationCell &cell : cells)
        groups.add(orDefault(cell.tense, kPres) + u'|' + orDefault(cell.voice, kActv), cell);
    QList<DeclensionTable> tables;
    for (const QString &key : groups.order) {
        // The key is taken apart again by position, so its parts must keep the order in which they
        // were joined above.
        const QString tense = key.section(u'|', 0, 0);
        const QString voice = key.section(u'|', 1, 1);
        DeclensionTable table = personOrGenderTable(groups.members.value(key), tense == kPast);
        // In Russian the present-type endings of a perfective verb express the future, hence the
        // title of its own. An unknown aspect compares unequal and gets the combined
        // present/future title.
        if (tense == kPres)
            table.title = aspect == kPerf ? QStringLiteral("将来时") : QStringLiteral("现在/将来时");
        else
            table.title = MorphologyTranslator::translateGrammeme(tense);
        // The active voice is the plain case and adds nothing to the title.
        if (voice == kPssv)
            table.title += QStringLiteral("（被动语态）");
        else if (voice == kRfle)
            table.title += QStringLiteral("（反身动词）");
        table.icon = QStringLiteral("schedule");
        tables << table;
    }
    return tables;
}

DeclensionTable gerundTable(const QList<ConjugationCell> &cells)
{
    // There is one row per aspect, in order of first appearance, and a cell without an aspect
    // counts as imperfective.
    Groups<QString, ConjugationCell> groups;
    for (const ConjugationCell &cell : cells)
        groups.add(orDefault(cell.aspect, kImpf), cell);
    DeclensionTable table;
    table.title = QStringLiteral("副动词");
    table.icon = QStringLiteral("sparkle");
    table.headers = {QStringLiteral("体"), QStringLiteral("标准形式"), QStringLiteral("变体形式 [разг.]")};
    table.weights = {2, 3, 3};
    for (const QString &aspect : groups.order) {
        QStringList standard;
        QStringList variants;
        // A cell counts as a variant only when it says so. Several forms of one kind share a
        // column, joined by commas, so none replaces another as it would in the hash-based tables.
        for (const ConjugationCell &cell : groups.members.value(aspect))
            (cell.variant.value_or(false) ? variants : standard) << form(cell);
        table.rows << QStringList{aspect == kPerf ? QStringLiteral("完成体") : QStringLiteral("未完成体"),
                                  standard.join(QStringLiteral(", ")),
                                  variants.isEmpty() ? DeclensionTables::absent : variants.join(QStringLiteral(", "))};
    }
    return table;
}

DeclensionTable imperativeTable(const QList<ConjugationCell> &cells)
{
    // Voices are listed as they first appear, because the hash below cannot give the rows an
    // order.
    QStringList voices;
    QHash<QString, QString> index;
    for (const ConjugationCell &cell : cells) {
        const QString voice = orDefault(cell.voice, kActv);
        if (!voices.contains(voice))
            voices << voice;
        // A cell with neither voice nor number is stored under "actv|sing".
        index.insert(voice + u'|' + orDefault(cell.number, kSing), form(cell));
    }
    DeclensionTable table;
    table.title = QStringLiteral("命令式");
    table.icon = QStringLiteral("gavel");
    table.headers = {QStringLiteral("语态"), QStringLiteral("单数"), QStringLiteral("复数")};
    table.weights = {2, 3, 3};
    for (const QString &voice : voices) {
        // A voice outside the three known ones is shown by its raw tag, so its row still has a
        // label.
        const QString label = voice == kActv   ? QStringLiteral("主动语态")
                              : voice == kPssv ? QStringLiteral("被动语态")
                              : voice == kRfle ? QStringLiteral("反身动词")
                                               : voice;
        table.rows << QStringList{label, lookUp(index, voice + QStringLiteral("|sing")), lookUp(index, voice + QStringLiteral("|plur"))};
    }
    return table;
}

DeclensionTable shortParticipleTable(const QList<ConjugationCell> &cells)
{
    QHash<QString, QString> index;
    // A cell without gender counts as masculine and one without number as singular. A plural given
    // without gender is therefore stored under "masc|plur" and appears in the masculine row.
    for (const ConjugationCell &cell : cells)
        index.insert(orDefault(cell.gender, kMasc) + u'|' + orDefault(cell.number, kSing), form(cell));
    DeclensionTable table;
    table.headers = {QStringLiteral("性/数"), QStringLiteral("单数"), QStringLiteral("复数")};
    table.weights = {2, 3, 3};
    for (const QString &gender : {kMasc, kFemn, kNeut})
        table.rows << QStringList{MorphologyTranslator::translateGrammeme(gender), lookUp(index, gender + QStringLiteral("|sing")),
                                  lookUp(index, gender + QStringLiteral("|plur"))};
    return table;
}

// "-anim" and "-inan" forms of an accusative cell: both, one of them, or "-".
QString withAnimacy(const QHash<QString, QString> &index, const QString &base)
{
    // For the base "accs-masc-sing" the two keys tried are "accs-masc-sing-anim" and
    // "accs-masc-sing-inan"; if both are there, the animate form comes first.
    const auto anim = index.constFind(base + QStringLiteral("-anim"));
    const auto inan = index.constFind(base + QStringLiteral("-inan"));
    if (anim != index.constEnd() && inan != index.constEnd())
        return *anim + QStringLiteral(" / ") + *inan;
    if (anim != index.constEnd())
        return *anim;
    if (inan != index.constEnd())
        return *inan;
    return DeclensionTables::absent;
}

// Both an empty text and the "absent" mark count as no form, so neither keeps a row or column
// alive.
bool hasForm(const QString &text)
{
    return !text.isEmpty() && text != DeclensionTables::absent;
}

// A participle is often given by its nominative masculine singular alone. When every form of a
// table sits in one row, the table is that row with the columns that hold a form, so it shows
// what there is instead of a grid of "-".
DeclensionTable withoutEmptyLines(DeclensionTable table)
{
    const qsizetype columns = table.headers.size();
    QList<bool> keepColumn(columns, false);
    // The label column stays whatever the forms are. The table must have at least one header for
    // this index to exist, and fullParticipleTable() passes five.
    keepColumn[0] = true;
    QList<QStringList> filled;
    for (const QStringList &row : std::as_const(table.rows)) {
        bool any = false;
        // Counting starts after the label, which would otherwise make every row look filled. The
        // second bound guards keepColumn against a row longer than the headers.
        for (qsizetype i = 1; i < row.size() && i < columns; ++i)
            if (hasForm(row.at(i)))
                keepColumn[i] = any = true;
        if (any)
            filled << row;
    }
    // With no filled row, or with two or more, the whole grid is returned unchanged.
    if (filled.size() != 1)
        return table;
    // Headers, weights and the row go through the same column choice and so stay aligned. If only
    // the nominative masculine singular is given, five columns shrink to two: the case label and
    // that form.
    const auto keptOf = [&](const auto &line) {
        // The parameter is deduced as a const reference, so the qualifiers are stripped to get a
        // list that can be filled: strings for headers and row, integers for weights.
        std::remove_cvref_t<decltype(line)> kept;
        for (qsizetype i = 0; i < line.size() && i < columns; ++i)
            if (keepColumn[i])
                kept << line.at(i);
        return kept;
    };
    table.headers = keptOf(table.headers);
    table.weights = keptOf(table.weights);
    table.rows = {keptOf(filled.first())};
    return table;
}

// Builds the six-case grid of the full forms and then lets withoutEmptyLines() shrink it if only
// one row holds anything.
DeclensionTable fullParticipleTable(const QList<ConjugationCell> &cells)
{
    QHash<QString, QString> index;
    for (const ConjugationCell &cell : cells) {
        const QString grammaticalCase = orDefault(cell.grammaticalCase, kNomn);
        // Missing parts fall back to nominative, masculine and singular, so a cell with none of
        // them lands on "nomn-masc-sing". A plural without gender becomes "gent-masc-plur" and the
        // like, which is why the plural column looks up "-masc-plur".
        QString key = grammaticalCase + u'-' + orDefault(cell.gender, kMasc) + u'-' + orDefault(cell.number, kSing);
        // Animacy is part of the key for the accusative alone; in the other cases it is ignored.
        if (grammaticalCase == kAccs && cell.animacy)
            key += u'-' + *cell.animacy;
        index.insert(key, form(cell));
    }
    DeclensionTable table;
    table.headers = {QStringLiteral("格"), QStringLiteral("阳性单数"), QStringLiteral("阴性单数"),
                     QStringLiteral("中性单数"), QStringLiteral("复数")};
    table.weights = {1, 1, 1, 1, 1};
    table.scrollable = true;
    // The six cases stand in a fixed order here, so no sorting by rank is needed.
    for (const QString &grammaticalCase : {kNomn, QStringLiteral("gent"), QStringLiteral("datv"), kAccs,
                                           QStringLiteral("ablt"), QStringLiteral("loct")}) {
        QStringList row{MorphologyTranslator::translateGrammeme(grammaticalCase)};
        if (grammaticalCase == kAccs) {
            // Feminine and neuter show a single accusative form: the inanimate one if it is there,
            // otherwise the animate one.
            const auto inanOrAnim = [&](const QString &base) {
                const auto inan = index.constFind(base + QStringLiteral("-inan"));
                if (inan != index.constEnd())
                    return *inan;
                return lookUp(index, base + QStringLiteral("-anim"));
            };
            // In Russian the masculine singular and the plural accusative depend on animacy, so
            // these two columns can show both forms. The four cells must follow the order of the
            // headers.
            row << withAnimacy(index, QStringLiteral("accs-masc-sing")) << inanOrAnim(QStringLiteral("accs-femn-sing"))
                << inanOrAnim(QStringLiteral("accs-neut-sing")) << withAnimacy(index, QStringLiteral("accs-masc-plur"));
        } else {
            // The suffixes follow the header order and continue the case tag, giving
            // "datv-femn-sing" for the dative feminine.
            for (const QString &column : {QStringLiteral("-masc-sing"), QStringLiteral("-femn-sing"),
                                          QStringLiteral("-neut-sing"), QStringLiteral("-masc-plur")})
                row << lookUp(index, grammaticalCase + column);
        }
        table.rows << row;
    }
    return withoutEmptyLines(table);
}

QList<DeclensionTable> participleTables(const QList<ConjugationCell> &cells)
{
    // Tense, voice and length together make a group, so short and full forms never share a table.
    // A cell that does not say it is short counts as full.
    Groups<QString, ConjugationCell> groups;
    for (const ConjugationCell &cell : cells)
        groups.add(orDefault(cell.tense, kPres) + u'|' + orDefault(cell.voice, kActv) + u'|' +
                       (cell.isShort.value_or(false) ? QStringLiteral("short") : QStringLiteral("full")),
                   cell);
    QList<DeclensionTable> tables;
    for (const QString &key : groups.order) {
        const bool active = key.section(u'|', 1, 1) == kActv;
        const bool isShort = key.section(u'|', 2, 2) == QStringLiteral("short");
        const QList<ConjugationCell> members = groups.members.value(key);
        // The two lengths need different grids: short forms have no case and are laid out by
        // gender, full forms by case.
        DeclensionTable table = isShort ? shortParticipleTable(members) : fullParticipleTable(members);
        // The title is put together from the key: "past|pssv|short" becomes "过去时被动形动词（短尾）".
        table.title = (key.section(u'|', 0, 0) == kPres ? QStringLiteral("现在时") : QStringLiteral("过去时")) +
                      (active ? QStringLiteral("主动形动词") : QStringLiteral("被动形动词")) +
                      (isShort ? QStringLiteral("（短尾）") : QString());
        table.icon = active ? QStringLiteral("arrowForward") : QStringLiteral("arrowBack");
        table.gapAfter = participleGroupGap;
        tables << table;
    }
    return tables;
}

} // namespace

DeclensionTable DeclensionTables::nounTable(const DeclensionResult &declension)
{
    QHash<QString, QString> index;
    // Case and number are joined as "gent|plur", the same spelling the look-ups below use; a later
    // cell with the same key replaces the earlier one.
    for (const DeclensionCell &cell : declension.cells)
        index.insert(orDefault(cell.grammaticalCase, QString()) + u'|' + orDefault(cell.number, QString()), cell.form);
    DeclensionTable table;
    table.headers = {QStringLiteral("格"), QStringLiteral("单数"), QStringLiteral("复数")};
    table.weights = {2, 3, 3};
    // Only cases that occur in the cells get a row, in rank order; a number missing for such a
    // case shows as absent.
    for (const QString &grammaticalCase : caseRows(declension.cells))
        table.rows << QStringList{MorphologyTranslator::translateGrammeme(grammaticalCase),
                                  lookUp(index, grammaticalCase + QStringLiteral("|sing")), lookUp(index, grammaticalCase + QStringLiteral("|plur"))};
    return table;
}

DeclensionTable DeclensionTables::adjectiveTable(const AdjectiveDeclensionResult &declension)
{
    QHash<QString, QString> index;
    for (const DeclensionCell &cell : declension.cells) {
        QString key = orDefault(cell.number, QString());
        // An empty gender is treated like a missing one. Otherwise a plural would be stored under
        // "plur_" and the "plur" column would not find it.
        if (cell.gender && !cell.gender->isEmpty())
            key += u'_' + *cell.gender;
        // A feminine nominative is stored under "nomn|sing_femn" and a short masculine, having no
        // case, under "|sing_masc".
        index.insert(orDefault(cell.grammaticalCase, QString()) + u'|' + key, cell.form);
    }
    DeclensionTable table;
    table.headers = {QStringLiteral("格"), QStringLiteral("阳性"), QStringLiteral("阴性"), QStringLiteral("中性"),
                     QStringLiteral("复数")};
    table.weights = {1, 1, 1, 1, 1};
    table.scrollable = true;
    for (const QString &grammaticalCase : caseRows(declension.cells)) {
        // The short forms (нов, нова, ново, новы) have no case: their row is named for them.
        QStringList row{grammaticalCase.isEmpty() ? QStringLiteral("短尾") : MorphologyTranslator::translateGrammeme(grammaticalCase)};
        // The columns must stand in the order of the headers; the plural has one column for all
        // genders.
        for (const QString &column : {QStringLiteral("sing_masc"), QStringLiteral("sing_femn"),
                                      QStringLiteral("sing_neut"), QStringLiteral("plur")})
            row << lookUp(index, grammaticalCase + u'|' + column);
        table.rows << row;
    }
    return table;
}

DeclensionBlock DeclensionTables::verbBlock(const VerbConjugationResult &conjugation)
{
    DeclensionBlock block{QStringLiteral("动词变位"), QStringLiteral("transform"), {}};
    QHash<QString, QList<ConjugationCell>> groups;
    for (const ConjugationCell &cell : conjugation.cells) {
        // Cells without a form are dropped before grouping, so a type made up only of such cells
        // yields no table.
        if (form(cell).isEmpty())
            continue;
        // A cell without a type counts as an ordinary conjugated form.
        groups[orDefault(cell.type, QStringLiteral("conjugation"))] << cell;
    }
    // The tables follow this fixed order whatever the order of the cells: conjugation, gerund,
    // imperative, participle. A type outside these four gets no table.
    if (groups.contains(QStringLiteral("conjugation")))
        block.tables << conjugationTables(groups.value(QStringLiteral("conjugation")), conjugation.aspect);
    if (groups.contains(QStringLiteral("gerund")))
        block.tables << gerundTable(groups.value(QStringLiteral("gerund")));
    if (groups.contains(QStringLiteral("imperative")))
        block.tables << imperativeTable(groups.value(QStringLiteral("imperative")));
    if (groups.contains(QStringLiteral("participle")))
        block.tables << participleTables(groups.value(QStringLiteral("participle")));
    return block;
}

DeclensionSectionData DeclensionTables::build(const SmartAnalysisResult &analysis)
{
    const ComprehensiveChangesData &changes = analysis.analysis.comprehensiveChanges;
    // A part counts only if it is present and has cells. The flags also guard the dereferences
    // further down, so they must keep testing for presence.
    const bool hasNoun = changes.nounDeclension && !changes.nounDeclension->cells.isEmpty();
    const bool hasAdjective = changes.adjectiveDeclension && !changes.adjectiveDeclension->cells.isEmpty();
    const bool hasVerb = changes.verbConjugation && !changes.verbConjugation->cells.isEmpty();
    DeclensionSectionData data;
    // The note appears once a word has two or more kinds of table: noun and adjective give 1 + 1 +
    // 0 = 2 and show it, a verb alone does not.
    data.showMultiPosNote = int(hasNoun) + int(hasAdjective) + int(hasVerb) >= 2;
    if (hasNoun) {
        // Numerals arrive through the noun declension and share its table; only the title differs.
        const QString title = changes.nounDeclension->pos == QStringLiteral("NUMR") ? QStringLiteral("数词变格")
                                                                                     : QStringLiteral("名词变格");
        data.blocks << DeclensionBlock{title, QStringLiteral("table"), {nounTable(*changes.nounDeclension)}};
    }
    if (hasAdjective)
        data.blocks << DeclensionBlock{QStringLiteral("形容词变格"), QStringLiteral("grid"),
                                       {adjectiveTable(*changes.adjectiveDeclension)}};
    if (hasVerb)
        data.blocks << verbBlock(*changes.verbConjugation);
    return data;
}

QList<double> DeclensionTables::scrollingWidths(const QList<int> &weights)
{
    QList<double> widths;
    // Without this return an empty list would lead to a division by zero below.
    if (weights.isEmpty())
        return widths;
    double sum = 0;
    for (int weight : weights)
        sum += weight;
    // The sum is a double, so the average keeps its fraction. The weights must not add up to zero,
    // since the average is the divisor below.
    const double average = sum / weights.size();
    // Widths are scaled to a mean of 100 per column: weights 2, 3, 3 average 8/3 and give 75,
    // 112.5, 112.5, while five equal weights give 100 each.
    for (int weight : weights)
        widths << 100.0 * weight / average;
    return widths;
}

QVariant DeclensionSectionData::toVariant() const
{
    QVariantList blockList;
    for (const DeclensionBlock &block : blocks) {
        QVariantList tableList;
        for (const DeclensionTable &table : block.tables) {
            QVariantList rowList;
            // Each row is wrapped as a single QVariant, which keeps "rows" a list of lists.
            for (const QStringList &row : table.rows)
                rowList << QVariant(row);
            QVariantList weightList;
            for (int weight : table.weights)
                weightList << weight;
            // The widths are worked out for every table, scrollable or not, and stand in the same
            // column order as the weights.
            QVariantList widthList;
            for (double width : DeclensionTables::scrollingWidths(table.weights))
                widthList << width;
            tableList << QVariantMap{{QStringLiteral("title"), table.title},
                                     {QStringLiteral("icon"), table.icon},
                                     {QStringLiteral("headers"), table.headers},
                                     {QStringLiteral("weights"), weightList},
                                     {QStringLiteral("scrollable"), table.scrollable},
                                     {QStringLiteral("columnWidths"), widthList},
                                     {QStringLiteral("rows"), rowList},
                                     {QStringLiteral("gapAfter"), table.gapAfter}};
        }
        blockList << QVariantMap{{QStringLiteral("title"), block.title},
                                 {QStringLiteral("icon"), block.icon},
                                 {QStringLiteral("tables"), tableList}};
    }
    return QVariantMap{{QStringLiteral("showMultiPosNote"), showMultiPosNote}, {QStringLiteral("blocks"), blockList}};
}
