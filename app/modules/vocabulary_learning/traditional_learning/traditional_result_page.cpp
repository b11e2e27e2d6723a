/*
 * Keeps the shown word id in step with the session's index: starting replaces the old worker,
 * takes the present index and word, then subscribes, and changed() is emitted when the index
 * moves.
 */
#include "traditional_result_page.h"

TraditionalResultPage::TraditionalResultPage(zf::ObservableInt &index, std::function<QString()> currentWordId, QObject *parent)
    : QObject(parent), m_index(index), m_currentWordId(std::move(currentWordId))
{
}

void TraditionalResultPage::startListening()
{
    stopListening();
    m_lastIndex = m_index.value();
    const QString shown = m_currentWordId();
    m_worker = zf::ever<int>(m_index.bindable(), [this](const int &index) {
        // A notification that carries the index already seen is dropped, so changed() follows real
        // moves only.
        if (index == m_lastIndex)
            return;
        m_lastIndex = index;
        m_wordId = m_currentWordId();
        emit changed();
    });
    // A rebuild on the same word stays silent.
    if (shown != m_wordId) {
        m_wordId = shown;
        emit changed();
    }
}
