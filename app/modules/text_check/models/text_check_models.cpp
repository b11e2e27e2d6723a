#include "text_check_models.h"

#include "base/bean/bean_json.h"

#include <QVariantList>

using namespace bean_json;

TextError TextError::fromJson(const Json &json)
{
    requireObject(json, "TextError");
    TextError error;
    error.position = integerOr<int>(json, "position", 0);
    error.errorText = textOr(json, "errorText");
    error.correction = textOr(json, "correction");
    error.description = textOr(json, "description");
    error.errorType = textOr(json, "errorType", QStringLiteral("grammar"));
    return error;
}

Json TextError::toJson() const
{
    Json json = Json::object();
    json["position"] = position;
    json["errorText"] = write(errorText);
    json["correction"] = write(correction);
    json["description"] = write(description);
    json["errorType"] = write(errorType);
    return json;
}

QVariantMap TextError::toVariant() const
{
    return {{"position", position},
            {"errorText", errorText},
            {"correction", correction},
            {"description", description},
            {"errorType", errorType}};
}

TextCheckData TextCheckData::fromJson(const Json &json)
{
    requireObject(json, "TextCheckData");
    TextCheckData data;
    data.originalText = textOr(json, "originalText");
    data.correctedText = textOr(json, "correctedText");
    data.overallScore = realOr0(json, "overallScore");
    data.grammarScore = realOr0(json, "grammarScore");
    data.spellingScore = realOr0(json, "spellingScore");
    data.grammarErrors = recordList<TextError>(json, "grammarErrors");
    data.spellingErrors = recordList<TextError>(json, "spellingErrors");
    data.overallComment = textOr(json, "overallComment");
    data.suggestions = textList(json, "suggestions");
    return data;
}

Json TextCheckData::toJson() const
{
    const auto errors = [](const QList<TextError> &list) {
        Json out = Json::array();
        for (const TextError &error : list)
            out.push_back(error.toJson());
        return out;
    };
    Json json = Json::object();
    json["originalText"] = write(originalText);
    json["correctedText"] = write(correctedText);
    json["overallScore"] = overallScore;
    json["grammarScore"] = grammarScore;
    json["spellingScore"] = spellingScore;
    json["grammarErrors"] = errors(grammarErrors);
    json["spellingErrors"] = errors(spellingErrors);
    json["overallComment"] = write(overallComment);
    json["suggestions"] = write(suggestions);
    return json;
}

QVariantMap TextCheckData::toVariant() const
{
    QVariantList errors;
    for (const TextError &error : allErrors())
        errors << error.toVariant();
    return {{"originalText", originalText},
            {"correctedText", correctedText},
            {"overallScore", overallScore},
            {"grammarScore", grammarScore},
            {"spellingScore", spellingScore},
            {"grammarErrorCount", int(grammarErrors.size())},
            {"spellingErrorCount", int(spellingErrors.size())},
            {"allErrors", errors},
            {"errorCount", errorCount()},
            {"overallComment", overallComment},
            {"suggestions", suggestions}};
}

Json TextCheckRequest::toJson() const
{
    Json json = Json::object();
    json["russianText"] = write(russianText);
    return json;
}

TextCheckResponse TextCheckResponse::fromJson(const Json &json)
{
    requireObject(json, "TextCheckResponse");
    TextCheckResponse response;
    response.success = flagOrFalse(json, "success");
    response.message = textOr(json, "message");
    response.code = integerOr<int>(json, "code", 0);
    response.data = record<TextCheckData>(json, "data");
    return response;
}

TextCheckResponse TextCheckResponse::failure(const QString &message, int code)
{
    TextCheckResponse response;
    response.message = message;
    response.code = code;
    return response;
}

Json TextCheckResponse::toJson() const
{
    Json json = Json::object();
    json["success"] = success;
    json["message"] = write(message);
    json["code"] = code;
    json["data"] = data ? data->toJson() : Json();
    return json;
}
