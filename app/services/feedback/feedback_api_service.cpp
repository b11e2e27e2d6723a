/*
 * Posts a feedback submission and fetches the user's own list, turning each HTTP reply into an
 * optional envelope. Both calls take the same path: log the request, await the client, then let
 * readReply check the status, the body and the envelope's acceptance in that order. Failure toasts
 * for a received reply come from readReply, and those for anything thrown come from reportThrown.
 * The calls share no mutable state, only the HTTP client held by reference, which must outlive any
 * call in flight.
 */
#include "feedback_api_service.h"

#include "base/http_utils.h"
#include "base/log_mask.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <exception>

namespace {

const QString kCreateTag = QStringLiteral("FeedbackApiService.createFeedback");
const QString kListTag = QStringLiteral("FeedbackApiService.getMyFeedbacks");

QString headersText(const QMap<QString, QString> &headers)
{
    QStringList lines;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value();
    return lines.join(QStringLiteral(", "));
}

// The texts of one call's toasts.
struct Outcome
{
    QString failurePrefix;  // followed by the status text or the envelope's message
    QString empty;          // a reply without a body
    QString thrown;         // anything thrown, a failed decode included
};

// Turns one reply into the call's result, logging under `tag` and showing the failure toasts.
template<typename Envelope>
std::optional<Envelope> readReply(const HttpResponse<Json> &response, const QString &tag, const Outcome &texts)
{
    LogUtils::printLog(tag, response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("none"),
                       QStringLiteral("statusCode"));
    LogUtils::printLog(tag, headersText(response.headers), QStringLiteral("headers"));
    // The status is checked before the body, so a failed request that also lacks a body shows its
    // status text and not the empty-reply text.
    if (!response.isOk()) {
        ToastUtils::showError(texts.failurePrefix + response.statusMessage);
        return std::nullopt;
    }
    if (!response.data) {
        ToastUtils::showError(texts.empty);
        return std::nullopt;
    }
    // Decoding may throw on a value of the wrong type. Nothing is caught here: the exception
    // reaches the calling coroutine, whose handler logs it and shows the `thrown` text.
    Envelope envelope = Envelope::fromJson(*response.data);
    // The reply as decoded, its contact details masked.
    LogUtils::printLog(tag, LogMask::maskedText(*response.data), QStringLiteral("response"));
    // A refused envelope is still returned after its toast. With success true and code 500, for
    // example, the user sees the prefix plus the message and the caller gets a non-empty optional,
    // so callers must test isAccepted() and not just presence.
    if (!envelope.isAccepted())
        ToastUtils::showError(texts.failurePrefix + envelope.message);
    return envelope;
}

void reportThrown(const QString &tag, const QString &what, const Outcome &texts)
{
    LogUtils::printLog(tag, what, QStringLiteral("error"), LogLevel::error);
    ToastUtils::showError(texts.thrown);
}

} // namespace

FeedbackApiService::FeedbackApiService(HttpUtils &client) : m_client(client) {}

// The request is taken by value so that it lives in the coroutine frame and stays valid across the
// suspension, even when the caller's own object is gone.
QCoro::Task<std::optional<ResultResponseUserFeedback>> FeedbackApiService::createFeedback(FeedbackCreateRequest request)
{
    const Outcome texts{QStringLiteral("提交反馈失败: "), QStringLiteral("提交反馈失败: 响应数据为空"),
                        QStringLiteral("提交反馈失败，请稍后重试")};
    // The try block also covers encoding and the await, so a failure at any step ends in one toast
    // and an empty result.
    try {
        const Json body = request.toJson();
        // The contact details are masked in the log.
        LogUtils::printLog(kCreateTag, LogMask::maskedText(body), QStringLiteral("request"));
        PostArgs<Json> args;
        args.contentType = QStringLiteral("application/json");
        auto postCall = m_client.post<Json>(createPath, PostBody(body), std::move(args));
        const HttpResponse<Json> response = co_await postCall;
        auto result = readReply<ResultResponseUserFeedback>(response, kCreateTag, texts);
        // Success is announced only for an accepted envelope, because readReply has already shown
        // a failure toast for the other outcomes and a second toast would contradict it.
        if (result && result->isAccepted())
            ToastUtils::showSuccess(QStringLiteral("反馈提交成功，我们会尽快处理"));
        co_return result;
    } catch (const std::exception &error) {
        reportThrown(kCreateTag, QString::fromUtf8(error.what()), texts);
    } catch (...) {
        reportThrown(kCreateTag, QStringLiteral("unknown error"), texts);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ResultResponseListFeedbackResponseDto>> FeedbackApiService::getMyFeedbacks()
{
    const Outcome texts{QStringLiteral("获取反馈列表失败: "), QStringLiteral("获取反馈列表失败: 响应数据为空"),
                        QStringLiteral("获取反馈列表失败，请稍后重试")};
    try {
        LogUtils::printLog(kListTag, QStringLiteral("GET ") + myFeedbacksPath, QStringLiteral("request"));
        auto getCall = m_client.get<Json>(myFeedbacksPath);
        const HttpResponse<Json> response = co_await getCall;
        auto result = readReply<ResultResponseListFeedbackResponseDto>(response, kListTag, texts);
        // An accepted reply may come without a list, which is logged as 0 entries and returned
        // unchanged.
        if (result && result->isAccepted())
            LogUtils::printLog(kListTag, QString::number(result->data ? result->data->size() : 0), QStringLiteral("entries"));
        co_return result;
    } catch (const std::exception &error) {
        reportThrown(kListTag, QString::fromUtf8(error.what()), texts);
    } catch (...) {
        reportThrown(kListTag, QStringLiteral("unknown error"), texts);
    }
    co_return std::nullopt;
}
