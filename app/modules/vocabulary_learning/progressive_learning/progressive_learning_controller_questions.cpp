// The questions of the listening, multiple-choice and sentence stages: published for the current
// word, answered once, recorded on the word asked and followed by the next word after a pause;
// the spelling and matching stages through their helpers.
#include "progressive_learning_controller.h"

#include "utils/log_utils.h"

#include "clock.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

// Publishes a question for the current word, or hands the word to _skipUnpreparedWord when the
// service returns none. The other two prepare methods follow the same pattern.
void ProgressiveLearningController::_prepareListeningQuestion()
{
    const ProgressiveLearningWordPtr word = currentWord();
    if (!word || !currentGroup())
        return;
    if (auto question = m_questionService->prepareListeningQuestion(word)) {
        m_listeningQuestion = std::move(question);
        // -1 stands for no choice yet; without the reset the previous answer would still be marked
        // on the new question.
        m_selectedListeningIndex = -1;
        m_questionService->autoPlayListeningQuestion(word->wordData.word);
        update();
        return;
    }
    log(QStringLiteral("听音选词题目准备失败，自动跳过: ") + word->wordData.word);
    _skipUnpreparedWord(LearningStage::listening);
}

void ProgressiveLearningController::_prepareMultipleChoiceQuestion()
{
    const ProgressiveLearningWordPtr word = currentWord();
    if (!word) {
        log(QStringLiteral("准备四选一题目失败：当前单词为空"));
        return;
    }
    if (!currentGroup())
        return;
    // Unlike the other two question kinds, this one is built from the groups of the whole session
    // as well as the word.
    if (auto question = m_questionService->prepareMultipleChoiceQuestion(word, m_groups)) {
        m_multipleChoiceQuestion = std::move(question);
        m_selectedMultipleChoiceIndex = -1;
        _autoPlayIfStageSupports(std::chrono::milliseconds(300));
        update();
        return;
    }
    log(QStringLiteral("四选一题目准备失败，自动跳过: ") + word->wordData.word);
    _skipUnpreparedWord(LearningStage::multipleChoice);
}

void ProgressiveLearningController::_prepareSentenceReconstructionQuestion()
{
    const ProgressiveLearningWordPtr word = currentWord();
    if (!word || !currentGroup())
        return;
    if (auto question = m_questionService->prepareSentenceReconstructionQuestion(word)) {
        m_sentenceReconstructionQuestion = std::move(question);
        // Changes with each published question, so two in a row can be told apart even if their
        // sentences are equal.
        ++m_sentenceQuestionSerial;
        update();
        return;
    }
    log(QStringLiteral("当前单词没有例句，自动跳过: ") + word->wordData.word);
    _skipUnpreparedWord(LearningStage::sentenceFill);
}

// Drops the question of the given stage and moves one word on. If preparing that next word fails
// too and control returns here, the index has advanced by one each time, so the chain ends when
// the stage is completed and the next stage starts.
void ProgressiveLearningController::_skipUnpreparedWord(LearningStage stage)
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return;
    // Cleared before the index moves, so a question of the skipped word cannot be shown beside the
    // next one.
    switch (stage) {
    case LearningStage::listening:
        m_listeningQuestion.reset();
        m_selectedListeningIndex = -1;
        break;
    case LearningStage::multipleChoice:
        m_multipleChoiceQuestion.reset();
        m_selectedMultipleChoiceIndex = -1;
        break;
    default:
        m_sentenceReconstructionQuestion.reset();
        break;
    }
    group->moveToNextWord();
    _syncCurrentWordIndex(*group);
    if (!group->isCurrentStageCompleted()) {
        _prepareFor(stage);
    } else {
        group->moveToNextStage();
        _updateCurrentStage();
    }
    update();
}

void ProgressiveLearningController::handleListeningAnswer(int index) { _answerChoice(LearningStage::listening, index); }

void ProgressiveLearningController::handleMultipleChoiceAnswer(int index) { _answerChoice(LearningStage::multipleChoice, index); }

// Handles listening and multiple choice alike: marks the choice, records the result on the word
// asked and schedules the advance. m_isProcessing stays set through the pause and is released by
// _advanceAfterAnswer, so a second tap meanwhile is ignored. Any return before the timer is set
// must release the flag itself, or later answers and moves would be blocked.
void ProgressiveLearningController::_answerChoice(LearningStage stage, int index)
{
    const bool listening = stage == LearningStage::listening;
    const QString name = listening ? QStringLiteral("听音选词") : QStringLiteral("四选一");
    if (m_isProcessing) {
        log(name + QStringLiteral("：正在处理中，忽略重复点击"));
        return;
    }
    m_isProcessing = true;
    (listening ? m_selectedListeningIndex : m_selectedMultipleChoiceIndex) = index;
    // Shows the chosen option at once, ahead of the checks and the recording.
    update();
    const int correctIndex = listening ? (m_listeningQuestion ? m_listeningQuestion->correctIndex : -1)
                                       : (m_multipleChoiceQuestion ? m_multipleChoiceQuestion->correctIndex : -1);
    const bool hasQuestion = listening ? m_listeningQuestion.has_value() : m_multipleChoiceQuestion.has_value();
    // Must come before the comparison below: without a question correctIndex is -1, and an index
    // of -1 would count as correct.
    if (!hasQuestion) {
        m_isProcessing = false;
        return;
    }
    const bool correct = index == correctIndex;
    if (!listening)
        log(QStringLiteral("处理四选一答案：停止当前音频播放"));
    // Not awaited, because this handler is a plain function; navigation waits for the same call
    // before it goes on.
    m_audioService->stopAudio();
    ProgressiveLearningGroup *group = currentGroup();
    if (!group) {
        m_isProcessing = false;
        return;
    }
    const ProgressiveWordListPtr stageWords = group->getWordsForCurrentStage();
    // The index is checked against the list of this stage, which can be shorter than the group's
    // full word list.
    if (group->currentWordIndex < 0 || group->currentWordIndex >= stageWords->size()) {
        log(name + QStringLiteral("答案处理：单词索引越界 currentStageIndex=%1, stageWords.length=%2")
                       .arg(group->currentWordIndex)
                       .arg(stageWords->size()));
        m_isProcessing = false;
        return;
    }
    const ProgressiveLearningWordPtr asked = stageWords->at(group->currentWordIndex);
    // Just the field of the answered stage is filled in; the other results are left unset in this
    // change.
    ProgressiveWordResults changes;
    if (listening)
        changes.listeningCorrect = correct;
    else
        changes.multipleChoiceCorrect = correct;
    // If the word is not found in the group, nothing is scheduled and the question stays in place.
    if (!_replaceWord(asked, changes)) {
        log(name + QStringLiteral("答案处理：无法在组中找到目标单词"));
        m_isProcessing = false;
        return;
    }
    // With 5 words, an answer at index 3 preloads word 4; at index 4 there is no next word to
    // load.
    if (group->currentWordIndex + 1 < stageWords->size())
        m_audioService->preloadNextWordAudio(*stageWords->at(group->currentWordIndex + 1));
    update();
    QPointer<ProgressiveLearningController> self(this);
    // The timer can fire after the controller is gone, hence the QPointer. The stage is captured
    // by value so the callback can tell whether the session is still where the answer was given.
    zf::Clock::instance().singleShot(answerPause, [self, stage] {
        if (self)
            self->_advanceAfterAnswer(stage);
    });
}

// Common end of the three question stages: called by the timer after a choice and directly after a
// sentence answer. It prepares the next word's question or enters the next stage, and releases
// m_isProcessing on both of its paths.
void ProgressiveLearningController::_advanceAfterAnswer(LearningStage stage)
{
    ProgressiveLearningGroup *group = currentGroup();
    // The session was cleared or moved on meanwhile: nothing to advance.
    if (!group || group->currentStage != stage) {
        m_isProcessing = false;
        return;
    }
    group->moveToNextWord();
    _syncCurrentWordIndex(*group);
    if (!group->isCurrentStageCompleted()) {
        _prepareFor(stage);
        if (stage == LearningStage::multipleChoice)
            _autoPlayIfStageSupports(std::chrono::milliseconds(250));
    } else {
        group->moveToNextStage();
        _updateCurrentStage();
    }
    update();
    // Released last, so an answer cannot arrive while the next question is still being put in
    // place.
    m_isProcessing = false;
}

// Records the sentence result and advances within the same call, without the pause used for
// choices. The question is tested before the flag is taken, so that return has nothing to release.
void ProgressiveLearningController::handleSentenceReconstructionAnswer(const QStringList &words)
{
    if (!m_sentenceReconstructionQuestion)
        return;
    if (m_isProcessing) {
        log(QStringLiteral("例句重组：正在处理中，忽略重复点击"));
        return;
    }
    m_isProcessing = true;
    // List equality needs the same words in the same order and number: "a b" against "b a" is
    // wrong, and so is a list with a word left out.
    const bool correct = words == m_sentenceReconstructionQuestion->correctWords;
    m_audioService->stopAudio();
    ProgressiveLearningGroup *group = currentGroup();
    if (!group) {
        m_isProcessing = false;
        return;
    }
    const ProgressiveWordListPtr stageWords = group->getWordsForCurrentStage();
    if (group->currentWordIndex < 0 || group->currentWordIndex >= stageWords->size()) {
        log(QStringLiteral("例句重组答案处理：单词索引越界 wordIndex=%1, words.length=%2")
                .arg(group->currentWordIndex)
                .arg(stageWords->size()));
        m_isProcessing = false;
        return;
    }
    _replaceWord(stageWords->at(group->currentWordIndex), ProgressiveWordResults{.sentenceFillCorrect = correct});
    if (group->currentWordIndex + 1 < stageWords->size())
        m_audioService->preloadNextWordAudio(*stageWords->at(group->currentWordIndex + 1));
    // The verdict has been on screen since the check; "继续" moves on at once.
    _advanceAfterAnswer(LearningStage::sentenceFill);
}

// Passes the answer to the spelling helper with a callback that moves to the next word, then notes
// the word for upload outside practice mode.
void ProgressiveLearningController::submitSpellingAnswer()
{
    ProgressiveLearningGroup *group = currentGroup();
    const ProgressiveLearningWordPtr word = currentWord();
    if (!group || !word)
        return;
    QPointer<ProgressiveLearningController> self(this);
    // Copied before the submit, so the note below finds the word by id and does not depend on
    // which word is current afterwards.
    const QString id = word->wordData.id;
    // Read before submitAnswer, which may change it. A submit while a result is already showing
    // does not count as accepted and is not noted again.
    const bool accepted = !m_spellingHelper->showResult();
    m_spellingHelper->submitAnswer(
        *group, word,
        [self] {
            if (self)
                self->_moveToNextSpellingWord();
        },
        [] {});
    // The verdict the next upload sends follows the recorded result.
    if (accepted && !m_isPracticeMode)
        m_dataService->noteWord(m_groups, id);
    update();
}

// Shared by the helper's callback and the skip. The helper is moved on first, even without a
// group, and then the group index follows. Spelling has no question to prepare, so a further word
// needs just auto-play.
void ProgressiveLearningController::_moveToNextSpellingWord()
{
    m_spellingHelper->moveToNext();
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return;
    group->moveToNextWord();
    _syncCurrentWordIndex(*group);
    if (!group->isCurrentStageCompleted()) {
        _autoPlayIfStageSupports(std::chrono::milliseconds(250));
    } else {
        group->moveToNextStage();
        _updateCurrentStage();
    }
    update();
}

// Moves on at once and passes nothing to noteWord, unlike a submitted answer.
void ProgressiveLearningController::skipSpellingWord()
{
    m_spellingHelper->skip();
    _moveToNextSpellingWord();
}

void ProgressiveLearningController::retrySpelling() { m_spellingHelper->retry(); }

void ProgressiveLearningController::setOnWrongMatchCallback(std::function<void(int, int)> callback)
{
    m_matchingHelper->onWrongMatch = std::move(callback);
}

// A selection for which the helper returns false ends here; true starts the delayed check of the
// board.
void ProgressiveLearningController::handleMatchingSelection(int index, bool isRussian)
{
    if (!m_matchingHelper->handleSelection(index, isRussian))
        return;
    QPointer<ProgressiveLearningController> self(this);
    zf::Clock::instance().singleShot(answerPause, [self] {
        if (self)
            self->_checkMatchingResults();
    });
}

// Runs after a pause, so the group, the board and the stage are tested again first. Matching ends
// the group: the second timer calls _handleGroupCompletion where the other stages call
// moveToNextStage.
void ProgressiveLearningController::_checkMatchingResults()
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group || !m_matchingHelper->hasBoard())
        return;
    if (group->currentStage != LearningStage::matching) {
        log(QStringLiteral(" 跳过对对碰结果检查：阶段已改变"));
        return;
    }
    // Comes before the notes so that they follow the check. The whole group is noted, not a single
    // word as in spelling, because the board is judged in one go.
    const int correct = m_matchingHelper->checkResults(*group);
    if (!m_isPracticeMode)
        for (const ProgressiveLearningWordPtr &word : *group->words)
            m_dataService->noteWord(m_groups, word->wordData.id);
    log(QStringLiteral("对对碰最终结果: %1/%2 正确").arg(correct).arg(m_matchingHelper->pairCount()));
    update();
    QPointer<ProgressiveLearningController> self(this);
    // Copied by value to compare when the timer fires: if group 1 was checked and the session is
    // in group 2 by then, the callback does nothing.
    const int groupIndex = m_currentGroupIndex;
    zf::Clock::instance().singleShot(matchingPause, [self, groupIndex] {
        // The group ends once: a session cleared or moved on meanwhile is left alone.
        if (self && self->m_currentGroupIndex == groupIndex && self->currentGroup()
            && self->currentGroup()->currentStage == LearningStage::matching)
            self->_handleGroupCompletion();
    });
}
