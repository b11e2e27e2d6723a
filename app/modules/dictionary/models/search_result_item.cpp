#include "search_result_item.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {

constexpr BeanFields searchResultItemFields{
    "SearchResultItem",
    field("id", &SearchResultItem::id, rule::integer),
    field("queryWord", &SearchResultItem::queryWord, rule::textOrEmpty),
    field("translation", &SearchResultItem::translation, rule::textOrEmpty),
    field("partOfSpeech", &SearchResultItem::partOfSpeech, rule::text),
    field("pronunciation", &SearchResultItem::pronunciation, rule::text),
    field("originalForm", &SearchResultItem::originalForm, rule::text),
    field("russian", &SearchResultItem::russian, rule::text),
    field("isChinese", &SearchResultItem::isChinese, rule::flagOrFalse),
    field("isSpellSuggestion", &SearchResultItem::isSpellSuggestion, rule::flagOrFalse),
};

// Only ever written.
constexpr BeanFields searchRequestFields{
    "DictionarySearchRequest",
    field("keyword", &DictionarySearchRequest::keyword),
    field("chinese", &DictionarySearchRequest::chinese),
};

constexpr BeanFields searchResultFields{"DictionarySearchResult",
                                        field("results", &DictionarySearchResult::results, rule::records)};

} // namespace

SearchResultItem SearchResultItem::fromJson(const Json &json)
{
    return decodeFields(json, searchResultItemFields);
}

Json SearchResultItem::toJson() const
{
    return encodeFields(*this, searchResultItemFields);
}

QString SearchResultItem::toString() const
{
    return QStringLiteral("SearchResultItem(displayTitle: %1, displaySubtitle: %2, partOfSpeech: %3, isChinese: %4)")
        .arg(displayTitle(), displaySubtitle(), partOfSpeech.value_or(QStringLiteral("null")),
             isChinese ? QStringLiteral("true") : QStringLiteral("false"));
}

Json DictionarySearchRequest::toJson() const
{
    return encodeFields(*this, searchRequestFields);
}

DictionarySearchResult DictionarySearchResult::fromJson(const Json &json)
{
    return decodeFields(json, searchResultFields);
}
