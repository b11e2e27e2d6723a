/*
 * Sets up a word-ordering exercise from the sentence's words and times it: _restart() fills the
 * shuffled bank and notes the start, and _continue() reports the verdict with the time since then.
 */
#include "sentence_reconstruction_widget_state.h"

#include "clock.h"

void SentenceReconstructionWidgetState::_restart()
{
    SentenceReconstructionData data;
    const QStringList correct = words();
    // The index keeps each word's place in the sentence, which also tells repeated words apart.
    for (int i = 0; i < correct.size(); ++i)
        data.words.append(SentenceWord{.text = correct.at(i), .originalIndex = i});
    QStringList bank;
    for (const SentenceWord &word : data.getShuffledWords())
        bank.append(word.text);
    _start(bank);
    m_startTimeMs = zf::Clock::instance().nowMs();
}

SentenceReconstructionResult SentenceReconstructionWidgetState::_getResult() const
{
    // The clock counts milliseconds and the factor makes them microseconds: 2500 ms becomes
    // 2500000.
    return SentenceReconstructionResult::fromElapsed(isCorrect(), (zf::Clock::instance().nowMs() - m_startTimeMs) * 1000);
}

void SentenceReconstructionWidgetState::_continue()
{
    const SentenceReconstructionResult result = _getResult();
    emit completed(result.isCorrect, result.timeSpentSeconds);
}
