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

// A nested bean that must be there.
struct RequiredRecord
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        const std::optional<T> value = record<T>(object, key);
        if (!value)
            typeError(key, "an object");
        return *value;
    }
};

// Only read; "original" for its type only.
constexpr BeanFields analysisDataFields{
    "AnalysisData",
    checked<std::optional<QString>>("original", rule::text),
    field("cases", &AnalysisData::cases, RequiredRecord{}),
    field("normal_form", &AnalysisData::normalForm, rule::textOrEmpty),
    field("pos", &AnalysisData::pos, rule::textOrEmpty),
    field("gender", &AnalysisData::gender, rule::textOrEmpty),
    field("number", &AnalysisData::number, rule::textOrEmpty),
};

// Only read; "code" and "details" for their types only.
constexpr BeanFields apiErrorFields{
    "ApiError",
    checked<std::optional<QString>>("code", rule::text),
    checked<std::optional<QString>>("details", rule::text),
    field("message", &ApiError::message, rule::textOrEmpty),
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
    return decodeFields(json, analysisDataFields);
}

ApiError ApiError::fromJson(const Json &json)
{
    return decodeFields(json, apiErrorFields);
}

AnalyzeResponse AnalyzeResponse::fromJson(const Json &json)
{
    return decodeFields(json, analyzeResponseFields);
}
