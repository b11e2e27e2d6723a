#pragma once

#include "dictionary_data.h"

#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

// One hit of a list search (JSON keys in camel case, as the search reply writes them).
struct SearchResultItem
{
    std::optional<qint64> id;
    QString queryWord;
    QString translation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> pronunciation;
    std::optional<QString> originalForm;
    std::optional<QString> russian;
    // The search text was Chinese (the dictionary service sets it).
    bool isChinese = false;
    // The item stands for a spelling suggestion rather than a dictionary hit.
    bool isSpellSuggestion = false;

    static SearchResultItem fromJson(const Json &json);
    // All nine keys, null for a missing field.
    Json toJson() const;

    QString russianWord() const { return russian && !russian->isEmpty() ? *russian : queryWord; }
    QString displayTitle() const { return isChinese ? russianWord() : queryWord; }
    QString displaySubtitle() const { return isChinese ? queryWord : translation; }
    // "SearchResultItem(displayTitle: …, displaySubtitle: …, partOfSpeech: …, isChinese: …)"
    QString toString() const;

    bool operator==(const SearchResultItem &) const = default;
};

// The body of a list search.
struct DictionarySearchRequest
{
    QString keyword;
    bool chinese = false;

    Json toJson() const;
};

// The other shape a search reply's data may take: {"results": [entries], "total_count", "has_more"}.
struct DictionarySearchResult
{
    QList<DictionaryData> results;

    static DictionarySearchResult fromJson(const Json &json);
};
