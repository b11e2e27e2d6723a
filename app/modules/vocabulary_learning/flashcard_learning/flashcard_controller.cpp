// One flash-card session. The deck as data and its views are FlashcardDeck's (flashcard_deck.h).
#include "flashcard_controller.h"

#include "flashcard_audio_ahead.h"
#include "flashcard_deck.h"
#include "flashcard_deck_loader.h"

#include "base/api/vocabulary_api.h"
#include "base/sp_service.h"
#include "config/app_routes.h"
#include "container.h"
#include "error_text.h"
#include "global/services/learning_goal_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "modules/vocabulary_learning/session/slash_reply.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "reactive.h"
#include "router.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <utility>
#include <cstdlib>

namespace {

const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

template<typename T>
T *findOrMake(std::unique_ptr<T> &owned)
{
    if (T *found = zf::Container::instance().tryFind<T>())
        return found;
    owned = std::make_unique<T>();
    return owned.get();
}

LearningProgressTracker *tracker() { return zf::Container::instance().tryFind<LearningProgressTracker>(); }

void countLearned(bool sentence)
{
    try {
        if (auto *t = tracker())
            sentence ? t->recordLearnedSentence() : t->recordLearnedWord();
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("记录学习进度失败: ") + error);
    }
}

// Raises the application-wide "learning_completed": the pages with the day's figures reload.
void tellLearningCompleted()
{
    log(QStringLiteral("学习完成，发送完成事件"));
    if (auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
        completed->setValue(true);
}

// The completion's upload, and then the end of the session told whatever the upload met: also once
// the page has gone meanwhile (the learner left the completion screen), since the session ended
// all the same and the upload goes on without the page.
QCoro::Task<bool> uploadThenTellCompleted(QCoro::Task<bool> upload)
{
    bool confirmed = false;
    try {
        confirmed = co_await std::move(upload);
    } catch (...) {
        log(QStringLiteral("学习记录保存失败: ") + zf::errorText(std::current_exception()));
    }
    tellLearningCompleted();
    co_return confirmed;
}

} // namespace

// ---- start and close of the session, its saves on leaving and in the background --------------

FlashcardController::FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, QObject *parent)
    : FlashcardController(parent)
{
    m_bookId = std::move(bookId);
    m_isReviewMode = isReviewMode;
    m_isSentenceMode = isSentenceMode;
    m_hasSession = true;
    m_shown = _shown();
}

FlashcardController::FlashcardController(QObject *parent) : BaseController(parent)
{
    m_brainwash = findOrMake(m_ownBrainwash);
    m_audio = findOrMake(m_ownAudio);
    m_stats = findOrMake(m_ownStats);
    connect(m_brainwash, &FlashcardBrainwashService::changed, this, &FlashcardController::_changed);
    connect(m_stats, &FlashcardLearningStatsService::changed, this, &FlashcardController::_changed);
    m_shown = _shown();
}

FlashcardController::~FlashcardController() = default;

std::tuple<bool, bool, QString> FlashcardController::sessionOf(const QVariant &arguments)
{
    const QVariantMap map = arguments.toMap();
    return {map.value(QStringLiteral("isReviewMode")).toBool(), map.value(QStringLiteral("isSentenceMode")).toBool(),
            map.value(QStringLiteral("bookId")).toString()};
}

void FlashcardController::onInit()
{
    BaseController::onInit();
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
    if (zf::RouteContext *route = zf::Router::instance().current(); route && !m_hasSession) {
        std::tie(m_isReviewMode, m_isSentenceMode, m_bookId) = sessionOf(route->arguments());
        m_hasSession = true;
        _changed();
    }
    initLifecycle();
}

void FlashcardController::initLifecycle()
{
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
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("启动学习进度追踪失败: ") + error);
    }
    // What an earlier session of today could not get confirmed goes out once now.
    sendLeftoverLearningAnswers(userId);
    _loadFlashcards();
    // The card shown follows the loop: when its card moves and when it turns on.
    m_brainwashFollower = connect(m_brainwash, &FlashcardBrainwashService::currentCardChanged, this,
                                  &FlashcardController::_followBrainwash);
}

void FlashcardController::_followBrainwash(int index)
{
    if (index >= 0 && index < m_loopPlaces.size())
        index = m_loopPlaces.at(index);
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
    _setCompletion(nullptr);
    m_stats->resetStats();
    m_isPracticeMode = false;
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

QCoro::Task<void> FlashcardController::backAndSaveRecords()
{
    try {
        if (auto *tracker = zf::Container::instance().tryFind<LearningProgressTracker>()) {
            tracker->stopTracking();
            log(QStringLiteral("已停止学习进度追踪并上报数据"));
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("停止学习进度追踪失败: ") + error);
    }
    if (m_stats && m_stats->hasDueAnswers()) {
        log(QStringLiteral("页面退出时保存学习记录"));
        // Whatever the save meets, the learner still leaves the page.
        try {
            const auto confirmed = co_await whileAlive(m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId));
            if (!confirmed)
                co_return;
            m_hasSavedRecords = m_hasSavedRecords || *confirmed;
        } catch (...) {
            log(QStringLiteral("学习记录保存失败: ") + zf::errorText(std::current_exception()));
        }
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
    m_lifecycleWorker.dispose();
    try {
        auto &container = zf::Container::instance();
        if (auto *tracker = container.tryFind<LearningProgressTracker>()) {
            tracker->stopTracking();
            container.remove<LearningProgressTracker>();
        }
        log(QStringLiteral("已停止学习进度追踪"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("停止学习进度追踪失败: ") + error);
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
    } else if (m_isPracticeMode) {
        log(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    }
    disconnect(m_brainwashFollower);
}

void FlashcardController::_setCompleted()
{
    m_isCompleted = true;
    const bool review = m_isReviewMode;
    QPointer<FlashcardController> self(this);
    LearningCompletionInputs inputs;
    inputs.totalCount = int(m_flashcards.size());
    inputs.correctCount = m_stats->masteredCount();
    inputs.wrongCount = int(m_stats->unmasteredWordIds().size());
    inputs.accuracy = m_stats->accuracyRate();
    inputs.studyDuration = std::chrono::minutes(2 * m_flashcards.size());
    inputs.isReview = review;
    inputs.onFinish = [] { zf::Router::instance().back(); };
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
    const LearningCompletionData poster = data;
    data.onShare = [poster] { LearningShareService::shareAchievement(poster); };
    _setCompletion(std::make_unique<LearningCompletion>(std::move(data)));
    _changed();
}

FlashcardController::Shown FlashcardController::_shown() const
{
    return {emptyReasonValue(), hasWords(), cardCount(), currentIndex(), isCompleted(), isPracticeMode(), flipTrigger(), isReviewMode(), isSentenceMode(), progress(), canGoBack(), masteredCount(), currentCardMap(), emptyState(), m_completionSerial};
}

void FlashcardController::_changed()
{
    const Shown now = _shown();
    // Taken before any signal goes out: a listener that changes the session again is told anew.
    const Shown before = std::exchange(m_shown, now);
    tellChanges(this, before, now,
                Told{&Shown::emptyReason, &FlashcardController::emptyReasonChanged},
                Told{&Shown::hasWords, &FlashcardController::hasWordsChanged},
                Told{&Shown::cardCount, &FlashcardController::cardCountChanged},
                Told{&Shown::currentIndex, &FlashcardController::currentIndexChanged},
                Told{&Shown::isCompleted, &FlashcardController::isCompletedChanged},
                Told{&Shown::isPracticeMode, &FlashcardController::isPracticeModeChanged},
                Told{&Shown::flipTrigger, &FlashcardController::flipTriggerChanged},
                Told{&Shown::isReviewMode, &FlashcardController::isReviewModeChanged},
                Told{&Shown::isSentenceMode, &FlashcardController::isSentenceModeChanged},
                Told{&Shown::progress, &FlashcardController::progressChanged},
                Told{&Shown::canGoBack, &FlashcardController::canGoBackChanged},
                Told{&Shown::masteredCount, &FlashcardController::masteredCountChanged},
                Told{&Shown::currentCard, &FlashcardController::currentCardChanged},
                Told{&Shown::emptyState, &FlashcardController::emptyStateChanged},
                Told{&Shown::completionSerial, &FlashcardController::completionChanged});
}

void FlashcardController::_setCompletion(std::unique_ptr<LearningCompletion> completion)
{
    replaceCompletion(m_completion, std::move(completion));
    ++m_completionSerial;
}

// ---- the deck's loading ----------------------------------------------------------------------

QCoro::Task<void> FlashcardController::_loadFlashcards()
{
    if (isLoading()) {
        log(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    setLoading(true);
    const int limit = m_isReviewMode ? reviewGoal : LearningGoalService::getDailyGoal();
    log(QStringLiteral("加载闪卡: 模式=%1, 复习=%2, 数量=%3")
            .arg(m_isSentenceMode ? QStringLiteral("句子") : QStringLiteral("单词"))
            .arg(LogUtils::boolText(m_isReviewMode))
            .arg(limit));
    m_emptyReason.reset();
    _changed();
    try {
        const auto reply = co_await whileAlive(FlashcardDeckLoader::request(limit, m_isSentenceMode, m_isReviewMode, m_bookId));
        if (!reply)
            co_return;
        const FlashcardLoad load = FlashcardDeckLoader::read(*reply, m_isReviewMode);
        m_emptyReason = load.emptyReason;
        if (!load.words.isEmpty()) {
            m_learningWords = load.words;
            _convertWordsToFlashcards();
            if (!m_flashcards.isEmpty()) {
                if (!co_await whileAlive(FlashcardAudioAhead::firstWord(m_audio->sharedSpeech(), m_flashcards.first().word)))
                    co_return;
                FlashcardAudioAhead::nextTwoWhileLoading(m_audio->sharedSpeech(), m_flashcards);
                m_audio->preloadAudios(m_flashcards);
                m_audio->autoPlayFirstWord(m_flashcards.first());
            } else {
                // Not one usable word: the page would wait for cards that never come.
                m_emptyReason = LearningEmptyReason::noLearningContent;
            }
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("加载闪卡失败: ") + error, QString(), kTag);
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    }
    setLoading(false);
    _changed();
}

void FlashcardController::_convertWordsToFlashcards()
{
    m_flashcards = FlashcardDeck::cardsOf(m_learningWords, m_isSentenceMode);
    // Without words no deck is built, and the answers so far stay counted.
    if (!m_learningWords.isEmpty())
        m_stats->resetStats();
}

// ---- swipes and moving through the deck ------------------------------------------------------

void FlashcardController::_handleSwipe(bool mastered)
{
    if (m_isCompleted)
        return;
    if (m_isProcessingSwipe) {
        log(QStringLiteral("正在处理滑动，跳过重复操作"));
        return;
    }
    // A second swipe before the move of the first has advanced would mark the same card again.
    if (m_isMoving) {
        log(QStringLiteral("上一张卡片尚未切换，忽略本次滑动"));
        return;
    }
    const QDateTime now = zf::Clock::instance().now();
    if (m_lastSwipeTime && m_lastSwipeTime->msecsTo(now) < fastSwipeGap.count()) {
        if (!m_isFastSwiping) {
            m_isFastSwiping = true;
            if (auto *preload = zf::Container::instance().tryFind<TtsPreloadManager>())
                preload->clearAllTasks();
            if (auto *cache = zf::Container::instance().tryFind<TtsCacheManager>())
                cache->cancelAllDownloadingTasks();
            m_audio->stopAudio();
            m_audio->cancelPendingAutoPlay();
            log(QStringLiteral("检测到快速滑动，清空所有任务并停止音频请求"));
        }
        m_fastSwipeTimer.cancel();
    }
    m_isProcessingSwipe = true;
    m_lastSwipeTime = now;
    try {
        const std::optional<FlashcardData> card = currentFlashcard();
        if (!card) {
            log(QStringLiteral("当前卡片为空，跳过标记"));
        } else {
            if (mastered) {
                m_stats->markAsMastered(card->id);
                log(QStringLiteral("标记为已掌握: %1, 掌握数量: %2").arg(card->word).arg(m_stats->masteredCount()));
            } else {
                m_stats->markAsUnmastered(card->id);
                log(QStringLiteral("标记为未掌握: %1, 未掌握数量: %2").arg(card->word).arg(m_stats->unmasteredWordIds().size()));
            }
            if (m_isFastSwiping) {
                _moveToNext(true);
                // One end per burst: a swipe 300 ms or more after the last, while the mode is still
                // on, would otherwise leave the earlier end running, which ends the mode early and
                // speaks the card twice.
                m_fastSwipeTimer.cancel();
                m_fastSwipeTimer = zf::Clock::instance().singleShot(fastSwipeEnd, this, [this] {
                    m_isFastSwiping = false;
                    _handlePendingAudioRequests();
                });
            } else {
                _moveToNext(false);
            }
        }
    } catch (...) {
        const QString side = mastered ? QStringLiteral("handleSwipeRight") : QStringLiteral("handleSwipeLeft");
        LogUtils::printErrorStack((mastered ? QStringLiteral("右滑处理异常: ") : QStringLiteral("左滑处理异常: "))
                                      + zf::errorText(std::current_exception()),
                                  QString(), kTag + QStringLiteral(".") + side);
    }
    m_isProcessingSwipe = false;
}

QCoro::Task<void> FlashcardController::_moveToNext(bool skipAudio)
{
    m_isMoving = true;
    const int target = m_currentIndex + 1;
    if (std::abs(target - m_lastMovedIndex) > 1) {
        if (auto *preload = zf::Container::instance().tryFind<TtsPreloadManager>())
            preload->clearQueue();
        log(QStringLiteral("检测到快速跳跃 (从%1跳到%2，距离=%3)，清空预加载队列")
                .arg(m_lastMovedIndex)
                .arg(target)
                .arg(std::abs(target - m_lastMovedIndex)));
    }
    log(QStringLiteral("移动到下一张卡片：停止当前音频播放"));
    // The auto-play of the card on its way out may still wait: it would speak as the card leaves.
    m_audio->cancelPendingAutoPlay();
    if (!co_await whileAlive(thenPause(m_audio->stopAudio(), moveDelay)))
        co_return;

    bool last = m_currentIndex >= m_flashcards.size() - 1;
    const bool passEnabled = LearningStudySettings::flashcardWrongWordsReviewEnabled();
    if (last && !m_isReviewMode && !m_isPracticeMode && !m_stats->unmasteredWordIds().isEmpty()) {
        if (passEnabled) {
            log(QStringLiteral("检测到未掌握单词，准备进入错题复习模式"));
            try {
                const QSet<QString> wrong(m_stats->unmasteredWordIds().begin(), m_stats->unmasteredWordIds().end());
                QList<FlashcardData> again;
                for (const FlashcardData &card : std::as_const(m_flashcards))
                    if (wrong.contains(card.id))
                        again.append(card);
                if (!again.isEmpty()) {
                    ToastUtils::showInfo(QStringLiteral("开始复习未掌握的单词"));
                    // The answers so far go out now; those of the pass are practice and never do.
                    if (!co_await whileAlive(m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId)))
                        co_return;
                    m_flashcards += again;
                    m_isPracticeMode = true;
                    m_stats->recordsAnswers = false;
                    log(QStringLiteral("已追加 %1 张错题卡片，开始复习").arg(again.size()));
                    last = false;
                }
            } catch (...) {
                const QString error = zf::errorText(std::current_exception());
                log(QStringLiteral("准备错题复习失败: ") + error);
            }
        } else {
            log(QStringLiteral("检测到未掌握单词，但错题复习功能已关闭，直接结束"));
        }
    }
    if (last) {
        const int run = m_runNumber;
        // A restart meanwhile has freed the new run's moves already; one of those may be under way.
        if (co_await whileAlive(_completeSession()) && run == m_runNumber)
            m_isMoving = false;
        co_return;
    }

    // The burst's end came while this move waited (for the upload before the pass): its step left
    // the card on its way out silent, and the card reached here is spoken as after a plain move.
    if (skipAudio && !m_isFastSwiping)
        skipAudio = false;
    ++m_currentIndex;
    m_lastMovedIndex = m_currentIndex;
    m_isMoving = false;
    _changed();
    countLearned(m_isSentenceMode);
    if (skipAudio) {
        log(QStringLiteral("快速滑动中，跳过音频请求: index=%1").arg(m_currentIndex));
        co_return;
    }
    if (const auto card = currentFlashcard()) {
        const int reached = m_currentIndex;
        const QString word = card->word;
        if (!co_await whileAlive(m_audio->ensureAudioReady(*card, m_isSentenceMode)))
            co_return;
        // The learner went on while the card got ready (back, a slash, another swipe): the card on
        // screen is no longer the one this move reached, and what now shows speaks for itself.
        if (m_currentIndex != reached || !currentFlashcard() || currentFlashcard()->word != word) {
            log(QStringLiteral("索引已变化（%1 -> %2），取消播放").arg(reached).arg(m_currentIndex));
            co_return;
        }
    }
    FlashcardAudioAhead::following(m_audio, m_flashcards, m_currentIndex, 3);
    m_audio->autoPlayCurrentWord(currentFlashcard());
    log(QStringLiteral("移动到下一张卡片: index=%1, 音频已确保准备好").arg(m_currentIndex));
}

QCoro::Task<void> FlashcardController::_completeSession()
{
    _setCompleted();
    // A burst that ended the deck ends here: its end would speak the last card over the completion.
    m_fastSwipeTimer.cancel();
    m_isFastSwiping = false;
    countLearned(m_isSentenceMode);
    log(QStringLiteral("学习完成：记录最后一个单词的学习进度"));
    try {
        if (auto *t = tracker()) {
            t->stopTracking();
            log(QStringLiteral("学习完成：已停止学习进度追踪并上报数据"));
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("停止学习进度追踪失败: ") + error);
    }
    if (m_isPracticeMode) {
        log(QStringLiteral("练习复习模式：跳过保存学习记录"));
        tellLearningCompleted();
        co_return;
    }
    const auto confirmed =
        co_await whileAlive(uploadThenTellCompleted(m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId)));
    if (confirmed)
        m_hasSavedRecords = m_hasSavedRecords || *confirmed;
}

QCoro::Task<void> FlashcardController::_handlePendingAudioRequests()
{
    if (m_isHandlingPendingAudio) {
        log(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        co_return;
    // The card shown is on its way out (its move waits for the upload before the pass): the move
    // speaks the card it reaches.
    if (m_isMoving) {
        log(QStringLiteral("卡片切换中，跳过待处理音频请求"));
        co_return;
    }
    m_isHandlingPendingAudio = true;
    const int i = m_currentIndex;
    log(QStringLiteral("滑动结束，开始批量请求音频: 当前索引=%1").arg(i));
    try {
        if (!co_await whileAlive(thenPause(m_audio->stopAudio(), pendingAudioDelay)))
            co_return;
        const auto unchanged = [&](const QString &word) {
            return m_currentIndex == i && currentFlashcard() && currentFlashcard()->word == word;
        };
        if (m_currentIndex != i) {
            log(QStringLiteral("索引已变化（%1 -> %2），取消音频请求").arg(i).arg(m_currentIndex));
        } else if (const auto card = currentFlashcard()) {
            const QString w = card->word;
            if (!co_await whileAlive(m_audio->ensureAudioReady(*card, m_isSentenceMode)))
                co_return;
            // The card it was asked for has gone: nothing is played or fetched for the card now shown.
            if (m_currentIndex != i) {
                log(QStringLiteral("索引已变化（%1 -> %2），取消播放").arg(i).arg(m_currentIndex));
            } else if (!unchanged(w)) {
                log(QStringLiteral("卡片已变化，取消播放（原: %1, 现: %2）").arg(w, currentFlashcard() ? currentFlashcard()->word : QString()));
            } else {
                if (m_audio->speech().autoPlay()) {
                    if (!co_await whileAlive(thenPause(m_audio->stopAudio(), moveDelay)))
                        co_return;
                    if (unchanged(w)) {
                        if (!co_await whileAlive(m_audio->playWordAudio(currentFlashcard(), m_isSentenceMode)))
                            co_return;
                    } else {
                        log(m_currentIndex != i ? QStringLiteral("播放前索引已变化，取消播放") : QStringLiteral("播放前卡片已变化，取消播放"));
                    }
                } else {
                    log(QStringLiteral("自动播放已禁用，跳过播放"));
                }
                if (m_currentIndex == i)
                    FlashcardAudioAhead::afterSettling(m_audio, m_flashcards, i, m_isSentenceMode);
                else
                    log(QStringLiteral("后台请求时索引已变化，取消后续请求"));
            }
        }
    } catch (...) {
        log(QStringLiteral("处理待处理音频请求异常: ") + zf::errorText(std::current_exception()));
    }
    m_isHandlingPendingAudio = false;
}

void FlashcardController::goToPreviousCard()
{
    log(QStringLiteral("返回上一张卡片：停止当前音频播放"));
    m_audio->stopAudio();
    if (m_currentIndex <= 0)
        return;
    // The move of the last swipe has not advanced yet (its pause, or the upload before the pass
    // over the not-mastered cards): going back now would take back the card before the swiped one,
    // and the move would then advance from there.
    if (m_isMoving) {
        log(QStringLiteral("上一张卡片尚未切换，忽略返回"));
        return;
    }
    // The auto-play of the card left may still wait: it would speak over the card now shown.
    m_audio->cancelPendingAutoPlay();
    --m_currentIndex;
    if (const auto card = currentFlashcard())
        m_stats->undoLastLearning(card->id);
    try {
        if (auto *t = tracker())
            m_isSentenceMode ? t->undoLearnedSentence() : t->undoLearnedWord();
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("撤销学习进度失败: ") + error);
    }
    log(QStringLiteral("返回上一张卡片: index=%1").arg(m_currentIndex));
    _changed();
}

// ---- the learner's other actions -------------------------------------------------------------

QVariantMap FlashcardController::cardAt(int index) const
{
    if (index < 0 || index >= m_flashcards.size())
        return {};
    return FlashcardDeck::cardView(m_flashcards.at(index));
}

QVariantMap FlashcardController::emptyState() const
{
    return FlashcardDeck::emptyState(m_emptyReason, !m_learningWords.isEmpty(), isLoading(), m_isReviewMode);
}

QVariantList FlashcardController::brainwashItems() const { return FlashcardDeck::brainwashItems(m_flashcards); }

std::optional<FlashcardData> FlashcardController::currentFlashcard() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        return std::nullopt;
    return m_flashcards.at(m_currentIndex);
}

double FlashcardController::progress() const
{
    return m_flashcards.isEmpty() ? 0.0 : double(m_currentIndex + 1) / double(m_flashcards.size());
}


bool FlashcardController::frontShowsChinese() const
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp && sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("flashcardFrontShowChinese"), false);
}

bool FlashcardController::morphologyEnabled() const { return LearningStudySettings::morphologyAnalysisEnabled(); }

QVariantMap FlashcardController::currentCardMap() const { return cardAt(m_currentIndex); }


void FlashcardController::toggleCard()
{
    ++m_flipTrigger;
    log(QStringLiteral("翻转卡片"));
    _changed();
}

QCoro::Task<void> FlashcardController::playWordAudio()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->playWordAudio(currentFlashcard(), m_isSentenceMode);
    co_await play;
}

QCoro::Task<void> FlashcardController::playExampleAudio()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->playExampleAudio(currentFlashcard());
    co_await play;
}

QCoro::Task<void> FlashcardController::autoPlayOnBackSideIfNeeded()
{
    QPointer<FlashcardAudioService> audio = m_audio;
    auto play = audio->autoPlayOnBackSideIfNeeded(currentFlashcard());
    co_await play;
}

QCoro::Task<void> FlashcardController::slashCurrentWord()
{
    const std::optional<FlashcardData> card = currentFlashcard();
    if (!card) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    // One slash at a time: with the confirmation remembered, a second tap on 斩 while the request
    // is on its way would send the word again and, in the pass, take its twin card too.
    if (m_isSlashing) {
        log(QStringLiteral("正在斩词，跳过重复操作"));
        co_return;
    }
    // The move of the last swipe has not advanced yet (its pause, or the upload before the pass
    // over the not-mastered cards): the card at the index is the one swiped away, and at the deck's
    // end the pass has already taken it.
    if (m_isMoving) {
        log(QStringLiteral("上一张卡片尚未切换，忽略斩词"));
        co_return;
    }
    m_isSlashing = true;
    const auto slashEnded = qScopeGuard([self = QPointer<FlashcardController>(this)] {
        if (self)
            self->m_isSlashing = false;
    });
    // The card is fixed before the dialog: the brainwash loop may move the deck meanwhile.
    const QString id = card->id;
    const int asked = m_currentIndex;
    const QString bookId = m_bookId;
    const QString mode = FlashcardLearningStatsService::learningModeFor(m_isSentenceMode);
    try {
        const auto confirmed = co_await whileAlive(DialogUtils::showSlashWordDialog(card->word));
        if (!confirmed || *confirmed != true)
            co_return;
        VocabularyApi api;
        const auto response = co_await whileAlive(api.slashWords(mode, {id}, bookId));
        if (!response || !acceptSlashReply(*response))
            co_return;
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        m_stats->markAsMastered(id);
        // The card asked about where it still is (in the pass over the not-mastered cards its word
        // is in the deck twice), else where the deck now holds it.
        auto at = asked < m_flashcards.size() && m_flashcards.at(asked).id == id
            ? m_flashcards.begin() + asked
            : std::find_if(m_flashcards.begin(), m_flashcards.end(), [&](const FlashcardData &c) { return c.id == id; });
        if (at == m_flashcards.end())
            co_return;
        const int removed = int(at - m_flashcards.begin());
        m_flashcards.erase(at);
        for (int &place : m_loopPlaces)
            place = place == removed ? -1 : place > removed ? place - 1 : place;
        m_learningWords.removeIf([&](const LearningWordData &w) { return w.id == id; });
        if (removed < m_currentIndex)
            --m_currentIndex;
        if (m_flashcards.isEmpty()) {
            m_isCompleted = true;
            _setCompleted();
            co_return;
        }
        if (m_currentIndex >= m_flashcards.size()) {
            m_currentIndex = int(m_flashcards.size()) - 1;
            // The pass's only card went, and the card before it is the same word's first showing:
            // the slashed word would be back on screen, with nothing of the pass left to go through.
            if (m_flashcards.at(m_currentIndex).id == id) {
                _setCompleted();
                co_return;
            }
        }
        _changed();
        m_audio->autoPlayCurrentWord(currentFlashcard());
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("斩词失败: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".slashCurrentWord"));
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
    }
}

QCoro::Task<void> FlashcardController::restartLearningPractice()
{
    auto restart = _restart(false);
    co_await restart;
}

QCoro::Task<void> FlashcardController::restartReview()
{
    auto restart = _restart(true);
    co_await restart;
}

QCoro::Task<void> FlashcardController::_restart(bool review)
{
    log(review ? QStringLiteral("重新开始复习（练习模式，不保存学习记录）")
               : QStringLiteral("重新开始学习（练习模式，不保存学习记录）"));
    try {
        m_currentIndex = 0;
        m_isCompleted = false;
        _setCompletion(nullptr);
        m_stats->resetStats();
        m_isPracticeMode = true;
        m_stats->recordsAnswers = false;
        // The last move of the run before may still wait for its completion upload: the new deck
        // takes swipes at once all the same (that upload ends without moving anything).
        m_isMoving = false;
        ++m_runNumber;
        if (!m_learningWords.isEmpty()) {
            log(QStringLiteral("使用已有单词列表重新生成闪卡，共 %1 个单词").arg(m_learningWords.size()));
            _convertWordsToFlashcards();
            if (!m_flashcards.isEmpty())
                m_audio->preloadAudios(m_flashcards);
            _changed();
        } else {
            log(QStringLiteral("单词列表为空，重新加载"));
            _changed();
            auto load = _loadFlashcards();
            co_await load;
        }
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(),
                                  kTag + (review ? QStringLiteral(".restartReview") : QStringLiteral(".restartLearningPractice")));
        ToastUtils::showError(review ? QStringLiteral("重新开始复习失败，请稍后重试") : QStringLiteral("重新开始学习失败，请稍后重试"));
    }
}

void FlashcardController::showFeedback()
{
    const auto card = currentFlashcard();
    if (m_flashcards.isEmpty() || !card)
        return;
    WordFeedbackBottomSheet::show({{QStringLiteral("学习模式"), m_isReviewMode ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
                                   {QStringLiteral("闪卡类型"), m_isSentenceMode ? QStringLiteral("句子模式") : QStringLiteral("单词模式")},
                                   {QStringLiteral("词性"), card->partOfSpeech && !card->partOfSpeech->isEmpty() ? *card->partOfSpeech : QStringLiteral("未知")}},
                                  card->pronunciation, card->translation, card->id, card->word);
}

void FlashcardController::openStudySettings()
{
    // From the goal-reached page: back from the settings, a raised goal brings today's next words.
    const bool goalReached = m_emptyReason == LearningEmptyReason::dailyGoalCompleted && !m_isReviewMode;
    const int before = LearningGoalService::getDailyGoal();
    launch(
        zf::Router::instance().toForResult(Routes::studySettings),
        [this, goalReached, before](const QVariant &) {
            if (!goalReached || m_emptyReason != LearningEmptyReason::dailyGoalCompleted)
                return;
            const int goal = LearningGoalService::getDailyGoal();
            if (goal == before)
                return;
            log(QStringLiteral("每日学习目标已调整为 %1，重新加载闪卡").arg(goal));
            launch(_loadFlashcards(), QStringLiteral("重新加载闪卡失败: "), false);
        },
        QStringLiteral("打开学习设置失败: "), false);
}

void FlashcardController::startBrainwash(const QVariantList &selection)
{
    m_loopPlaces.clear();
    for (int i = 0; i < m_flashcards.size(); ++i)
        m_loopPlaces.append(i);
    m_brainwash->startBrainwash(m_flashcards, m_isSentenceMode, FlashcardDeck::indexSet(selection));
}

void FlashcardController::pauseBrainwash() { m_brainwash->pauseBrainwash(); }

void FlashcardController::resumeBrainwash() { m_brainwash->resumeBrainwash(); }

void FlashcardController::stopBrainwash() { m_brainwash->stopBrainwash(); }

QVariantList FlashcardController::getBrainwashSelectedIndices() const
{
    return FlashcardDeck::indexList(m_brainwash->getSelectedIndices(int(m_flashcards.size())));
}

void FlashcardController::setBrainwashSelectedIndices(const QVariantList &selection)
{
    m_brainwash->setSelectedIndices(int(m_flashcards.size()), FlashcardDeck::indexSet(selection));
}
