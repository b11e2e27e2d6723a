#include "case_relation_result.h"

#include "base/bean/bean_json.h"

#include <initializer_list>

namespace {

using namespace bean_json;

// The text under the first of `keys` that is present and not null; empty when none is.
QString firstText(const Json &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (member(json, key))
            return *text(json, key);
    }
    return QString();
}

} // namespace

CaseRelationExample CaseRelationExample::fromJson(const Json &json)
{
    requireObject(json, "CaseRelationExample");
    CaseRelationExample example;
    example.russianExample =
        firstText(json, {"russianExample", "russian", "russianText", "russian_example", "example", "text"});
    example.chineseTranslation =
        firstText(json, {"chineseTranslation", "chinese", "chineseText", "chinese_example", "translation", "translate"});
    return example;
}

Json CaseRelationExample::toJson() const
{
    Json json = Json::object();
    json["russian"] = write(russianExample);
    json["chinese"] = write(chineseTranslation);
    return json;
}

CaseRelation CaseRelation::fromJson(const Json &json)
{
    requireObject(json, "CaseRelation");
    CaseRelation relation;
    relation.caseDescription = firstText(json, {"caseDescription", "case_description"});
    relation.meaning = textOr(json, "meaning");
    const Json *examples = member(json, "examples");
    if (examples && examples->is_array())
        relation.examples = recordList<CaseRelationExample>(json, "examples");
    else if (member(json, "russianExample") || member(json, "chineseTranslation"))
        relation.examples = {CaseRelationExample::fromJson(json)};
    return relation;
}

Json CaseRelation::toJson() const
{
    Json json = Json::object();
    json["caseDescription"] = write(caseDescription);
    json["meaning"] = write(meaning);
    json["examples"] = write(examples);
    return json;
}

CaseRelationResult CaseRelationResult::fromJson(const Json &json)
{
    const Json *list = nullptr;
    if (json.is_array()) {
        list = &json;
    } else if (json.is_object()) {
        for (const char *key : {"caseRelations", "data", "relations"}) {
            if ((list = member(json, key)))
                break;
        }
        if (list && !list->is_array())
            typeError("caseRelations", "a list");
    }
    CaseRelationResult result;
    if (!list)
        return result;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        try {
            result.caseRelations.append(CaseRelation::fromJson(element));
        } catch (const DecodeError &) {
            // A relation that does not decode is left out; the others still show.
        }
    }
    return result;
}

Json CaseRelationResult::toJson() const
{
    Json json = Json::object();
    json["caseRelations"] = write(caseRelations);
    return json;
}
