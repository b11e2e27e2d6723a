/*
 * Moves one index over a list of entries; stepping back or forward leaves the list itself
 * unchanged.
 */
#include "dictionary_query_stack_manager.h"

void DictionaryQueryStackManager::addToStack(const DictionaryData &entry)
{
    // With A, B, C and index 0, pushing D drops B and C and leaves A, D with index 1.
    if (m_currentIndex < m_stack.size() - 1)
        m_stack.erase(m_stack.begin() + (m_currentIndex + 1), m_stack.end());
    m_stack.append(entry);
    if (m_stack.size() > maxEntries)
        m_stack.removeFirst();
    m_currentIndex = int(m_stack.size()) - 1;
    emit stackChanged();
}

std::optional<DictionaryData> DictionaryQueryStackManager::goBack()
{
    if (!canGoBack())
        return std::nullopt;
    --m_currentIndex;
    emit stackChanged();
    return m_stack.at(m_currentIndex);
}

std::optional<DictionaryData> DictionaryQueryStackManager::goForward()
{
    if (!canGoForward())
        return std::nullopt;
    ++m_currentIndex;
    emit stackChanged();
    return m_stack.at(m_currentIndex);
}
