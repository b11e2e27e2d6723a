#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_question_service.h"

#include <QVariantMap>

#include <memory>
#include <optional>

class LearningSpeech;
struct ProgressiveSessionState;

// The published questions of the listening, multiple-choice and sentence stages for the session's
// current word, with the option the learner picked, and their maps for the views.
class ProgressiveQuestions
{
public:
    enum class Prepared {
        // No current word (or group): nothing was asked.
        noWord,
        published,
        // The word has no such question (no translation, no example of two words …).
        unavailable,
    };

    ProgressiveQuestions(ProgressiveSessionState &state, std::shared_ptr<LearningSpeech> speech);

    // Publishes the question of the current word with no option picked; the listening question is
    // spoken after its delay.
    Prepared prepareListening();
    // The learner had a text spoken: the listening question's playing still waiting stays silent.
    void cancelListeningPlay();
    Prepared prepareMultipleChoice();
    // Each sentence published gets a new serial.
    Prepared prepareSentence();
    // Drops the question of `stage` (the sentence for any stage but listening and multiple choice)
    // with its pick.
    void clear(LearningStage stage);
    // Drops the three questions, keeping the picks.
    void dropQuestions();
    // Drops the questions and the picks.
    void clearAll();
    // The option picked on the listening (or else the multiple-choice) question.
    void pick(LearningStage stage, int index);

    const std::optional<ListeningQuestion> &listening() const { return m_listening; }
    const std::optional<MultipleChoiceQuestion> &multipleChoice() const { return m_multipleChoice; }
    const std::optional<SentenceReconstructionQuestion> &sentence() const { return m_sentence; }
    int selectedListeningIndex() const { return m_selectedListeningIndex; }
    int selectedMultipleChoiceIndex() const { return m_selectedMultipleChoiceIndex; }

    // {"word", "options", "correctIndex"}; empty while none is published.
    QVariantMap listeningMap() const;
    QVariantMap multipleChoiceMap() const;
    // {"words", "shuffledWords", "translation" (absent without one), "serial"}; empty while none.
    QVariantMap sentenceMap() const;

private:
    ProgressiveSessionState &m_state;
    std::unique_ptr<ProgressiveLearningQuestionService> m_service;
    std::optional<ListeningQuestion> m_listening;
    int m_selectedListeningIndex = -1;
    std::optional<MultipleChoiceQuestion> m_multipleChoice;
    int m_selectedMultipleChoiceIndex = -1;
    std::optional<SentenceReconstructionQuestion> m_sentence;
    int m_sentenceSerial = 0;
};
