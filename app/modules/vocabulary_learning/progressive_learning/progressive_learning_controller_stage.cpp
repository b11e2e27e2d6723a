// Stage bookkeeping: entering and skipping stages, the stage preparations, auto-play and the
// word-detail self-assessment.
#include "progressive_learning_controller.h"

#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"

#include <QPointer>

namespace {

// Drives the learner through the stages of the current group and rates words in the word-detail
// stage. A rating replaces the word with a changed copy, moves the group on by one word and, at
// the end of the stage, by one stage. The group owns the real position; m_currentStage and
// m_currentWordIndex mirror it and must be refreshed after every move. Question preparation and
// auto-play run later through the clock, so both check that the controller still exists.
const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Listening is left out because ProgressiveQuestions::prepareListening has its question spoken
// itself; playing the word here as well would double it.
bool stageAutoPlays(LearningStage stage)
{
    return stage == LearningStage::wordDetail || stage == LearningStage::multipleChoice || stage == LearningStage::reviewWrong
        || stage == LearningStage::spelling || stage == LearningStage::reviewSpellingWrong;
}

} // namespace

void ProgressiveLearningController::_updateCurrentStage()
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return;
    // Passes over every stage the service rejects for this group. The mirrors are copied at the
    // top of each pass, so when the loop ends they hold the stage it settled on, not a skipped
    // one.
    for (;;) {
        m_currentStage = group->currentStage;
        m_currentWordIndex = group->currentWordIndex;
        if (!m_stageService.shouldSkipStage(group->currentStage, *group))
            break;
        group->moveToNextStage();
    }
    if (m_currentStage == LearningStage::completed) {
        _handleGroupCompletion();
        return;
    }
    QPointer<ProgressiveLearningController> self(this);
    const LearningStage stage = m_currentStage;
    // The preparation runs after the present call has unwound. The stage is captured by value, so
    // a later change of m_currentStage does not alter which preparation runs.
    zf::Clock::instance().microtask([self, stage] {
        if (self)
            self->_prepareFor(stage);
    });
    _autoPlayIfStageSupports();
    log(QStringLiteral("阶段更新: %1, 单词索引: %2").arg(learningStageText(m_currentStage)).arg(m_currentWordIndex));
}

void ProgressiveLearningController::_prepareFor(LearningStage stage)
{
    switch (stage) {
    case LearningStage::listening:
        _prepareListeningQuestion();
        break;
    case LearningStage::multipleChoice:
        _prepareMultipleChoiceQuestion();
        break;
    case LearningStage::sentenceFill:
        _prepareSentenceReconstructionQuestion();
        break;
    case LearningStage::matching:
        // The group is looked up afresh, since this runs later than the stage change that asked
        // for it.
        if (ProgressiveLearningGroup *group = currentGroup())
            m_matchingHelper->prepareGame(*group);
        break;
    default:
        break;
    }
}

void ProgressiveLearningController::_autoPlayIfStageSupports(std::chrono::milliseconds delay)
{
    if (!currentGroup() || !m_speech || !m_speech->autoPlay() || !stageAutoPlays(m_currentStage))
        return;
    QPointer<ProgressiveLearningController> self(this);
    zf::Clock::instance().singleShot(delay, [self] {
        if (!self)
            return;
        // The word is read when the timer fires, not when it was set: if the learner moves on
        // during the delay, the word then current is the one played.
        if (const ProgressiveLearningWordPtr word = self->currentWord())
            self->m_audioService->autoPlayCurrentWord(word);
    });
}

void ProgressiveLearningController::_syncCurrentWordIndex(const ProgressiveLearningGroup &group)
{
    m_currentWordIndex = group.currentWordIndex;
}

// Swaps the word in the group's list for a copy carrying the changes and returns that copy, or
// null when there is no group, no word or the word is not in the list. The position in the list
// stays the same, so indexes remain valid, but callers must go on with the returned pointer.
ProgressiveLearningWordPtr ProgressiveLearningController::_replaceWord(const ProgressiveLearningWordPtr &word,
                                                                        const ProgressiveWordResults &changes)
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group || !word)
        return nullptr;
    const qsizetype at = group->words->indexOf(word);
    if (at < 0)
        return nullptr;
    ProgressiveLearningWordPtr copy = word->copyWith(changes);
    (*group->words)[at] = copy;
    // The verdict the next upload sends follows every change (never in a practice pass).
    if (!m_isPracticeMode)
        m_dataService->noteWord(m_groups, copy->wordData.id);
    return copy;
}

void ProgressiveLearningController::handleWordDetailChoice(UserChoice choice)
{
    try {
        ProgressiveLearningGroup *group = currentGroup();
        const ProgressiveLearningWordPtr word = currentWord();
        if (!group || !word) {
            log(QStringLiteral("处理用户选择失败：group或word为空"));
            return;
        }
        // One rating per shown word: a second tap while the next word comes in rates nothing.
        const qint64 now = zf::Clock::instance().nowMs();
        if (now < m_choiceBlockedUntil) {
            log(QStringLiteral("处理用户选择：上一个选择刚完成，忽略重复点击"));
            return;
        }
        // Set before the rating is stored, so the block also holds when the replacement below
        // fails. The test above is strict: a tap at exactly this time counts again.
        m_choiceBlockedUntil = now + moveTail.count();
        log(QStringLiteral("处理用户选择：停止当前音频播放"));
        m_audioService->stopAudio();
        // The rating must be stored before the group moves, while the word is still the current
        // one.
        if (!_replaceWord(word, ProgressiveWordResults{.userChoice = choice})) {
            log(QStringLiteral("找不到当前单词"));
            return;
        }
        if (auto *tracker = zf::Container::instance().tryFind<LearningProgressTracker>())
            tracker->recordLearnedWord();
        else
            log(QStringLiteral("记录学习单词失败: 未注册学习进度追踪"));
        group->moveToNextWord();
        _syncCurrentWordIndex(*group);
        // Asked after the move. Within the stage only the next word's audio is due; at its end
        // _updateCurrentStage takes over, with its own skipping, preparation and auto-play.
        if (!group->isCurrentStageCompleted()) {
            _autoPlayIfStageSupports(std::chrono::milliseconds(250));
        } else {
            group->moveToNextStage();
            _updateCurrentStage();
        }
        update();
        log(QStringLiteral("用户选择处理完成: %1, 索引: %2").arg(userChoiceText(choice)).arg(m_currentWordIndex));
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".handleWordDetailChoice"));
    }
}
