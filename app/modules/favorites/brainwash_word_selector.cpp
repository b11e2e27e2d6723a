#include "brainwash_word_selector.h"

#include <QVariantMap>

#include <algorithm>

BrainwashWordSelectorSheetState::BrainwashWordSelectorSheetState(QObject *parent) : QObject(parent)
{
    m_changes.capture();
}

void BrainwashWordSelectorSheetState::open(const QSet<int> &selection, const QList<BrainwashSelectableItem> &items, const QString &title)
{
    m_items = items;
    m_title = title;
    _selected.clear();
    for (int position : selection) {
        if (position >= 0 && position < m_items.size() && m_items[position].isSelectable)
            _selected.insert(position);
    }
    sync();
}

void BrainwashWordSelectorSheetState::openWith(const QVariantList &selection, const QVariantList &items, const QString &title)
{
    QList<BrainwashSelectableItem> list;
    for (const QVariant &item : items) {
        const QVariantMap map = item.toMap();
        list.append({map.value(QStringLiteral("word")).toString(), map.value(QStringLiteral("translation")).toString(),
                     map.value(QStringLiteral("selectable"), true).toBool()});
    }
    QSet<int> positions;
    for (const QVariant &position : selection)
        positions.insert(position.toInt());
    open(positions, list, title);
}

void BrainwashWordSelectorSheetState::sync()
{
    m_rows.setRows(itemsView());
    m_changes.retell();
}

QVariantList BrainwashWordSelectorSheetState::itemsView() const
{
    QVariantList view;
    for (int i = 0; i < m_items.size(); ++i)
        view.append(QVariantMap{{QStringLiteral("word"), m_items[i].word},
                                {QStringLiteral("translation"), m_items[i].translation},
                                {QStringLiteral("selectable"), m_items[i].isSelectable},
                                {QStringLiteral("selected"), _selected.contains(i)}});
    return view;
}

QString BrainwashWordSelectorSheetState::counterText() const
{
    const auto selectable = std::count_if(m_items.cbegin(), m_items.cend(), [](const auto &item) { return item.isSelectable; });
    return QStringLiteral("已选择 %1/%2").arg(_selected.size()).arg(selectable);
}

bool BrainwashWordSelectorSheetState::canSelectAll() const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [](const auto &item) { return item.isSelectable; });
}

void BrainwashWordSelectorSheetState::toggle(int position)
{
    if (position < 0 || position >= m_items.size() || !m_items[position].isSelectable)
        return;
    if (!_selected.remove(position))
        _selected.insert(position);
    sync();
}

void BrainwashWordSelectorSheetState::selectAll()
{
    _selected.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].isSelectable)
            _selected.insert(i);
    }
    sync();
}

void BrainwashWordSelectorSheetState::selectNone()
{
    _selected.clear();
    sync();
}

QVariantList BrainwashWordSelectorSheetState::confirmedSelection() const
{
    QList<int> sorted(_selected.begin(), _selected.end());
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (int position : sorted)
        list.append(position);
    return list;
}
