#pragma once

#include "modules/dictionary/models/dictionary_data.h"

#include <QList>
#include <QObject>

#include <optional>

// The back-and-forward stack of shown entries: at most 20, the same entry possibly more than
// once. A push while an earlier entry is shown drops everything after it.
class DictionaryQueryStackManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stackChanged)

public:
    static constexpr int maxEntries = 20;

    explicit DictionaryQueryStackManager(QObject *parent = nullptr) : QObject(parent) {}

    const QList<DictionaryData> &stack() const { return m_stack; }
    int currentIndex() const { return m_currentIndex; }

    void addToStack(const DictionaryData &entry);
    bool canGoBack() const { return m_currentIndex > 0; }
    bool canGoForward() const { return m_currentIndex < m_stack.size() - 1; }
    // The entry now current, or none when there is nothing in that direction.
    std::optional<DictionaryData> goBack();
    std::optional<DictionaryData> goForward();

signals:
    void stackChanged();

private:
    QList<DictionaryData> m_stack;
    int m_currentIndex = -1;
};
