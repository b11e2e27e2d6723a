#pragma once

#include "base/api/json_input.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "global/services/auth_service.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "container.h"

#include <QString>

#include <optional>

namespace service_replies {

// Whether a user is signed in (AuthService's flag; no service, nobody).
inline bool signedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedIn.value();
}

// The preferences store of the container.
inline SpService &sp() { return *zf::Container::instance().find<SpService>(); }

// Stored JSON, read as outside input; throws DecodeError for text that is no JSON.
inline Json parsedJson(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::optional<Json> json = JsonInput::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!json)
        throw DecodeError("not JSON");
    return std::move(*json);
}

inline QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

// The data of a reply with status 200 and envelope code 2000; otherwise none, with the log line
// of what was wrong: the status, a missing envelope, or `businessError` followed by the code and
// the message.
template<typename T>
std::optional<T> acceptedData(const HttpResponse<ApiResponse<T>> &response, const QString &tag, const QString &businessError)
{
    if (response.statusCode.value_or(0) != 200) {
        LogUtils::printLog(tag, QStringLiteral("HTTP请求失败: statusCode=") + statusText(response.statusCode));
        return std::nullopt;
    }
    if (!response.data) {
        LogUtils::printLog(tag, QStringLiteral("响应体为空"));
        return std::nullopt;
    }
    const ApiResponse<T> &envelope = *response.data;
    if (!envelope.hasCode(2000) || !envelope.data) {
        LogUtils::printLog(tag, businessError + QStringLiteral(": code=") +
                                    (envelope.code ? QString::number(*envelope.code) : QStringLiteral("null")) +
                                    QStringLiteral(", message=") + envelope.message.value_or(QString()));
        return std::nullopt;
    }
    return envelope.data;
}

} // namespace service_replies
