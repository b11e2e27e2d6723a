// The answers of the question stages: checked once, recorded on the word asked and followed by
// the next word after a pause; the spelling and matching stages through their helpers.
#include "progressive_answers.h"

#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_matching_helper.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_spelling_helper.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_questions.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_session_state.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_stage_flow.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QPointer>

namespace {

// The same tag as the session controller's, so both files' lines stand under one name in the log.
const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

ProgressiveAnswers::ProgressiveAnswers(ProgressiveSessionState &state, ProgressiveQuestions &questions, ProgressiveStageFlow &stages,
                                       ProgressiveLearningAudioService &audio, ProgressiveLearningDataService &data,
                                       ProgressiveSpellingHelper *spelling, ProgressiveMatchingHelper *matching)
    : m_state(state), m_questions(questions), m_stages(stages), m_audio(audio), m_data(data), m_spelling(spelling),
      m_matching(matching)
{
}

// `isProcessing` is the lock of an answer. Each early return after it is taken gives it back; a
// recorded answer keeps it through the 1.5 s pause, until `_advanceAfterAnswer` releases it, so
// further taps meanwhile are ignored.
void ProgressiveAnswers::_answerChoice(LearningStage stage, int index)
{
    const bool listening = stage == LearningStage::listening;
    const QString name = listening ? QStringLiteral("听音选词") : QStringLiteral("四选一");
    if (m_state.isProcessing) {
        log(name + QStringLiteral("：正在处理中，忽略重复点击"));
        return;
    }
    m_state.isProcessing = true;
    // The pick is stored and announced before the checks below, so it stays even when one of them
    // ends the answer early.
    m_questions.pick(stage, index);
    emit changed();
    // -1 stands for a missing question and is never used as a verdict: the `hasQuestion` test
    // returns first.
    const int correctIndex = listening ? (m_questions.listening() ? m_questions.listening()->correctIndex : -1)
                                       : (m_questions.multipleChoice() ? m_questions.multipleChoice()->correctIndex : -1);
    const bool hasQuestion = listening ? m_questions.listening().has_value() : m_questions.multipleChoice().has_value();
    if (!hasQuestion) {
        m_state.isProcessing = false;
        return;
    }
    // With `correctIndex` 2, a tap on option 2 records true and a tap on option 0 records false.
    const bool correct = index == correctIndex;
    if (!listening)
        log(QStringLiteral("处理四选一答案：停止当前音频播放"));
    m_audio.stopAudio();
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group) {
        m_state.isProcessing = false;
        return;
    }
    const ProgressiveWordListPtr stageWords = group->getWordsForCurrentStage();
    // For a stage of five words the valid indexes are 0 to 4; both ends are tested because `at()`
    // below must not be reached with any other.
    if (group->currentWordIndex < 0 || group->currentWordIndex >= stageWords->size()) {
        log(name + QStringLiteral("答案处理：单词索引越界 currentStageIndex=%1, stageWords.length=%2")
                       .arg(group->currentWordIndex)
                       .arg(stageWords->size()));
        m_state.isProcessing = false;
        return;
    }
    const ProgressiveLearningWordPtr asked = stageWords->at(group->currentWordIndex);
    // Only the field of the stage asked is assigned, so one stage's answer does not give a verdict
    // for the other.
    ProgressiveWordResults changes;
    if (listening)
        changes.listeningCorrect = correct;
    else
        changes.multipleChoiceCorrect = correct;
    // When the word cannot be replaced in its group, no pause starts and the lock is released, so
    // the learner is not stuck on the question.
    if (!m_state.replaceWord(asked, changes, m_data)) {
        log(name + QStringLiteral("答案处理：无法在组中找到目标单词"));
        m_state.isProcessing = false;
        return;
    }
    if (group->currentWordIndex + 1 < stageWords->size())
        m_audio.preloadNextWordAudio(*stageWords->at(group->currentWordIndex + 1));
    emit changed();
    // Only the stage and the word's id are carried over the pause, not the group pointer: the
    // groups may be cleared before it ends, so the next step looks everything up again.
    zf::Clock::instance().singleShot(answerPause, this,
                                     [this, stage, id = asked->wordData.id] { _advanceAfterAnswer(stage, id); });
}

// Reached after the pause of a choice, with the id of the word asked, and directly from the
// sentence stage without one; the test for a vanished word is then left out. Every path releases
// `isProcessing`.
void ProgressiveAnswers::_advanceAfterAnswer(LearningStage stage, const std::optional<QString> &askedId)
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    // The session was cleared or moved on meanwhile: nothing to advance.
    if (!group || group->currentStage != stage) {
        m_state.isProcessing = false;
        return;
    }
    // The word answered was slashed meanwhile, and the word now current has been asked already.
    const ProgressiveLearningWordPtr current = m_state.currentWord();
    if (askedId && (!current || current->wordData.id != *askedId)) {
        m_state.isProcessing = false;
        return;
    }
    m_stages.moveToNextWord(*group, [this, stage] {
        m_stages.prepareFor(stage);
        if (stage == LearningStage::multipleChoice)
            m_stages.autoPlayIfStageSupports(std::chrono::milliseconds(250));
    });
    emit changed();
    // Released after the signal, so a listener that answers from within `changed` is still
    // refused.
    m_state.isProcessing = false;
}

void ProgressiveAnswers::handleSentenceReconstructionAnswer(const QStringList &words)
{
    // Tested before the lock is taken, which also makes the access to the question's
    // `correctWords` below valid.
    if (!m_questions.sentence())
        return;
    if (m_state.isProcessing) {
        log(QStringLiteral("例句重组：正在处理中，忽略重复点击"));
        return;
    }
    m_state.isProcessing = true;
    // Count, order and spelling must all agree: "b a c" against "a b c" is wrong although the
    // words are the same.
    const bool correct = words == m_questions.sentence()->correctWords;
    m_audio.stopAudio();
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group) {
        m_state.isProcessing = false;
        return;
    }
    const ProgressiveWordListPtr stageWords = group->getWordsForCurrentStage();
    if (group->currentWordIndex < 0 || group->currentWordIndex >= stageWords->size()) {
        log(QStringLiteral("例句重组答案处理：单词索引越界 wordIndex=%1, words.length=%2")
                .arg(group->currentWordIndex)
                .arg(stageWords->size()));
        m_state.isProcessing = false;
        return;
    }
    m_state.replaceWord(stageWords->at(group->currentWordIndex), ProgressiveWordResults{.sentenceFillCorrect = correct}, m_data);
    if (group->currentWordIndex + 1 < stageWords->size())
        m_audio.preloadNextWordAudio(*stageWords->at(group->currentWordIndex + 1));
    // The verdict has been on screen since the check; "继续" moves on at once.
    _advanceAfterAnswer(LearningStage::sentenceFill);
}

void ProgressiveAnswers::submitSpellingAnswer()
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    const ProgressiveLearningWordPtr word = m_state.currentWord();
    if (!group || !word)
        return;
    QPointer<ProgressiveAnswers> self(this);
    // Copied before the submit, which records a verdict on the group's entry: the delayed callback
    // and the upload note both go by the id.
    const QString id = word->wordData.id;
    // Must be read before `submitAnswer`: a submit that is accepted shows the result itself, so
    // afterwards accepted and refused would look alike.
    const bool accepted = !m_spelling->showResult();
    m_spelling->submitAnswer(
        *group, word,
        [self, id] {
            if (self)
                self->_moveToNextSpellingWord(id);
        },
        [] {});
    // The verdict the next upload sends follows the recorded result.
    if (accepted && !m_state.isPracticeMode)
        m_data.noteWord(m_state.groups, id);
    emit changed();
}

// Comes from the pause after a right spelling, with the word's id, or from a skip, without one. A
// skip moves on unconditionally; the paced call does so only if its word is still current in the
// spelling stage.
void ProgressiveAnswers::_moveToNextSpellingWord(const std::optional<QString> &spelledId)
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    // The word spelled was slashed during the pause after it: the word now current has not been
    // asked yet and stays, with whatever the learner has placed for it since.
    if (spelledId) {
        const ProgressiveLearningWordPtr current = m_state.currentWord();
        if (!group || group->currentStage != LearningStage::spelling || !current || current->wordData.id != *spelledId)
            return;
    }
    // The helper is reset before the word changes, so the next word does not open with the
    // previous answer or verdict.
    m_spelling->moveToNext();
    if (!group)
        return;
    m_stages.moveToNextWord(*group, [this] { m_stages.autoPlayIfStageSupports(std::chrono::milliseconds(250)); });
    emit changed();
}

// A right spelling's pause may still be running when its word is slashed. It is not stopped here;
// the id test in `_moveToNextSpellingWord` makes it end without a second move.
void ProgressiveAnswers::wordSlashed(LearningStage stage)
{
    // The verdict on screen was the slashed word's: the word taking its place starts unanswered.
    if (stage == LearningStage::spelling && m_spelling->showResult())
        m_spelling->moveToNext();
}

void ProgressiveAnswers::skipSpellingWord()
{
    m_spelling->skip();
    _moveToNextSpellingWord();
}

void ProgressiveAnswers::retrySpelling() { m_spelling->retry(); }

void ProgressiveAnswers::handleMatchingSelection(int index, bool isRussian)
{
    // Only a selection the helper answers with true starts the pause before the check; other taps
    // end here.
    if (!m_matching->handleSelection(index, isRussian))
        return;
    zf::Clock::instance().singleShot(answerPause, this, [this] { _checkMatchingResults(); });
}

// Second step of the matching stage: 1.5 s after the selection that started it the board is
// checked, and 1.8 s later the group ends, 3.3 s in all. Stage and board are tested again because
// either may have changed during the first pause.
void ProgressiveAnswers::_checkMatchingResults()
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group || !m_matching->hasBoard())
        return;
    if (group->currentStage != LearningStage::matching) {
        log(QStringLiteral(" 跳过对对碰结果检查：阶段已改变"));
        return;
    }
    const int correct = m_matching->checkResults(*group);
    // The whole group is noted, since the board gives verdicts on its words together. A practice
    // pass notes nothing for upload.
    if (!m_state.isPracticeMode)
        for (const ProgressiveLearningWordPtr &word : *group->words)
            m_data.noteWord(m_state.groups, word->wordData.id);
    log(QStringLiteral("对对碰最终结果: %1/%2 正确").arg(correct).arg(m_matching->pairCount()));
    emit changed();
    // Kept by value for the comparison after the pause: if group 2 was checked and group 3 is
    // current by then, group 3 is not ended by mistake.
    const int groupIndex = m_state.currentGroupIndex;
    zf::Clock::instance().singleShot(matchingPause, this, [this, groupIndex] {
        // The group ends once: a session cleared or moved on meanwhile is left alone.
        if (m_state.currentGroupIndex == groupIndex && m_state.currentGroup()
            && m_state.currentGroup()->currentStage == LearningStage::matching)
            m_stages.handleGroupCompletion();
    });
}
