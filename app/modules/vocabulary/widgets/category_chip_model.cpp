/*
 * Turns a new category list into row removals and insertions instead of a model reset. It finds
 * the longest common run of old and new chips, marks the chips to keep, removes the others and
 * inserts the missing ones, so that the rows end up equal to the new list.
 */
#include "category_chip_model.h"

#include "vocabulary_widget_rules.h"

#include <QList>

#include <algorithm>

void CategoryChipModel::setCategories(const QStringList &categories)
{
    if (categories == m_categories)
        return;
    m_categories = categories;
    const QStringList next = VocabularyWidgetRules::chipItems(categories);
    const qsizetype before = m_names.size();

    // The longest run of chips the two lists share in order (a small table: a few dozen chips).
    const qsizetype n = m_names.size(), m = next.size();
    // One extra row and column of zeros stand for the ends of the lists, so the loops need no
    // bounds check at i + 1 or j + 1.
    QList<int> common((n + 1) * (m + 1), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int & { return common[i * (m + 1) + j]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = m_names.at(i) == next.at(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    QList<bool> keptOld(n, false), keptNew(m, false);
    // Old 全部, A, B and new 全部, B, C: 全部 is kept, A is skipped because B still matches later, B is
    // kept. So row 1 is removed and C goes in at row 2.
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (m_names.at(i) == next.at(j)) {
            keptOld[i++] = true;
            keptNew[j++] = true;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }

    // The chips gone go first, from the end so the rows before keep their numbers; then the new
    // ones go in at their places of the new list.
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (keptOld.at(i))
            continue;
        qsizetype first = i;
        while (first > 0 && !keptOld.at(first - 1))
            --first;
        beginRemoveRows({}, int(first), int(i));
        m_names.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }
    // Ascending order matters: once the places before j are filled, row j of the model is place j
    // of the new list.
    for (qsizetype j = 0; j < m; ++j) {
        if (keptNew.at(j))
            continue;
        qsizetype last = j;
        while (last + 1 < m && !keptNew.at(last + 1))
            ++last;
        beginInsertRows({}, int(j), int(last));
        for (qsizetype k = j; k <= last; ++k)
            m_names.insert(k, next.at(k));
        endInsertRows();
        j = last;
    }
    emit categoriesChanged();
    // Replacing one chip by another leaves the count as it was.
    if (m_names.size() != before)
        emit countChanged();
}

int CategoryChipModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CategoryChipModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == nameRole || role == Qt::DisplayRole)
        return m_names.at(index.row());
    return {};
}

QHash<int, QByteArray> CategoryChipModel::roleNames() const
{
    return {{nameRole, QByteArrayLiteral("name")}};
}
