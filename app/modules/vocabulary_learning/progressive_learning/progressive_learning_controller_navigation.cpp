// Word moves, skip, slash, group completion and the restarts of a finished session.
#include "progressive_learning_controller.h"

#include "modules/vocabulary_learning/session/slash_reply.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"

#include <QPointer>

namespace {

// The question handlers of this controller log under the same tag, so a session reads as one
// stream in the log.
const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

QCoro::Task<void> ProgressiveLearningController::goToPreviousWord()
{
    auto move = _navigateToWord(false);
    co_await move;
}

QCoro::Task<void> ProgressiveLearningController::goToNextWord()
{
    auto move = _navigateToWord(true);
    co_await move;
}

// Moves one word back or forward while holding m_isProcessing, the flag the answer handlers also
// test, so a move and an answer cannot overlap. The flag is given back at the very end, after a
// normal move as well as after an exception. Since the controller can be destroyed during any
// wait, self is tested after each one before a member is touched.
QCoro::Task<void> ProgressiveLearningController::_navigateToWord(bool forward)
{
    if (m_isProcessing)
        co_return;
    m_isProcessing = true;
    QPointer<ProgressiveLearningController> self(this);
    const QString label = forward ? QStringLiteral("切换到下一个单词") : QStringLiteral("切换到上一个单词");
    try {
        if (ProgressiveLearningGroup *group = currentGroup()) {
            // Taken before the first wait, so the cancel below hits the word being left even if
            // the current word changes while the audio stops.
            const ProgressiveLearningWordPtr leaving = currentWord();
            log(label + QStringLiteral("：停止当前音频播放"));
            auto stopping = m_audioService->stopAudio();
            co_await stopping;
            if (!self)
                co_return;
            if (leaving)
                m_audioService->cancelAudioRequest(*leaving);
            co_await zf::delay(moveSettle);
            if (!self)
                co_return;
            // Fetched again because the waits above let other code replace or clear m_groups,
            // which would leave the earlier pointer dangling.
            group = currentGroup();
            if (group) {
                const int length = int(group->getWordsForCurrentStage()->size());
                // With 5 stage words, forward is allowed from index 0 to 3 and back from 1 to 4.
                // Forward at index 4 falls to the branch that leaves the stage; back at index 0
                // does nothing.
                const bool allowed = forward ? group->currentWordIndex < length - 1 : group->currentWordIndex > 0;
                if (allowed) {
                    if (forward)
                        group->moveToNextWord();
                    else
                        group->moveToPreviousWord();
                    _syncCurrentWordIndex(*group);
                    m_audioService->clearCancelledRequests();
                    update();
                    // The new index is already published at this point, so the view can show the
                    // word while its audio is still being fetched. Auto-play is scheduled after
                    // this wait and not before it.
                    if (const ProgressiveLearningWordPtr word = currentWord()) {
                        auto ready = ensureWordAudioReady(word);
                        co_await ready;
                        if (!self)
                            co_return;
                    }
                    _autoPlayIfStageSupports(std::chrono::milliseconds(250));
                    update();
                    log(QStringLiteral("%1: %2/%3, 音频已确保准备好").arg(label).arg(m_currentWordIndex).arg(length));
                } else if (forward) {
                    log(QStringLiteral("到达最后一个单词，自动进入下一个阶段"));
                    m_audioService->clearCancelledRequests();
                    // Works with m_isProcessing held, because skipCurrentWord does not test the
                    // flag.
                    skipCurrentWord();
                }
            }
        }
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral("._navigateToWord"));
        log(label + QStringLiteral(" 异常: ") + QString::fromUtf8(error.what()));
    }
    // Stands outside the try block so that a failed move also passes through it. Until this delay
    // ends, further moves are dropped rather than queued.
    co_await zf::delay(moveTail);
    if (self)
        m_isProcessing = false;
}

// The word is passed by value: a coroutine can outlive the caller's variable, so it must not hold
// a reference to it.
QCoro::Task<bool> ProgressiveLearningController::ensureWordAudioReady(ProgressiveLearningWordPtr word)
{
    auto ready = m_audioService->ensureWordAudioReady(std::move(word));
    co_return co_await ready;
}

// Steps past the word without recording a result. The index is synced before the completion test,
// and when the stage is used up _updateCurrentStage takes over, so auto-play is scheduled here
// just for a further word of the same stage.
void ProgressiveLearningController::skipCurrentWord()
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return;
    group->moveToNextWord();
    _syncCurrentWordIndex(*group);
    if (group->isCurrentStageCompleted()) {
        group->moveToNextStage();
        _updateCurrentStage();
    } else {
        _autoPlayIfStageSupports(std::chrono::milliseconds(250));
    }
    update();
}

// Asks for confirmation, sends the slash request and changes the local group after the reply has
// been accepted. A refusal, a rejected reply or an exception from the request therefore leaves the
// word list as it was.
QCoro::Task<void> ProgressiveLearningController::slashCurrentWord()
{
    const ProgressiveLearningWordPtr word = m_groups.empty() || m_isCompleted ? nullptr : currentWord();
    if (!word) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer<ProgressiveLearningController> self(this);
    // The word is fixed before the dialog: whatever moves meanwhile, this one is slashed.
    const QString wordId = word->wordData.id;
    // Copied along with the word id, so the request names the book that was open when the dialog
    // appeared.
    const QString bookId = m_vocabularyBookId;
    try {
        auto dialog = DialogUtils::showSlashWordDialog(word->wordData.word);
        const std::optional<bool> confirmed = co_await dialog;
        // The comparison with true covers both other outcomes: an empty optional and an explicit
        // false.
        if (!self || confirmed != true)
            co_return;
        auto request = m_dataService->vocabularyApi.slashWords(ProgressiveLearningDataService::learningMode, {wordId}, bookId);
        const auto response = co_await request;
        if (!self)
            co_return;
        if (!acceptSlashReply(response))
            co_return;
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        auto stopping = m_audioService->stopAudio();
        co_await stopping;
        if (!self)
            co_return;
        // Looked up after the last wait, because the session may have been cleared while the
        // dialog or the request was pending.
        ProgressiveLearningGroup *group = currentGroup();
        if (!group)
            co_return;
        group->words->removeIf([&](const ProgressiveLearningWordPtr &w) { return w->wordData.id == wordId; });
        // Drops the kept stage list; it is computed anew (a new shuffle off the word-detail stage).
        const LearningStage stage = group->currentStage;
        // Stage and index are saved because the rebuilt group starts without them. It receives the
        // existing word pointers, unlike restartLearning, which creates new words.
        const int index = group->currentWordIndex;
        ProgressiveLearningGroup rebuilt(*group->words);
        rebuilt.currentStage = stage;
        *group = std::move(rebuilt);
        if (!group->words->isEmpty()) {
            const int length = int(group->getWordsForCurrentStage()->size());
            if (length > 0) {
                // Slashing the last of 5 words at index 4 leaves 4, and min(4, 3) gives index 3.
                // At index 2 the index stays 2, which on the word-detail stage is the place of the
                // word that followed.
                group->currentWordIndex = std::min(index, length - 1);
                _syncCurrentWordIndex(*group);
                _autoPlayIfStageSupports(std::chrono::milliseconds(200));
                update();
                log(QStringLiteral("斩词后继续学习，当前单词索引: %1/%2").arg(group->currentWordIndex).arg(length));
            } else {
                // The group still has words, but none for this stage, so the stage ends and not
                // the group.
                log(QStringLiteral("当前阶段已无单词，进入下一阶段"));
                group->moveToNextStage();
                _updateCurrentStage();
                update();
            }
            co_return;
        }
        // With 3 groups, emptying group 1 moves on to group 2. Emptying group 2 fails the test,
        // and _handleGroupCompletion, which makes the same test, then ends the session.
        if (m_currentGroupIndex + 1 < int(m_groups.size())) {
            ++m_currentGroupIndex;
            m_currentWordIndex = 0;
            m_currentStage = LearningStage::wordDetail;
            _updateCurrentStage();
            log(QStringLiteral("当前组已无单词，移动到下一组: %1").arg(m_currentGroupIndex));
        } else {
            log(QStringLiteral("所有单词已完成学习"));
            _handleGroupCompletion();
        }
        update();
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".slashCurrentWord"));
        log(QStringLiteral("斩词异常: ") + QString::fromUtf8(error.what()));
        if (self)
            ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
    }
}

// Enters the next group if there is one, otherwise finishes the session. Reached from the matching
// stage and from slashing the last word of the last group.
void ProgressiveLearningController::_handleGroupCompletion()
{
    if (m_currentGroupIndex + 1 < int(m_groups.size())) {
        ++m_currentGroupIndex;
        log(QStringLiteral("当前组已完成，进入下一组: %1").arg(m_currentGroupIndex));
        _updateCurrentStage();
        if (ProgressiveLearningGroup *group = currentGroup())
            m_audioService->preloadCurrentGroupAudios(*group);
        update();
        return;
    }
    log(QStringLiteral("所有组已完成，学习结束"));
    // One past the last group: with 3 groups the index becomes 3, so it no longer refers to a
    // group.
    m_currentGroupIndex = int(m_groups.size());
    m_currentStage = LearningStage::completed;
    m_isCompleted = true;
    m_listeningQuestion.reset();
    m_multipleChoiceQuestion.reset();
    m_sentenceReconstructionQuestion.reset();
    _buildCompletion();
    // A normal session is saved, and so is a practice session while hasDue reports something due.
    // Practice with nothing due skips the save, yet the completed event below is still emitted.
    if (m_isPracticeMode && !m_dataService->hasDue())
        log(QStringLiteral("练习复习模式：跳过保存学习记录"));
    else
        _saveLearningRecord();
    _emitLearningCompletedEvent();
    update();
}

QCoro::Task<void> ProgressiveLearningController::restartLearningPractice()
{
    auto restart = _restart(false);
    co_await restart;
}

QCoro::Task<void> ProgressiveLearningController::restartReview()
{
    auto restart = _restart(true);
    co_await restart;
}

// Both restarts take the same path; review changes just the log texts, the error tag and the
// toast.
QCoro::Task<void> ProgressiveLearningController::_restart(bool review)
{
    QPointer<ProgressiveLearningController> self(this);
    try {
        log(review ? QStringLiteral("重新开始复习（练习模式，不保存学习记录）")
                   : QStringLiteral("重新开始学习（练习模式，不保存学习记录）"));
        m_currentGroupIndex = 0;
        m_currentWordIndex = 0;
        m_isCompleted = false;
        m_currentStage = LearningStage::wordDetail;
        // Set before anything is rebuilt or loaded. In practice mode spelling and matching results
        // are not passed to noteWord, and saving at the end depends on hasDue.
        m_isPracticeMode = true;
        m_completion.reset();
        // Existing groups are reused without a load; an empty list goes through _loadLearningWords
        // and waits for it.
        if (!m_groups.empty()) {
            log(QStringLiteral("使用已有单词列表重新开始，共 %1 个组").arg(m_groups.size()));
            restartLearning();
            if (ProgressiveLearningGroup *group = currentGroup()) {
                m_audioService->preloadFirstWordImmediately(*group);
                m_audioService->preloadCurrentGroupAudios(*group);
            }
            update();
        } else {
            log(QStringLiteral("单词列表为空，重新加载"));
            auto load = _loadLearningWords();
            co_await load;
        }
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(),
                                  kTag + (review ? QStringLiteral(".restartReview") : QStringLiteral(".restartLearningPractice")));
        if (self)
            ToastUtils::showError(review ? QStringLiteral("重新开始复习失败，请稍后重试")
                                         : QStringLiteral("重新开始学习失败，请稍后重试"));
    }
}

// Keeps the groups and their word order but replaces the words with new ones made from the same
// wordData, so results of the finished run do not carry over. The new group objects also drop the
// old stage, index and kept stage list. _updateCurrentStage must come last, as it has to see the
// rebuilt groups.
void ProgressiveLearningController::restartLearning()
{
    m_currentGroupIndex = 0;
    m_isCompleted = false;
    for (ProgressiveLearningGroup &group : m_groups) {
        ProgressiveWordList fresh;
        for (const ProgressiveLearningWordPtr &word : *group.words)
            fresh.append(ProgressiveLearningWord::create(word->wordData));
        group = ProgressiveLearningGroup(std::move(fresh));
    }
    _updateCurrentStage();
}
