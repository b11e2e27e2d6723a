#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The dictionary's search history: at most ten distinct words, newest first, kept in the
// preferences under "dictionary_search_history" and written whole after every change.
class DictionaryHistoryManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList searchHistory READ searchHistory NOTIFY searchHistoryChanged)

public:
    static inline const QString storageKey = QStringLiteral("dictionary_search_history");
    static constexpr int maxEntries = 10;

    explicit DictionaryHistoryManager(QObject *parent = nullptr);

    const QStringList &searchHistory() const { return m_history; }

    QCoro::Task<void> initialize();
    // Replaces the list with the stored one (empty when nothing is stored or it cannot be read).
    QCoro::Task<void> loadSearchHistory();
    // A blank word, or one already in the list, changes nothing; the write is not waited for.
    void addToSearchHistory(const QString &word);
    // Each answers whether the changed list reached the store; an index outside the list changes
    // nothing and answers true.
    QCoro::Task<bool> removeSearchHistoryAt(int index);
    QCoro::Task<bool> clearSearchHistory();

signals:
    void searchHistoryChanged();

private:
    void setHistory(QStringList history);
    QCoro::Task<bool> save();

    QStringList m_history;
};
