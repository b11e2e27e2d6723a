/*
 * Uploads the answers that earlier sessions left in the user's pending-answers file, one request
 * per session and one after the other, and returns how many sessions the server confirmed. An
 * entry is removed only after its own confirmation.
 */
#include "leftover_answers_upload.h"

#include "learning_answer_ledger.h"

#include "base/api/vocabulary_api.h"
#include "utils/log_utils.h"
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("LeftoverLearningAnswers");
}

QCoro::Task<int> sendLeftoverLearningAnswers(QString userId)
{
    VocabularyApi api;
    int confirmed = 0;
    if (userId.isEmpty())
        co_return 0;
    const QList<PendingLearningAnswers::Session> leftovers = PendingLearningAnswers::takeLeftovers(userId);
    for (const PendingLearningAnswers::Session &session : leftovers) {
        try {
            const auto response = co_await api.updateLearningRecords(session.correctList, session.learningMode, session.review,
                                                                     session.wordIds, session.bookId);
            // A reply without a body, or with no value in it, counts as refused, so the entry
            // stays in the file.
            const bool accepted = response.data && response.data->data.value_or(false);
            LogUtils::printLog(kTag, QStringLiteral("补传上次未确认的答题: %1 个单词，%2")
                                         .arg(session.wordIds.size())
                                         .arg(accepted ? QStringLiteral("成功") : QStringLiteral("失败")));
            if (accepted) {
                PendingLearningAnswers::remove(userId, session.sessionId);
                ++confirmed;
            }
        } catch (...) {
            // Caught inside the loop, so one failed request does not keep the sessions after it
            // from being sent.
            const QString error = zf::errorText(std::current_exception());
            LogUtils::printErrorStack(error, QString(), kTag);
        }
    }
    co_return confirmed;
}
