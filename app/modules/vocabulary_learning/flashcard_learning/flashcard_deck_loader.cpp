/*
 * Asks the server for a session's words and sorts the reply into words or a reason for having
 * none. request only fetches; read judges the finished reply by HTTP status, then by the presence
 * of an envelope, then by the envelope's code, and shows the toasts. Both must get the same review
 * flag, since read accepts some codes in one mode only.
 */
#include "flashcard_deck_loader.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "container.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_learning_stats_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

namespace {

void log(const QString &message) { LogUtils::printLog(QStringLiteral("FlashcardController"), message); }

} // namespace

QCoro::Task<FlashcardWordsReply> FlashcardDeckLoader::request(int limit, bool sentenceMode, bool reviewMode, QString bookId)
{
    // The switch is stored per user, under a key that starts with the user id. Without the storage
    // service the order is not random.
    bool random = false;
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        random = sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("randomModeEnabled"), false);
    VocabularyApi api;
    // The api object and the request live in the coroutine's frame, so both last until the awaited
    // reply is there.
    auto request = api.getLearningWords(limit, FlashcardLearningStatsService::learningModeFor(sentenceMode), random,
                                        reviewMode, bookId);
    co_return co_await request;
}

FlashcardLoad FlashcardDeckLoader::read(const FlashcardWordsReply &response, bool reviewMode)
{
    QString envelope = QStringLiteral("无");
    if (response.data)
        envelope = QStringLiteral("code=%1, message=%2, 单词数=%3")
                       .arg(response.data->code ? QString::number(*response.data->code) : QStringLiteral("null"),
                            response.data->message.value_or(QStringLiteral("null")))
                       .arg(response.data->data ? response.data->data->words.size() : 0);
    log(QStringLiteral("闪卡加载响应: HTTP %1, 响应: %2").arg(response.statusCode.value_or(0)).arg(envelope));
    FlashcardLoad load;
    // A missing status counts as 0 and so as a failed request. The check for an envelope has to
    // come before the hasCode branches, which dereference it.
    if (response.statusCode.value_or(0) != 200) {
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        load.emptyReason = LearningEmptyReason::unknown;
    } else if (!response.data) {
        // The server answered, with a body that is no envelope: no code of its own, so no toast.
        load.emptyReason = LearningEmptyReason::unknown;
    } else if (response.data->hasCode(2000)) {
        const auto &data = response.data->data;
        if (!data || data->words.isEmpty()) {
            ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
            load.emptyReason = LearningEmptyReason::noLearningContent;
        } else {
            // The only branch that leaves emptyReason unset, so a load has either words or a
            // reason, never both.
            load.words = data->words;
            if (reviewMode)
                log(QStringLiteral("复习单词数量: %1").arg(load.words.size()));
        }
    } else if (response.data->hasCode(2302) && reviewMode) {
        // This code counts in review mode only; in a learning session it falls through to unknown.
        ToastUtils::showInfo(QStringLiteral("暂无到期的复习单词，稍后再来试试～"));
        load.emptyReason = LearningEmptyReason::noReviewContent;
    } else if ((response.data->hasCode(6202) || response.data->hasCode(400)) && !reviewMode) {
        // The counterpart for learning sessions: in review mode these two codes end as unknown.
        const QString message = response.data->message.value_or(QString());
        ToastUtils::showInfo(message.isEmpty() ? QStringLiteral("此词书今日学习已完成") : message);
        load.emptyReason = LearningEmptyReason::dailyGoalCompleted;
    } else {
        // Any other code, or a known one in the wrong mode, ends here without a toast.
        load.emptyReason = LearningEmptyReason::unknown;
    }
    return load;
}
