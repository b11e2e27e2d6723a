/*
 * Sends a text to the backend for checking and returns its envelope, or nothing when the exchange
 * throws or a 2xx has no body. checkText passes its HTTP client to _checkText, which leaves the
 * exchange to postEnvelope and adds the texts and the reporting of the result.
 */
#include "text_check_api_service.h"

#include "modules/text_check/services/envelope_request.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

TextCheckApiService::TextCheckApiService() : TextCheckApiService(HttpUtils::_instance()) {}

QCoro::Task<std::optional<TextCheckResponse>> TextCheckApiService::checkText(TextCheckRequest request)
{
    // Named, not a temporary inside the awaited expression (a g++ 12 fault).
    auto task = _checkText(m_http, std::move(request));
    co_return co_await std::move(task);
}

// Only a reference to http is passed along, so the client must outlive the exchange.
QCoro::Task<std::optional<TextCheckResponse>> TextCheckApiService::_checkText(HttpUtils &http, TextCheckRequest request)
{
    const EnvelopeTexts texts{QStringLiteral("开始检查文本: "), QStringLiteral("文本检查失败: 响应数据为空"),
                              QStringLiteral("检查文本异常: "), QStringLiteral("文本检查异常: ")};
    auto task = postEnvelope<TextCheckResponse>(http, path, request.toJson(), tag, texts, [](const TextCheckResponse &parsed) {
        // An envelope with success false inside a 2xx is toasted here and still returned to the
        // caller. Missing data is logged as 0 errors.
        if (parsed.success) {
            LogUtils::printLog(tag, QStringLiteral("文本检查成功: ") + QString::number(parsed.data ? parsed.data->errorCount() : 0)
                                        + QStringLiteral(" 个错误"),
                               QStringLiteral("done"));
        } else {
            LogUtils::printLog(tag, QStringLiteral("文本检查失败: ") + parsed.message, QStringLiteral("done"), LogLevel::warn);
            ToastUtils::showError(parsed.message);
        }
    });
    co_return co_await std::move(task);
}
