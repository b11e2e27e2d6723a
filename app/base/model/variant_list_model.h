#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

// A list model over rows a controller builds as maps of named fields (the view data of a card, a
// row of a table). Each field named at construction is a role of its own, so a delegate reads
// `required property string title` (or `model.title`) and a change of one row redraws only that
// row; the role "row" answers the whole map, and "index" the row's number.
//
// setRows() puts a new list in. A list of the same length changes in place (dataChanged for the
// rows that differ, nothing for a list equal to the one shown), so a view keeps its delegates, its
// scroll position and its current item; rows added at the end are inserted; anything else resets
// the model.
class VariantListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit VariantListModel(const QList<QByteArray> &fields, QObject *parent = nullptr);

    void setRows(const QVariantList &rows);
    // setRows() for rows that each carry a unique `key` field (an id): the rows whose key is gone
    // are removed and the rows with a new key inserted where they stand, so the delegate of every
    // other row stays with its row (an open menu or sheet on it too) and the view keeps its scroll
    // position; the rows kept then change in place. Kept rows in another order, or keys that are
    // not unique, reset the model.
    void setRows(const QVariantList &rows, const QString &key);
    void clear() { setRows({}); }
    // Takes `count` rows out from `row` on, as removed rows: a view keeps the other delegates and
    // its scroll position (setRows() with those rows gone resets the model).
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    const QVariantList &rows() const { return m_rows; }

    int count() const { return int(m_rows.size()); }
    // The row's fields; empty for a row that is not there.
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    enum : int { rowRole = Qt::UserRole + 1, indexRole, firstFieldRole };

    QList<QByteArray> m_fields;
    QVariantList m_rows;
};
