/*
 * Adds a word book through the store API and reports the outcome by callback, toast and return
 * value. A reply, good or bad, is settled inside the try block. Anything thrown there is stored
 * and handled after the block, where the failure is logged, told to the caller and shown.
 */
#include "vocabulary_api_utils.h"

#include "base/api/vocabulary_store_api.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("VocabularyApiUtils");

QString whatOf(std::exception_ptr error)
{
    // Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null;
    // both callers pass one taken from a catch block.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

// The arguments are taken by value because the coroutine frame must own them across the co_await;
// references could outlive what the caller passed.
QCoro::Task<bool> VocabularyApiUtils::addWordbook(QString wordbookId, std::function<void(const QString &)> onError,
                                                  std::function<void()> onSuccess)
{
    // Both outcomes in the try block return, so the code after it runs only with this set.
    std::exception_ptr failure;
    try {
        LogUtils::printLog(kTag, QStringLiteral("开始添加词书: ") + wordbookId);
        VocabularyStoreApi api;
        auto call = api.addWordbook(wordbookId);
        const HttpResponse<ApiResponse<Json>> response = co_await call;
        const std::optional<ApiResponse<Json>> &envelope = response.data;
        if (envelope && envelope->hasCode(2000)) {
            LogUtils::printLog(kTag, QStringLiteral("API添加成功: ") + wordbookId);
            // Runs before the toast and inside the try block: if the callback throws, the success
            // toast is skipped and the call ends as a failure with false.
            if (onSuccess)
                onSuccess();
            ToastUtils::showSuccess(QStringLiteral("词书已添加到我的词书"));
            co_return true;
        }
        const std::optional<QString> message = envelope ? envelope->message : std::nullopt;
        LogUtils::printLog(kTag, QStringLiteral("API添加失败: ") + message.value_or(QString()));
        // A missing message and an empty one both fall back to the fixed text, so the toast is
        // never blank.
        const QString text = message && !message->isEmpty() ? *message : QStringLiteral("添加词书失败");
        if (onError)
            onError(text);
        ToastUtils::showError(text);
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    const QString error = whatOf(failure);
    LogUtils::printLog(kTag, QStringLiteral("添加词书异常: ") + error);
    LogUtils::printErrorStack(error, QString(), QStringLiteral("VocabularyApiUtils.addWordbook"));
    const QString text = QStringLiteral("添加词书失败，请稍后重试");
    // The caller hears of the failure even when its own error action is what failed.
    try {
        // When onError threw while handling a refused reply, this is its second call, now with the
        // general text. A second throw is only logged, so the toast and the result still follow.
        if (onError)
            onError(text);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("添加词书异常: ") + whatOf(std::current_exception()));
    }
    ToastUtils::showError(text);
    co_return false;
}
