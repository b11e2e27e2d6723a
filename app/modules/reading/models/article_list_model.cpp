/*
 * Holds the articles of a list and announces its changes to the attached views: a replacement
 * resets the model, while an append reports only the new rows. Both then emit countChanged, which
 * the count property depends on.
 */
#include "article_list_model.h"

void ArticleListModel::replace(QList<Article> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    emit countChanged();
}

void ArticleListModel::append(const QList<Article> &items)
{
    // beginInsertRows needs a last row not below the first, which an empty list cannot give. With
    // 30 rows held, 10 more are announced as rows 30 to 39.
    if (items.isEmpty())
        return;
    const int first = int(m_items.size());
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    m_items.append(items);
    endInsertRows();
    emit countChanged();
}

QVariant ArticleListModel::at(int row) const
{
    if (row < 0 || row >= int(m_items.size()))
        return QVariant();
    return QVariant::fromValue(m_items.at(row));
}

// A flat list has no children, so a valid parent has no rows.
int ArticleListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant ArticleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != ArticleRole)
        return QVariant();
    return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> ArticleListModel::roleNames() const { return {{ArticleRole, QByteArrayLiteral("article")}}; }
