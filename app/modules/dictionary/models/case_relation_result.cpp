#include "case_relation_result.h"

#include "base/bean/bean_fields.h"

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

// Written in these keys; read in code, since each key has its aliases and fallbacks.
constexpr BeanFields caseRelationExampleFields{
    "CaseRelationExample",
    field("russian", &CaseRelationExample::russianExample),
    field("chinese", &CaseRelationExample::chineseTranslation),
};
constexpr BeanFields caseRelationFields{
    "CaseRelation",
    field("caseDescription", &CaseRelation::caseDescription),
    field("meaning", &CaseRelation::meaning),
    field("examples", &CaseRelation::examples),
};
constexpr BeanFields caseRelationResultFields{"CaseRelationResult",
                                              field("caseRelations", &CaseRelationResult::caseRelations)};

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
    return encodeFields(*this, caseRelationExampleFields);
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
    return encodeFields(*this, caseRelationFields);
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
    return encodeFields(*this, caseRelationResultFields);
}
