#include "sentence_reconstruction_stage_state.h"

#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"

#include "clock.h"

void SentenceReconstructionStageState::setController(ProgressiveLearningController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &ProgressiveLearningController::stateChanged, this, &SentenceReconstructionStageState::_follow);
    emit controllerChanged();
    _follow();
}

void SentenceReconstructionStageState::_follow()
{
    const QVariantMap question = m_controller ? m_controller->sentenceQuestionMap() : QVariantMap();
    const bool has = !question.isEmpty();
    if (has != m_hasQuestion) {
        m_hasQuestion = has;
        emit hasQuestionChanged();
    }
    // A new question (also one with the same sentence as the last) starts over after this frame.
    if (!has || !isSetUp() || question.value(QStringLiteral("serial")).toInt() == m_serial || m_restartDue)
        return;
    m_restartDue = true;
    QPointer<SentenceReconstructionStageState> self(this);
    zf::Clock::instance().microtask([self] {
        if (!self)
            return;
        self->m_restartDue = false;
        self->_restart();
    });
}

void SentenceReconstructionStageState::_restart()
{
    const QVariantMap question = m_controller ? m_controller->sentenceQuestionMap() : QVariantMap();
    if (question.isEmpty())
        return;
    m_serial = question.value(QStringLiteral("serial")).toInt();
    setTranslation(question.contains(QStringLiteral("translation")) ? question.value(QStringLiteral("translation")).toString()
                                                                     : QStringLiteral("暂无翻译"));
    _takeWords(question.value(QStringLiteral("words")).toStringList());
    _start(question.value(QStringLiteral("shuffledWords")).toStringList());
}

void SentenceReconstructionStageState::_continue()
{
    // Only the answer to the question the session still asks: a press that arrives after the
    // session moved on (before this exercise has started over) answers nothing.
    if (m_controller && m_controller->sentenceQuestionMap().value(QStringLiteral("serial")).toInt() == m_serial)
        m_controller->handleSentenceReconstructionAnswer(selectedWords());
}
