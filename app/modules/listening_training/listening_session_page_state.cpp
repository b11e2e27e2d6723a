/*
 * Times the page's follow-up to a submitted answer and keeps the letter tiles in step with the
 * controller's question. Submitting an answer leads to two delayed signals, each held by a timer
 * handle that a newer answer or the page's end can cancel. The tiles run in a loop: placing one
 * writes the joined answer to the controller, whose answerChanged comes back into sync, which has
 * to recognise its own write and leave the pool alone.
 */
#include "listening_session_page_state.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

#include <QRandomGenerator>

namespace {

// The app's haptic facility: the user's haptics switch applies to the tiles too (a learner who
// turned vibration off expects none), and without a device nothing happens.
HapticFeedbackService *haptics() { return zf::Container::instance().tryFind<HapticFeedbackService>(); }

} // namespace

ListeningSessionPageState::ListeningSessionPageState(QObject *parent) : QObject(parent) {}

ListeningSessionPageState::~ListeningSessionPageState()
{
    m_scroll.cancel();
    m_sheet.cancel();
    // The pointer is a QPointer, so it reads null if the controller was destroyed before the page.
    if (m_controller)
        m_controller->sessionPageClosed();
}

void ListeningSessionPageState::setController(ListeningTrainingController *controller)
{
    if (m_controller == controller)
        return;
    // On the first call the stored connection is still empty, and disconnecting it does nothing.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &ListeningTrainingController::answerSubmitted, this,
                               &ListeningSessionPageState::onAnswerSubmitted);
    emit controllerChanged();
}

void ListeningSessionPageState::onAnswerSubmitted(bool correct)
{
    m_scroll.cancel();
    m_scroll = zf::Clock::instance().singleShot(scrollDelay, this, [this] { emit scrollToActionsRequested(); });
    if (correct || m_sheetUp || !m_controller)
        return;
    // Copied now, because the question may change during the wait; the timer hands it back to the
    // controller to compare.
    const QString questionId = m_controller->questionId();
    m_sheet.cancel();
    m_sheet = zf::Clock::instance().singleShot(sheetDelay, this, [this, questionId] {
        if (m_sheetUp || !m_controller || !m_controller->wrongAnswerStillCurrent(questionId))
            return;
        // Set before the request goes out, so a handler that reads sheetUp already sees true.
        m_sheetUp = true;
        emit sheetUpChanged();
        // translationText gives a placeholder wording for an empty translation, so that wording is
        // turned into "" here.
        emit wrongAnswerSheetRequested(m_controller->userAnswer(), m_controller->questionText(),
                                       m_controller->hasTranslation() && m_controller->translationText() != QStringLiteral("暂无翻译") ? m_controller->translationText() : QString());
    });
}

void ListeningSessionPageState::sheetClosed()
{
    // A second report of the same closing, such as after sheetNext, emits nothing.
    if (!m_sheetUp)
        return;
    m_sheetUp = false;
    emit sheetUpChanged();
}

void ListeningSessionPageState::sheetNext()
{
    sheetClosed();
    if (m_controller)
        m_controller->nextQuestion();
}

LetterSelectionState::LetterSelectionState(QObject *parent) : QObject(parent) {}

void LetterSelectionState::setController(ListeningTrainingController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        connect(controller, &ListeningTrainingController::sessionChanged, this, &LetterSelectionState::sync);
        connect(controller, &ListeningTrainingController::answerChanged, this, &LetterSelectionState::sync);
    }
    emit controllerChanged();
    sync();
}

void LetterSelectionState::sync()
{
    if (!m_controller)
        return;
    if (!m_controller->currentQuestion()) {
        if (!m_pool.isEmpty() || m_questionId) {
            // Once the id and the pool are both empty, further signals without a question change
            // nothing.
            m_questionId.reset();
            setPool({});
        }
        return;
    }
    const QString id = m_controller->questionId();
    // An unset id differs from every string, so the first question builds its pool.
    if (m_questionId != id) {
        m_questionId = id;
        _initializeLetters(m_controller->questionText());
    } else if (m_controller->userAnswer().isEmpty() && !m_selected.isEmpty() && !m_controller->isAnswerSubmitted()) {
        // In write the tiles are changed before the answer, so an empty answer with tiles still
        // placed was emptied elsewhere.
        _initializeLetters(m_controller->questionText());
    }
}

void LetterSelectionState::_initializeLetters(const QString &text)
{
    QStringList pool;
    // A repeated letter gets a tile for each occurrence, which is why tiles are tracked by
    // position and not by letter.
    for (QChar unit : text)
        pool.append(QString(unit));
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    // A Fisher-Yates shuffle: bounded leaves out its limit, so i + 1 lets a letter stay put. With
    // three letters, position 2 swaps with 0 to 2, then position 1 with 0 or 1.
    for (qsizetype i = pool.size() - 1; i > 0; --i)
        pool.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
    setPool(std::move(pool));
}

void LetterSelectionState::setPool(QStringList pool)
{
    // Compared before the old pool is overwritten; two five-letter words in a row change the pool
    // but not the slot count.
    const bool slotsChange = pool.size() != m_pool.size();
    const bool selectionChanges = !m_selected.isEmpty();
    m_pool = std::move(pool);
    m_selected.clear();
    m_usedIndices.clear();
    emit poolChanged();
    if (slotsChange)
        emit slotCountChanged();
    if (selectionChanges) {
        emit usedIndicesChanged();
        emit selectedChanged();
    }
}

void LetterSelectionState::selectLetter(int index)
{
    if (index < 0 || index >= m_pool.size() || m_usedIndices.contains(index))
        return;
    if (HapticFeedbackService *haptic = haptics())
        haptic->lightImpact();
    // Both lists grow and shrink together. From the pool b, a, b, tapping 2 and then 1 gives
    // indices 2, 1 and the answer "ba".
    m_usedIndices.append(index);
    m_selected.append(m_pool.at(index));
    write();
}

void LetterSelectionState::removeLastLetter()
{
    if (m_selected.isEmpty())
        return;
    if (HapticFeedbackService *haptic = haptics())
        haptic->lightImpact();
    m_usedIndices.removeLast();
    m_selected.removeLast();
    write();
}

void LetterSelectionState::clearAllSelections()
{
    if (m_selected.isEmpty())
        return;
    if (HapticFeedbackService *haptic = haptics())
        haptic->mediumImpact();
    m_usedIndices.clear();
    m_selected.clear();
    write();
}

void LetterSelectionState::write()
{
    emit usedIndicesChanged();
    emit selectedChanged();
    // The answer follows; the check in sync sees the selection that made it and keeps the pool.
    if (m_controller)
        m_controller->setUserAnswer(m_selected.join(QString()));
}
