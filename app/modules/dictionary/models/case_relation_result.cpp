#include "case_relation_result.h"

#include "base/bean/bean_fields.h"

#include <array>

namespace {

using namespace bean_json;

// The text under the first of `keys` that is present and not null; empty when none is. The key
// of the field is where it is written.
template<std::size_t N>
struct FirstText
{
    std::array<const char *, N> keys;

    template<typename T>
    T read(const Json &json, const char *) const
    {
        for (const char *key : keys) {
            if (member(json, key))
                return *text(json, key);
        }
        return QString();
    }
};
template<typename... Keys>
constexpr FirstText<sizeof...(Keys)> firstText(Keys... keys)
{
    return {{keys...}};
}

constexpr BeanFields caseRelationExampleFields{
    "CaseRelationExample",
    field("russian", &CaseRelationExample::russianExample,
          firstText("russianExample", "russian", "russianText", "russian_example", "example", "text")),
    field("chinese", &CaseRelationExample::chineseTranslation,
          firstText("chineseTranslation", "chinese", "chineseText", "chinese_example", "translation", "translate")),
};
// The examples are read in code: a relation may carry its one example itself.
constexpr BeanFields caseRelationFields{
    "CaseRelation",
    field("caseDescription", &CaseRelation::caseDescription, firstText("caseDescription", "case_description")),
    field("meaning", &CaseRelation::meaning, rule::textOrEmpty),
    field("examples", &CaseRelation::examples),
};
// Read in code: the list comes in several shapes.
constexpr BeanFields caseRelationResultFields{"CaseRelationResult",
                                              field("caseRelations", &CaseRelationResult::caseRelations)};

} // namespace

CaseRelationExample CaseRelationExample::fromJson(const Json &json)
{
    return decodeFields(json, caseRelationExampleFields);
}

Json CaseRelationExample::toJson() const
{
    return encodeFields(*this, caseRelationExampleFields);
}

CaseRelation CaseRelation::fromJson(const Json &json)
{
    CaseRelation relation = decodeFields(json, caseRelationFields);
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
