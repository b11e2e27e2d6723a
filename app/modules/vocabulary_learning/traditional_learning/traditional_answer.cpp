/*
 * An answer runs from select through check to reset or clear: the check locks the pick, and only
 * reopening or dropping the answer lets another in.
 */
#include "traditional_answer.h"

#include <algorithm>

int TraditionalAnswer::correctOptionOf(const LearningQuestion &question, int fallback)
{
    const auto correct = std::find_if(question.options.begin(), question.options.end(),
                                      [](const LearningOption &option) { return option.isCorrect; });
    return correct == question.options.end() ? fallback : int(correct - question.options.begin());
}

bool TraditionalAnswer::select(int option, int index)
{
    if (m_isAnswered)
        return false;
    m_selectedIndex = option;
    m_answerIndex = index;
    ++m_picks;
    return true;
}

bool TraditionalAnswer::check(const LearningQuestion &question)
{
    // With no option marked correct this is -1, which no pick from 0 up equals, so the answer
    // counts as wrong.
    m_correctIndex = correctOptionOf(question, -1);
    m_isAnswered = true;
    return m_correctIndex == m_selectedIndex;
}

void TraditionalAnswer::ensureIntegrity(const LearningQuestion *question)
{
    if (!m_selectedIndex)
        m_selectedIndex = -1;
    if (!m_correctIndex)
        m_correctIndex = question ? correctOptionOf(*question, 0) : 0;
}

void TraditionalAnswer::scheduleReset()
{
    m_resetTimer.cancel();
    // The count is copied now: scheduled at 3 picks, a pick taken within the delay makes it 4 and
    // the reset is skipped.
    m_resetTimer = zf::Clock::instance().singleShot(resetDelay, this, [this, picks = m_picks] {
        if (m_picks != picks)
            return;
        reset();
        emit changed();
    });
}

void TraditionalAnswer::clear()
{
    reset();
    // reset() leaves this index alone, so the question itself is let go here.
    m_answerIndex = -1;
}

void TraditionalAnswer::reset()
{
    m_selectedIndex.reset();
    m_isAnswered = false;
    m_correctIndex.reset();
}
