/*
 * Sends a session's answers to the backend in one request and reduces the outcome to a bool.
 * Exceptions from the request are logged and become false, so a caller cannot tell a refusal from
 * a failure by the result.
 */
#include "learning_record_sync_service.h"

#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

LearningRecordSyncService &LearningRecordSyncService::to()
{
    return *zf::Container::instance().find<LearningRecordSyncService>();
}

QCoro::Task<bool> LearningRecordSyncService::saveLearningRecord(QString wordbookId, QList<bool> correctList, bool review,
                                                                QString learningMode, QStringList wordIds)
{
    // Tested before the request because the list is moved into it below.
    if (wordIds.isEmpty()) {
        LogUtils::printLog(QStringLiteral("LearningRecordSyncService"), QStringLiteral("跳过保存: 无学习记录"));
        co_return false;
    }
    std::exception_ptr failure;
    try {
        const HttpResponse<ApiResponse<bool>> response = co_await vocabularyApi.updateLearningRecords(
            std::move(correctList), std::move(learningMode), review, std::move(wordIds), std::move(wordbookId));
        // A reply without a body, or a body without a value, counts as not saved.
        co_return response.data && response.data->data.value_or(false);
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printErrorStack(QStringLiteral("保存学习记录失败: ") + zf::errorText(failure), QString(),
                              QStringLiteral("LearningRecordSyncService.saveLearningRecord"));
    co_return false;
}
