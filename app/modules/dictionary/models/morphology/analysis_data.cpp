#include "analysis_data.h"

#include "base/bean/bean_json.h"

using namespace bean_json;

Json AnalyzeRequest::toJson() const
{
    Json json = Json::object();
    json["word"] = write(word);
    return json;
}

Cases Cases::fromJson(const Json &json)
{
    requireObject(json, "Cases");
    return {textOr(json, "nominative"), textOr(json, "genitive"),     textOr(json, "dative"),
            textOr(json, "accusative"), textOr(json, "instrumental"), textOr(json, "prepositional")};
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
    requireObject(json, "AnalyzeResponse");
    return {flagOrFalse(json, "success"), record<AnalysisData>(json, "data"), record<ApiError>(json, "error")};
}
