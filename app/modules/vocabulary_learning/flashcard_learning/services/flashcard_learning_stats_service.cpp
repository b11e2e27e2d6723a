/*
 * Counts the marks of a session for display and, separately, feeds them to a ledger that decides
 * what still has to be uploaded. An upload takes a batch from the ledger, sends it, reports the
 * outcome back under the batch's ticket and, if confirmed, refreshes the book's progress.
 * setSession has to come before the first mark: without a ledger, marks reach the tallies but
 * there is nothing to send. The upload may outlast this object, so after its wait it works on
 * local copies and touches members only through a guarded pointer.
 */
#include "flashcard_learning_stats_service.h"

#include "global/services/learning_record_sync_service.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "reactive.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("FlashcardLearningStatsService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The batch in the upload's order: the mastered answers, then the others, each in marking order.
LearningAnswerLedger::Batch masteredFirst(const LearningAnswerLedger::Batch &batch)
{
    // Pass 0 takes the correct answers and pass 1 the wrong ones, so the order within each group
    // is kept and the two lists stay paired by index. Words a, b, c with false, true, true become
    // b, c, a with true, true, false. The ticket is carried over because finishUpload needs it to
    // settle this batch.
    LearningAnswerLedger::Batch out{.ticket = batch.ticket};
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype i = 0; i < batch.wordIds.size(); ++i)
            if (batch.correctList.at(i) == (pass == 0)) {
                out.wordIds.append(batch.wordIds.at(i));
                out.correctList.append(batch.correctList.at(i));
            }
    return out;
}

} // namespace

FlashcardLearningStatsService::FlashcardLearningStatsService(QObject *parent) : QObject(parent) {}

FlashcardLearningStatsService::~FlashcardLearningStatsService() = default;

void FlashcardLearningStatsService::setSession(bool isReview, bool isSentenceMode, const QString &bookId, const QString &userId)
{
    // Only the pointer is replaced. An upload still on its way holds the previous ledger and
    // settles its batch there.
    m_ledger = std::make_shared<LearningAnswerLedger>(learningModeFor(isSentenceMode), bookId, isReview, userId);
}

void FlashcardLearningStatsService::markAsMastered(const QString &wordId)
{
    // Removing the word from the other list first keeps it in at most one of the two. Marking a
    // card that is already mastered leaves the count as it is, but the answer still goes to the
    // ledger.
    m_unmastered.removeAll(wordId);
    if (!m_mastered.contains(wordId)) {
        m_mastered.append(wordId);
        ++m_masteredCount;
    }
    if (recordsAnswers && m_ledger)
        m_ledger->record(wordId, true);
    log(QStringLiteral("标记为已掌握: %1, 掌握数量: %2").arg(wordId).arg(m_masteredCount));
    emit changed();
}

void FlashcardLearningStatsService::markAsUnmastered(const QString &wordId)
{
    // The mastered count is not lowered here, as it counts marks and not cards. A card marked
    // mastered, then unmastered, then mastered again brings it to 2.
    m_mastered.removeAll(wordId);
    if (!m_unmastered.contains(wordId))
        m_unmastered.append(wordId);
    if (recordsAnswers && m_ledger)
        m_ledger->record(wordId, false);
    log(QStringLiteral("标记为未掌握: %1, 未掌握数量: %2").arg(wordId).arg(m_unmastered.size()));
    emit changed();
}

void FlashcardLearningStatsService::undoLastLearning(const QString &wordId)
{
    // This check has to come before the removals below, since it reads the list they change. The
    // count drops only if the card is in the mastered list at this moment.
    if (m_mastered.contains(wordId) && m_masteredCount > 0)
        --m_masteredCount;
    m_mastered.removeAll(wordId);
    m_unmastered.removeAll(wordId);
    if (recordsAnswers && m_ledger)
        m_ledger->forget(wordId);
    log(QStringLiteral("撤销学习记录: ") + wordId);
    emit changed();
}

void FlashcardLearningStatsService::resetStats()
{
    m_masteredCount = 0;
    m_mastered.clear();
    m_unmastered.clear();
    m_pendingRefreshBookId.reset();
    emit changed();
}

double FlashcardLearningStatsService::accuracyRate() const
{
    // Uses the count of marks, not the length of the mastered list. Three mastered marks and one
    // unmastered card give 3 / 4 * 100 = 75. With both at zero the early 0.0 avoids dividing by
    // zero.
    const int m = m_masteredCount;
    const int u = int(m_unmastered.size());
    return m + u == 0 ? 0.0 : double(m) / double(m + u) * 100.0;
}

bool FlashcardLearningStatsService::hasDueAnswers() const { return m_ledger && m_ledger->hasDue(); }

bool FlashcardLearningStatsService::isUploading() const { return m_ledger && m_ledger->isUploading(); }

QCoro::Task<bool> FlashcardLearningStatsService::saveLearningRecord(bool isReview, bool isSentenceMode, QString bookId)
{
    m_pendingRefreshBookId = bookId;
    // Empty both when no session was set and when the ledger has nothing to hand out; either way
    // no request is made and no toast appears.
    std::optional<LearningAnswerLedger::Batch> batch = m_ledger ? m_ledger->beginUpload() : std::nullopt;
    if (!batch) {
        log(QStringLiteral("跳过保存学习记录: 无答题记录"));
        m_pendingRefreshBookId.reset();
        co_return false;
    }
    const LearningAnswerLedger::Batch sent = masteredFirst(*batch);
    log(QStringLiteral("开始保存学习记录: %1 个单词, 词书ID: %2").arg(sent.wordIds.size()).arg(bookId));
    // The upload keeps the ledger and the sync service alive; this service may go meanwhile.
    // Hand guard: the ledger is settled and the outcome toasted also once the service is gone.
    std::shared_ptr<LearningAnswerLedger> ledger = m_ledger;
    QPointer<FlashcardLearningStatsService> self(this);
    bool confirmed = false;
    try {
        LearningRecordSyncService *found = zf::Container::instance().tryFind<LearningRecordSyncService>();
        // A service is created only when none is registered. The shared pointer lives in the
        // coroutine's frame, so the reference below stays valid across the wait.
        auto local = found ? std::shared_ptr<LearningRecordSyncService>() : std::make_shared<LearningRecordSyncService>();
        LearningRecordSyncService &sync = found ? *found : *local;
        auto request = sync.saveLearningRecord(bookId, sent.correctList, isReview, learningModeFor(isSentenceMode), sent.wordIds);
        confirmed = co_await request;
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("保存学习记录异常: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".saveLearningRecord"));
        // A thrown error counts as unconfirmed, and execution goes on to finishUpload. Leaving the
        // function here would keep the batch marked as on its way.
        confirmed = false;
    }
    // Runs for both outcomes and through the local pointer, because m_ledger may by now belong to
    // another session or be gone with the service.
    ledger->finishUpload(sent.ticket, confirmed);
    if (confirmed) {
        ToastUtils::showSuccess(QStringLiteral("学习进度已保存"));
        // The book of this upload: a save that found nothing due meanwhile has cleared the field,
        // and a page left meanwhile has taken the service with it.
        if (self) {
            self->m_pendingRefreshBookId = bookId;
            self->_refreshVocabularyData();
        } else {
            refreshBookProgress(bookId);
        }
    } else {
        ToastUtils::showWarning(QStringLiteral("学习进度保存失败，请检查网络连接"));
    }
    if (self)
        log(QStringLiteral("学习完成 - 掌握: %1").arg(self->m_masteredCount));
    co_return confirmed;
}

void FlashcardLearningStatsService::_refreshVocabularyData()
{
    refreshBookProgress(m_pendingRefreshBookId);
    m_pendingRefreshBookId.reset();
}

void FlashcardLearningStatsService::refreshBookProgress(const std::optional<QString> &bookId)
{
    // Errors stop here because saveLearningRecord calls this outside its own try block. One that
    // escaped would turn an upload the server has confirmed into a failed task.
    try {
        auto &container = zf::Container::instance();
        if (auto *vocabulary = container.tryFind<VocabularyController>()) {
            if (bookId && !bookId->isEmpty()) {
                log(QStringLiteral("轻量级刷新：只更新词书 %1 的进度").arg(*bookId));
                vocabulary->updateSingleBookProgress(*bookId);
            } else {
                log(QStringLiteral(" 无词书ID，跳过刷新（可能是空学习记录）"));
            }
        } else {
            log(QStringLiteral("VocabularyController 未注册，使用事件机制刷新"));
            // The fallback is optional too: if no such observable is registered, nothing is
            // refreshed.
            if (auto *completed = container.tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
                completed->setValue(true);
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("刷新数据失败: ") + error);
    }
}
