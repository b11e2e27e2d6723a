#include "variant_list_model.h"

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
