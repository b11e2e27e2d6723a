// Start and close of the flash-card session, its saves on leaving and in the background.
#include "flashcard_controller.h"

#include "config/app_routes.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "utils/log_utils.h"

#include "container.h"
#include "router.h"

namespace {

// Runs a flash-card session from start to close and decides when the learner's answers are
// uploaded. onInit has to come before onReady: it clears the state, and onReady then fills in the
// mode and book that initLifecycle hands to the stats service before the words are loaded. Answers
// collect in m_stats, and hasDueAnswers() gates the saves made on app pause, on the back action
// and on closing, so an exit with nothing due uploads nothing. disposeLifecycle ends the lifecycle
// watch, the tracker and the swipe timer. _setCompleted builds the record of a finished session.
const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Prefers the instance registered in the container and makes a private one only when there is
// none. The returned pointer does not own: `owned` stays empty in the first case and keeps the new
// object alive in the second, so it must live as long as the pointer is used.
template<typename T>
T *findOrMake(std::unique_ptr<T> &owned)
{
    if (T *found = zf::Container::instance().tryFind<T>())
        return found;
    owned = std::make_unique<T>();
    return owned.get();
}

} // namespace

// Delegates to the other constructor for the services, then marks the session as known, so onReady
// leaves the route's arguments unread.
FlashcardController::FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, QObject *parent)
    : FlashcardController(parent)
{
    m_bookId = std::move(bookId);
    m_isReviewMode = isReviewMode;
    m_isSentenceMode = isSentenceMode;
    m_hasSession = true;
}

FlashcardController::FlashcardController(QObject *parent) : BaseController(parent)
{
    m_brainwash = findOrMake(m_ownBrainwash);
    m_audio = findOrMake(m_ownAudio);
    m_stats = findOrMake(m_ownStats);
    connect(m_brainwash, &FlashcardBrainwashService::changed, this, &FlashcardController::stateChanged);
    connect(m_stats, &FlashcardLearningStatsService::changed, this, &FlashcardController::stateChanged);
}

FlashcardController::~FlashcardController() = default;

// A missing key, or arguments that hold no map, give false, false and an empty book id, because
// QVariant falls back to default values.
std::tuple<bool, bool, QString> FlashcardController::sessionOf(const QVariant &arguments)
{
    const QVariantMap map = arguments.toMap();
    return {map.value(QStringLiteral("isReviewMode")).toBool(), map.value(QStringLiteral("isSentenceMode")).toBool(),
            map.value(QStringLiteral("bookId")).toString()};
}

void FlashcardController::onInit()
{
    BaseController::onInit();
    // Without a registered lifecycle service the session still runs, only without a save on app
    // pause. The callback holds a bare `this`, so disposeLifecycle has to dispose the worker.
    if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>())
        m_lifecycleWorker = zf::ever<AppLifecycleState>(lifecycle->lifecycleState.bindable(),
                                                        [this](const AppLifecycleState &state) {
                                                            didChangeAppLifecycleState(state);
                                                        });
    _clearAllData();
}

void FlashcardController::onReady()
{
    BaseController::onReady();
    // The route is read only for a controller built without a session, and before initLifecycle,
    // which passes the mode and book on.
    if (zf::RouteContext *route = zf::Router::instance().current(); route && !m_hasSession) {
        std::tie(m_isReviewMode, m_isSentenceMode, m_bookId) = sessionOf(route->arguments());
        m_hasSession = true;
        _changed();
    }
    initLifecycle();
}

void FlashcardController::initLifecycle()
{
    // Keeps a second call from putting another tracker, sending the leftovers again and connecting
    // the follower twice.
    if (m_started)
        return;
    m_started = true;
    log(QStringLiteral("控制器初始化开始，词书ID: ") + m_bookId);
    const QString userId = UserManager::_instance().getUserid();
    m_stats->setSession(m_isReviewMode, m_isSentenceMode, m_bookId, userId);
    try {
        auto &container = zf::Container::instance();
        container.put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
        LearningProgressTracker::to()->startTracking();
        log(QStringLiteral("已启动学习进度追踪"));
    } catch (const std::exception &error) {
        log(QStringLiteral("启动学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
    // What an earlier session of today could not get confirmed goes out once now.
    sendLeftoverLearningAnswers(userId);
    // Not awaited: the load runs to its first suspension and goes on later from the event loop, so
    // the connection below does not wait for the words.
    _loadFlashcards();
    // The card shown follows the loop: when its card moves and when it turns on.
    m_brainwashFollower = connect(m_brainwash, &FlashcardBrainwashService::currentCardChanged, this,
                                  &FlashcardController::_followBrainwash);
}

void FlashcardController::_followBrainwash(int index)
{
    // With an empty deck index 0 already fails the size check, so a signal that comes during
    // loading moves nothing. An unchanged index is dropped to spare a needless _changed().
    if (!m_brainwash || !m_brainwash->isBrainwashMode() || index < 0 || index >= m_flashcards.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    _changed();
}

void FlashcardController::_clearAllData()
{
    m_flashcards.clear();
    m_learningWords.clear();
    m_currentIndex = 0;
    m_isCompleted = false;
    m_completion.reset();
    m_stats->resetStats();
    m_isPracticeMode = false;
    // The stats service can come from the container and so be older than this session; a practice
    // pass sets this flag to false, and without the reset new answers would go unrecorded.
    m_stats->recordsAnswers = true;
}

void FlashcardController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::paused)
        _saveOnAppBackground();
    else
        log(appLifecycleStateLogText(state));
}

void FlashcardController::_saveOnAppBackground()
{
    // Answers of a practice run are never recorded; what is due is only what came before it.
    if (!m_stats || !m_stats->hasDueAnswers()) {
        log(m_isPracticeMode ? QStringLiteral("练习复习模式：跳过保存学习记录（应用进入后台）")
                             : QStringLiteral("无学习记录，跳过保存（应用进入后台）"));
        return;
    }
    log(QStringLiteral("应用进入后台，自动保存学习记录（已掌握: %1, 未掌握: %2）")
            .arg(m_stats->masteredWordIds().size())
            .arg(m_stats->unmasteredWordIds().size()));
    _saveInBackground(QStringLiteral("后台保存学习记录失败: "));
}

void FlashcardController::_saveInBackground(const QString &failure)
{
    if (!m_stats || !m_stats->hasDueAnswers())
        return;
    // The upload logs and shows its own outcome; the page only notes a confirmation.
    launch(
        m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId),
        [this](bool confirmed) {
            if (confirmed)
                m_hasSavedRecords = true;
        },
        failure, false);
}

// Stops tracking, waits for the upload and only then leaves the page. A save that returns false
// still leads to back().
QCoro::Task<void> FlashcardController::backAndSaveRecords()
{
    try {
        if (auto *tracker = zf::Container::instance().tryFind<LearningProgressTracker>()) {
            tracker->stopTracking();
            log(QStringLiteral("已停止学习进度追踪并上报数据"));
        }
    } catch (const std::exception &error) {
        log(QStringLiteral("停止学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
    // The controller may be deleted while the upload is awaited; the QPointer then reads null and
    // no member may be touched.
    QPointer<FlashcardController> self(this);
    if (m_stats && m_stats->hasDueAnswers()) {
        log(QStringLiteral("页面退出时保存学习记录"));
        auto save = m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
        const bool confirmed = co_await save;
        if (!self)
            co_return;
        // Once true it stays true, so a later unconfirmed save does not hide an earlier confirmed
        // one.
        m_hasSavedRecords = m_hasSavedRecords || confirmed;
    } else if (m_hasSavedRecords) {
        log(QStringLiteral("退出路径已保存过学习记录，跳过重复保存"));
    } else if (m_isPracticeMode) {
        log(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    }
    zf::Router::instance().back();
}

void FlashcardController::onClose()
{
    disposeLifecycle();
    BaseController::onClose();
}

void FlashcardController::disposeLifecycle()
{
    // Goes first, so that no app state change starts a background save while the session is being
    // taken down.
    m_lifecycleWorker.dispose();
    try {
        auto &container = zf::Container::instance();
        if (auto *tracker = container.tryFind<LearningProgressTracker>()) {
            // backAndSaveRecords or _completeSession may already have stopped the tracker, so this
            // can be a repeated call.
            tracker->stopTracking();
            container.remove<LearningProgressTracker>();
        }
        log(QStringLiteral("已停止学习进度追踪"));
    } catch (const std::exception &error) {
        log(QStringLiteral("停止学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
    m_fastSwipeTimer.cancel();
    if (m_brainwash && m_brainwash->isBrainwashMode())
        m_brainwash->stopBrainwash();
    if (m_audio)
        m_audio->sharedSpeech()->stop();
    // The upload outlives the page; what it cannot get confirmed stays in the pending file.
    if (m_stats && m_stats->hasDueAnswers()) {
        log(m_isCompleted ? QStringLiteral("页面退出时保存学习记录（已完成）") : QStringLiteral("页面退出时保存学习记录"));
        m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
    } else if (m_hasSavedRecords) {
        log(QStringLiteral("退出路径已保存过学习记录，跳过重复保存"));
    }
    disconnect(m_brainwashFollower);
}

void FlashcardController::_setCompleted()
{
    // Set before the record is built; from here on _handleSwipe ignores swipes.
    m_isCompleted = true;
    const bool review = m_isReviewMode;
    QPointer<FlashcardController> self(this);
    LearningCompletionInputs inputs;
    inputs.totalCount = int(m_flashcards.size());
    inputs.correctCount = m_stats->masteredCount();
    inputs.wrongCount = int(m_stats->unmasteredWordIds().size());
    inputs.accuracy = m_stats->accuracyRate();
    // An estimate from the deck size at two minutes a card, not measured time: 15 cards give 30
    // minutes.
    inputs.studyDuration = std::chrono::minutes(2 * m_flashcards.size());
    inputs.isReview = review;
    inputs.onFinish = [] { zf::Router::instance().back(); };
    // The repeat callbacks are stored in the record and may run after the controller is gone, so
    // they reach it through the QPointer.
    if (review)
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
    // The poster carries the record itself.
    LearningCompletionData data = LearningCompletionData::create(std::move(inputs));
    // Copied because data is moved into m_completion below; the share callback keeps this copy by
    // value.
    const LearningCompletionData poster = data;
    data.onShare = [poster] { LearningShareService::shareAchievement(poster); };
    m_completion = std::make_unique<LearningCompletion>(std::move(data));
    _changed();
}
