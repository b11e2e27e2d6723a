/*
 * Declares the list model through which QML reads articles, one whole record per row under a
 * single role, with at() for access by row number. The list changes only through replace and
 * append, which are not invokable from QML.
 */
#pragma once

#include "modules/reading/models/article.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The articles a list shows, as a model: the role "article" holds the record.
class ArticleListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the reading controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Values below Qt::UserRole are reserved for Qt's own roles.
    enum Roles { ArticleRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // Refers to the live list, so what it shows changes with the next replace or append.
    const QList<Article> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    void replace(QList<Article> items);
    void append(const QList<Article> &items);
    Q_INVOKABLE QVariant at(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<Article> m_items;
};
