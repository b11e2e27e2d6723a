/*
 * Holds the parts of the reply envelopes that need no template: the log lines for payloads, list
 * items and serialization that fail, and the strict reader behind LiteApiResponse. Replies quoted
 * in the log go through rawText, which masks while rendering and leaves the reply itself
 * untouched. The log functions only report; their callers decide what becomes of the data.
 */
#include "api_response.h"

#include "base/api/json_input.h"
#include "base/bean/bean_json.h"
#include "base/log_mask.h"
#include "utils/log_utils.h"

#include <QStringList>

namespace envelope_detail {

namespace {

// Strings appear without quotes, so the result is for reading, not parsing: {"code":1,"token":"x"}
// gives {code: 1, token: ***}.
QString mapText(const Json &json, int depth)
{
    // Values come from bounded parses; a deeper one (built in code) is not walked further.
    if (depth > JsonInput::maxDepth)
        return QStringLiteral("***");
    if (json.is_object()) {
        QStringList parts;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString name = QString::fromStdString(it.key());
            // A sensitive name hides its whole value, nested objects and lists included, without
            // walking into it.
            parts << name + QStringLiteral(": ")
                    + (LogMask::isSensitiveName(name) ? QStringLiteral("***") : mapText(it.value(), depth + 1));
        }
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    if (json.is_array()) {
        QStringList parts;
        for (const Json &element : json)
            parts << mapText(element, depth + 1);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (json.is_string())
        return QString::fromStdString(json.get<std::string>());
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

QString rawText(const Json &json) { return mapText(json, 0); }

void logDecodeFailure(const QString &failure, const Json &reply)
{
    LogUtils::printErrorStack(QStringLiteral("ApiResponse.fromJson 解析失败: ") + failure, QString(),
                              QStringLiteral("ApiResponse"));
    LogUtils::printLog(QStringLiteral("ApiResponse"), QStringLiteral("原始数据: ") + rawText(reply));
}

void logListItemFailure(const QString &failure, const Json &item)
{
    LogUtils::printLog(QStringLiteral("ApiResponse.list"),
                       QStringLiteral("解析列表项失败: ") + failure + QStringLiteral(", item: ") + rawText(item));
}

const Json *readLiteEnvelope(const Json &json, bool &success, int &code)
{
    // Checked first, as the lookups below expect an object.
    bean_json::requireObject(json, "reply");
    success = bean_json::flag(json, "success").value_or(false);
    code = bean_json::integer<int>(json, "code").value_or(0);
    static_cast<void>(bean_json::text(json, "message")); // checked, not kept
    // Points into `json`, so it must be used while the reply is still alive.
    return bean_json::member(json, "data");
}

void logSerializeFailure(const QString &failure)
{
    LogUtils::printErrorStack(QStringLiteral("序列化 data 失败: ") + failure, QString(), QStringLiteral("ApiResponse.toJson"));
}

} // namespace envelope_detail
