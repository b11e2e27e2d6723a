#pragma once

#include "modules/vocabulary_learning/session/sentence_exercise_state.h"

#include <QPointer>

class ProgressiveLearningController;

// The sentence stage of a progressive group over the session's current sentence question: the
// bank is the question's shuffled words, the translation the example's ("暂无翻译" when the word
// has none), and "继续" hands the answer to the session, which records it and moves on. Every
// question published starts the exercise over, after the frame that first sees it.
class SentenceReconstructionStageState : public SentenceExerciseState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProgressiveLearningController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY hasQuestionChanged)

public:
    using SentenceExerciseState::SentenceExerciseState;

    ProgressiveLearningController *controller() const { return m_controller; }
    void setController(ProgressiveLearningController *controller);
    bool hasQuestion() const { return m_hasQuestion; }

signals:
    void controllerChanged();
    void hasQuestionChanged();

protected:
    void _restart() override;
    void _continue() override;
    QString _logTag() const override { return QStringLiteral("SentenceReconstructionStage"); }

private:
    void _follow();

    QPointer<ProgressiveLearningController> m_controller;
    bool m_hasQuestion = false;
    // The serial of the question the exercise was made for; -1 before the first.
    int m_serial = -1;
    bool m_restartDue = false;
};
