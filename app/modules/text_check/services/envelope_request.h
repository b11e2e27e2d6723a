#pragma once

#include "base/http_utils.h"
#include "base/model/base_model.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

// The exchange the language tools' clients share: a JSON POST whose answer is an envelope
// `Response` (with `fromJson` and `failure(message, code)`). A failed status comes back as a
// response with `success` false and shows nothing (the caller shows it): a 400 with a readable
// envelope as that envelope, any other as the status text with the status (500 without one). A 2xx
// without a body, or one that cannot be read, gives nothing after an error toast. `onParsed` logs
// (and toasts) what a readable 2xx envelope says. Every line is logged under `tag`.
struct EnvelopeTexts
{
    QString started;        // "开始翻译: " + the body
    QString emptyToast;     // a 2xx without a body
    QString exceptionLog;   // + the failure's text
    QString exceptionToast; // + the failure's text
};

namespace envelope_request_detail {

inline QString jsonText(const Json &json) { return QString::fromStdString(json.dump()); }
inline QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

} // namespace envelope_request_detail

// Touches nothing but its arguments after its first wait, so the service that called it may be
// gone by then.
template<typename Response>
QCoro::Task<std::optional<Response>> postEnvelope(HttpUtils &http, QString path, Json body, QString tag, EnvelopeTexts texts,
                                                  std::function<void(const Response &)> onParsed)
{
    using namespace envelope_request_detail;
    try {
        LogUtils::printLog(tag, texts.started + jsonText(body));
        LogUtils::printLog(tag, QStringLiteral("请求体: ") + jsonText(body), QStringLiteral("body"));
        PostArgs<Json> args;
        args.contentType = QStringLiteral("application/json");
        auto posting = http.post<Json>(path, PostBody(body), std::move(args));
        const HttpResponse<Json> response = co_await posting;
        LogUtils::printLog(tag, QStringLiteral("响应状态码: ") + statusText(response.statusCode), QStringLiteral("status"));

        if (!response.isOk()) {
            LogUtils::printLog(tag, QStringLiteral("API请求失败: ") + response.statusMessage + QStringLiteral(" (code: ")
                                        + statusText(response.statusCode) + u')',
                               QStringLiteral("failed"), LogLevel::warn);
            if (response.statusCode == 400 && response.data && !response.data->is_null()) {
                try {
                    co_return Response::fromJson(*response.data);
                } catch (...) {
                    co_return Response::failure(response.statusMessage, 400);
                }
            }
            co_return Response::failure(response.statusMessage, response.statusCode.value_or(500));
        }
        if (!response.data || response.data->is_null()) {
            LogUtils::printLog(tag, QStringLiteral("响应数据为空"), QStringLiteral("empty"), LogLevel::warn);
            ToastUtils::showError(texts.emptyToast);
            co_return std::nullopt;
        }
        LogUtils::printLog(tag, QStringLiteral("API响应: ") + jsonText(*response.data), QStringLiteral("body"), LogLevel::debug, true);
        Response parsed = Response::fromJson(*response.data);
        onParsed(parsed);
        co_return parsed;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(texts.exceptionLog + error, QString(), tag);
        ToastUtils::showError(texts.exceptionToast + error);
        co_return std::nullopt;
    }
}
