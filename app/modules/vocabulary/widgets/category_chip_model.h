#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The category chips as a list model: "全部" and then the categories, each row's text in the role
// "name". A new list of categories changes the rows in place: the chips that stay keep their
// delegates, the ones gone are removed and the new ones inserted where they fall, so a chip row
// or a sidebar the learner has scrolled stays where it was when a refresh brings a category.
class CategoryChipModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList categories READ categories WRITE setCategories NOTIFY categoriesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit CategoryChipModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    QStringList categories() const { return m_categories; }
    void setCategories(const QStringList &categories);
    // The chips' texts in their order.
    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void categoriesChanged();
    void countChanged();

private:
    enum : int { nameRole = Qt::UserRole + 1 };

    QStringList m_categories;
    QStringList m_names;
};
