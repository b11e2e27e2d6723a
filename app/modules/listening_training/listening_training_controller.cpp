/*
 * Runs a listening drill from the choice of a wordbook to the result dialog. startTraining turns
 * the chosen book, source and type into a session; each question then clears the answer, restarts
 * the answer clock and may play its text, and submitAnswer folds a record back into the session
 * until nextQuestion runs past the end. Playing and dialogs are coroutines that can resume after
 * the learner has moved on, so after a wait they compare the closed flag, the question run or a
 * play ticket with what they started from.
 */
#include "listening_training_controller.h"

#include "base/controller/assign_if_changed.h"

#include "listening_study_settings.h"
#include "listening_training_pages.h"

#include "modules/study_plan/wordbook_cover.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_preload_manager.h"
#include "global/services/user_manager.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "clock.h"
#include "container.h"

#include <exception>

using namespace listening;
using namespace std::chrono_literals;

namespace {

const QString kTag = QStringLiteral("ListeningTrainingController");
const QString kRussian = QStringLiteral("ru");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The pointer must not be null, since rethrowing a null one is undefined; the callers pass an
// exception they have caught.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// What spoke before is stopped, and the voice is given a moment before it speaks again.
QCoro::Task<void> stopBeforeSpeaking(HybridTtsService *tts)
{
    co_await tts->stop();
    co_await zf::delay(50ms);
}

// The selection page draws the business books with the office building, the study plan's own
// covers with the briefcase; the category rules are the same.
QString _getBookIcon(const QString &category)
{
    const QString icon = WordbookCover::icon(category);
    // Just this one icon name is replaced; any other passes through as WordbookCover gave it.
    return icon == QLatin1String("business_center") ? QStringLiteral("business") : icon;
}

} // namespace

// The service may be missing here; loading and starting check for it and report that like any
// other failure.
ListeningTrainingController::ListeningTrainingController()
    : m_service(zf::Container::instance().tryFind<ListeningTrainingService>())
{
    // The rows carry the selected mark as well as the book's data, so they are rebuilt from the
    // whole view when the list or the choice changes.
    connect(this, &ListeningTrainingController::wordbooksChanged, this,
            [this] { m_userWordbooksModel.setRows(userWordbooksView()); });
}

ListeningTrainingController::~ListeningTrainingController() = default;

void ListeningTrainingController::onInit()
{
    OptimizedBaseController::onInit();
    _initializeControllers();
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            if (loggedIn)
                _loadUserWordbooks();
            else
                _clearTrainingData();
        });
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(),
                                      [this](const UserInfoBean &) { _loadUserWordbooks(); });
    // isMeaningMode looks the settings up afresh at each call; this connection just tells the
    // views to read it again.
    if (ListeningStudySettings *settings = ListeningStudySettings::registered()) {
        m_settings = settings;
        subscriptions.push_back(connect(settings, &ListeningStudySettings::changed, this,
                                        &ListeningTrainingController::meaningModeChanged));
    }
}

void ListeningTrainingController::onReady()
{
    OptimizedBaseController::onReady();
    _loadUserWordbooks();
}

void ListeningTrainingController::onClose()
{
    // Set before anything is stopped, so that a playing which resumes because of the stop sees the
    // closed flag and ends without a message.
    _isClosed = true;
    // Makes the run held by a waiting auto-play out of date.
    ++m_questionRun;
    for (zf::TimerHandle &timer : timers)
        timer.cancel();
    timers.clear();
    stopAudio();
    _disposeControllers();
    OptimizedBaseController::onClose();
    log(QStringLiteral("听力训练控制器已关闭，音频已停止"));
}

// The answer field is the QML text field bound to `userAnswer`; focusing it is a signal.
void ListeningTrainingController::_initializeControllers() {}

void ListeningTrainingController::_disposeControllers() {}

QCoro::Task<void> ListeningTrainingController::_loadUserWordbooks()
{
    showLoading(QStringLiteral("加载词书中..."));
    std::exception_ptr failure;
    try {
        // Thrown so that a missing service takes the same path as a failed request: one log entry
        // and one message.
        if (!m_service)
            throw std::runtime_error("ListeningTrainingService is not registered");
        auto answer = co_await whileAlive(m_service->getUserWordbooks());
        // Without an answer the coroutine ends here, before it touches a member again.
        if (!answer)
            co_return;
        QList<UserWordbook> &books = *answer;
        // Replaced after the request succeeded, so a failed reload leaves the earlier list on
        // screen.
        m_userWordbooks = std::move(books);
        emit wordbooksChanged();
        if (m_userWordbooks.isEmpty())
            ToastUtils::showInfo(QStringLiteral("您还没有添加任何词书，请先添加词书后再进行听力训练"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("加载词书失败: ") + errorText(failure));
        ToastUtils::showError(QStringLiteral("加载词书失败，请稍后重试"));
    }
    // The start button stays hidden while a start still waits for its words.
    if (m_starting)
        showLoading(QStringLiteral("加载单词中..."));
    else
        hideLoading();
}

QVariantList ListeningTrainingController::userWordbooksView() const
{
    // The selected book is held as a copy, so its mark is found by comparing ids and survives a
    // reload that replaces the list.
    QVariantList list;
    for (const UserWordbook &book : m_userWordbooks)
        list.append(QVariantMap{{QStringLiteral("id"), book.id},
                                {QStringLiteral("title"), book.title},
                                {QStringLiteral("description"), book.description},
                                {QStringLiteral("wordCount"), book.wordCount},
                                {QStringLiteral("category"), book.category},
                                {QStringLiteral("icon"), _getBookIcon(book.category)},
                                {QStringLiteral("color"), WordbookCover::color(book.category)},
                                {QStringLiteral("selected"), m_selectedWordbook && m_selectedWordbook->id == book.id}});
    return list;
}

void ListeningTrainingController::selectWordbook(const UserWordbook &book)
{
    m_selectedWordbook = book;
    // The list itself is the same, but the selected mark in its rows has moved.
    emit wordbooksChanged();
}

void ListeningTrainingController::selectWordbookById(const QString &id)
{
    // An id that is not in the list leaves the current choice as it was.
    for (const UserWordbook &book : m_userWordbooks)
        if (book.id == id)
            return selectWordbook(book);
}

void ListeningTrainingController::setDataSource(DataSourceType source)
{
    assignIfChanged(this, m_dataSource, source, &ListeningTrainingController::choicesChanged);
}

void ListeningTrainingController::setDataSourceIndex(int index)
{
    // Index 1 means review; any other value, -1 included, falls back to new words.
    setDataSource(index == 1 ? DataSourceType::review : DataSourceType::newWords);
}

void ListeningTrainingController::setQuestionType(ListeningQuestionType type)
{
    assignIfChanged(this, m_questionType, type, &ListeningTrainingController::choicesChanged);
}

void ListeningTrainingController::setQuestionTypeIndex(int index)
{
    // Index 1 means sentences, and any other value means single words.
    setQuestionType(index == 1 ? ListeningQuestionType::sentence : ListeningQuestionType::word);
}

QCoro::Task<void> ListeningTrainingController::refreshWordbooks() { return _loadUserWordbooks(); }

void ListeningTrainingController::refresh() { refreshWordbooks(); }

QString ListeningTrainingController::noWordsMessage(bool isReview)
{
    // The text names what is missing and points to the other source: without review words it
    // suggests new ones, and the other way round.
    return QStringLiteral("该词书暂无") + (isReview ? QStringLiteral("待复习单词") : QStringLiteral("每日学习单词"))
           + QStringLiteral("，请选择其他词书或切换到") + (isReview ? QStringLiteral("新学词") : QStringLiteral("复习词"))
           + QStringLiteral("模式");
}

QCoro::Task<void> ListeningTrainingController::startTraining()
{
    if (!m_selectedWordbook) {
        ToastUtils::showInfo(QStringLiteral("请先选择词书"));
        co_return;
    }
    showLoading(QStringLiteral("加载单词中..."));
    // Also makes startAndOpen ignore further taps until this start is over.
    m_starting = true;
    // The book, the type and the source are copied before the wait, so a choice changed meanwhile
    // cannot mix into the session being built.
    const UserWordbook book = *m_selectedWordbook;
    const ListeningQuestionType type = m_questionType;
    const bool isReview = m_dataSource == DataSourceType::review;
    std::exception_ptr failure;
    try {
        if (!m_service)
            throw std::runtime_error("ListeningTrainingService is not registered");
        auto answer = co_await whileAlive(m_service->generateQuestionsFromLearningWords(book.id, type, isReview));
        if (!answer)
            co_return;
        const QList<ListeningQuestion> &questions = *answer;
        if (questions.isEmpty()) {
            // The book has words: today's were learned already, which the book-less text would hide.
            ToastUtils::showInfo(m_service->lastDailyGoalMet() ? dailyWordsLearnedMessage : noWordsMessage(isReview));
        } else {
            // The session has to be in place first, because both the first question and the
            // preloading read it from the member.
            m_currentSession = m_service->createSession(book.id, book.title, type, questions);
            _startFirstQuestion();
            preloadAllAudios();
            log(QStringLiteral("开始训练: %1 道题").arg(questions.size()));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("开始训练失败: ") + errorText(failure));
        ToastUtils::showError(QStringLiteral("开始训练失败，请稍后重试"));
    }
    // Reached after a success, an empty result and a caught failure alike, so none of them leaves
    // the loading state on.
    m_starting = false;
    hideLoading();
}

void ListeningTrainingController::startAndOpen()
{
    // A wordbook reload in progress blocks the start as well as an earlier start does.
    if (isLoading() || m_starting)
        return;
    _startAndOpen();
}

QCoro::Task<void> ListeningTrainingController::_startAndOpen()
{
    // startTraining reports its own failures.
    if (co_await whileAlive(startTraining()) && !_isClosed && isTraining())
        _pushSessionPage();
}

void ListeningTrainingController::_pushSessionPage()
{
    zf::PageRequest request;
    request.page = ListeningTrainingPages::ListeningTrainingPage;
    request.controller = controllerOf<ListeningTrainingController>();
    zf::Router::instance().toPage(std::move(request));
    // Cleared again by sessionPageClosed; the wrong-answer sheet and the way back from the result
    // depend on it.
    m_sessionPageOpen = true;
}

void ListeningTrainingController::openWordbookStore()
{
    // The training may have closed while the store was open: then nothing is refreshed.
    launch(
        zf::Router::instance().toForResult(Routes::vocabularyStore),
        [this] {
            if (!_isClosed)
                refreshWordbooks();
        },
        QStringLiteral("打开词书商店失败: "), false);
}

void ListeningTrainingController::openStudySettings() { zf::Router::instance().to(Routes::studySettings); }

void ListeningTrainingController::_startFirstQuestion()
{
    if (!m_currentSession || m_currentSession->questions.isEmpty())
        return;
    m_currentQuestionIndex = 0;
    m_currentQuestion = m_currentSession->questions.front();
    // Raised before _autoPlay notes it. If the run goes from 4 to 5, a timer left over from 4
    // finds 5 when it fires and stays silent.
    ++m_questionRun;
    // Sent while the old answer is still in place: the letter tiles see the new question id and
    // build their pool, and the emptied answer that follows then finds no placed tiles and causes
    // no second shuffle.
    emit sessionChanged();
    _resetQuestionState();
    _startAnswerTimer();
    _autoPlay();
}

bool ListeningTrainingController::isMeaningMode() const { return ListeningStudySettings::spellingModeMeaning(); }

void ListeningTrainingController::_autoPlay()
{
    // Asked by meaning, the question starts silent; the learner can still have it spoken through
    // play.
    if (isMeaningMode())
        return;
    // Both counters are copied now and compared when the timer fires, which shows whether the
    // question changed or the learner played it in between.
    const quint64 run = m_questionRun;
    const quint64 taps = m_learnerPlays;
    timers.push_back(zf::Clock::instance().singleShot(autoPlayDelay, this, [this, run, taps] {
        // A timer of a question no longer on screen, or of a closed page, plays nothing; nor does
        // one during whose wait the learner played the question: that playing goes on.
        if (!_isClosed && run == m_questionRun && taps == m_learnerPlays)
            playAudio();
    }));
}

// Clears what belongs to one attempt at a new question, including its play count. The question,
// its index and the answer clock are left to the caller, and one answerChanged covers all the
// fields.
void ListeningTrainingController::_resetQuestionState()
{
    m_userAnswer.clear();
    m_playCount = 0;
    m_answerStatus.reset();
    m_isAnswerSubmitted = false;
    m_showWordDetails = false;
    emit answerChanged();
    emit focusAnswerRequested();
}

void ListeningTrainingController::_startAnswerTimer() { answerStartTime = zf::Clock::instance().now(); }

int ListeningTrainingController::_getAnswerTimeSeconds() const
{
    // Without a noted start the time counts as 0 seconds.
    if (!answerStartTime)
        return 0;
    // Whole seconds, with the rest cut off: 7900 ms counts as 7.
    return int(answerStartTime->msecsTo(zf::Clock::instance().now()) / 1000);
}

QCoro::Task<void> ListeningTrainingController::playAudio()
{
    if (!m_currentQuestion)
        co_return;
    // The run and the text are copied because the current question can change during the waits
    // below.
    const quint64 run = m_questionRun;
    const QString text = m_currentQuestion->text;
    // A later playing (a replay) stops this one, which the speech service then answers with
    // false: only the latest tells how its audio went.
    const LatestRequest::Ticket play = m_plays.begin();
    // Noted before the first wait, so play can recognise this playing even while the voice is
    // still pausing.
    m_playBegunRun = run;
    m_playBegunMs = zf::Clock::instance().nowMs();
    std::exception_ptr failure;
    try {
        HybridTtsService *tts = zf::Container::instance().tryFind<HybridTtsService>();
        if (!tts)
            throw std::runtime_error("HybridTtsService is not registered");
        // If a later playing began, the page closed or the question changed during the pause,
        // nothing is spoken. The learner may well have moved on in that time.
        if (!co_await whileCurrent(m_plays, play, stopBeforeSpeaking(tts)) || _isClosed || run != m_questionRun)
            co_return;
        const auto spoken = co_await whileCurrent(m_plays, play, tts->speak(text, kRussian, std::nullopt, tts->rate()));
        if (!spoken || _isClosed || run != m_questionRun)
            co_return;
        if (*spoken) {
            // Counted once the speech service reports success, so a playing still under way when
            // the answer is submitted is missing from its record.
            ++m_playCount;
            emit answerChanged();
        } else {
            ToastUtils::showError(QStringLiteral("音频播放失败，请稍后重试"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !_isClosed) {
        log(QStringLiteral("播放音频失败: ") + errorText(failure));
        ToastUtils::showError(QStringLiteral("播放音频失败"));
    }
}

// A replay passes the same double-tap check as a first playing.
void ListeningTrainingController::replayAudio() { play(); }

void ListeningTrainingController::play()
{
    // A tap in the moment after the question's text was asked for (a double tap, or one right
    // after the auto-play) leaves that playing on: asked again so soon, the speech service takes
    // it for a double tap and answers nothing, and stopping for it would leave the question
    // silent with a failure shown.
    if (m_playBegunRun == m_questionRun && m_playBegunMs
        && zf::Clock::instance().nowMs() - *m_playBegunMs < HybridTtsService::repeatWindow.count())
        return;
    // Makes a waiting auto-play stand down: it noted 2, say, and finds 3 when it fires. A tap
    // turned away above is not counted, so it does not silence the auto-play.
    ++m_learnerPlays;
    playAudio();
}

QCoro::Task<void> ListeningTrainingController::stopAudio()
{
    // The callers start this without waiting for it, so a failure is logged here and not passed
    // on.
    try {
        if (HybridTtsService *tts = zf::Container::instance().tryFind<HybridTtsService>())
            co_await tts->stop();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("停止音频失败: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<void> ListeningTrainingController::preloadAllAudios()
{
    try {
        if (!m_currentSession)
            co_return;
        QList<QVariantMap> items;
        // Takes the first ten questions, or all of them in a shorter session: mid stops at the end
        // of the list.
        for (const ListeningQuestion &question : m_currentSession->questions.mid(0, 10))
            items.append({{QStringLiteral("text"), question.text}, {QStringLiteral("language"), kRussian}});
        TtsPreloadManager *preload = zf::Container::instance().tryFind<TtsPreloadManager>();
        if (!preload) {
            log(QStringLiteral("预加载服务未就绪"));
            co_return;
        }
        co_await preload->preloadLearningWords(items, 3);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("预加载音频失败: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<void> ListeningTrainingController::preloadNextAudio()
{
    try {
        // The last question has nothing after it: with 10 questions at index 9, 10 >= 10 ends
        // here.
        if (!m_currentSession || m_currentQuestionIndex + 1 >= m_currentSession->questions.size())
            co_return;
        // Copied before the wait, since the index may move on and the log line still needs this
        // text.
        const QString text = m_currentSession->questions.at(m_currentQuestionIndex + 1).text;
        HybridTtsService *tts = zf::Container::instance().tryFind<HybridTtsService>();
        if (!tts)
            co_return;
        // Uses the same language, voice and rate arguments that playAudio gives to speak.
        const bool cached = co_await tts->preloadAudio(text, kRussian, std::nullopt, tts->rate());
        LogUtils::printLog(kTag, (cached ? QStringLiteral("预加载下一题成功: ") : QStringLiteral("预加载下一题失败: ")) + text);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("预加载下一题失败: ") + errorText(std::current_exception()));
    }
}

void ListeningTrainingController::setUserAnswer(const QString &answer)
{
    assignIfChanged(this, m_userAnswer, answer, &ListeningTrainingController::answerChanged);
}

void ListeningTrainingController::submitAnswer()
{
    // Once submitted, a further submission is ignored until a retry or the next question clears
    // the flag.
    if (!m_currentQuestion || !m_currentSession || m_isAnswerSubmitted || _isClosed)
        return;
    // An answer of nothing but spaces counts as empty and is not recorded. The trimming affects
    // the record, while m_userAnswer keeps the text as typed.
    const QString answer = m_userAnswer.trimmed();
    if (answer.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入答案"));
        return;
    }
    try {
        const ListeningAnswer record = m_service->recordAnswer(m_currentQuestion->id, answer, m_currentQuestion->text,
                                                               _getAnswerTimeSeconds(), m_playCount);
        // The service returns a new session value that replaces the held one; m_currentQuestion is
        // a separate copy and stays valid.
        m_currentSession = m_service->updateSessionProgress(*m_currentSession, record);
        // The status and the flag are set before any signal, so a slot that reads them back sees
        // the finished submission.
        m_answerStatus = record.status;
        m_isAnswerSubmitted = true;
        emit sessionChanged();
        emit answerChanged();
        if (record.status == ListeningAnswerStatus::incorrect)
            ToastUtils::showError(QStringLiteral("正确答案: ") + m_currentQuestion->text, QStringLiteral("答案错误"));
        else
            ToastUtils::showSuccess(QStringLiteral("准确率: %1%").arg(QString::number(record.accuracy() * 100, 'f', 1)),
                                    QStringLiteral("回答正确！"));
        // Comes last, after the session and the answer are up to date; the session page starts its
        // delayed steps from here.
        emit answerSubmitted(record.status == ListeningAnswerStatus::correct);
    } catch (...) {
        log(QStringLiteral("提交答案失败: ") + errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("提交答案失败"));
    }
}

void ListeningTrainingController::retryAnswer()
{
    if (!canRetry())
        return;
    // The flag and the text are both cleared before answerChanged, because the letter tiles
    // reshuffle when they see an empty answer that is not submitted. The play count and the run
    // stay, so a playing in progress goes on.
    m_isAnswerSubmitted = false;
    m_answerStatus.reset();
    m_userAnswer.clear();
    emit answerChanged();
    emit focusAnswerRequested();
    // The clock starts again, so the next record holds the time of the new attempt alone.
    _startAnswerTimer();
}

void ListeningTrainingController::nextQuestion()
{
    if (!m_currentSession || _isClosed)
        return;
    ++m_currentQuestionIndex;
    // Raised before the stop below: a playing cut off by it is answered with false, finds another
    // run and ends without showing a playback failure.
    ++m_questionRun;
    // The question left falls silent with it: asked by meaning, nothing plays the next one to cut
    // it, and a sentence would run on over the question being answered.
    stopAudio();
    // After the last of 10 questions the index is 10, equal to the size. The session and the last
    // question are kept for the result, and the index alone tells that the drill is over.
    if (m_currentQuestionIndex >= m_currentSession->questions.size()) {
        emit sessionChanged();
        _finishTraining();
        return;
    }
    m_currentQuestion = m_currentSession->questions.at(m_currentQuestionIndex);
    emit sessionChanged();
    _resetQuestionState();
    _startAnswerTimer();
    _autoPlay();
    preloadNextAudio();
    log(QStringLiteral("进入下一题: %1/%2").arg(currentQuestionNumber()).arg(totalQuestions()));
}

void ListeningTrainingController::skipCurrentQuestion()
{
    if (!m_currentSession)
        return;
    // A skipped question leaves no record and no warning.
    if (!m_isAnswerSubmitted)
        setUserAnswer(QString());
    nextQuestion();
}

void ListeningTrainingController::clearAnswer()
{
    setUserAnswer(QString());
    emit focusAnswerRequested();
}

void ListeningTrainingController::toggleInputMode()
{
    // Just the mode changes; what was typed or placed stays in m_userAnswer.
    m_inputMode = isSelectionMode() ? ListeningInputMode::keyboard : ListeningInputMode::selection;
    emit choicesChanged();
    log(QStringLiteral("切换输入模式: ") + text(m_inputMode));
}

void ListeningTrainingController::toggleWordDetails()
{
    m_showWordDetails = !m_showWordDetails;
    emit answerChanged();
}

QString ListeningTrainingController::resultText(const ListeningTrainingSession &session)
{
    // Fractions are shown to one decimal: an accuracy of 0.8 reads 80.0%, and a mean time of 3.26
    // reads 3.3.
    return QStringList{QStringLiteral("词书: ") + session.wordbookTitle,
                       QStringLiteral("题目数量: %1").arg(session.questions.size()),
                       QStringLiteral("正确数量: %1").arg(session.correctCount()),
                       QStringLiteral("准确率: %1%").arg(QString::number(session.accuracy() * 100, 'f', 1)),
                       QStringLiteral("平均用时: %1秒").arg(QString::number(session.averageAnswerTime(), 'f', 1)),
                       QStringLiteral("总播放次数: %1").arg(session.totalPlayCount())}
        .join(u'\n');
}

void ListeningTrainingController::_finishTraining()
{
    if (!m_currentSession)
        return;
    _showResult(*m_currentSession);
}

// The session is taken by value because the dialog can stay open after the held session has been
// cleared, for example by a logout.
QCoro::Task<void> ListeningTrainingController::_showResult(ListeningTrainingSession session)
{
    const auto answer = co_await whileAlive(DialogUtils::showConfirmDialog(
        QStringLiteral("完成"), resultText(session), {}, QStringLiteral("训练完成"), QStringLiteral("重新开始"), false, false));
    if (!answer || _isClosed)
        co_return;
    // There are three outcomes: true goes back to the selection page, false drops the session, and
    // no value, a dialog that ended without a choice, changes nothing.
    const std::optional<bool> &done = *answer;
    if (done.value_or(false)) {
        // Back to the selection page, the session still held.
        zf::RouteContext *top = zf::Router::instance().current();
        // Goes back just when the training page is on top, since otherwise some other page would
        // be closed. The current route may be null.
        if (m_sessionPageOpen && top && top->page() == ListeningTrainingPages::ListeningTrainingPage)
            zf::Router::instance().back();
    } else if (done.has_value()) {
        _resetTraining();
    }
}

void ListeningTrainingController::_resetTraining()
{
    // The chosen wordbook stays selected for another start. The index is left as it is, because
    // _startFirstQuestion sets it to 0.
    m_currentSession.reset();
    m_currentQuestion.reset();
    ++m_questionRun;
    emit sessionChanged();
    _resetQuestionState();
}

void ListeningTrainingController::sessionPageClosed()
{
    m_sessionPageOpen = false;
    // Raised before the stop, so neither a waiting auto-play nor the playing being cut off speaks
    // or reports after the page is gone. The session and the answer are kept.
    ++m_questionRun;
    stopAudio();
}

bool ListeningTrainingController::wrongAnswerStillCurrent(const QString &questionId) const
{
    // Past the last question the result is up: its last question is kept but no longer asked.
    const bool finished = m_currentSession && m_currentQuestionIndex >= m_currentSession->questions.size();
    // The id guards against a sheet for a question already left: answered wrongly and moved on
    // within the sheet's delay, the ids differ and no sheet appears.
    return !_isClosed && m_sessionPageOpen && !finished && canRetry() && m_currentQuestion
           && m_currentQuestion->id == questionId;
}

void ListeningTrainingController::_clearTrainingData()
{
    try {
        // All fields are emptied before the first signal, so a slot that reads several of them
        // does not meet a mix of old and new data.
        m_userWordbooks.clear();
        m_selectedWordbook.reset();
        m_currentSession.reset();
        m_currentQuestion.reset();
        m_answerStatus.reset();
        m_currentQuestionIndex = 0;
        m_playCount = 0;
        m_userAnswer.clear();
        m_isAnswerSubmitted = false;
        m_showWordDetails = false;
        ++m_questionRun;
        emit wordbooksChanged();
        emit sessionChanged();
        emit answerChanged();
    } catch (...) {
        log(QStringLiteral("清理听力训练数据失败: ") + errorText(std::current_exception()));
    }
}

QString ListeningTrainingController::wordbookTitle() const
{
    // The fallback title is shown while there is no session.
    return m_currentSession ? m_currentSession->wordbookTitle : QStringLiteral("正在训练");
}

QString ListeningTrainingController::translationText() const
{
    // translation is an optional, so hasTranslation comes first and keeps it from being
    // dereferenced when unset. ListeningSessionPageState compares the result with this same
    // placeholder, so the two wordings have to change together.
    return hasTranslation() && !m_currentQuestion->translation->isEmpty() ? *m_currentQuestion->translation
                                                                          : QStringLiteral("暂无翻译");
}

QString ListeningTrainingController::counterText() const
{
    const int total = totalQuestions();
    // Past the last question the number would exceed the total, so it is capped: 11 of 10 is shown
    // as 10/10.
    return QStringLiteral("%1/%2").arg(std::min(currentQuestionNumber(), total)).arg(total);
}

QString ListeningTrainingController::accuracyText() const
{
    // Rounded to a whole percent, so 0.666 reads 67%.
    return QStringLiteral("%1%").arg(qRound(currentAccuracy() * 100));
}

double ListeningTrainingController::progressValue() const
{
    const int total = totalQuestions();
    // Without questions the bar stands at 0 and nothing is divided by zero. The cast keeps the
    // fraction: question 3 of 10 gives 0.3, where whole numbers would give 0.
    return total > 0 ? double(std::min(currentQuestionNumber(), total)) / total : 0.0;
}

void ListeningTrainingSelectionBinding::dependencies()
{
    auto &container = zf::Container::instance();
    // The service has to be known to the container before the controller is built, because the
    // controller's constructor looks it up once and keeps the result.
    container.lazyPut<ListeningTrainingService>([] { return std::make_unique<ListeningTrainingService>(); });
    container.lazyPut<ListeningTrainingController>([] { return std::make_unique<ListeningTrainingController>(); });
}

ZORKAMO_FEATURE_ROUTES(listening_training)
{
    // The selection page is the one entered by route here; the session page is opened on top of it
    // by _pushSessionPage.
    return {
        zf::RouteEntry{Routes::listeningTraining, ListeningTrainingPages::ListeningWordbookSelectionPage,
                       {std::make_shared<ListeningTrainingSelectionBinding>()}, controllerOf<ListeningTrainingController>(), {}},
    };
}
