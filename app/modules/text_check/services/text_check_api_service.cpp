#include "text_check_api_service.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <exception>

namespace {

QString jsonText(const Json &json) { return QString::fromStdString(json.dump()); }

QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

} // namespace

TextCheckApiService::TextCheckApiService() : TextCheckApiService(HttpUtils::_instance()) {}

QCoro::Task<std::optional<TextCheckResponse>> TextCheckApiService::checkText(TextCheckRequest request)
{
    co_return co_await _checkText(m_http, std::move(request));
}

QCoro::Task<std::optional<TextCheckResponse>> TextCheckApiService::_checkText(HttpUtils &http, TextCheckRequest request)
{
    try {
        const Json body = request.toJson();
        LogUtils::printLog(tag, QStringLiteral("开始检查文本: ") + jsonText(body));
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
                    co_return TextCheckResponse::fromJson(*response.data);
                } catch (...) {
                    co_return TextCheckResponse::failure(response.statusMessage, 400);
                }
            }
            co_return TextCheckResponse::failure(response.statusMessage, response.statusCode.value_or(500));
        }
        if (!response.data || response.data->is_null()) {
            LogUtils::printLog(tag, QStringLiteral("响应数据为空"), QStringLiteral("empty"), LogLevel::warn);
            ToastUtils::showError(QStringLiteral("文本检查失败: 响应数据为空"));
            co_return std::nullopt;
        }
        LogUtils::printLog(tag, QStringLiteral("API响应: ") + jsonText(*response.data), QStringLiteral("body"),
                           LogLevel::debug, true);
        TextCheckResponse parsed = TextCheckResponse::fromJson(*response.data);
        if (parsed.success) {
            LogUtils::printLog(tag, QStringLiteral("文本检查成功: ") + QString::number(parsed.data ? parsed.data->errorCount() : 0)
                                        + QStringLiteral(" 个错误"),
                               QStringLiteral("done"));
        } else {
            LogUtils::printLog(tag, QStringLiteral("文本检查失败: ") + parsed.message, QStringLiteral("done"), LogLevel::warn);
            ToastUtils::showError(parsed.message);
        }
        co_return parsed;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("检查文本异常: ") + error, QString(), tag);
        ToastUtils::showError(QStringLiteral("文本检查异常: ") + error);
        co_return std::nullopt;
    }
}
