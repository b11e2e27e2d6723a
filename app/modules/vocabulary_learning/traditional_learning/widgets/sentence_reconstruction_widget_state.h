#pragma once

#include "modules/vocabulary/models/sentence_reconstruction_data.h"
#include "modules/vocabulary_learning/session/sentence_exercise_state.h"

// The sentence exercise of a traditional session: the bank is the sentence's words shuffled once
// at set-up, and "继续" hands back the verdict and the whole seconds since the exercise was set up.
class SentenceReconstructionWidgetState : public SentenceExerciseState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isReconstructionMode READ isReconstructionMode CONSTANT)

public:
    using SentenceExerciseState::SentenceExerciseState;

    // Every exercise made is of the reconstruction kind.
    bool isReconstructionMode() const { return true; }
    SentenceReconstructionResult _getResult() const;

signals:
    // "继续": the exercise's result.
    void completed(bool isCorrect, int timeSpentSeconds);

protected:
    void _restart() override;
    void _continue() override;

private:
    qint64 m_startTimeMs = 0;
};
