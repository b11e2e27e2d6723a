#include "study_plan_api.h"

#include "modules/vocabulary/models/learning_word_data.h"

#include "base/api/vocabulary_api.h"
#include "global/services/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "container.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("StudyPlanApi");

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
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
    auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp && sp->getBool(UserManager::_instance().getUserid() + randomModeKey, false);
}

QCoro::Task<TodayWordsPage> StudyPlanApi::getWords(QString bookId, bool review, QString learningMode, int page, int goal)
{
    std::exception_ptr failure;
    try {
        LogUtils::printLog(kTag, QStringLiteral("请求%1: bookId=%2, mode=%3, goal=%4, page=%5")
                                     .arg(review ? QStringLiteral("复习词") : QStringLiteral("新学词"), bookId, learningMode)
                                     .arg(goal)
                                     .arg(page));
        const bool random = randomModeEnabled();
        VocabularyApi api;
        const auto reply = co_await api.getLearningWords(goal, learningMode, random, review, bookId);
        const std::optional<LearningWordsResponse> data = reply.data ? reply.data->data : std::nullopt;
        const QList<LearningWordData> words = data ? data->words : QList<LearningWordData>();
        LogUtils::printLog(kTag, QStringLiteral("服务返回: total=%1, 本次条数=%2")
                                     .arg(data ? QString::number(data->totalCount) : QStringLiteral("null"))
                                     .arg(words.size()));
        TodayWordsPage result;
        result.words.reserve(words.size());
        for (const LearningWordData &word : words)
            result.words.append(TodayWordDto::fromLearningWord(word));
        result.total = data ? data->totalCount : int(result.words.size());
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("getWords error: ") + errorText(failure));
    co_return TodayWordsPage{};
}

QCoro::Task<QList<WordbookBrief>> StudyPlanApi::getUserWordbooks()
{
    std::exception_ptr failure;
    try {
        VocabularyApi api;
        const auto reply = co_await api.getUserWordbooks();
        QList<WordbookBrief> books;
        if (reply.data && reply.data->data) {
            for (const Wordbook &book : *reply.data->data) {
                if (!book.wordbookId || book.wordbookId->isEmpty())
                    continue;
                books.append(WordbookBrief{*book.wordbookId, book.title.value_or(QString()), book.category});
            }
        }
        co_return books;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("getUserWordbooks error: ") + errorText(failure));
    co_return QList<WordbookBrief>{};
}
