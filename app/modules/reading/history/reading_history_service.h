#pragma once

#include "reading_history_item.h"

#include "modules/reading/models/article.h"

#include "container.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

// The local list of opened articles: newest first, at most 100, one record per article, kept in
// the preferences store under "reading_history_items" (one JSON text per record). It belongs to
// the installation and never leaves the device.
class ReadingHistoryService : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    static constexpr int maxItems = 100;
    static inline const QString storageKey = QStringLiteral("reading_history_items");
    static inline const QString tag = QStringLiteral("ReadingHistoryService");

    using QObject::QObject;

    // The registered instance (registered on first use).
    static ReadingHistoryService &to();

    // Every readable record, newest `lastReadAt` first; never fails.
    QList<ReadingHistoryItem> loadHistory() const;
    // Puts the article at the head of the history with the time now (failures only logged).
    QCoro::Task<void> addArticle(Article article);
    // False when the store refused the write or it failed (logged).
    QCoro::Task<bool> removeHistoryItem(QString articleId);
    QCoro::Task<bool> clearHistory();

private:
    QCoro::Task<bool> _saveHistory(QList<ReadingHistoryItem> items);
};
