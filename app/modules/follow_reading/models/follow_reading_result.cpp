/*
 * Reads the evaluation's JSON text into optional scores. Any fault on the way, from broken JSON to
 * a score of the wrong type, is thrown inside fromScoreJson() and caught there, so callers receive
 * a record with hasError set rather than an exception.
 */
#include "modules/follow_reading/models/follow_reading_result.h"

#include "base/api/json_input.h"

#include "error_text.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// A missing or null score is allowed and stays absent. A score of another type, such as the text
// "85", throws and so fails the whole record.
std::optional<double> scoreOf(const Json &result, const char *key)
{
    const auto it = result.find(key);
    if (it == result.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number())
        throw std::runtime_error(std::string(key) + " is not a number");
    return it->get<double>();
}

} // namespace

FollowReadingResult FollowReadingResult::fromScoreJson(const QString &text)
{
    try {
        const std::optional<Json> parsed = JsonInput::parse(text.toStdString());
        if (!parsed)
            throw std::runtime_error("not a JSON text");
        const Json &json = *parsed;
        // For a non-object, end() is a mere placeholder: the check below tests is_object() first
        // and never dereferences it.
        const auto result = json.is_object() ? json.find("result") : json.end();
        // A "result" that holds no scores (missing, null, a text or a list) is the same fault.
        if (!json.is_object() || result == json.end() || !result->is_object())
            throw std::runtime_error("评测结果格式错误：缺少result字段");
        FollowReadingResult record;
        record.overall = scoreOf(*result, "overall");
        record.pronunciation = scoreOf(*result, "pronunciation");
        record.fluency = scoreOf(*result, "fluency");
        record.completeness = scoreOf(*result, "completeness");
        record.prosody = scoreOf(*result, "prosody");
        return record;
    } catch (...) {
        // A fresh record is built, so scores read before the fault are dropped and an error record
        // carries none.
        FollowReadingResult record;
        record.hasError = true;
        record.errorMessage = QStringLiteral("解析结果失败: ") + zf::errorText(std::current_exception());
        return record;
    }
}

QString FollowReadingResult::failureText() const
{
    return QStringLiteral("评测失败: ") + errorMessage.value_or(QStringLiteral("未知错误"));
}
