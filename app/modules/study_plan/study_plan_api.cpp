/*
 * Fetches study words and word books through a vocabulary client made for each call and turns the
 * replies into the small types the callers use. Both requests take the same path: await the reply,
 * let replyFailure judge it, then map the data. A thrown error and a refused reply both end in
 * fail, which logs and throws StudyPlanError. The data is therefore read only after the reply has
 * passed.
 */
#include "study_plan_api.h"

#include "modules/vocabulary/models/learning_word_data.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("StudyPlanApi");

constexpr double kSuccessCode = 2000;
// The server's answers that mean "no words to give" rather than a failure.
constexpr double kGoalMetCode = 6202;
constexpr double kNothingToReviewCode = 2302;

// Why a reply is a failure, or "" when it can be read.
template<typename Reply>
QString replyFailure(const Reply &reply, bool emptyAnswersAllowed)
{
    if (!reply.isOk())
        return QStringLiteral("HTTP ") + (reply.statusCode ? QString::number(*reply.statusCode) : QStringLiteral("no status"));
    if (!reply.data)
        return QStringLiteral("no envelope");
    const auto &envelope = *reply.data;
    // A missing success flag or code does not count against the reply, but either one can refuse
    // it alone. Success true with code 5000 gives "code 5000", and success false with code 2000 is
    // refused too. With emptyAnswersAllowed, code 6202 gives "" even when success is false.
    if ((envelope.success && !*envelope.success) || (envelope.code && !envelope.hasCode(kSuccessCode))) {
        if (emptyAnswersAllowed && (envelope.hasCode(kGoalMetCode) || envelope.hasCode(kNothingToReviewCode)))
            return {};
        return QStringLiteral("code ") + (envelope.code ? QString::number(*envelope.code) : QStringLiteral("none"));
    }
    return {};
}

// Never returns, so callers can treat the lines after it as the success path.
[[noreturn]] void fail(const QString &call, const QString &why)
{
    LogUtils::printLog(kTag, call + QStringLiteral(" error: ") + why);
    throw StudyPlanError((call + QStringLiteral(": ") + why).toStdString());
}

} // namespace

QString dataSourceTypeName(DataSourceType type)
{
    switch (type) {
    case DataSourceType::newWords:
        return QStringLiteral("newWords");
    case DataSourceType::review:
        return QStringLiteral("review");
    case DataSourceType::allWords:
        return QStringLiteral("allWords");
    }
    return {};
}

QString dataSourceTypeText(DataSourceType type) { return QStringLiteral("DataSourceType.") + dataSourceTypeName(type); }

bool StudyPlanApi::randomModeEnabled()
{
    // Without a registered preferences service the answer is false, the same as for an absent key.
    auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp && sp->getBool(UserManager::_instance().getUserid() + randomModeKey, false);
}

// The strings are taken by value because the coroutine uses them after it may have suspended, when
// a caller's reference could be gone.
QCoro::Task<TodayWordsPage> StudyPlanApi::getWords(QString bookId, bool review, QString learningMode, int page, int goal)
{
    LogUtils::printLog(kTag, QStringLiteral("请求%1: bookId=%2, mode=%3, goal=%4, page=%5")
                                 .arg(review ? QStringLiteral("复习词") : QStringLiteral("新学词"), bookId, learningMode)
                                 .arg(goal)
                                 .arg(page));
    const bool random = randomModeEnabled();
    HttpResponse<ApiResponse<LearningWordsResponse>> reply;
    try {
        VocabularyApi api;
        reply = co_await api.getLearningWords(goal, learningMode, random, review, bookId);
    } catch (...) {
        fail(QStringLiteral("getWords"), zf::errorText(std::current_exception()));
    }
    // An empty reason also guarantees that reply.data is set, which the lines below dereference.
    if (const QString why = replyFailure(reply, true); !why.isEmpty())
        fail(QStringLiteral("getWords"), why);
    // The envelope can pass without a payload, for instance with an answer that means there is
    // nothing to learn; the page is then empty with total 0.
    const std::optional<LearningWordsResponse> data = reply.data->data;
    const QList<LearningWordData> words = data ? data->words : QList<LearningWordData>();
    LogUtils::printLog(kTag, QStringLiteral("服务返回: total=%1, 本次条数=%2")
                                 .arg(data ? QString::number(data->totalCount) : QStringLiteral("null"))
                                 .arg(words.size()));
    TodayWordsPage result;
    result.words.reserve(words.size());
    for (const LearningWordData &word : words)
        result.words.append(TodayWordDto::fromLearningWord(word));
    // The total can exceed the number of words in this batch, since it is the server's own count.
    result.total = data ? data->totalCount : int(result.words.size());
    // Code 6202 sets the flag only for new words; a review request answered with it gives an empty
    // page with the flag false.
    result.dailyGoalMet = !review && reply.data->hasCode(kGoalMetCode);
    co_return result;
}

QCoro::Task<QList<WordbookBrief>> StudyPlanApi::getUserWordbooks()
{
    HttpResponse<ApiResponse<QList<Wordbook>>> reply;
    try {
        VocabularyApi api;
        reply = co_await api.getUserWordbooks();
    } catch (...) {
        fail(QStringLiteral("getUserWordbooks"), zf::errorText(std::current_exception()));
    }
    // The "no words" codes have no meaning for a list of books, so here they count as failures.
    if (const QString why = replyFailure(reply, false); !why.isEmpty())
        fail(QStringLiteral("getUserWordbooks"), why);
    QList<WordbookBrief> books;
    if (reply.data->data) {
        for (const Wordbook &book : *reply.data->data) {
            // Dropping books without an id keeps the promise that WordbookBrief::bookId is never
            // empty.
            if (!book.wordbookId || book.wordbookId->isEmpty())
                continue;
            books.append(WordbookBrief{*book.wordbookId, book.title.value_or(QString()), book.category});
        }
    }
    co_return books;
}
