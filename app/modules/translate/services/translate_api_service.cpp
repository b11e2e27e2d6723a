#include "translate_api_service.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <exception>

namespace {

QString jsonText(const Json &json) { return QString::fromStdString(json.dump()); }

QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

QString loggedTranslation(const QString &text)
{
    if (text.size() <= TranslateApiService::loggedTextChars)
        return text;
    return text.left(TranslateApiService::loggedTextChars) + QStringLiteral("...");
}

} // namespace

TranslateApiService::TranslateApiService() : TranslateApiService(HttpUtils::_instance()) {}

QCoro::Task<std::optional<TranslationResponse>> TranslateApiService::translate(TranslationRequest request)
{
    co_return co_await _translate(m_http, std::move(request));
}

QCoro::Task<std::optional<TranslationResponse>> TranslateApiService::_translate(HttpUtils &http, TranslationRequest request)
{
    try {
        const Json body = request.toJson();
        LogUtils::printLog(tag, QStringLiteral("开始翻译: ") + jsonText(body));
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
                    co_return TranslationResponse::fromJson(*response.data);
                } catch (...) {
                    co_return TranslationResponse::failure(response.statusMessage, 400);
                }
            }
            co_return TranslationResponse::failure(response.statusMessage, response.statusCode.value_or(500));
        }
        if (!response.data || response.data->is_null()) {
            LogUtils::printLog(tag, QStringLiteral("响应数据为空"), QStringLiteral("empty"), LogLevel::warn);
            ToastUtils::showError(QStringLiteral("翻译失败: 响应数据为空"));
            co_return std::nullopt;
        }
        LogUtils::printLog(tag, QStringLiteral("API响应: ") + jsonText(*response.data), QStringLiteral("body"),
                           LogLevel::debug, true);
        TranslationResponse parsed = TranslationResponse::fromJson(*response.data);
        if (!parsed.success || !parsed.data) {
            const QString message = parsed.message.value_or(QString());
            LogUtils::printLog(tag, QStringLiteral("翻译失败: ") + message, QStringLiteral("done"), LogLevel::warn);
            ToastUtils::showError(message);
        } else {
            LogUtils::printLog(tag, QStringLiteral("翻译成功: ") + loggedTranslation(parsed.data->translatedText),
                               QStringLiteral("done"));
        }
        co_return parsed;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("翻译异常: ") + error, QString(), tag);
        ToastUtils::showError(QStringLiteral("翻译异常: ") + error);
        co_return std::nullopt;
    }
}
