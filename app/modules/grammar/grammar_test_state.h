#pragma once

#include "grammar_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class GrammarCourse;

// The state of the test page: the one test that may be running (its questions, the answers so
// far, the feedback on the last answer) and its result. A finished topic test scores its topic
// in the course. `changed` follows every change (a reset's after the current event).
class GrammarTestState : public QObject
{
    Q_OBJECT

public:
    explicit GrammarTestState(GrammarCourse &course, QObject *parent = nullptr);

    bool isTestMode() const { return m_isTestMode; }
    QString currentTestTopicId() const { return m_currentTestTopicId; }
    int currentQuestionIndex() const { return m_currentQuestionIndex; }
    int questionCount() const { return int(m_testQuestions.size()); }
    bool showAnswerFeedback() const { return m_showAnswerFeedback; }
    int selectedAnswerIndex() const { return m_selectedAnswerIndex; }
    bool isAnswerCorrect() const { return m_isAnswerCorrect; }
    const QList<GrammarQuestion> &testQuestions() const { return m_testQuestions; }
    const QList<int> &userAnswers() const { return m_userAnswers; }
    // For a test of borrowed questions, the line the test page shows over them. Empty for a
    // topic's own questions.
    QString testNote() const { return m_testNote; }

    void startTest(const QString &topicId);
    void submitAnswer(int optionIndex);
    void nextQuestion();
    void resetTest();
    void startComprehensiveTest();
    // A running test of another topic is dropped when the page opens; a test of the page's own
    // topic still running when it closes is dropped once the window has drawn its current frame.
    void dropForeignTest(const QString &pageTopicId);
    void abandonTestLater(const QString &pageTopicId);

    // {number ("问题 3 / 40"), note, percentText, progress, question, options: [{letter, text, state}],
    // explanation, correctText, isLast}; state is "open", "right", "wrong", "missed" or "other".
    QVariantMap questionView() const;
    // {percent ("90%"), grade, tone ("good", "fair", "poor"), icon, summary ("答对 36 题，共 40 题"),
    // correct, total}.
    QVariantMap resultView() const;

    // Whole percent of a fraction, truncated (0.975 -> 97).
    static int percentOf(double fraction);
    // The grade of a score: {grade, tone, icon}.
    static QVariantMap band(double score);
    static QString scoreLogMessage(double score);

signals:
    void changed();
    // The fields changed without the update that `changed` brings (a reset, whose update comes
    // after the current event).
    void fieldsChanged();

private:
    void notify() { emit changed(); }
    void _finishTest();
    // Runs `step` once the shown window has drawn its next frame (after the current event when no
    // window is shown).
    void _afterFrame(std::function<void()> step);

    GrammarCourse &m_course;
    bool m_isTestMode = false;
    int m_currentQuestionIndex = 0;
    QList<int> m_userAnswers;
    QList<GrammarQuestion> m_testQuestions;
    QString m_currentTestTopicId;
    QString m_testNote;
    bool m_showAnswerFeedback = false;
    int m_selectedAnswerIndex = -1;
    bool m_isAnswerCorrect = false;
};
