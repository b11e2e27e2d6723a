// The session itself: construction, start, loading, saving, close, the completion event and the
// restarts; the parts over its state are joined here.
#include "progressive_learning_controller.h"

#include "config/app_routes.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"
#include "error_text.h"

#include <QPointer>

#include <utility>

namespace {

// Also the prefix of the error stack tags, such as ".onClose" below.
const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Not awaited by its callers: a failure ends here, in the log under `failure`.
QCoro::Task<void> saveKeepingAlive(std::shared_ptr<ProgressiveLearningDataService> data, QString bookId, bool refresh,
                                   QString failure)
{
    // The service and the book id are the coroutine's own copies, so a save begun while the page
    // closes can finish after the controller has gone. For the same reason nothing here may touch
    // the controller.
    try {
        auto save = data->saveLearningRecord();
        const bool confirmed = co_await save;
        // The book's data is fetched anew only after a confirmed save, since before that it would
        // not hold these answers. The save on going to the background passes false and leaves it
        // out.
        if (confirmed && refresh)
            ProgressiveLearningDataService::refreshVocabularyData(bookId);
    } catch (...) {
        log(failure + zf::errorText(std::current_exception()));
    }
}

} // namespace

// The parts take references to each other: the questions must exist before the stage flow, and the
// stage flow before the answers and the navigation. Members are initialised in the order the class
// declares them, so the declarations must keep that order too. The data service is shared rather
// than owned alone because a running save holds on to it.
ProgressiveLearningController::ProgressiveLearningController(bool isReviewMode,
                                                             std::optional<QList<LearningWordData>> prefetchedWords,
                                                             QString vocabularyBookId, QObject *parent)
    : BaseController(parent), m_prefetchedWords(std::move(prefetchedWords)), m_speech(LearningSpeech::make()),
      m_audioService(std::make_unique<ProgressiveLearningAudioService>(m_speech)),
      m_dataService(std::make_shared<ProgressiveLearningDataService>()),
      m_spellingHelper(new ProgressiveSpellingHelper(this)), m_matchingHelper(new ProgressiveMatchingHelper(this)),
      m_questions(std::make_unique<ProgressiveQuestions>(m_state, m_speech)),
      m_stageFlow(std::make_unique<ProgressiveStageFlow>(m_state, *m_questions, m_stageService, *m_audioService,
                                                         *m_dataService, m_matchingHelper, m_speech)),
      m_answers(std::make_unique<ProgressiveAnswers>(m_state, *m_questions, *m_stageFlow, *m_audioService, *m_dataService,
                                                     m_spellingHelper, m_matchingHelper)),
      m_navigation(std::make_unique<ProgressiveNavigation>(m_state, *m_stageFlow, *m_audioService, *m_dataService))
{
    m_state.vocabularyBookId = std::move(vocabularyBookId);
    // The goal as it was at the start; `openStudySettings` compares it with the stored one to see
    // whether the learner changed it.
    m_state.dailyGoal = LearningGoalService::getDailyGoal();
    m_state.wordsPerGroup = _getWordsPerGroupFromSettings();
    m_state.isReviewMode = isReviewMode;
    // The service keeps its own record of book and kind, so it has to be told whenever either
    // changes, as `setSession` does too.
    m_dataService->setSession(m_state.vocabularyBookId, m_state.isReviewMode);
    connect(m_stageFlow.get(), &ProgressiveStageFlow::changed, this, &ProgressiveLearningController::stateChanged);
    // The stage flow only reports that the last group is done; the completion, the save and the
    // event are the controller's work.
    connect(m_stageFlow.get(), &ProgressiveStageFlow::finished, this, [this] { _finishSession(); });
    connect(m_answers.get(), &ProgressiveAnswers::changed, this, &ProgressiveLearningController::stateChanged);
    connect(m_navigation.get(), &ProgressiveNavigation::changed, this, &ProgressiveLearningController::stateChanged);
    // Lets the answers drop a spelling verdict that belonged to the word being slashed.
    connect(m_navigation.get(), &ProgressiveNavigation::wordSlashed, m_answers.get(), &ProgressiveAnswers::wordSlashed);
    // First of the session's listeners: the page's bindings are told before the stage views.
    connect(this, &ProgressiveLearningController::stateChanged, this, &ProgressiveLearningController::_tell);
    // The base for the first comparison in `_tell`; it is taken last, when the state and all the
    // parts it reads are set up.
    m_shown = _shown();
}

ProgressiveLearningController::~ProgressiveLearningController() = default;

// A copy of everything the page binds to, filled by position. A new property needs a field in
// `Shown`, its value at the same place here and a pair in `_tell`, or its change goes unnoticed.
ProgressiveLearningController::Shown ProgressiveLearningController::_shown() const
{
    return {isReviewMode(), isPracticeMode(), isCompleted(), emptyReasonValue(), emptyState(), hasGroups(), groupCount(), currentGroupIndex(), currentStageValue(), stageTitle(), currentWordIndex(), groupProgressText(), canSlash(), swipeEnabled(), currentWordMap(), wordKey(), listeningQuestionMap(), selectedListeningIndex(), multipleChoiceQuestionMap(), selectedMultipleChoiceIndex(), sentenceQuestionMap(), m_completionSerial, previewTranslationHidden()};
}

void ProgressiveLearningController::_tell()
{
    const Shown now = _shown();
    // Taken before any signal goes out: a listener that changes the session again is told anew.
    const Shown before = std::exchange(m_shown, now);
    // The completion is followed through its serial number, not the object: whoever replaces the
    // object must raise `m_completionSerial`, as `_buildCompletion` and `_restart` do.
    tellChanges(this, before, now,
                Told{&Shown::isReviewMode, &ProgressiveLearningController::isReviewModeChanged},
                Told{&Shown::isPracticeMode, &ProgressiveLearningController::isPracticeModeChanged},
                Told{&Shown::isCompleted, &ProgressiveLearningController::isCompletedChanged},
                Told{&Shown::emptyReason, &ProgressiveLearningController::emptyReasonChanged},
                Told{&Shown::emptyState, &ProgressiveLearningController::emptyStateChanged},
                Told{&Shown::hasGroups, &ProgressiveLearningController::hasGroupsChanged},
                Told{&Shown::groupCount, &ProgressiveLearningController::groupCountChanged},
                Told{&Shown::currentGroupIndex, &ProgressiveLearningController::currentGroupIndexChanged},
                Told{&Shown::currentStage, &ProgressiveLearningController::currentStageChanged},
                Told{&Shown::stageTitle, &ProgressiveLearningController::stageTitleChanged},
                Told{&Shown::currentWordIndex, &ProgressiveLearningController::currentWordIndexChanged},
                Told{&Shown::groupProgressText, &ProgressiveLearningController::groupProgressTextChanged},
                Told{&Shown::canSlash, &ProgressiveLearningController::canSlashChanged},
                Told{&Shown::swipeEnabled, &ProgressiveLearningController::swipeEnabledChanged},
                Told{&Shown::currentWord, &ProgressiveLearningController::currentWordChanged},
                Told{&Shown::wordKey, &ProgressiveLearningController::wordKeyChanged},
                Told{&Shown::listeningQuestion, &ProgressiveLearningController::listeningQuestionChanged},
                Told{&Shown::selectedListeningIndex, &ProgressiveLearningController::selectedListeningIndexChanged},
                Told{&Shown::multipleChoiceQuestion, &ProgressiveLearningController::multipleChoiceQuestionChanged},
                Told{&Shown::selectedMultipleChoiceIndex, &ProgressiveLearningController::selectedMultipleChoiceIndexChanged},
                Told{&Shown::sentenceQuestion, &ProgressiveLearningController::sentenceQuestionChanged},
                Told{&Shown::completionSerial, &ProgressiveLearningController::completionChanged},
                Told{&Shown::previewTranslationHidden, &ProgressiveLearningController::previewTranslationHiddenChanged});
}

void ProgressiveLearningController::setSession(QString vocabularyBookId, bool isReviewMode)
{
    m_state.vocabularyBookId = std::move(vocabularyBookId);
    m_state.isReviewMode = isReviewMode;
    // Read back from the state, because the parameter has been moved from by now.
    m_dataService->setSession(m_state.vocabularyBookId, m_state.isReviewMode);
    update();
}

// The setting is stored per user, under the user id followed by the name. A missing service, an
// odd value or an exception all end in the default, so the constructor that calls this always gets
// a usable size.
int ProgressiveLearningController::_getWordsPerGroupFromSettings()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return defaultWordsPerGroup;
        const qint64 value = sp->getInt(UserManager::_instance().getUserid() + QStringLiteral("progressiveWordsPerGroup"),
                                        defaultWordsPerGroup);
        // Accepts 5, 10, 15 and 20 only: 12 fails the division by 5 and 25 the upper limit, and
        // both give the default.
        if (value >= 5 && value <= 20 && value % 5 == 0)
            return int(value);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("读取每组单词数量设置失败: ") + error);
    }
    return defaultWordsPerGroup;
}

// Without a lifecycle service the session runs as usual but is not saved on going to the
// background. The callback holds a bare `this`, so `onClose` disposes the worker.
void ProgressiveLearningController::onInit()
{
    BaseController::onInit();
    if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>())
        m_lifecycleWorker = zf::ever<AppLifecycleState>(lifecycle->lifecycleState.bindable(),
                                                        [this](const AppLifecycleState &state) {
                                                            didChangeAppLifecycleState(state);
                                                        });
}

void ProgressiveLearningController::onReady()
{
    BaseController::onReady();
    // A repeated call must not clear a running session and load it a second time.
    if (m_started)
        return;
    m_started = true;
    // The binding creates the controller with an empty book id and no review flag; both are filled
    // in here, before anything is loaded or logged for the book. An argument that is absent reads
    // as false, which means a learning session.
    if (m_takesRouteSession) {
        if (zf::RouteContext *route = zf::Router::instance().current())
            setSession(route->parameter(QStringLiteral("vocabularyBookId")),
                       route->arguments().toMap().value(QStringLiteral("isReviewMode")).toBool());
    }
    // Only now is the book known: a session opened by its route reads it just above.
    log(QStringLiteral("控制器初始化开始，词书ID: ") + m_state.vocabularyBookId);
    // Clears the progress only: the book, the kind, the daily goal and the group size set before
    // it stay.
    _clearAllData();
    _startTracker();
    // What an earlier session of today could not get confirmed goes out once now.
    sendLeftoverLearningAnswers(UserManager::_instance().getUserid());
    // With words from the preview no request is made; a missing or empty list goes on to the
    // normal load.
    if (m_prefetchedWords && !m_prefetchedWords->isEmpty()) {
        log(QStringLiteral("使用预览页预取的数据，跳过API调用（%1个单词）").arg(m_prefetchedWords->size()));
        _usePrefetchedWords();
        return;
    }
    _loadLearningWords();
}

// Tracking is an extra: a failure is logged and the session starts without it.
void ProgressiveLearningController::_startTracker()
{
    try {
        auto &container = zf::Container::instance();
        // A tracker an earlier session left behind is stopped first: the container keeps the
        // first instance put under a type.
        if (auto *stale = container.tryFind<LearningProgressTracker>()) {
            // Stopped before it is removed, so that it does not go on counting beside the new one.
            stale->stopTracking();
            container.remove<LearningProgressTracker>({}, true);
        }
        container.put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
        LearningProgressTracker::to()->startTracking();
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("启动学习进度追踪失败: ") + error);
    }
}

// The counterpart of `_startTracker`, run on close. It finds the tracker by type and does nothing
// when there is none.
void ProgressiveLearningController::_stopTracker()
{
    try {
        auto &container = zf::Container::instance();
        if (auto *tracker = container.tryFind<LearningProgressTracker>()) {
            tracker->stopTracking();
            container.remove<LearningProgressTracker>({}, true);
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("停止学习进度追踪失败: ") + error);
    }
}

// Shared by the server's words and the prefetched ones. The groups have to be in place before the
// stage is updated, and `_preloadCurrentGroup` may only follow this call, as it finds no group
// earlier.
void ProgressiveLearningController::_takeWords(const QList<LearningWordData> &words)
{
    m_audioService->preloadHeadWordsDuringLoading(words);
    m_state.groups = ProgressiveLearningDataService::createGroups(words, m_state.wordsPerGroup);
    m_stageFlow->updateCurrentStage();
}

// The first word is asked for ahead of the rest of the group because the learner meets it first.
// Without a current group nothing is loaded.
void ProgressiveLearningController::_preloadCurrentGroup()
{
    if (ProgressiveLearningGroup *group = currentGroup()) {
        m_audioService->preloadFirstWordImmediately(*group);
        m_audioService->preloadCurrentGroupAudios(*group);
    }
}

QCoro::Task<void> ProgressiveLearningController::_loadLearningWords()
{
    // One load at a time: a second one would replace the groups under the learner.
    // `_usePrefetchedWords` has to reckon with this test before it falls back to here.
    if (isLoading()) {
        log(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    // Held locally over the wait, so the request does not depend on the controller staying alive.
    std::shared_ptr<ProgressiveLearningDataService> data = m_dataService;
    setLoading(true);
    // An empty page from an earlier load must not stay up while the new one runs.
    m_state.emptyReason.reset();
    update();
    try {
        const auto answer =
            co_await whileAlive(data->loadLearningWords(m_state.dailyGoal, m_state.isReviewMode, m_state.vocabularyBookId));
        // An empty outer optional means the controller went away during the wait. No member may be
        // touched then, so even the loading flag is left as it is.
        if (!answer)
            co_return;
        // Two levels: the outer optional says whether the controller is still there, the inner one
        // whether the service delivered words.
        const std::optional<QList<LearningWordData>> &words = *answer;
        if (!words || words->isEmpty()) {
            // Without a reason from the service the result counts as a failed load, not as
            // "nothing to learn", so the learner is told to try again.
            m_state.emptyReason = data->emptyReason.value().value_or(LearningEmptyReason::unknown);
            switch (*m_state.emptyReason) {
            case LearningEmptyReason::dailyGoalCompleted:
                ToastUtils::showInfo(QStringLiteral("今日学习目标已完成"));
                break;
            case LearningEmptyReason::noReviewContent:
                ToastUtils::showInfo(QStringLiteral("当前没有需要复习的内容"));
                break;
            case LearningEmptyReason::noLearningContent:
                ToastUtils::showInfo(QStringLiteral("暂无新的学习内容"));
                break;
            case LearningEmptyReason::unknown:
                ToastUtils::showWarning(QStringLiteral("加载学习内容失败，请稍后重试"));
                break;
            }
            // No words although the learner opened the session: the book's figures on the other
            // pages may be out of date, so they are fetched again.
            ProgressiveLearningDataService::refreshVocabularyData(m_state.vocabularyBookId);
        } else {
            _takeWords(*words);
            _preloadCurrentGroup();
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("加载学习单词失败: ") + error);
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    }
    // Reached after words, an empty answer and an exception alike, so the page does not stay in
    // its loading state.
    setLoading(false);
    update();
}

// Runs without a wait, on the list `onReady` has already found to be present and not empty.
void ProgressiveLearningController::_usePrefetchedWords()
{
    try {
        setLoading(true);
        m_state.emptyReason.reset();
        _takeWords(*m_prefetchedWords);
        log(QStringLiteral("预取数据处理完成，groups=%1").arg(m_state.groups.size()));
        _preloadCurrentGroup();
        setLoading(false);
        update();
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("使用预取数据异常: ") + error + QStringLiteral(", 回退到API加载"));
        // Needed before the fallback: `_loadLearningWords` returns at once while the loading flag
        // is set, and the session would stay without words.
        setLoading(false);
        _loadLearningWords();
    }
}

// Starts the save and returns at once; failures are caught and logged in `saveKeepingAlive`.
void ProgressiveLearningController::_saveLearningRecord()
{
    saveKeepingAlive(m_dataService, m_state.vocabularyBookId, true, QStringLiteral("保存学习记录失败: "));
}

void ProgressiveLearningController::didChangeAppLifecycleState(AppLifecycleState state)
{
    // Only `paused` saves; other states are merely logged.
    if (state == AppLifecycleState::paused)
        _saveOnAppBackground();
    else
        log(appLifecycleStateLogText(state));
}

void ProgressiveLearningController::_saveOnAppBackground()
{
    // A practice pass records nothing; what the first pass left unconfirmed still goes.
    if (!m_dataService->hasDue()) {
        log(m_state.isPracticeMode ? QStringLiteral("练习复习模式：跳过保存学习记录（应用进入后台）")
                             : QStringLiteral("无交互记录，跳过保存（应用进入后台）"));
        return;
    }
    log(QStringLiteral("应用进入后台，自动保存学习记录"));
    saveKeepingAlive(m_dataService, m_state.vocabularyBookId, false, QStringLiteral("后台保存学习记录失败: "));
}

// Works in a fixed order: what has to be saved is decided and sent first, and only then is the
// state cleared. An exception on the way is logged and the base class is still closed.
void ProgressiveLearningController::onClose()
{
    log(QStringLiteral("控制器开始销毁，清理数据..."));
    // First of all, so that a lifecycle change during the teardown cannot start another save.
    m_lifecycleWorker.dispose();
    try {
        _stopTracker();
        m_audioService->stopAudio();
        // Has to be worked out before `_clearAllData`, which resets all three values. A practice
        // pass never counts as unfinished, nor does a session that got no words.
        const bool unfinished = !m_state.isCompleted && !m_state.groups.empty() && !m_state.isPracticeMode;
        const bool due = m_dataService->hasDue();
        if (unfinished || due)
            log(QStringLiteral("保存学习进度并发送完成事件"));
        else if (m_state.isPracticeMode)
            log(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
        // Only what is new or unconfirmed goes out: nothing assessed, no request.
        if (due)
            _saveLearningRecord();
        // Leaving midway raises the same event as finishing, so its listeners must not take it as
        // proof that every group was done.
        if (unfinished)
            _emitLearningCompletedEvent();
        _clearAllData();
        log(QStringLiteral("控制器数据清理完成"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".onClose"));
        log(QStringLiteral("控制器销毁时发生异常: ") + error);
    }
    BaseController::onClose();
}

// Used at the start and on close. Book, kind, goal, group size and the empty reason are not
// touched. Clearing the groups ends the life of what `currentGroup()` pointed to, which is why
// delayed steps look it up again.
void ProgressiveLearningController::_clearAllData()
{
    m_state.isPracticeMode = false;
    try {
        m_state.currentGroupIndex = 0;
        m_state.isCompleted = false;
        m_state.currentStage = LearningStage::wordDetail;
        m_state.currentWordIndex = 0;
        m_state.groups.clear();
        m_questions->clearAll();
        m_spellingHelper->clear();
        m_matchingHelper->clear();
        // The completion record stays while a completion screen may still show it; a restart drops it.
        log(QStringLiteral("所有数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理数据时发生异常: ") + zf::errorText(std::current_exception()));
    }
}

// The event is an observable flag found by type and tag, so its listeners need not know this
// controller.
void ProgressiveLearningController::_emitLearningCompletedEvent()
{
    try {
        log(QStringLiteral("学习完成，尝试发送完成事件"));
        auto &container = zf::Container::instance();
        const QString tag = QStringLiteral("learning_completed");
        auto *flag = container.tryFind<zf::Observable<bool>>(tag);
        if (!flag) {
            // The flag is put into the process scope, not that of the session's route, so it is
            // still there for the other pages when this one closes.
            zf::Container::ScopeGuard process(container, zf::Container::processScope);
            flag = container.put(std::make_unique<zf::Observable<bool>>(false), tag, true);
        }
        flag->setValue(true);
        log(QStringLiteral("学习完成事件已发送"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("发送学习完成事件失败: ") + error);
    }
}

// Turns the finished pass into the completion screen's data and callbacks. The buttons may be
// tapped after the session is gone, so those that need the controller hold a `QPointer` and do
// nothing without it.
void ProgressiveLearningController::_buildCompletion()
{
    const QVariantMap stats = completionStatistics();
    QPointer<ProgressiveLearningController> self(this);
    LearningCompletionInputs inputs;
    inputs.totalCount = stats.value(QStringLiteral("total")).toInt();
    inputs.correctCount = stats.value(QStringLiteral("correct")).toInt();
    inputs.wrongCount = stats.value(QStringLiteral("wrong")).toInt();
    inputs.accuracy = stats.value(QStringLiteral("accuracy")).toDouble();
    // An estimate of two minutes a word, not a measured time: 15 words give 30 minutes.
    inputs.studyDuration = std::chrono::minutes(2 * inputs.totalCount);
    inputs.isReview = m_state.isReviewMode;
    inputs.onFinish = [] { zf::Router::instance().back(); };
    // Only one of the two "again" callbacks is set, so the kind of the session decides which
    // restart is offered.
    if (m_state.isReviewMode)
        inputs.onReviewAgain = [self] {
            if (self)
                self->restartReview();
        };
    else
        inputs.onLearnAgain = [self] {
            if (self)
                self->restartLearningPractice();
        };
    inputs.onAdjustTarget = [] { zf::Router::instance().to(Routes::studySettings); };
    // Copied before `onShare` is set, so the share callback does not have to contain itself, and
    // before `inputs` is moved away below.
    LearningCompletionInputs shared = inputs;
    inputs.onShare = [shared] { LearningShareService::shareAchievement(LearningCompletionData::create(shared)); };
    replaceCompletion(m_completion, std::make_unique<LearningCompletion>(LearningCompletionData::create(std::move(inputs))));
    // Makes the next snapshot differ from the last, even if the new completion has the same
    // figures.
    ++m_completionSerial;
}

// The page's description of an empty session; an empty map means there is nothing of the kind to
// show. Type 1 serves both "no new content" and a failed load, which differ in icon and text, and
// only the reached goal offers the button to adjust it.
QVariantMap ProgressiveLearningController::emptyState() const
{
    if (!m_state.emptyReason)
        return {};
    switch (*m_state.emptyReason) {
    case LearningEmptyReason::dailyGoalCompleted:
        return {{QStringLiteral("type"), 0},
                {QStringLiteral("icon"), emptyGoalIcon},
                {QStringLiteral("title"), QStringLiteral("今日学习目标已达上限")},
                {QStringLiteral("subtitle"), QStringLiteral("您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗")},
                {QStringLiteral("primaryButtonText"), QStringLiteral("先去复习")},
                {QStringLiteral("hasAdjustTarget"), true}};
    case LearningEmptyReason::noReviewContent:
        return {{QStringLiteral("type"), 2},
                {QStringLiteral("icon"), emptyNoReviewIcon},
                {QStringLiteral("title"), QStringLiteral("当前没有需要复习的内容")},
                {QStringLiteral("subtitle"), QStringLiteral("系统会在合适的时间提醒你复习，耐心等待即可～")}};
    case LearningEmptyReason::noLearningContent:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("icon"), emptyNoContentIcon},
                {QStringLiteral("title"), QStringLiteral("暂无新的学习内容")},
                {QStringLiteral("subtitle"), QStringLiteral("该词书暂无可学习单词，试试切换其他词书或稍后再来。")}};
    case LearningEmptyReason::unknown:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("icon"), emptyLoadFailedIcon},
                {QStringLiteral("title"), QStringLiteral("学习内容加载失败")},
                {QStringLiteral("subtitle"), QStringLiteral("可能是网络波动导致，请稍后重试或返回学习计划页面。")}};
    }
    return {};
}

bool ProgressiveLearningController::previewTranslationHidden() const
{
    // Read from the settings on each call, so a changed setting reaches the page with the next
    // `_tell`.
    return LearningStudySettings::progressivePreviewTranslationHidden();
}

// A speaker tapped: the listening question's own playing, if it still waits, would say the word
// again right after the learner's.
void ProgressiveLearningController::speak(const QString &text)
{
    m_questions->cancelListeningPlay();
    m_audioService->speak(text);
}

// Like `speak`, but names the language for the audio service instead of leaving it to the default.
void ProgressiveLearningController::speakRussian(const QString &text)
{
    m_questions->cancelListeningPlay();
    m_audioService->speak(text, QStringLiteral("ru"));
}

void ProgressiveLearningController::openStudySettings()
{
    // From the goal-reached page: back from the settings, a raised goal brings today's next words.
    const bool goalReached = m_state.emptyReason == LearningEmptyReason::dailyGoalCompleted && !m_state.isReviewMode;
    launch(
        zf::Router::instance().toForResult(Routes::studySettings),
        [this, goalReached](const QVariant &) {
            // Checked again on return: a load may have changed the reason while the settings were
            // open, and then there is nothing to replace.
            if (!goalReached || m_state.emptyReason != LearningEmptyReason::dailyGoalCompleted)
                return;
            const int goal = LearningGoalService::getDailyGoal();
            // Any other value loads again, a lowered goal as well: 20 changed to 10 asks the
            // server once more, 20 left at 20 does not.
            if (goal == m_state.dailyGoal)
                return;
            log(QStringLiteral("每日学习目标已调整为 %1，重新加载学习内容").arg(goal));
            // Stored before the load, which takes its goal from the state.
            m_state.dailyGoal = goal;
            launch(_loadLearningWords(), QStringLiteral("重新加载学习内容失败: "), false);
        },
        QStringLiteral("打开学习设置失败: "), false);
}

void ProgressiveLearningController::showFeedback()
{
    // The groups are tested before the current word is asked for; without a word there is nothing
    // to report on and no sheet opens.
    const ProgressiveLearningWordPtr word = m_state.groups.empty() ? nullptr : currentWord();
    if (!word)
        return;
    const LearningWordData &data = word->wordData;
    WordFeedbackBottomSheet::show({{QStringLiteral("学习模式"), m_state.isReviewMode ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
                                   {QStringLiteral("学习阶段"), stageTitle()},
                                   {QStringLiteral("词性"), data.partOfSpeech && !data.partOfSpeech->isEmpty() ? *data.partOfSpeech : QStringLiteral("未知")}},
                                  data.pronunciation, data.translation, data.id, data.word);
}

QCoro::Task<void> ProgressiveLearningController::restartLearningPractice()
{
    auto restart = _restart(false);
    co_await restart;
}

QCoro::Task<void> ProgressiveLearningController::restartReview()
{
    auto restart = _restart(true);
    co_await restart;
}

// Goes through the words of the session again as practice. The groups are kept and no request is
// made; only a session without groups loads words anew.
QCoro::Task<void> ProgressiveLearningController::_restart(bool review)
{
    try {
        log(review ? QStringLiteral("重新开始复习（练习模式，不保存学习记录）")
                   : QStringLiteral("重新开始学习（练习模式，不保存学习记录）"));
        m_state.currentGroupIndex = 0;
        m_state.currentWordIndex = 0;
        m_state.isCompleted = false;
        m_state.currentStage = LearningStage::wordDetail;
        // From here on the answers are no longer noted for upload. What the first pass left
        // unconfirmed stays with the data service and is still sent.
        m_state.isPracticeMode = true;
        // The old completion belongs to the pass that ended; dropping it together with the raised
        // serial number takes it off the page.
        replaceCompletion(m_completion, nullptr);
        ++m_completionSerial;
        if (!m_state.groups.empty()) {
            log(QStringLiteral("使用已有单词列表重新开始，共 %1 个组").arg(m_state.groups.size()));
            // Before the preload, so that the audio is fetched for the group the new pass begins
            // with.
            m_navigation->restartLearning();
            _preloadCurrentGroup();
            update();
        } else {
            log(QStringLiteral("单词列表为空，重新加载"));
            co_await whileAlive(_loadLearningWords());
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack((review ? QStringLiteral("重新开始复习异常: ") : QStringLiteral("重新开始学习异常: ")) + error,
                                  QString(),
                                  kTag + (review ? QStringLiteral(".restartReview") : QStringLiteral(".restartLearningPractice")));
        ToastUtils::showError(review ? QStringLiteral("重新开始复习失败，请稍后重试")
                                     : QStringLiteral("重新开始学习失败，请稍后重试"));
    }
}

// Runs when the stage flow reports the end. The completion is built first, from the state as it
// stands, and does not wait for the save, so a slow or failed request does not hold up the screen.
void ProgressiveLearningController::_finishSession()
{
    _buildCompletion();
    // A practice pass alone sends nothing, but if answers of the first pass are still due, its end
    // is another chance to get them confirmed.
    if (m_state.isPracticeMode && !m_dataService->hasDue())
        log(QStringLiteral("练习复习模式：跳过保存学习记录"));
    else
        _saveLearningRecord();
    _emitLearningCompletedEvent();
}
