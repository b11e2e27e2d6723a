/*
 * Runs one grammar test at a time and prepares what its page shows. startTest or
 * startComprehensiveTest fills the question list from the course, then submitAnswer and
 * nextQuestion alternate until the last question, where _finishTest scores the answers and logs
 * the result. questionView and resultView compute their maps from the current fields on each call,
 * so a page reads them again after a signal. Answers are matched to questions by position, which
 * is why the two lists must grow and be cleared in step.
 */
#include "grammar_test_state.h"

#include "base/next_frame.h"
#include "grammar_course.h"

#include "utils/log_utils.h"

#include <QMetaObject>
#include <QQuickWindow>
#include <QWindow>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Log lines from this class appear under this tag and not under the class name.
const QString kTag = QStringLiteral("GrammarController");

} // namespace

// The course is held by reference and not owned, so it must outlive this object.
GrammarTestState::GrammarTestState(GrammarCourse &course, QObject *parent) : QObject(parent), m_course(course) {}

void GrammarTestState::startTest(const QString &topicId)
{
    // Coming from another topic, the reset emits fieldsChanged before the new values are set, and
    // its delayed update arrives after the one sent below.
    if (!m_currentTestTopicId.isEmpty() && m_currentTestTopicId != topicId)
        resetTest();
    m_currentTestTopicId = topicId;
    m_isTestMode = true;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    GrammarCourse::Test test = m_course.assembleTest(topicId);
    // The local result is not used again, so its questions and note are moved out rather than
    // copied.
    m_testQuestions = std::move(test.questions);
    m_testNote = std::move(test.note);
    notify();
}

// Appends the answer and judges it at once. The scoring compares answer i with question i, so the
// caller must submit once per question before moving on. An index that is no option counts as
// wrong.
void GrammarTestState::submitAnswer(int optionIndex)
{
    // Protects the at() below; with no questions loaded the call does nothing and sends no signal.
    if (m_currentQuestionIndex < 0 || m_currentQuestionIndex >= m_testQuestions.size())
        return;
    m_selectedAnswerIndex = optionIndex;
    m_userAnswers << optionIndex;
    m_isAnswerCorrect = optionIndex == m_testQuestions.at(m_currentQuestionIndex).correctAnswer;
    m_showAnswerFeedback = true;
    notify();
}

// Clears the feedback first, so the next question starts with its options open. With 40 questions,
// index 38 moves to 39, and at 39 the test finishes with the index left there. With an empty list
// the bound is -1, so the test finishes at once.
void GrammarTestState::nextQuestion()
{
    m_showAnswerFeedback = false;
    m_selectedAnswerIndex = -1;
    m_isAnswerCorrect = false;
    if (m_currentQuestionIndex < m_testQuestions.size() - 1)
        ++m_currentQuestionIndex;
    else
        _finishTest();
    notify();
}

void GrammarTestState::_finishTest()
{
    // Questions and answers are kept, because resultView counts them again afterwards.
    m_isTestMode = false;
    int correct = 0;
    for (qsizetype i = 0; i < m_userAnswers.size() && i < m_testQuestions.size(); ++i)
        correct += m_userAnswers.at(i) == m_testQuestions.at(i).correctAnswer ? 1 : 0;
    // The share is taken of the answers given: 36 right out of 40 gives 0.9. Without answers the
    // division would be 0.0 / 0, which is not a number.
    const double score = m_userAnswers.isEmpty() ? 0.0 : double(correct) / m_userAnswers.size();
    if (!m_testQuestions.isEmpty())
        m_course.updateTopicProgress(m_testQuestions.first().topicId, score);
    LogUtils::printLog(kTag, scoreLogMessage(score));
}

QString GrammarTestState::scoreLogMessage(double score)
{
    // The last % is followed by no digit, so arg() leaves it as text: 0.975 gives "97%".
    return QStringLiteral("测试完成，得分: %1%").arg(percentOf(score));
}

// Puts all the test fields back to their starting values before any signal, so a slot that reads
// the getters sees a consistent idle state.
void GrammarTestState::resetTest()
{
    m_isTestMode = false;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    m_testQuestions.clear();
    m_testNote.clear();
    m_currentTestTopicId.clear();
    m_showAnswerFeedback = false;
    m_selectedAnswerIndex = -1;
    m_isAnswerCorrect = false;
    // Each field tells its own change at once; the pages' update follows once the window has drawn
    // its current frame, and a failure there is dropped.
    emit fieldsChanged();
    // A new test may have started by the time this runs; the signal carries no data, so readers
    // simply pick up the fields as they are then.
    _afterFrame([this] {
        try {
            notify();
        } catch (...) {
        }
    });
}

void GrammarTestState::_afterFrame(std::function<void()> step)
{
    QQuickWindow *window = NextFrame::shownWindow();
    if (!window) {
        // Nothing is drawn: after the current event.
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
        // The step has been moved away and the window is null, so going on would be wrong.
        return;
    }
    NextFrame::after(window, this, std::move(step));
}

void GrammarTestState::startComprehensiveTest()
{
    m_isTestMode = true;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    // The course supplies a bare question list here, so the note of an earlier test is cleared
    // below.
    m_testQuestions = m_course.comprehensiveQuestions();
    m_testNote.clear();
    notify();
}

void GrammarTestState::dropForeignTest(const QString &pageTopicId)
{
    // With no test running nothing happens, so the answers of a finished test stay available for
    // its result.
    if (m_isTestMode && m_currentTestTopicId != pageTopicId)
        resetTest();
}

void GrammarTestState::abandonTestLater(const QString &pageTopicId)
{
    if (!m_isTestMode || m_currentTestTopicId != pageTopicId)
        return;
    // Once the window has drawn its current frame, if the same test still runs; a failure there
    // is dropped.
    _afterFrame([this, pageTopicId] {
        // The state is tested again because the test may have finished or been replaced while
        // waiting. The id is captured by value, as the caller's string may be gone by now.
        try {
            if (m_isTestMode && m_currentTestTopicId == pageTopicId)
                resetTest();
        } catch (...) {
        }
    });
}

// The small addend lifts products that fall just short of a whole number: 0.29 * 100 comes out
// slightly below 29 and would otherwise be cut to 28.
int GrammarTestState::percentOf(double fraction) { return int(std::floor(fraction * 100.0 + 1e-9)); }

QVariantMap GrammarTestState::band(double score)
{
    // The grades are Chinese and need UTF-8 decoding; tone and icon are ASCII names.
    auto make = [](const char *grade, const char *tone, const char *icon) {
        return QVariantMap{{QStringLiteral("grade"), QString::fromUtf8(grade)},
                           {QStringLiteral("tone"), QString::fromLatin1(tone)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    // The limits are tested from the top down and include their own value, so 36 of 40 lands here
    // and 0.89 falls to the next one.
    if (score >= 0.9)
        return make("优秀！", "good", "emoji_events");
    if (score >= 0.8)
        return make("很好！", "good", "emoji_events");
    if (score >= 0.7)
        return make("良好", "fair", "thumb_up");
    if (score >= 0.6)
        return make("及格", "fair", "thumb_up");
    return make("需要加强", "poor", "sentiment_dissatisfied");
}

QVariantMap GrammarTestState::questionView() const
{
    if (m_currentQuestionIndex < 0 || m_currentQuestionIndex >= m_testQuestions.size())
        return {};
    const GrammarQuestion &question = m_testQuestions.at(m_currentQuestionIndex);
    const int n = m_currentQuestionIndex + 1;
    const auto total = int(m_testQuestions.size());
    QVariantList options;
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        // The value -1, for nothing selected, matches no option.
        const bool chosen = i == m_selectedAnswerIndex;
        const bool right = i == question.correctAnswer;
        // If option 1 is correct and 2 was chosen, 1 becomes "missed", 2 "wrong" and the rest
        // "other"; choosing 1 makes it "right".
        const char *state = !m_showAnswerFeedback ? "open"
                            : chosen && right    ? "right"
                            : chosen             ? "wrong"
                            : right              ? "missed"
                                                 : "other";
        options << QVariantMap{{QStringLiteral("letter"), QString(QChar(char16_t(u'A' + i)))},
                               {QStringLiteral("text"), question.options.at(i)},
                               {QStringLiteral("state"), QString::fromLatin1(state)}};
    }
    // A correct index outside the options gives an empty text instead of an invalid at(); index 1
    // gives "B. " and the option.
    const QString correctText = question.correctAnswer >= 0 && question.correctAnswer < question.options.size()
                                    ? QString(QChar(char16_t(u'A' + question.correctAnswer))) + QStringLiteral(". ")
                                          + question.options.at(question.correctAnswer)
                                    : QString();
    // At index 2 of 40 this shows question 3, the integer division cuts 7.5 to "7%", and the
    // progress stays 0.075.
    return {{QStringLiteral("number"), QStringLiteral("问题 %1 / %2").arg(n).arg(total)},
            {QStringLiteral("note"), m_testNote},
            {QStringLiteral("percentText"), QStringLiteral("%1%").arg(n * 100 / total)},
            {QStringLiteral("progress"), double(n) / total},
            {QStringLiteral("question"), question.question},
            {QStringLiteral("options"), options},
            {QStringLiteral("explanation"), question.explanation},
            {QStringLiteral("correctText"), correctText},
            {QStringLiteral("isLast"), m_currentQuestionIndex >= total - 1}};
}

// Counts the answers again by the same rule as _finishTest, as no score is stored. After a reset
// it reports 0% and 0 of 0.
QVariantMap GrammarTestState::resultView() const
{
    int correct = 0;
    for (qsizetype i = 0; i < m_userAnswers.size() && i < m_testQuestions.size(); ++i)
        correct += m_userAnswers.at(i) == m_testQuestions.at(i).correctAnswer ? 1 : 0;
    const auto answers = int(m_userAnswers.size());
    const double score = answers ? double(correct) / answers : 0.0;
    // The band is chosen from the exact fraction, not from the truncated percent inserted next.
    QVariantMap view = band(score);
    view.insert(QStringLiteral("percent"), QStringLiteral("%1%").arg(answers ? correct * 100 / answers : 0));
    view.insert(QStringLiteral("summary"), QStringLiteral("答对 %1 题，共 %2 题").arg(correct).arg(m_testQuestions.size()));
    view.insert(QStringLiteral("correct"), correct);
    view.insert(QStringLiteral("total"), int(m_testQuestions.size()));
    return view;
}

