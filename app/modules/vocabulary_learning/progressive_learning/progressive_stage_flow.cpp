// Stage bookkeeping: entering and skipping stages, the stage preparations, auto-play, the group's
// end and the word-detail self-assessment.
#include "progressive_stage_flow.h"

#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_matching_helper.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_questions.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_session_state.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_stage_service.h"
#include "modules/vocabulary_learning/session/learning_speech.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Listening, sentence, matching and completed are not listed, so autoPlayIfStageSupports stays
// silent there.
bool stageAutoPlays(LearningStage stage)
{
    return stage == LearningStage::wordDetail || stage == LearningStage::multipleChoice || stage == LearningStage::reviewWrong
        || stage == LearningStage::spelling || stage == LearningStage::reviewSpellingWrong;
}

} // namespace

// The references and the matching helper are borrowed and must outlive the flow; only the speech
// is shared. A null speech is allowed and turns automatic playback off.
ProgressiveStageFlow::ProgressiveStageFlow(ProgressiveSessionState &state, ProgressiveQuestions &questions,
                                           ProgressiveLearningStageService &stages, ProgressiveLearningAudioService &audio,
                                           ProgressiveLearningDataService &data, ProgressiveMatchingHelper *matching,
                                           std::shared_ptr<LearningSpeech> speech)
    : m_state(state), m_questions(questions), m_stages(stages), m_audio(audio), m_data(data), m_matching(matching),
      m_speech(std::move(speech))
{
}

void ProgressiveStageFlow::updateCurrentStage()
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group)
        return;
    // The state's copies are refreshed on each pass before the skip test, so they agree with the
    // group however many stages are passed over. The loop ends at the first stage the service does
    // not skip, which may be `completed`.
    for (;;) {
        m_state.currentStage = group->currentStage;
        m_state.currentWordIndex = group->currentWordIndex;
        if (!m_stages.shouldSkipStage(group->currentStage, *group))
            break;
        group->moveToNextStage();
    }
    if (m_state.currentStage == LearningStage::completed) {
        // This can call back into updateCurrentStage for the next group, so a group with every
        // stage skipped is passed over in the same call.
        handleGroupCompletion();
        return;
    }
    QPointer<ProgressiveStageFlow> self(this);
    const LearningStage stage = m_state.currentStage;
    // The question is made after the current call has unwound, and the pointer guard covers a flow
    // destroyed before then. Whoever calls updateCurrentStage cannot count on the question being
    // there on return.
    zf::Clock::instance().microtask([self, stage] {
        if (self)
            self->prepareFor(stage);
    });
    autoPlayIfStageSupports();
    log(QStringLiteral("阶段更新: %1, 单词索引: %2").arg(learningStageText(m_state.currentStage)).arg(m_state.currentWordIndex));
}

void ProgressiveStageFlow::prepareFor(LearningStage stage)
{
    // `noWord` stays for stages without a question of their own, and then neither branch at the
    // end runs: nothing is announced and no word is skipped.
    ProgressiveQuestions::Prepared prepared = ProgressiveQuestions::Prepared::noWord;
    switch (stage) {
    case LearningStage::listening:
        prepared = m_questions.prepareListening();
        break;
    case LearningStage::multipleChoice:
        prepared = m_questions.prepareMultipleChoice();
        // The word is scheduled for playback only when its question exists; otherwise it is about
        // to be left. Moving on within the stage from _skipUnpreparedWord bypasses
        // updateCurrentStage, so the playback has to be asked for here.
        if (prepared == ProgressiveQuestions::Prepared::published)
            autoPlayIfStageSupports(std::chrono::milliseconds(300));
        break;
    case LearningStage::sentenceFill:
        prepared = m_questions.prepareSentence();
        break;
    case LearningStage::matching:
        if (ProgressiveLearningGroup *group = m_state.currentGroup())
            m_matching->prepareGame(*group);
        break;
    default:
        break;
    }
    if (prepared == ProgressiveQuestions::Prepared::published)
        emit changed();
    else if (prepared == ProgressiveQuestions::Prepared::unavailable)
        _skipUnpreparedWord(stage);
}

void ProgressiveStageFlow::_skipUnpreparedWord(LearningStage stage)
{
    ProgressiveLearningGroup *group = m_state.currentGroup();
    if (!group)
        return;
    m_questions.clear(stage);
    // prepareFor may come straight back here for the next word. If words 0 and 1 of a stage have
    // no question, the calls nest twice and stop at word 2; if none has one, the stage runs out
    // and moveToNextWord enters the next stage.
    moveToNextWord(*group, [this, stage] { prepareFor(stage); });
    emit changed();
}

void ProgressiveStageFlow::moveToNextWord(ProgressiveLearningGroup &group, const std::function<void()> &whileInStage)
{
    // The group advances first, as it owns the position. The copy must be synced before
    // `whileInStage` runs, because currentWord reads the copy and would still give the word just
    // left.
    group.moveToNextWord();
    m_state.syncCurrentWordIndex(group);
    if (!group.isCurrentStageCompleted()) {
        whileInStage();
    } else {
        // After this the session may be in another group or finished, so a caller should not
        // assume that `group` is still the current one.
        group.moveToNextStage();
        updateCurrentStage();
    }
}

void ProgressiveStageFlow::autoPlayIfStageSupports(std::chrono::milliseconds delay)
{
    if (!m_state.currentGroup() || !m_speech || !m_speech->autoPlay() || !stageAutoPlays(m_state.currentStage))
        return;
    // A speaker the learner tapped during the wait keeps what it says: the word then would say
    // itself again or cut the learner's text off.
    const quint64 byHand = m_audio.spokenByHand();
    // The stage was checked when the timer was set, but the word is read when it fires: if the
    // position moved during the delay, the new word is spoken.
    zf::Clock::instance().singleShot(delay, this, [this, byHand] {
        if (m_audio.spokenByHand() != byHand)
            return;
        if (const ProgressiveLearningWordPtr word = m_state.currentWord())
            m_audio.autoPlayCurrentWord(word);
    });
}

void ProgressiveStageFlow::handleGroupCompletion()
{
    // With three groups, index 0 moves to 1 and index 1 to 2; at index 2 the session ends and the
    // index becomes 3, which makes currentGroup return null.
    if (m_state.currentGroupIndex + 1 < int(m_state.groups.size())) {
        ++m_state.currentGroupIndex;
        log(QStringLiteral("当前组已完成，进入下一组: %1").arg(m_state.currentGroupIndex));
        updateCurrentStage();
        // The group is looked up again because updateCurrentStage may have passed over further
        // groups or ended the session.
        if (ProgressiveLearningGroup *group = m_state.currentGroup())
            m_audio.preloadCurrentGroupAudios(*group);
        emit changed();
        return;
    }
    log(QStringLiteral("所有组已完成，学习结束"));
    // The whole end state is set before `finished` goes out, so its listeners already read a
    // completed session with its questions dropped.
    m_state.currentGroupIndex = int(m_state.groups.size());
    m_state.currentStage = LearningStage::completed;
    m_state.isCompleted = true;
    m_questions.dropQuestions();
    emit finished();
    emit changed();
}

void ProgressiveStageFlow::handleWordDetailChoice(UserChoice choice)
{
    try {
        ProgressiveLearningGroup *group = m_state.currentGroup();
        const ProgressiveLearningWordPtr word = m_state.currentWord();
        if (!group || !word) {
            log(QStringLiteral("处理用户选择失败：group或word为空"));
            return;
        }
        // One rating per shown word: a second tap while the next word comes in rates nothing.
        const qint64 now = zf::Clock::instance().nowMs();
        // A choice at 1000 ms blocks until 1300: one at 1299 is ignored, one at 1300 counts.
        if (now < m_choiceBlockedUntil) {
            log(QStringLiteral("处理用户选择：上一个选择刚完成，忽略重复点击"));
            return;
        }
        m_choiceBlockedUntil = now + choiceBlock.count();
        log(QStringLiteral("处理用户选择：停止当前音频播放"));
        // Stopping also invalidates an automatic play still waiting for this word, so it cannot
        // start after the rating.
        m_audio.stopAudio();
        // This has to come before moveToNextWord, which may change the current group: replaceWord
        // looks for the word only there. If it finds nothing, the position stays and no learned
        // word is recorded.
        if (!m_state.replaceWord(word, ProgressiveWordResults{.userChoice = choice}, m_data)) {
            log(QStringLiteral("找不到当前单词"));
            return;
        }
        if (auto *tracker = zf::Container::instance().tryFind<LearningProgressTracker>())
            tracker->recordLearnedWord();
        else
            log(QStringLiteral("记录学习单词失败: 未注册学习进度追踪"));
        // The 250 ms apply only to a further word of this stage; entering another stage uses
        // updateCurrentStage's own playback delay.
        moveToNextWord(*group, [this] { autoPlayIfStageSupports(std::chrono::milliseconds(250)); });
        emit changed();
        log(QStringLiteral("用户选择处理完成: %1, 索引: %2").arg(userChoiceText(choice)).arg(m_state.currentWordIndex));
    } catch (...) {
        // The exception is logged and goes no further. Changes made before it, such as the stored
        // rating, stay in place.
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".handleWordDetailChoice"));
    }
}
