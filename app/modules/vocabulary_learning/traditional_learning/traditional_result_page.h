#pragma once

#include "reactive.h"

#include <QObject>
#include <QString>

#include <functional>

// The word the result page of a traditional session shows: taken when the page is built and kept
// on the word at the session's index while the page listens (a move of the index under the page
// follows at once).
class TraditionalResultPage : public QObject
{
    Q_OBJECT

public:
    // `index` is the session's question index; `currentWordId` the word id at it.
    TraditionalResultPage(zf::ObservableInt &index, std::function<QString()> currentWordId, QObject *parent = nullptr);

    const QString &wordId() const { return m_wordId; }
    // Replaced, not added: the result page starts it on every build.
    void startListening();
    void stopListening() { m_worker.dispose(); }

signals:
    void changed();

private:
    zf::ObservableInt &m_index;
    std::function<QString()> m_currentWordId;
    QString m_wordId;
    int m_lastIndex = -1;
    zf::Worker m_worker;
};
