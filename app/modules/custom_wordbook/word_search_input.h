#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the word search page makes of its inputs: the text the search field lets through, the
// badge naming the keyword's script, the lines a batch search asks for and the empty state of the
// result list. No state; the controller hands in what it holds.
class WordSearchInput
{
public:
    static constexpr int maxBatchWords = 50;

    // Chinese ideographs, Cyrillic and Latin letters, single spaces and single hyphens after text:
    // {text, cursor} for a field holding `text` with its cursor at `cursor`; the cursor stays
    // after the units it followed that are kept.
    static QVariantMap filtered(const QString &text, int cursor);
    // "俄语搜索", "中文搜索" or empty (no badge) for the keyword.
    static QString scriptBadge(const QString &keyword);
    // The lines of the batch input that hold text, untrimmed, in their order (all of them).
    static QStringList nonBlankLines(const QString &input);
    // The lines the batch start button searches (at most 50), with the toasts; empty when there is
    // nothing to search.
    static QStringList batchWords(const QString &input, bool showToasts);
    // The info toast about a batch over the limit of 50 lines, `total` lines given.
    static QString overLimitText(qsizetype total);
    // {title, subtitle} of the empty result list.
    static QVariantMap emptyState(bool batchMode, const QString &batchInput, const QString &keyword);
};
