/*
 * Sends a translation request through postEnvelope and, once the reply is parsed, logs the
 * translated text or logs and shows the failure. The public translate passes the HTTP client by
 * reference to the static _translate, so the coroutine that does the waiting has no `this` to
 * depend on.
 */
#include "translate_api_service.h"

#include "modules/text_check/services/envelope_request.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

namespace {

QString loggedTranslation(const QString &text)
{
    // The limit counts UTF-16 units: 50 are logged whole, 51 become the first 50 plus "...".
    if (text.size() <= TranslateApiService::loggedTextChars)
        return text;
    return text.left(TranslateApiService::loggedTextChars) + QStringLiteral("...");
}

} // namespace

TranslateApiService::TranslateApiService() : TranslateApiService(HttpUtils::_instance()) {}

QCoro::Task<std::optional<TranslationResponse>> TranslateApiService::translate(TranslationRequest request)
{
    // Named, not a temporary inside the awaited expression (a g++ 12 fault).
    auto task = _translate(m_http, std::move(request));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<TranslationResponse>> TranslateApiService::_translate(HttpUtils &http, TranslationRequest request)
{
    const EnvelopeTexts texts{QStringLiteral("开始翻译: "), QStringLiteral("翻译失败: 响应数据为空"), QStringLiteral("翻译异常: "),
                              QStringLiteral("翻译异常: ")};
    auto task = postEnvelope<TranslationResponse>(http, path, request.toJson(), tag, texts, [](const TranslationResponse &parsed) {
        // A reply that claims success but carries no data is treated as a failure too, which is
        // what lets the other branch read `parsed.data` without a check.
        if (!parsed.success || !parsed.data) {
            const QString message = parsed.message.value_or(QString());
            LogUtils::printLog(tag, QStringLiteral("翻译失败: ") + message, QStringLiteral("done"), LogLevel::warn);
            ToastUtils::showError(message);
        } else {
            LogUtils::printLog(tag, QStringLiteral("翻译成功: ") + loggedTranslation(parsed.data->translatedText), QStringLiteral("done"));
        }
    });
    co_return co_await std::move(task);
}
