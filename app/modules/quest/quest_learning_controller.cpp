/*
 * Runs one lesson as a small state machine: knowledge points, shuffled questions, then a result
 * that is recorded when passed. The operations change plain members and finish in sync(), which
 * refreshes the row models first and then has the property changes told. The view maps are
 * computed from those members at each read, so there is no second copy of the state to keep in
 * step. Answers are stored by position in the current question order, which ties the answer slots
 * to the shuffled list. Speech runs beside this as a coroutine and changes only the playing flag.
 */
#include "quest_learning_controller.h"
#include "quest_pages.h"

#include "speech/hybrid_tts_service.h"
#include "modules/quest/services/quest_progress_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QPointer>
#include <QRegularExpression>

#include <exception>
#include <functional>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("QuestLearningController");
const QString kPlayAudioTag = QStringLiteral("QuestLearningController.playAudio");

// Says `text` through `speaker` (a failure logged, and toasted while `shown` answers true), then
// waits for the tail after it.
QCoro::Task<void> spokenWithTail(QuestLearningController::Speaker speaker, QString text, std::function<bool()> shown)
{
    // `shown` is asked at the moment of failure, not when speaking starts, so a lesson closed in
    // between raises no toast.
    const auto failed = [&shown] {
        if (shown())
            ToastUtils::showError(QStringLiteral("播放失败"));
    };
    try {
        QCoro::Task<bool> speaking = speaker(text, QStringLiteral("ru"));
        const bool spoken = co_await speaking;
        // A speaker can fail without throwing: false gets the same toast as an exception.
        if (!spoken)
            failed();
        LogUtils::printLog(kTag, QStringLiteral("播放俄语: ") + text);
    } catch (const std::exception &error) {
        LogUtils::printLog(kTag, QStringLiteral("播放音频失败: ") + QString::fromUtf8(error.what()), kPlayAudioTag, LogLevel::error);
        failed();
    } catch (...) {
        // Any failure of the speech request ends the same way, so the playing flag always returns.
        LogUtils::printLog(kTag, QStringLiteral("播放音频失败: unknown error"), kPlayAudioTag, LogLevel::error);
        failed();
    }
    // Both handlers fall through to here, so the 500 ms tail follows a failure as well as a spoken
    // text.
    auto tail = zf::delay(std::chrono::milliseconds(QuestLearningController::audioTailMs));
    co_await tail;
}
const QString kKnowledge = QStringLiteral("knowledge");
const QString kTest = QStringLiteral("test");
const QString kResult = QStringLiteral("result");

// Takes the zero-based position; index 0 reads 第 1 题.
QString questionLabel(int index) { return QStringLiteral("第 %1 题").arg(index + 1); }

// The app's speech service, in Russian.
QCoro::Task<bool> speakWithService(QString text, QString language)
{
    // A missing service is turned into an exception, which spokenWithTail catches and reports like
    // any other failed playback.
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts)
        throw std::runtime_error("speech service not registered");
    QCoro::Task<bool> speaking = tts->speak(std::move(text), std::move(language));
    const bool spoken = co_await speaking;
    co_return spoken;
}

} // namespace

QuestLearningController::QuestLearningController(QObject *parent)
    : BaseController(parent), m_speaker(&speakWithService), m_random(defaultQuestRandom())
{
    m_changes.capture();
}

void QuestLearningController::onInit() { BaseController::onInit(); }

void QuestLearningController::onClose()
{
    // Set before the speech is stopped: if stopping makes the running playback fail, its `shown`
    // check already finds the lesson closed and no toast appears.
    m_closed = true;
    // A word or example still being spoken ends with the lesson, not over the map.
    if (m_isPlayingAudio) {
        if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
            // Not awaited, since onClose is a plain function; closing goes on while the stop may
            // still be under way.
            auto stopping = tts->stop();
            Q_UNUSED(stopping);
        }
    }
    BaseController::onClose();
}

void QuestLearningController::onReady()
{
    BaseController::onReady();
    // An earlier direct call of _initData wins, and the route's arguments are then not read.
    if (m_initialized)
        return;
    // The route that made this controller is on the stack by now.
    const zf::Router &router = zf::Router::instance();
    zf::RouteContext *own = nullptr;
    // Looks the route up by its controller, because the current route need not be the one that
    // owns this lesson.
    for (zf::RouteContext *route : router.stack())
        if (route->controller() == this)
            own = route;
    if (!own)
        own = router.current();
    // Without any route an invalid QVariant is passed on, which _initData handles like a missing
    // level.
    _initData(own ? own->arguments() : QVariant());
}

void QuestLearningController::_initData(const QVariant &arguments)
{
    if (m_initialized)
        return;
    // Set before the work starts, so a failed attempt counts too and is not repeated by onReady.
    m_initialized = true;
    try {
        // Every kind of wrong argument ends in the same null: a value that is no map converts to
        // an empty one, a missing key gives a null object, and qobject_cast rejects objects of
        // another class.
        auto *level = qobject_cast<QuestLevelModel *>(arguments.toMap().value(QStringLiteral("level")).value<QObject *>());
        if (!level)
            throw std::invalid_argument("the lesson was opened without a level");
        m_currentLevel = level;
        m_progressService = QuestProgressService::ensureRegistered();
        m_progressService->markLevelAsVisited(level->levelId());
        // The lesson holds its own list, so shuffling it leaves the order inside the level as it
        // was.
        m_testQuestions = level->questions();
        questShuffle(m_testQuestions, m_random);
        // Has to come after the questions are assigned, because the number of slots is taken from
        // them.
        freshAnswers();
        LogUtils::printLog(kTag, QStringLiteral("关卡初始化完成: ") + level->levelName());
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), QStringLiteral("QuestLearningController._initData"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("unknown error"), QString(), QStringLiteral("QuestLearningController._initData"));
    }
    // Outside the try block, so the views are also brought up to date after a failed start.
    sync();
}

// m_currentLevel is a QPointer and turns null by itself when the level object is destroyed, so its
// readers test it before use.
QString QuestLearningController::levelName() const { return m_currentLevel ? m_currentLevel->levelName() : QString(); }

// One empty slot for each question. An empty optional means "not answered", which stays distinct
// from an answer that is an empty string.
void QuestLearningController::freshAnswers()
{
    m_userAnswers = QList<std::optional<QString>>(m_testQuestions.size());
}

// ---- knowledge phase

void QuestLearningController::setCurrentKnowledgeIndex(int index)
{
    // With point 3 current, 0 to 2 are accepted, while 3, 4 and -1 change nothing and cause no
    // sync.
    if (index < 0 || index > m_currentKnowledgeIndex || index == m_currentKnowledgeIndex)
        return;
    m_currentKnowledgeIndex = index;
    sync();
}

// The point on screen counts as reached: the first of four gives 0.25, the last 1.0. The zero
// check keeps an empty level from dividing by zero.
double QuestLearningController::knowledgeProgress() const
{
    const int count = m_currentLevel ? m_currentLevel->knowledgePointCount() : 0;
    return count == 0 ? 0.0 : double(m_currentKnowledgeIndex + 1) / count;
}

std::optional<KnowledgePointModel> QuestLearningController::currentKnowledge() const
{
    // A level without points is covered as well, since index 0 already equals its count.
    if (!m_currentLevel || m_currentKnowledgeIndex < 0 || m_currentKnowledgeIndex >= m_currentLevel->knowledgePointCount())
        return std::nullopt;
    return m_currentLevel->knowledgePoints().at(m_currentKnowledgeIndex);
}

void QuestLearningController::nextKnowledge()
{
    const int count = m_currentLevel ? m_currentLevel->knowledgePointCount() : 0;
    // With three points, indexes 0 and 1 advance and 2 starts the test. Without a level or points
    // the bound is -1, so the test phase starts at once.
    if (m_currentKnowledgeIndex < count - 1) {
        ++m_currentKnowledgeIndex;
        sync();
    } else {
        startTest();
    }
}

void QuestLearningController::previousKnowledge()
{
    if (m_currentKnowledgeIndex > 0) {
        --m_currentKnowledgeIndex;
        sync();
    }
}

// Does not clear the answers or the answered flag; it relies on _initData or restartLearning
// having left them fresh before the knowledge phase.
void QuestLearningController::startTest()
{
    m_currentPhase = kTest;
    m_currentQuestionIndex = 0;
    LogUtils::printLog(kTag, QStringLiteral("开始测试阶段"));
    sync();
}

// ---- test phase

double QuestLearningController::testProgress() const
{
    return m_testQuestions.isEmpty() ? 0.0 : double(m_currentQuestionIndex + 1) / m_testQuestions.size();
}

std::optional<QuestionModel> QuestLearningController::currentQuestion() const
{
    if (m_currentQuestionIndex < 0 || m_currentQuestionIndex >= m_testQuestions.size())
        return std::nullopt;
    return m_testQuestions.at(m_currentQuestionIndex);
}

void QuestLearningController::selectAnswer(const QString &answer)
{
    // The first choice is final: later taps are ignored until nextQuestion, retryTest or
    // restartLearning clears the flag.
    if (m_hasAnswered)
        return;
    const std::optional<QuestionModel> question = currentQuestion();
    if (!question)
        return;
    // The index is in range here: currentQuestion() has checked it against the questions, and the
    // answers have one slot for each of them.
    m_userAnswers[m_currentQuestionIndex] = answer;
    // Compares the exact text, so an option counts as right only when it equals correctAnswer
    // character for character.
    m_isAnswerCorrect = answer == question->correctAnswer;
    m_hasAnswered = true;
    LogUtils::printLog(kTag, QStringLiteral("用户选择答案: %1, 正确答案: %2, 结果: %3")
                                 .arg(answer, question->correctAnswer,
                                      m_isAnswerCorrect ? QStringLiteral("正确") : QStringLiteral("错误")));
    sync();
}

// Does not ask whether an answer was given; a question passed over keeps its empty slot and is not
// counted as correct.
void QuestLearningController::nextQuestion()
{
    // Both flags describe the current question only, so they are cleared before the index moves
    // and the next sync() shows the new question as unanswered.
    m_hasAnswered = false;
    m_isAnswerCorrect = false;
    // size() is signed, so an empty list gives -1 here and leads straight to the result.
    if (m_currentQuestionIndex < m_testQuestions.size() - 1) {
        ++m_currentQuestionIndex;
        sync();
    } else {
        showResult();
    }
}

// For 2 of 3 the sum is (400 + 3) / 6 = 67; for 1 of 8, exactly 12.5 percent, it is (200 + 8) / 16
// = 13. A total of zero returns 0 before the division.
int QuestLearningController::accuracyOf(int correct, int total)
{
    if (total <= 0)
        return 0;
    // Exact integer rounding: 100 × correct / total, halves up (the values are never negative).
    return (200 * correct + total) / (2 * total);
}

// Counted anew from the stored answers at each call, so no running score has to be reset on a
// retry. Empty slots add to the total but not to the right answers.
QuestTestStats QuestLearningController::calculateStats() const
{
    QuestTestStats stats;
    for (qsizetype i = 0; i < m_testQuestions.size(); ++i)
        if (i < m_userAnswers.size() && m_userAnswers.at(i) && *m_userAnswers.at(i) == m_testQuestions.at(i).correctAnswer)
            ++stats.correctCount;
    stats.totalCount = int(m_testQuestions.size());
    stats.accuracy = accuracyOf(stats.correctCount, stats.totalCount);
    stats.score = stats.accuracy;
    return stats;
}

bool QuestLearningController::isPassed() const
{
    // A test without questions has no score and passes nothing.
    const QuestTestStats stats = calculateStats();
    // The rounded accuracy is compared: 7 of 8 is 87.5 percent, counts as 88, and would pass a
    // mark of 88.
    return m_currentLevel && stats.totalCount > 0 && stats.accuracy >= m_currentLevel->requiredAccuracy();
}

void QuestLearningController::showResult()
{
    m_currentPhase = kResult;
    const QuestTestStats stats = calculateStats();
    const bool passed = isPassed();
    // A pass implies a level, as isPassed() tests for one, so m_currentLevel is used below without
    // a further check.
    if (passed) {
        if (m_progressService)
            m_progressService->completeLevel(m_currentLevel->levelId(), stats.score, stats.correctCount, stats.totalCount);
        ToastUtils::showSuccess(QStringLiteral("恭喜通过！解锁下一关！"));
    } else {
        ToastUtils::showInfo(QStringLiteral("再接再厉，继续加油！"));
    }
    LogUtils::printLog(kTag, QStringLiteral("测试完成 - 得分: %1, 正确率: %2%, 通过: %3")
                                 .arg(stats.score)
                                 .arg(stats.accuracy)
                                 .arg(passed ? QStringLiteral("true") : QStringLiteral("false")));
    sync();
}

void QuestLearningController::retryTest()
{
    m_currentPhase = kTest;
    m_currentQuestionIndex = 0;
    // Answers belong to positions, not to questions. If they were kept across the new shuffle, an
    // old answer would be judged against whichever question landed in its place.
    freshAnswers();
    m_hasAnswered = false;
    m_isAnswerCorrect = false;
    questShuffle(m_testQuestions, m_random);
    sync();
}

// Resets what retryTest resets and also returns to the first knowledge point. The level stays the
// same, and its visit is not recorded again.
void QuestLearningController::restartLearning()
{
    m_currentPhase = kKnowledge;
    m_currentKnowledgeIndex = 0;
    m_currentQuestionIndex = 0;
    freshAnswers();
    m_hasAnswered = false;
    m_isAnswerCorrect = false;
    questShuffle(m_testQuestions, m_random);
    sync();
}

// ---- speech and navigation

QCoro::Task<void> QuestLearningController::playAudio(QString text)
{
    // Returns before the playing flag is raised, so an empty text has no tail and no flag to take
    // back.
    if (text.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无内容"));
        co_return;
    }
    m_isPlayingAudio = true;
    sync();
    // The lesson may have closed meanwhile: a word cut short by leaving it tells nothing over the map.
    const QPointer<QuestLearningController> self(this);
    // The lambda captures the QPointer instead of `this`, because it runs inside a separate
    // coroutine that may outlast the controller. After a false result no member is touched any
    // more, so the flag is lowered only on the path below.
    if (!co_await whileAlive(spokenWithTail(m_speaker, text, [self] { return self && !self->m_closed; })))
        co_return;
    m_isPlayingAudio = false;
    sync();
}

// The returned task is dropped, as a QCoro task starts at once and runs on without its handle.
// playAudio takes the text by value, so the caller's string may go away meanwhile.
void QuestLearningController::speak(const QString &text) { playAudio(text); }

void QuestLearningController::backToMap() { zf::Router::instance().back(); }

QString QuestLearningController::phaseView(const QString &phase)
{
    if (phase == kKnowledge)
        return QuestPages::widgets_KnowledgeView.toString();
    if (phase == kTest)
        return QuestPages::widgets_TestView.toString();
    if (phase == kResult)
        return QuestPages::widgets_ResultView.toString();
    return {};
}

bool QuestLearningController::_containsRussian(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // А to я form one unbroken range in Unicode, but Ё and ё lie outside it and need their own
        // tests.
        if ((u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451)
            return true;
    }
    return false;
}

QString QuestLearningController::_extractRussianText(const QString &question)
{
    // The lazy match ends at the next quote mark, so two quoted words are not taken as one long
    // text.
    static const QRegularExpression quoted(QStringLiteral("\"(.*?)\""));
    // The combining stress mark (U+0301) belongs to the word it stands in.
    static const QRegularExpression run(QStringLiteral("[А-Яа-яЁё\\x{0301}\\s]+"));
    const QRegularExpressionMatch match = quoted.match(question);
    // For `Что значит "привет"?` this returns привет. Only the first quoted pair is examined; if
    // it holds no Russian letter, the whole question is searched below.
    if (match.hasMatch() && _containsRussian(match.captured(1)))
        return match.captured(1);
    // The first run that holds a letter (a run of white space alone is no Russian text).
    QRegularExpressionMatchIterator runs = run.globalMatch(question);
    // In `Word is дом` the first run is the space after "Word", which trims to nothing and is
    // skipped; the next one yields дом.
    while (runs.hasNext()) {
        const QString found = runs.next().captured(0).trimmed();
        if (!found.isEmpty())
            return found;
    }
    return question;
}

// ---- views

QVariantMap QuestLearningController::knowledgeView() const
{
    const std::optional<KnowledgePointModel> point = currentKnowledge();
    // The other keys are absent in this case, so a reader has to test hasPoint first.
    if (!point)
        return {{QStringLiteral("hasPoint"), false}};
    QVariantList examples;
    for (const ExampleModel &example : point->examples)
        examples.append(QVariantMap{{QStringLiteral("russian"), example.russian}, {QStringLiteral("chinese"), example.chinese}});
    // True exactly where nextKnowledge() would start the test, which keeps the button's label in
    // line with its effect. The level exists here because a point was found.
    const bool last = m_currentKnowledgeIndex + 1 == m_currentLevel->knowledgePointCount();
    return {{QStringLiteral("hasPoint"), true},
            {QStringLiteral("title"), point->title},
            {QStringLiteral("content"), point->content},
            {QStringLiteral("examples"), examples},
            {QStringLiteral("showPrevious"), m_currentKnowledgeIndex > 0},
            {QStringLiteral("mainLabel"), last ? QStringLiteral("开始测试") : QStringLiteral("下一步")},
            {QStringLiteral("mainIcon"), last ? QStringLiteral("play_arrow") : QStringLiteral("arrow_forward")}};
}

// The rows are replaced before the signals go out, so a handler that reacts to a property and
// reads a list finds both in the same state.
void QuestLearningController::sync()
{
    m_knowledgeRows.setRows(knowledgeList());
    m_questionRows.setRows(questionList());
    // Without a question the view map has no "options" entry; the lookup then converts to an empty
    // list and the old options disappear.
    m_optionRows.setRows(questionView().value(QStringLiteral("options")).toList());
    m_changes.retell();
}

QVariantList QuestLearningController::knowledgeList() const
{
    QVariantList list;
    if (!m_currentLevel)
        return list;
    const QList<KnowledgePointModel> &points = m_currentLevel->knowledgePoints();
    for (int i = 0; i < points.size(); ++i) {
        const QString state = i < m_currentKnowledgeIndex   ? QStringLiteral("done")
                              : i == m_currentKnowledgeIndex ? QStringLiteral("current")
                                                             : QStringLiteral("later");
        list.append(QVariantMap{{QStringLiteral("number"), i + 1},
                                {QStringLiteral("title"), points.at(i).title},
                                {QStringLiteral("state"), state}});
    }
    return list;
}

QVariantMap QuestLearningController::questionView() const
{
    const std::optional<QuestionModel> question = currentQuestion();
    if (!question)
        return {{QStringLiteral("hasQuestion"), false}};
    // value() gives an empty optional for an index outside the list, where at() would assert.
    const std::optional<QString> stored = m_userAnswers.value(m_currentQuestionIndex);
    QVariantList options;
    for (int i = 0; i < question->options.size(); ++i) {
        const QString &text = question->options.at(i);
        // Options are told apart by their text alone, so the texts within one question should
        // differ.
        const bool chosen = stored && *stored == text;
        const bool right = text == question->correctAnswer;
        QString state = QStringLiteral("neutral");
        QString icon;
        // selectAnswer stores the choice and raises the flag together, so a stored choice without
        // the flag occurs, for instance, once nextQuestion() has left the last question.
        if (!m_hasAnswered) {
            if (chosen)
                state = QStringLiteral("selected");
        } else if (chosen) {
            state = right ? QStringLiteral("chosenRight") : QStringLiteral("chosenWrong");
            icon = right ? QStringLiteral("check_circle") : QStringLiteral("cancel");
        } else if (right) {
            // After a wrong choice the right option is shown too: with A chosen and B correct, A
            // is "chosenWrong", B "right" and the rest "neutral".
            state = QStringLiteral("right");
        }
        // 65 is the code of 'A', so index 0 gives A and 3 gives D; letters run out after 26
        // options.
        options.append(QVariantMap{{QStringLiteral("letter"), QString(QChar(char16_t(65 + i)))},
                                   {QStringLiteral("text"), text},
                                   {QStringLiteral("chosen"), chosen},
                                   {QStringLiteral("state"), state},
                                   {QStringLiteral("icon"), icon},
                                   {QStringLiteral("speakable"), _containsRussian(text)}});
    }
    // Matches the branch in nextQuestion(), so the button offers the result exactly when pressing
    // it leads there.
    const bool last = m_currentQuestionIndex + 1 == m_testQuestions.size();
    return {{QStringLiteral("hasQuestion"), true},
            {QStringLiteral("badge"), questionLabel(m_currentQuestionIndex)},
            {QStringLiteral("question"), question->question},
            {QStringLiteral("speakable"), _containsRussian(question->question)},
            {QStringLiteral("speakText"), _extractRussianText(question->question)},
            {QStringLiteral("options"), options},
            {QStringLiteral("answered"), m_hasAnswered},
            {QStringLiteral("mainLabel"), m_hasAnswered ? (last ? QStringLiteral("查看结果") : QStringLiteral("继续"))
                                                        : QStringLiteral("确认")},
            {QStringLiteral("mainIcon"), m_hasAnswered ? (last ? QStringLiteral("check") : QStringLiteral("arrow_forward"))
                                                       : QString()},
            {QStringLiteral("storedAnswer"), stored.value_or(QString())},
            {QStringLiteral("confirmEnabled"), stored.has_value()}};
}

QVariantList QuestLearningController::questionList() const
{
    QVariantList list;
    for (int i = 0; i < m_testQuestions.size(); ++i) {
        const bool current = i == m_currentQuestionIndex;
        const std::optional<QString> stored = m_userAnswers.value(i);
        QString marker;
        // Right or wrong is told for the current question only. With the third of five just
        // answered wrongly, and the two before it answered, the markers are answered, answered,
        // wrong, open, open.
        if (current && m_hasAnswered && stored)
            marker = *stored == m_testQuestions.at(i).correctAnswer ? QStringLiteral("right") : QStringLiteral("wrong");
        else if (current)
            marker = QStringLiteral("current");
        else if (stored)
            marker = QStringLiteral("answered");
        else
            marker = QStringLiteral("open");
        list.append(QVariantMap{{QStringLiteral("number"), i + 1},
                                {QStringLiteral("label"), questionLabel(i)},
                                {QStringLiteral("current"), current},
                                {QStringLiteral("marker"), marker}});
    }
    return list;
}

// Can be read in any phase; before the test is finished, open questions simply appear as not
// right.
QVariantMap QuestLearningController::resultView() const
{
    const QuestTestStats stats = calculateStats();
    const bool passed = isPassed();
    QVariantList answers;
    // Follows the shuffled order, so the labels match the numbers the learner saw during the test.
    for (int i = 0; i < m_testQuestions.size(); ++i) {
        const QuestionModel &question = m_testQuestions.at(i);
        const std::optional<QString> stored = m_userAnswers.value(i);
        answers.append(QVariantMap{{QStringLiteral("label"), questionLabel(i)},
                                   {QStringLiteral("question"), question.question},
                                   {QStringLiteral("hasAnswer"), stored.has_value()},
                                   {QStringLiteral("userAnswer"), stored.value_or(QString())},
                                   {QStringLiteral("isRight"), stored && *stored == question.correctAnswer},
                                   {QStringLiteral("correctAnswer"), question.correctAnswer}});
    }
    return {{QStringLiteral("passed"), passed},
            {QStringLiteral("title"), passed ? QStringLiteral("恭喜通过！") : QStringLiteral("再接再厉！")},
            {QStringLiteral("subtitle"), passed ? QStringLiteral("已解锁下一关卡") : QStringLiteral("继续加油，你能行的！")},
            {QStringLiteral("correctCount"), stats.correctCount},
            {QStringLiteral("totalCount"), stats.totalCount},
            {QStringLiteral("score"), QString::number(stats.score)},
            {QStringLiteral("accuracyText"), QString::number(stats.accuracy) + u'%'},
            {QStringLiteral("countText"), QStringLiteral("%1/%2").arg(stats.correctCount).arg(stats.totalCount)},
            {QStringLiteral("answers"), answers}};
}
