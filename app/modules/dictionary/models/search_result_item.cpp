#include "search_result_item.h"

#include "base/bean/bean_json.h"

using namespace bean_json;

SearchResultItem SearchResultItem::fromJson(const Json &json)
{
    requireObject(json, "SearchResultItem");
    SearchResultItem item;
    item.id = integer<qint64>(json, "id");
    item.queryWord = textOr(json, "queryWord");
    item.translation = textOr(json, "translation");
    item.partOfSpeech = text(json, "partOfSpeech");
    item.pronunciation = text(json, "pronunciation");
    item.originalForm = text(json, "originalForm");
    item.russian = text(json, "russian");
    item.isChinese = flagOrFalse(json, "isChinese");
    item.isSpellSuggestion = flagOrFalse(json, "isSpellSuggestion");
    return item;
}

Json SearchResultItem::toJson() const
{
    Json json = Json::object();
    json["id"] = write(id);
    json["queryWord"] = write(queryWord);
    json["translation"] = write(translation);
    json["partOfSpeech"] = write(partOfSpeech);
    json["pronunciation"] = write(pronunciation);
    json["originalForm"] = write(originalForm);
    json["russian"] = write(russian);
    json["isChinese"] = isChinese;
    json["isSpellSuggestion"] = isSpellSuggestion;
    return json;
}

QString SearchResultItem::toString() const
{
    return QStringLiteral("SearchResultItem(displayTitle: %1, displaySubtitle: %2, partOfSpeech: %3, isChinese: %4)")
        .arg(displayTitle(), displaySubtitle(), partOfSpeech.value_or(QStringLiteral("null")),
             isChinese ? QStringLiteral("true") : QStringLiteral("false"));
}

Json DictionarySearchRequest::toJson() const
{
    Json json = Json::object();
    json["keyword"] = write(keyword);
    json["chinese"] = chinese;
    return json;
}

DictionarySearchResult DictionarySearchResult::fromJson(const Json &json)
{
    requireObject(json, "DictionarySearchResult");
    return {recordList<DictionaryData>(json, "results")};
}
