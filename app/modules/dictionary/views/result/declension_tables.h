#pragma once

#include "modules/dictionary/models/morphology/morphology_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One table of the inflection section. Every row starts with its label; the other cells hold a
// form, "-" for a form the data lacks, or an empty text for a form the service sent empty.
struct DeclensionTable
{
    // The line above the table (a tense, the gerunds, a participle group); empty for none.
    QString title;
    QString icon;
    QStringList headers;
    QList<int> weights;
    // Fixed-width cells that scroll sideways.
    bool scrollable = false;
    QList<QStringList> rows;
    // The gap below the table (a participle group is followed by 16); 0 for the block's own.
    int gapAfter = 0;

    bool operator==(const DeclensionTable &) const = default;
};

struct DeclensionBlock
{
    QString title;
    QString icon;
    QList<DeclensionTable> tables;

    bool operator==(const DeclensionBlock &) const = default;
};

// The inflection tables of a smart analysis: the noun (or numeral) declension, the adjective
// declension and the verb conjugation with its tenses, gerunds, imperative and participles.
struct DeclensionSectionData
{
    // More than one kind of inflection is present.
    bool showMultiPosNote = false;
    QList<DeclensionBlock> blocks;

    bool isEmpty() const { return blocks.isEmpty(); }
    // {showMultiPosNote, blocks: [{title, icon, tables: [{title, icon, headers, weights,
    // scrollable, columnWidths, rows: [[cell...]]}]}]} for the views.
    QVariant toVariant() const;
};

class DeclensionTables
{
public:
    static inline const QString multiPosNote =
        QStringLiteral("多义词：该词具有多个词性，下方显示所有词性的变格/变位数据");
    static inline const QString absent = QStringLiteral("-");

    static DeclensionSectionData build(const SmartAnalysisResult &analysis);

    static DeclensionTable nounTable(const DeclensionResult &declension);
    static DeclensionTable adjectiveTable(const AdjectiveDeclensionResult &declension);
    static DeclensionBlock verbBlock(const VerbConjugationResult &conjugation);

    // A form cell can be tapped unless it shows "-" or nothing.
    static bool isTappable(const QString &cell) { return !cell.isEmpty() && cell != absent; }
    // The widths of a scrolling table's cells: 100 × weight ÷ (sum of weights ÷ cells).
    static QList<double> scrollingWidths(const QList<int> &weights);
};
