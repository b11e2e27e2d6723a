#pragma once

#include "base/model/variant_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The history page's rows ({word, translation, position, timeText}, DictionaryPageRules::
// historyItems) as a list model. A word taken out of the history takes its row out, so the list
// keeps the other rows and its scroll position; the rows after it then read their new position
// and time in place. Any other change of the history, or of the filter, puts the new rows in.
class DictionaryHistoryRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)

public:
    using QObject::QObject;

    const QStringList &history() const { return m_history; }
    void setHistory(const QStringList &history);
    const QString &filterText() const { return m_filterText; }
    void setFilterText(const QString &filterText);
    VariantListModel *rows() { return &m_rows; }

signals:
    void historyChanged();
    void filterTextChanged();

private:
    void rebuild();

    QStringList m_history;
    QString m_filterText;
    VariantListModel m_rows{{"word", "translation", "position", "timeText"}};
};
