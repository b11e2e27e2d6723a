/*
 * Compares the new history with the old one before replacing it, so that a single lost word leaves
 * as one row before the rebuild refreshes the rest.
 */
#include "dictionary_history_rows.h"

#include "dictionary_page_rules.h"

#include <optional>

namespace {

// The position of the one word `before` lost to become `after`, if that is all that changed.
std::optional<qsizetype> removedPosition(const QStringList &before, const QStringList &after)
{
    if (after.size() != before.size() - 1)
        return std::nullopt;
    qsizetype at = 0;
    while (at < after.size() && before.at(at) == after.at(at))
        ++at;
    // From a, b, c to a, c the loop stops at 1 and both tails are c; a replaced word fails here.
    if (before.mid(at + 1) != after.mid(at))
        return std::nullopt;
    return at;
}

} // namespace

void DictionaryHistoryRows::setHistory(const QStringList &history)
{
    if (history == m_history)
        return;
    if (const std::optional<qsizetype> removed = removedPosition(m_history, history)) {
        const QVariantList &shown = m_rows.rows();
        for (int row = 0; row < shown.size(); ++row) {
            // Matched by stored position, as a filter can make row numbers differ; a word filtered
            // out has no row to remove.
            if (shown.at(row).toMap().value(QStringLiteral("position")).toLongLong() == *removed) {
                m_rows.removeRows(row, 1);
                break;
            }
        }
    }
    m_history = history;
    rebuild();
    emit historyChanged();
}

void DictionaryHistoryRows::setFilterText(const QString &filterText)
{
    if (filterText == m_filterText)
        return;
    m_filterText = filterText;
    rebuild();
    emit filterTextChanged();
}

void DictionaryHistoryRows::rebuild() { m_rows.setRows(DictionaryPageRules::historyItems(m_history, m_filterText)); }
