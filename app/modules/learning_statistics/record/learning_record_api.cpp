/*
 * Fetches one page of learned words by posting the request and decoding the reply's envelope, and
 * folds each way of failing into an empty optional. The caller therefore has a single case to
 * handle, and the reason for a failure goes to the log only.
 */
#include "learning_record_api.h"

#include "base/model/api_response.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("LearningRecordApi");

using Reply = ApiResponse<LearnedWordsResponseDto>;

// The envelope with its page; a reply without "data" has none (the envelope's own fields are no
// page).
Reply decode(const Json &json)
{
    // Without this branch a reply lacking "data", such as a refusal that carries only a message,
    // would not keep its envelope, and getLearnedWords reads the message from there for its log.
    if (!json.is_object() || !json.contains("data") || json.at("data").is_null()) {
        Reply reply;
        reply.readFrom(json);
        return reply;
    }
    return Reply::object(json, [](const Json &data) { return LearnedWordsResponseDto::fromJson(data); });
}

} // namespace

QCoro::Task<std::optional<LearnedWordsResponseDto>> LearningRecordApi::getLearnedWords(LearnedWordsRequestDto request)
{
    try {
        const Json body = request.toJson();
        LogUtils::printLog(kTag, QStringLiteral("获取学习记录: ") + QString::fromStdString(body.dump()));
        PostArgs<Reply> args;
        args.decoder = &decode;
        // The body lives in the coroutine's frame, so it outlasts the wait for the reply below.
        const PostBody postBody(body);
        auto call = m_client.post<Reply>(learnedWordsPath, postBody, std::move(args));
        const HttpResponse<Reply> response = co_await call;
        // All four must hold: an HTTP success, a decoded envelope, "success" present and true, and
        // a page inside. An envelope that leaves "success" out counts as a refusal.
        if (response.isOk() && response.data && response.data->success.value_or(false) && response.data->data) {
            const LearnedWordsResponseDto &page = *response.data->data;
            const QDateTime now = zf::Clock::instance().now();
            int mastered = 0;
            int due = 0;
            // The two counts serve the log line only. A word without a review date is never due.
            for (const LearnedWordDto &word : page.learnedWords) {
                mastered += word.isMastered ? 1 : 0;
                due += word.nextReviewDate && *word.nextReviewDate < now ? 1 : 0;
            }
            LogUtils::printLog(kTag, QStringLiteral("学习记录: 本页 %1 个, 共 %2 个, 第 %3/%4 页, 已掌握 %5, 未掌握 %6, 待复习 %7")
                                         .arg(page.learnedWords.size())
                                         .arg(page.totalCount)
                                         .arg(page.currentPage)
                                         .arg(page.totalPages)
                                         .arg(mastered)
                                         .arg(page.learnedWords.size() - mastered)
                                         .arg(due));
            co_return page;
        }
        const QString message = response.data ? response.data->message.value_or(QString()) : QString();
        LogUtils::printLog(kTag, QStringLiteral("获取学习记录失败: ") + message);
    } catch (...) {
        // Whatever the request or the decoding throws ends here, so the coroutine goes on to
        // return no page.
        LogUtils::printErrorStack(QStringLiteral("获取学习记录异常: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("LearningRecordApi.getLearnedWords"));
    }
    co_return std::nullopt;
}
