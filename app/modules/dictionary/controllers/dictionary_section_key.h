#pragma once

#include <QString>

#include <array>
#include <optional>

// The collapsible cards of a dictionary entry, in the order the entry view shows them.
enum class DictionarySectionKey {
    grammar,
    caseRelation,
    morphology,
    usageExamples,
    expressions,
    contexts,
    relatedWords,
    etymology,
    culturalNotes,
    aiExplanation,
    sentenceAnalysis,
};

inline constexpr std::array<DictionarySectionKey, 11> allDictionarySectionKeys{
    DictionarySectionKey::grammar,       DictionarySectionKey::caseRelation,  DictionarySectionKey::morphology,
    DictionarySectionKey::usageExamples, DictionarySectionKey::expressions,   DictionarySectionKey::contexts,
    DictionarySectionKey::relatedWords,  DictionarySectionKey::etymology,     DictionarySectionKey::culturalNotes,
    DictionarySectionKey::aiExplanation, DictionarySectionKey::sentenceAnalysis,
};

// The key's name ("usageExamples").
QString dictionarySectionKeyName(DictionarySectionKey key);
// "DictionarySectionKey." followed by the name.
QString toString(DictionarySectionKey key);
// The key of a name, as views pass it; none for an unknown name.
std::optional<DictionarySectionKey> dictionarySectionKeyFromName(const QString &name);
