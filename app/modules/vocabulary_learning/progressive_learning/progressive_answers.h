#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;
class ProgressiveMatchingHelper;
class ProgressiveQuestions;
class ProgressiveSpellingHelper;
class ProgressiveStageFlow;
struct ProgressiveSessionState;

// The learner's answers on the question stages: a listening or multiple-choice option, a sentence
// put back in order, a spelling and the matching board. Each is checked once, recorded on the word
// asked and followed by the next word after a pause. Delayed steps hold a guard on the answers and
// do nothing once they are gone.
class ProgressiveAnswers : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds answerPause{1500};
    // The matching board's verdict stands this long before the group ends.
    static constexpr std::chrono::milliseconds matchingPause{1800};

    ProgressiveAnswers(ProgressiveSessionState &state, ProgressiveQuestions &questions, ProgressiveStageFlow &stages,
                       ProgressiveLearningAudioService &audio, ProgressiveLearningDataService &data,
                       ProgressiveSpellingHelper *spelling, ProgressiveMatchingHelper *matching);

    void handleListeningAnswer(int index) { _answerChoice(LearningStage::listening, index); }
    void handleMultipleChoiceAnswer(int index) { _answerChoice(LearningStage::multipleChoice, index); }
    void handleSentenceReconstructionAnswer(const QStringList &words);
    // The check of the spelling helper's answer, the error sheet's two ways on.
    void submitSpellingAnswer();
    void skipSpellingWord();
    void retrySpelling();
    // A tap on card `index` of a column.
    void handleMatchingSelection(int index, bool isRussian);
    // The current word of `stage` is being slashed.
    void wordSlashed(LearningStage stage);

signals:
    void changed();

private:
    // Checks a listening or multiple-choice answer and records it on the word asked.
    void _answerChoice(LearningStage stage, int index);
    // `askedId`: the word a paced answer was given for; the pause ends without a move when it has
    // gone meanwhile.
    void _advanceAfterAnswer(LearningStage stage, const std::optional<QString> &askedId = std::nullopt);
    // `spelledId`: the word a right spelling was given for; the pause after it ends on the word now
    // current, unmoved, when that word has gone meanwhile.
    void _moveToNextSpellingWord(const std::optional<QString> &spelledId = std::nullopt);
    void _checkMatchingResults();

    ProgressiveSessionState &m_state;
    ProgressiveQuestions &m_questions;
    ProgressiveStageFlow &m_stages;
    ProgressiveLearningAudioService &m_audio;
    ProgressiveLearningDataService &m_data;
    ProgressiveSpellingHelper *m_spelling;
    ProgressiveMatchingHelper *m_matching;
};
