/*
 * Turns the text check's records into JSON and back, and into maps for the page. One constant
 * table per record pairs JSON keys with members and, where the record is also read, with the rule
 * for reading; decoding and encoding use the same table, so a key is spelled once for both
 * directions. The toVariant methods stand apart: their keys are written by hand, and a new field
 * must be added there as well.
 */
#include "text_check_models.h"

#include "base/bean/bean_fields.h"

#include <QVariantList>

using namespace bean_json;

namespace {

// A missing errorType falls back to "grammar", the value the member also starts with; change both
// together.
constexpr BeanFields errorFields{
    "TextError",
    field("position", &TextError::position, rule::integerOr0),
    field("errorText", &TextError::errorText, rule::textOrEmpty),
    field("correction", &TextError::correction, rule::textOrEmpty),
    field("description", &TextError::description, rule::textOrEmpty),
    field("errorType", &TextError::errorType, rule::textOr("grammar")),
};

constexpr BeanFields dataFields{
    "TextCheckData",
    field("originalText", &TextCheckData::originalText, rule::textOrEmpty),
    field("correctedText", &TextCheckData::correctedText, rule::textOrEmpty),
    field("overallScore", &TextCheckData::overallScore, rule::realOr0),
    field("grammarScore", &TextCheckData::grammarScore, rule::realOr0),
    field("spellingScore", &TextCheckData::spellingScore, rule::realOr0),
    field("grammarErrors", &TextCheckData::grammarErrors, rule::records),
    field("spellingErrors", &TextCheckData::spellingErrors, rule::records),
    field("overallComment", &TextCheckData::overallComment, rule::textOrEmpty),
    field("suggestions", &TextCheckData::suggestions, rule::textList),
};

// Only ever written.
constexpr BeanFields requestFields{"TextCheckRequest", field("russianText", &TextCheckRequest::russianText)};

// data is optional: an envelope without it leaves the member empty, so readers must test it first.
constexpr BeanFields responseFields{
    "TextCheckResponse",
    field("success", &TextCheckResponse::success, rule::flagOrFalse),
    field("message", &TextCheckResponse::message, rule::textOrEmpty),
    field("code", &TextCheckResponse::code, rule::integerOr0),
    field("data", &TextCheckResponse::data, rule::record),
};

} // namespace

TextError TextError::fromJson(const Json &json) { return decodeFields(json, errorFields); }

Json TextError::toJson() const { return encodeFields(*this, errorFields); }

QVariantMap TextError::toVariant() const
{
    return {{"position", position},
            {"errorText", errorText},
            {"correction", correction},
            {"description", description},
            {"errorType", errorType}};
}

TextCheckData TextCheckData::fromJson(const Json &json) { return decodeFields(json, dataFields); }

Json TextCheckData::toJson() const { return encodeFields(*this, dataFields); }

// Joins both error lists into one: 2 grammar errors and 1 spelling error give allErrors of 3 maps
// with the grammar ones first, separate counts of 2 and 1, and errorCount 3. The two lists are not
// passed on separately.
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

Json TextCheckRequest::toJson() const { return encodeFields(*this, requestFields); }

TextCheckResponse TextCheckResponse::fromJson(const Json &json) { return decodeFields(json, responseFields); }

// success keeps its initial false and data stays empty, so only the message and the code tell what
// went wrong.
TextCheckResponse TextCheckResponse::failure(const QString &message, int code)
{
    TextCheckResponse response;
    response.message = message;
    response.code = code;
    return response;
}

Json TextCheckResponse::toJson() const { return encodeFields(*this, responseFields); }
