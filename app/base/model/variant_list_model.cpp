#include "variant_list_model.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

VariantListModel::VariantListModel(const QList<QByteArray> &fields, QObject *parent)
    : QAbstractListModel(parent), m_fields(fields)
{
}

void VariantListModel::setRows(const QVariantList &rows)
{
    const int before = count();
    const int after = int(rows.size());

    if (after == before) {
        for (int row = 0; row < after; ++row) {
            if (m_rows.at(row) == rows.at(row))
                continue;
            m_rows[row] = rows.at(row);
            emit dataChanged(index(row), index(row));
        }
        return;
    }
    if (after > before && std::equal(m_rows.cbegin(), m_rows.cend(), rows.cbegin())) {
        beginInsertRows({}, before, after - 1);
        m_rows = rows;
        endInsertRows();
        emit countChanged();
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit countChanged();
}

void VariantListModel::setRows(const QVariantList &rows, const QString &key)
{
    const auto keyOf = [&key](const QVariant &row) { return row.toMap().value(key).toString(); };
    QSet<QString> incoming;
    for (const QVariant &row : rows)
        incoming.insert(keyOf(row));
    QSet<QString> shown;
    for (const QVariant &row : std::as_const(m_rows))
        shown.insert(keyOf(row));
    QStringList keptInShownOrder;
    for (const QVariant &row : std::as_const(m_rows))
        if (incoming.contains(keyOf(row)))
            keptInShownOrder.append(keyOf(row));
    QStringList keptInNewOrder;
    for (const QVariant &row : rows)
        if (shown.contains(keyOf(row)))
            keptInNewOrder.append(keyOf(row));
    if (m_rows.isEmpty() || m_rows == rows) {
        setRows(rows);
        return;
    }
    // No row can be followed by its key: the delegates start again rather than show another
    // row's fields.
    if (incoming.size() != rows.size() || shown.size() != m_rows.size() || keptInShownOrder != keptInNewOrder) {
        const bool counted = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = rows;
        endResetModel();
        if (counted)
            emit countChanged();
        return;
    }

    const int before = count();
    // From this row on the rows kept stand at another number than before.
    int firstMoved = before;
    for (int row = before - 1; row >= 0; --row) {
        if (incoming.contains(keyOf(m_rows.at(row))))
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        firstMoved = row;
    }
    for (int row = 0; row < int(rows.size()); ++row) {
        if (row < count() && keyOf(m_rows.at(row)) == keyOf(rows.at(row)))
            continue;
        beginInsertRows({}, row, row);
        m_rows.insert(row, rows.at(row));
        endInsertRows();
        firstMoved = std::min(firstMoved, row + 1);
    }
    // Those rows answer their new number as "index"; then each kept row takes its new fields.
    if (firstMoved < count())
        emit dataChanged(index(firstMoved), index(count() - 1), {indexRole});
    setRows(rows);
    if (count() != before)
        emit countChanged();
}

bool VariantListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > this->count())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    // The rows after them have moved up: their "index" answers the new number.
    if (row < this->count())
        emit dataChanged(index(row), index(this->count() - 1), {indexRole});
    emit countChanged();
    return true;
}

QVariantMap VariantListModel::get(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return m_rows.at(row).toMap();
}

int VariantListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant VariantListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == indexRole)
        return index.row();
    const QVariantMap row = m_rows.at(index.row()).toMap();
    if (role == rowRole)
        return row;
    const int field = role - firstFieldRole;
    if (field < 0 || field >= int(m_fields.size()))
        return {};
    return row.value(QString::fromUtf8(m_fields.at(field)));
}

QHash<int, QByteArray> VariantListModel::roleNames() const
{
    QHash<int, QByteArray> names{{rowRole, QByteArrayLiteral("row")}, {indexRole, QByteArrayLiteral("index")}};
    for (int field = 0; field < int(m_fields.size()); ++field)
        names.insert(firstFieldRole + field, m_fields.at(field));
    return names;
}
