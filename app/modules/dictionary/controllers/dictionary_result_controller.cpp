#include "dictionary_result_controller.h"

bool DictionaryResultController::isSectionExpanded(DictionarySectionKey key) const
{
    return m_expanded.value(key, key != DictionarySectionKey::etymology);
}

void DictionaryResultController::toggleSection(DictionarySectionKey key)
{
    m_expanded.insert(key, !isSectionExpanded(key));
    emit expandedSectionsChanged();
}

void DictionaryResultController::resetSections()
{
    if (m_expanded.isEmpty())
        return;
    m_expanded.clear();
    emit expandedSectionsChanged();
}

bool DictionaryResultController::isExpanded(const QString &section) const
{
    const auto key = dictionarySectionKeyFromName(section);
    return key && isSectionExpanded(*key);
}

void DictionaryResultController::toggle(const QString &section)
{
    if (const auto key = dictionarySectionKeyFromName(section))
        toggleSection(*key);
}

QVariantMap DictionaryResultController::expandedSections() const
{
    QVariantMap sections;
    for (DictionarySectionKey key : allDictionarySectionKeys)
        sections.insert(dictionarySectionKeyName(key), isSectionExpanded(key));
    return sections;
}
