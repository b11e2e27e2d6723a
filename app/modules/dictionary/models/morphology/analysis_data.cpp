#include "analysis_data.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {

constexpr BeanFields analyzeRequestFields{"AnalyzeRequest", field("word", &AnalyzeRequest::word)};

constexpr BeanFields casesFields{
    "Cases",
    field("nominative", &Cases::nominative, rule::textOrEmpty),
    field("genitive", &Cases::genitive, rule::textOrEmpty),
    field("dative", &Cases::dative, rule::textOrEmpty),
    field("accusative", &Cases::accusative, rule::textOrEmpty),
    field("instrumental", &Cases::instrumental, rule::textOrEmpty),
    field("prepositional", &Cases::prepositional, rule::textOrEmpty),
};

constexpr BeanFields analyzeResponseFields{
    "AnalyzeResponse",
    field("success", &AnalyzeResponse::success, rule::flagOrFalse),
    field("data", &AnalyzeResponse::data, rule::record),
    field("error", &AnalyzeResponse::error, rule::record),
};

} // namespace

Json AnalyzeRequest::toJson() const
{
    return encodeFields(*this, analyzeRequestFields);
}

Cases Cases::fromJson(const Json &json)
{
    return decodeFields(json, casesFields);
}

AnalysisData AnalysisData::fromJson(const Json &json)
{
    requireObject(json, "AnalysisData");
    // Checked though not kept.
    text(json, "original");
    const auto cases = record<Cases>(json, "cases");
    if (!cases)
        typeError("cases", "an object");
    return {textOr(json, "normal_form"), textOr(json, "pos"), *cases, textOr(json, "gender"), textOr(json, "number")};
}

ApiError ApiError::fromJson(const Json &json)
{
    requireObject(json, "ApiError");
    text(json, "code");
    text(json, "details");
    return {textOr(json, "message")};
}

AnalyzeResponse AnalyzeResponse::fromJson(const Json &json)
{
    return decodeFields(json, analyzeResponseFields);
}
