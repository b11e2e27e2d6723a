// Word moves, skip, slash and the session started afresh on its words.
#include "progressive_navigation.h"

#include "base/controller/while_alive.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_session_state.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_stage_flow.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "modules/vocabulary_learning/session/slash_reply.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

ProgressiveNavigation::ProgressiveNavigation(ProgressiveSessionState &state, ProgressiveStageFlow &stages,
                                             ProgressiveLearningAudioService &audio, ProgressiveLearningDataService &data)
    : m_state(state), m_stages(stages), m_audio(audio), m_data(data)
{
}

QCoro::Task<void> ProgressiveNavigation::goToPreviousWord()
{
    auto move = _navigateToWord(false);
    co_await move;
}

QCoro::Task<void> ProgressiveNavigation::goToNextWord()
{
    auto move = _navigateToWord(true);
    co_await move;
}

QCoro::Task<void> ProgressiveNavigation::_navigateToWord(bool forward)
{
    if (m_state.isProcessing)
        co_return;
    m_state.isProcessing = true;
    m_isMoving = true;
    const auto moveEnded = qScopeGuard([self = QPointer<ProgressiveNavigation>(this)] {
        if (self)
            self->m_isMoving = false;
    });
    const QString label = forward ? QStringLiteral("切换到下一个单词") : QStringLiteral("切换到上一个单词");
    try {
        if (ProgressiveLearningGroup *group = m_state.currentGroup()) {
            const ProgressiveLearningWordPtr leaving = m_state.currentWord();
            log(label + QStringLiteral("：停止当前音频播放"));
            if (!co_await whileAlive(this, m_audio.stopAudio()))
                co_return;
            if (leaving)
                m_audio.cancelAudioRequest(*leaving);
            if (!co_await whileAlive(this, pauseFor(moveSettle)))
                co_return;
            group = m_state.currentGroup();
            if (group) {
                const int length = int(group->getWordsForCurrentStage()->size());
                const bool allowed = forward ? group->currentWordIndex < length - 1 : group->currentWordIndex > 0;
                m_isMoving = false;
                if (allowed) {
                    if (forward)
                        group->moveToNextWord();
                    else
                        group->moveToPreviousWord();
                    m_state.syncCurrentWordIndex(*group);
                    m_audio.clearCancelledRequests();
                    emit changed();
                    const LatestRequest::Ticket move = m_wordMoves.begin();
                    const ProgressiveLearningWordPtr reached = m_state.currentWord();
                    if (reached && !co_await whileAlive(this, ensureWordAudioReady(reached)))
                        co_return;
                    // The learner went on while the word got ready (a skip, a slash): the word on
                    // screen is no longer the one this move reached, and that move spoke its own.
                    if (m_wordMoves.isCurrent(move) && m_state.currentWord() == reached)
                        m_stages.autoPlayIfStageSupports(std::chrono::milliseconds(250));
                    else
                        log(QStringLiteral("%1: 单词已变化，取消播放").arg(label));
                    emit changed();
                    log(QStringLiteral("%1: %2/%3, 音频已确保准备好").arg(label).arg(m_state.currentWordIndex).arg(length));
                } else if (forward) {
                    log(QStringLiteral("到达最后一个单词，自动进入下一个阶段"));
                    m_audio.clearCancelledRequests();
                    _skipCurrentWord();
                }
            }
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral("._navigateToWord"));
        log(label + QStringLiteral(" 异常: ") + error);
    }
    if (co_await whileAlive(this, pauseFor(moveTail)))
        m_state.isProcessing = false;
}

QCoro::Task<bool> ProgressiveNavigation::ensureWordAudioReady(ProgressiveLearningWordPtr word)
{
    auto ready = m_audio.ensureWordAudioReady(std::move(word));
    co_return co_await ready;
}

void ProgressiveNavigation::skipCurrentWord()
{
    // A move between words has not ended (the speech stop and the settle of a swipe): skipping
    // now would step on from the word the move is leaving, and the move would then step again,
    // past a word the learner never saw.
    if (m_isMoving) {
        log(QStringLiteral("正在切换单词，忽略跳过"));
        return;
    }
    _skipCurrentWord();
}

void ProgressiveNavigation::_skipCurrentWord()
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group)
        return;
    m_wordMoves.drop();
    m_stages.moveToNextWord(*group, [this] { m_stages.autoPlayIfStageSupports(std::chrono::milliseconds(250)); });
    emit changed();
}

QCoro::Task<void> ProgressiveNavigation::slashCurrentWord()
{
    const ProgressiveLearningWordPtr word = m_state.groups.empty() || m_state.isCompleted ? nullptr : m_state.currentWord();
    if (!word) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    // One slash at a time: with the confirmation remembered, a second tap on 斩 while the request
    // is on its way would send the same word again and repeat the success toast and the move on.
    if (m_isSlashing) {
        log(QStringLiteral("正在斩词，跳过重复操作"));
        co_return;
    }
    m_isSlashing = true;
    const auto slashEnded = qScopeGuard([self = QPointer<ProgressiveNavigation>(this)] {
        if (self)
            self->m_isSlashing = false;
    });
    // The word is fixed before the dialog: whatever moves meanwhile, this one is slashed.
    const QString wordId = word->wordData.id;
    const QString bookId = m_state.vocabularyBookId;
    try {
        const auto confirmed = co_await whileAlive(this, DialogUtils::showSlashWordDialog(word->wordData.word));
        if (!confirmed || *confirmed != true)
            co_return;
        const auto response = co_await whileAlive(
            this, m_data.vocabularyApi.slashWords(ProgressiveLearningDataService::learningMode, {wordId}, bookId));
        if (!response || !acceptSlashReply(*response))
            co_return;
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        if (!co_await whileAlive(this, m_audio.stopAudio()))
            co_return;
        ProgressiveLearningGroup *group = m_state.currentGroup();
        if (!group)
            co_return;
        m_wordMoves.drop();
        emit wordSlashed(group->currentStage);
        // The stage goes on over the words it had, in their order: the ones answered stay behind
        // the index and the word that was current stays current (the next one, when it was this).
        group->removeWord(wordId);
        // The word is out of the book's learning now: a rating it had is not uploaded.
        m_data.forgetWord(wordId);
        const LearningStage stage = group->currentStage;
        if (!group->words->isEmpty()) {
            const int length = int(group->getWordsForCurrentStage()->size());
            if (group->currentWordIndex < length) {
                m_state.syncCurrentWordIndex(*group);
                // The question on screen was the slashed word's: the word now current is asked
                // (its preparation plays it as a question stage does).
                if (stage == LearningStage::listening || stage == LearningStage::multipleChoice
                    || stage == LearningStage::sentenceFill)
                    m_stages.prepareFor(stage);
                else
                    m_stages.autoPlayIfStageSupports(std::chrono::milliseconds(200));
                emit changed();
                log(QStringLiteral("斩词后继续学习，当前单词索引: %1/%2").arg(group->currentWordIndex).arg(length));
            } else {
                // The words left in the stage have all been asked.
                log(QStringLiteral("当前阶段已无单词，进入下一阶段"));
                group->moveToNextStage();
                m_stages.updateCurrentStage();
                emit changed();
            }
            co_return;
        }
        if (m_state.currentGroupIndex + 1 < int(m_state.groups.size())) {
            ++m_state.currentGroupIndex;
            m_state.currentWordIndex = 0;
            m_state.currentStage = LearningStage::wordDetail;
            m_stages.updateCurrentStage();
            log(QStringLiteral("当前组已无单词，移动到下一组: %1").arg(m_state.currentGroupIndex));
        } else {
            log(QStringLiteral("所有单词已完成学习"));
            m_stages.handleGroupCompletion();
        }
        emit changed();
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".slashCurrentWord"));
        log(QStringLiteral("斩词异常: ") + error);
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
    }
}

void ProgressiveNavigation::restartLearning()
{
    m_state.currentGroupIndex = 0;
    m_state.isCompleted = false;
    for (ProgressiveLearningGroup &group : m_state.groups) {
        ProgressiveWordList fresh;
        for (const ProgressiveLearningWordPtr &word : *group.words)
            fresh.append(ProgressiveLearningWord::create(word->wordData));
        group = ProgressiveLearningGroup(std::move(fresh));
    }
    m_stages.updateCurrentStage();
}
