#include "dictionary_section_key.h"

QString dictionarySectionKeyName(DictionarySectionKey key)
{
    switch (key) {
    case DictionarySectionKey::grammar: return QStringLiteral("grammar");
    case DictionarySectionKey::caseRelation: return QStringLiteral("caseRelation");
    case DictionarySectionKey::morphology: return QStringLiteral("morphology");
    case DictionarySectionKey::usageExamples: return QStringLiteral("usageExamples");
    case DictionarySectionKey::expressions: return QStringLiteral("expressions");
    case DictionarySectionKey::contexts: return QStringLiteral("contexts");
    case DictionarySectionKey::relatedWords: return QStringLiteral("relatedWords");
    case DictionarySectionKey::etymology: return QStringLiteral("etymology");
    case DictionarySectionKey::culturalNotes: return QStringLiteral("culturalNotes");
    case DictionarySectionKey::aiExplanation: return QStringLiteral("aiExplanation");
    case DictionarySectionKey::sentenceAnalysis: return QStringLiteral("sentenceAnalysis");
    }
    return {};
}

QString toString(DictionarySectionKey key)
{
    return QStringLiteral("DictionarySectionKey.") + dictionarySectionKeyName(key);
}

std::optional<DictionarySectionKey> dictionarySectionKeyFromName(const QString &name)
{
    for (DictionarySectionKey key : allDictionarySectionKeys) {
        if (dictionarySectionKeyName(key) == name)
            return key;
    }
    return std::nullopt;
}
