#pragma once

#include "modules/word_learning/question/learning_question.h"

#include "clock.h"

#include <QObject>

#include <chrono>
#include <optional>

// The answer to the question on screen of a traditional session: the option picked, the right
// option once checked, and the question they were given on. Moving on, the state is cleared a
// moment later (`scheduleReset`), so the next question shows unanswered meanwhile, never as a
// result page revealing its answer.
class TraditionalAnswer : public QObject
{
    Q_OBJECT

public:
    static constexpr auto resetDelay = std::chrono::milliseconds(100);

    explicit TraditionalAnswer(QObject *parent = nullptr) : QObject(parent) {}

    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    std::optional<int> correctIndex() const { return m_correctIndex; }
    bool isAnswered() const { return m_isAnswered; }
    // Whether the answer belongs to question `index` and is checked; the pick shown on it (-1 for none).
    bool shownOn(int index) const { return m_isAnswered && m_answerIndex == index; }
    int selectedIndexShownOn(int index) const { return m_answerIndex == index ? m_selectedIndex.value_or(-1) : -1; }

    // A pick on question `index`; none once answered. Answers whether it was taken.
    bool select(int option, int index);
    // Checks the pick against `question`: the right option is kept and the answer is done.
    // Answers whether the pick was right.
    bool check(const LearningQuestion &question);
    // A state that cannot be restored gets a pick of -1 and the right option of `question` (0
    // without one, or without a question).
    void ensureIntegrity(const LearningQuestion *question);
    // The answer is open again but keeps its pick until the reset.
    void reopen() { m_isAnswered = false; }
    // Pick, check and answer dropped `resetDelay` later, unless a pick is taken meanwhile (the
    // question is open again after a slash): that one stays. Says `changed` on a drop.
    void scheduleReset();
    // Counts the picks taken, so that a step set before one can tell it came.
    quint64 picks() const { return m_picks; }
    void cancelReset() { m_resetTimer.cancel(); }
    // Dropped at once with the question it was given on.
    void clear();
    // Pick, check and answer dropped at once.
    void reset();

    // The place of `question`'s right option, `fallback` without one.
    static int correctOptionOf(const LearningQuestion &question, int fallback);

signals:
    void changed();

private:
    std::optional<int> m_selectedIndex;
    // The question the selection and answer were made on.
    int m_answerIndex = -1;
    bool m_isAnswered = false;
    std::optional<int> m_correctIndex;
    quint64 m_picks = 0;
    zf::TimerHandle m_resetTimer;
};
