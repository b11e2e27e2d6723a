/*
 * Speaks words and sentences for the learning page and loads their audio ahead. Automatic playback
 * goes through autoPlayWord(), which uses a ticket so that the newest request wins; playback on
 * request goes through _play(), which also drives the playing state. Both silence running speech
 * before they speak. The fast-switch manager cuts all of this off while questions are skipped
 * quickly, then runs a callback once the skipping has paused. Wherever whileAlive() yields
 * nothing, the coroutine returns without touching members again.
 */
#include "traditional_learning_audio_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <QVariantMap>

namespace {

const QString kTag = QStringLiteral("TraditionalLearningAudioService");
const QString kSwitchTag = QStringLiteral("FastSwitchManager");
constexpr int kPreloadWords = 12;
constexpr int kCriticalWords = 5;

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Any language other than "ru" is spoken as Chinese, an empty one included.
QString speechLanguage(const QString &language) { return language == u"ru" ? QStringLiteral("ru") : QStringLiteral("zh"); }

// Stops the speech without the caller awaiting it; a failure is only logged.
QCoro::Task<void> stopLogged(std::shared_ptr<LearningSpeech> speech, QString operation)
{
    try {
        co_await speech->stop();
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()), kTag + operation);
    }
}

// The language is derived from the text itself, since the preload lists carry none.
QVariantMap item(const QString &text)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("language"), learningSpeechLanguage(text)}};
}

} // namespace

TraditionalLearningAudioService::TraditionalLearningAudioService(std::shared_ptr<LearningSpeech> speech, QObject *parent)
    : QObject(parent), m_speech(std::move(speech)),
      m_preloadManager(zf::Container::instance().tryFind<TtsPreloadManager>())
{
}

// Settings are stored per user, with the user id in front of the name. A missing settings service
// reads as off.
bool TraditionalLearningAudioService::_switch(const QString &name) const
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp && sp->getBool(UserManager::_instance().getUserid() + name, false);
}

bool TraditionalLearningAudioService::_isTraditionalQuestionAutoplayMuted() const
{
    const QString key = UserManager::_instance().getUserid() + QStringLiteral("traditionalMuteQuestionAutoplay");
    const bool muted = _switch(QStringLiteral("traditionalMuteQuestionAutoplay"));
    log(QStringLiteral("题目阶段静音设置: key=%1, value=%2").arg(key, muted ? QStringLiteral("true") : QStringLiteral("false")));
    return muted;
}

bool TraditionalLearningAudioService::_isSimultaneousAudioEnabled() const
{
    return _switch(QStringLiteral("simultaneousAudioEnabled"));
}

// Both fields change before the signal, so a slot that reads them sees a matching pair.
void TraditionalLearningAudioService::_setPlaying(bool playing, const QString &text)
{
    m_isPlayingAudio = playing;
    m_currentPlayingText = text;
    emit playingChanged();
}

// Runs through stop, settings, repeat check, preload and speech, in that order. An await may let
// another call in, so the ticket is compared again before speaking. This path leaves
// m_isPlayingAudio alone; only m_isAutoPlaying marks it as running.
QCoro::Task<void> TraditionalLearningAudioService::autoPlayWord(QString word, QString language, bool checkTraditionalMute)
{
    if (word.isEmpty())
        co_return;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // Only the newest pronunciation speaks, and only it ends the running flag: an older one
    // still fetching would otherwise speak the old word and silence the current one.
    std::optional<int> ticket;
    // With no ticket yet, as when the first stop throws, the flag is cleared as well, so that it
    // cannot stay set.
    const auto finish = [this, &ticket] {
        if (!ticket || *ticket == m_autoPlayTicket)
            m_isAutoPlaying = false;
    };
    try {
        if (m_isAutoPlaying) {
            log(QStringLiteral("🛑 [取消旧播放] autoPlayWord 正在执行中，停止之前的播放并开始新的: ") + word);
            if (!co_await whileAlive(this, thenPause(speech->stop(), std::chrono::milliseconds(50))))
                co_return;
            // Forgetting the last word lets a request that interrupts a running one speak even if
            // it is for the same word; the repeat check below would otherwise drop it.
            m_lastAutoPlayTime.reset();
            m_lastAutoPlayWord.reset();
        }
        m_isAutoPlaying = true;
        ticket = ++m_autoPlayTicket;
        if (!speech->autoPlay()) {
            log(QStringLiteral("全局自动播放已禁用，跳过播放"));
            finish();
            co_return;
        }
        // Simultaneous audio overrides the mute setting. The mute setting is read, and logged,
        // only when the caller asked for the check.
        if (!_isSimultaneousAudioEnabled() && checkTraditionalMute && _isTraditionalQuestionAutoplayMuted()) {
            log(QStringLiteral("传统学习题目阶段静音已开启，跳过播放"));
            finish();
            co_return;
        }
        const QDateTime now = zf::Clock::instance().now();
        if (m_lastAutoPlayWord == word && m_lastAutoPlayTime) {
            // A clock set back gives no negative gap: it counts as a new pronunciation.
            const qint64 gap = m_lastAutoPlayTime->msecsTo(now);
            if (gap >= 0 && gap < sameWordWindow.count()) {
                log(QStringLiteral("[防抖] 跳过重复播放: %1 (%2ms)").arg(word).arg(gap));
                finish();
                co_return;
            }
        }
        if ((m_isPlayingAudio || speech->isPlaying())
            && !co_await whileAlive(this, thenPause(speech->stop(), std::chrono::milliseconds(50))))
            co_return;
        const QString spokenLanguage = speechLanguage(language);
        // A failed preload still speaks: the speech service fetches what it has not cached.
        try {
            if (!co_await whileAlive(this, speech->preloadAudio(word, spokenLanguage, speech->rate())))
                co_return;
        } catch (...) {
            log(QStringLiteral("自动播放预加载失败，直接播放: ") + zf::errorText(std::current_exception()));
        }
        // Both tests are needed. A cancel clears the flag, but a newer call may have set it again,
        // and then only the ticket shows that this one is out of date. finish() is not called, as
        // the flag is already down or belongs to the newer call.
        if (!m_isAutoPlaying || *ticket != m_autoPlayTicket) {
            log(QStringLiteral("[已取消] 预加载完成后检测到播放已被取消，跳过播放: ") + word);
            co_return;
        }
        // Stored only once the word is about to be spoken, so a request cancelled during the
        // preload does not block the next one for that word. The time is the one taken before the
        // preload.
        m_lastAutoPlayWord = word;
        m_lastAutoPlayTime = now;
        const auto spoken = co_await whileAlive(this, speech->speak(word, spokenLanguage, speech->rate()));
        if (!spoken)
            co_return;
        log(QStringLiteral("自动播放单词: %1, 成功=%2").arg(word).arg(*spoken));
        finish();
    } catch (...) {
        log(QStringLiteral("自动播放单词发音异常: ") + zf::errorText(std::current_exception()));
        finish();
    }
}

// Hands over the task of _play() without being a coroutine itself; _play() takes its strings by
// value, so they outlive this call.
QCoro::Task<void> TraditionalLearningAudioService::playWordAudio(QString word, QString language)
{
    return _play(word, speechLanguage(language), wordResetDelay, kTag + QStringLiteral(".playWordAudio"));
}

QCoro::Task<void> TraditionalLearningAudioService::playExampleAudio(QString sentence)
{
    if (sentence.isEmpty()) {
        log(QStringLiteral("例句为空，跳过播放"));
        co_return;
    }
    auto playing = _play(sentence, QStringLiteral("ru"), exampleResetDelay, kTag + QStringLiteral(".playExampleAudio"));
    co_await playing;
}

// Shows the text as playing, silences whatever still speaks, then speaks. The state goes back to
// idle at once when speech fails or throws, and after `resetAfter` when it succeeds.
QCoro::Task<void> TraditionalLearningAudioService::_play(QString text, QString language, std::chrono::milliseconds resetAfter,
                                                         QString tag)
{
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // The text playing asked for again in the moment after it was asked (a double tap) plays on:
    // asked again so soon, the speech service takes it for a double tap, stops it and answers
    // nothing, and the stop before would leave the word silent.
    if (m_isPlayingAudio && m_currentPlayingText == text && m_askedMs
        && zf::Clock::instance().nowMs() - *m_askedMs < HybridTtsService::repeatWindow.count())
        co_return;
    try {
        // Goes through stopAudio() rather than the speech object, so the old playing state is
        // cleared and a waiting auto-play is called off too.
        if (m_isPlayingAudio && !co_await whileAlive(this, thenPause(stopAudio(), std::chrono::milliseconds(20))))
            co_return;
        _setPlaying(true, text);
        // This stop is needed even when m_isPlayingAudio was false, because autoPlayWord() speaks
        // without setting it.
        if (!co_await whileAlive(this, thenPause(speech->stop(), std::chrono::milliseconds(10))))
            co_return;
        // Taken after the stops and pauses, so the repeat window counts from the request to the
        // speech service and not from the tap.
        m_askedMs = zf::Clock::instance().nowMs();
        const auto spoken = co_await whileAlive(this, speech->speak(text, language, speech->rate()));
        if (!spoken)
            co_return;
        if (!*spoken) {
            LogUtils::printLog(kTag, QStringLiteral("播放失败: ") + text, tag);
            _setPlaying(false, QString());
            co_return;
        }
        // The playing state ends by this reset, which spares a newer playback of another text.
        zf::Clock::instance().singleShot(resetAfter, this, [this, text] {
            if (m_isPlayingAudio && m_currentPlayingText == text)
                _setPlaying(false, QString());
        });
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("播放异常: ") + zf::errorText(std::current_exception()), tag);
        _setPlaying(false, QString());
    }
}

// The flags change only after the stop has succeeded; if it throws, they stay as they were.
// Clearing m_isAutoPlaying also makes an auto-play still in its preload give up before it speaks.
QCoro::Task<void> TraditionalLearningAudioService::stopAudio()
{
    std::shared_ptr<LearningSpeech> speech = m_speech;
    try {
        if (!co_await whileAlive(this, speech->stop()))
            co_return;
        _setPlaying(false, QString());
        m_isAutoPlaying = false;
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()), kTag + QStringLiteral(".stopAudio"));
    }
}

// Takes effect at once and does not silence speech already running. With the last word forgotten,
// the same word can be auto-played again without waiting for the repeat window.
void TraditionalLearningAudioService::cancelPendingAutoPlay()
{
    m_lastAutoPlayTime.reset();
    m_lastAutoPlayWord.reset();
    m_isAutoPlaying = false;
}

// Stops no download; it only makes results of the older generation count as stale. The fast-switch
// manager compares against a counter of its own.
void TraditionalLearningAudioService::cancelAllPreloadTasks()
{
    ++m_preloadGeneration;
    log(QStringLiteral("取消所有预加载任务，代次: ") + QString::number(m_preloadGeneration));
}

QCoro::Task<void> TraditionalLearningAudioService::preloadFirstWordImmediately(LearningWordData word)
{
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // Captured before the await, so a cancel during the download shows up as a difference
    // afterwards.
    const int generation = m_preloadGeneration;
    try {
        const auto ready =
            co_await whileAlive(this, speech->preloadAudio(word.word, learningSpeechLanguage(word.word), speech->rate()));
        // The empty result is tested first: m_preloadGeneration is then not read after
        // whileAlive() gave nothing, and *ready below always has a value.
        if (!ready || generation != m_preloadGeneration) {
            LogUtils::printLog(kTag, QStringLiteral("[代次过期] 预加载完成后取消: ") + word.word);
            co_return;
        }
        log(QStringLiteral("首词预加载%1: %2").arg(*ready ? QStringLiteral("成功") : QStringLiteral("失败"), word.word));
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()), kTag + QStringLiteral(".preloadFirstWordImmediately"));
    }
}

// Of 20 words, 12 are taken: the first 5 are queued now and the other 7 after a short delay.
// Without a preload manager nothing happens.
void TraditionalLearningAudioService::startImmediatePreloading(const QList<LearningWordData> &words)
{
    if (!m_preloadManager)
        return;
    const QList<LearningWordData> taken = words.mid(0, kPreloadWords);
    m_preloadManager->setMaxConcurrentPreloads();
    // Each part fails on its own: a failed critical part still queues the rest, and the other way round.
    _preloadCriticalWordsImmediate(taken);
    _preloadRemainingWordsAsync(taken);
    log(QStringLiteral("预加载策略：立即预加载前5个，总共预加载%1个单词").arg(taken.size()));
}

void TraditionalLearningAudioService::_preloadCriticalWordsImmediate(const QList<LearningWordData> &taken)
{
    try {
        QList<QVariantMap> critical;
        for (const LearningWordData &word : taken.mid(0, kCriticalWords))
            critical.append(item(word.word));
        if (!critical.isEmpty() && m_preloadManager)
            m_preloadManager->preloadLearningWords(critical, int(critical.size()));
    } catch (...) {
        log(QStringLiteral("立即预加载异常: ") + zf::errorText(std::current_exception()));
    }
}

// With five words or fewer nothing remains and no timer is started.
void TraditionalLearningAudioService::_preloadRemainingWordsAsync(const QList<LearningWordData> &taken)
{
    QList<QVariantMap> remaining;
    for (const LearningWordData &word : taken.mid(kCriticalWords))
        remaining.append(item(word.word));
    if (remaining.isEmpty())
        return;
    QPointer<TtsPreloadManager> manager = m_preloadManager;
    // The manager may be destroyed during the delay, hence the guarded pointer and the check.
    // Exceptions are caught inside the callback because the try blocks of the starting call are
    // long gone by then.
    zf::Clock::instance().singleShot(std::chrono::milliseconds(100), this, [manager, remaining] {
        if (!manager)
            return;
        try {
            manager->preloadTextList(remaining, TtsPreloadPriority::normal);
        } catch (...) {
            log(QStringLiteral("后台预加载异常: ") + zf::errorText(std::current_exception()));
        }
    });
}

void TraditionalLearningAudioService::dispose()
{
    // Not awaited: the coroutine holds its own reference to the speech object, so the stop can
    // finish after this service is gone.
    stopLogged(m_speech, QStringLiteral(".dispose"));
    try {
        if (m_preloadManager) {
            m_preloadManager->clearQueue();
            m_preloadManager->clearCompletedTasks();
        }
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()), kTag + QStringLiteral(".dispose"));
    }
}

TraditionalLearningFastSwitchManager::TraditionalLearningFastSwitchManager(TraditionalLearningAudioService *audioService)
    : m_audioService(audioService)
{
}

// The time is stored on every call, so the gap is between neighbouring calls and not from the
// start of a burst. The first call is never fast, nor is one after the clock was set back.
bool TraditionalLearningFastSwitchManager::detectFastSwitch()
{
    const QDateTime now = zf::Clock::instance().now();
    bool fast = false;
    if (m_lastNextQuestionTime) {
        const qint64 gap = m_lastNextQuestionTime->msecsTo(now);
        fast = gap >= 0 && gap < fastSwitchWindow.count();
    }
    m_lastNextQuestionTime = now;
    return fast;
}

// The cleanup runs on every call, since each skipped question may have queued new work; only the
// log line is limited to the first of a burst.
void TraditionalLearningFastSwitchManager::markFastSwitchingStart()
{
    if (!m_isFastSwitching)
        LogUtils::printLog(kSwitchTag, QStringLiteral("检测到快速切换，立即清空所有任务"));
    m_isFastSwitching = true;
    auto &container = zf::Container::instance();
    if (auto *manager = container.tryFind<TtsPreloadManager>())
        manager->clearAllTasks();
    if (auto *cache = container.tryFind<TtsCacheManager>())
        cache->cancelAllDownloadingTasks();
    if (m_audioService) {
        // stopAudio() is not awaited and clears its flags only when the stop is done. The next
        // call clears the auto-play flag immediately, so a waiting pronunciation cannot slip
        // through in between.
        m_audioService->stopAudio();
        m_audioService->cancelPendingAutoPlay();
        m_audioService->cancelAllPreloadTasks();
    }
    // A pending burst end is dropped here, so onBurstEnd runs only if setDebounceTimer() is called
    // again afterwards.
    m_debounceTimer.cancel();
}

// Has the shape of the preloader's generation check; a stale generation is logged each time it is
// asked about.
bool TraditionalLearningFastSwitchManager::isPreloadGenerationValid(int generation) const
{
    if (generation == m_preloadGeneration)
        return true;
    LogUtils::printLog(kSwitchTag, QStringLiteral("预加载任务代次过期，中断预加载 (gen: %1, 当前: %2)").arg(generation).arg(m_preloadGeneration));
    return false;
}

// Every call restarts the delay, so onBurstEnd runs once, after the last call of a burst.
void TraditionalLearningFastSwitchManager::setDebounceTimer(std::function<int()> currentIndex, std::function<void()> onBurstEnd,
                                                            int targetIndex)
{
    m_debounceTimer.cancel();
    const int generation = ++m_debounceGeneration;
    m_debounceTimer = zf::Clock::instance().singleShot(debounceDelay, [this, generation, currentIndex, onBurstEnd, targetIndex] {
        // Second guard besides cancel(): a callback from an older call does nothing even if it
        // still gets to run.
        if (generation != m_debounceGeneration) {
            LogUtils::printLog(kSwitchTag, QStringLiteral("定时器已过期，跳过执行"));
            return;
        }
        // Read when the timer fires, as the learner may have moved since it was set. A difference
        // from targetIndex changes only the log text; onBurstEnd runs either way.
        const int index = currentIndex();
        // Cleared before onBurstEnd, so that work started there does not see fast switching as
        // still under way.
        m_isFastSwitching = false;
        LogUtils::printLog(kSwitchTag, index == targetIndex
                                           ? QStringLiteral("快速切换停止，索引未变化，播放目标单词")
                                           : QStringLiteral("快速切换停止，索引已变化：targetIndex=%1, currentIndex=%2，播放当前单词")
                                                 .arg(targetIndex)
                                                 .arg(index));
        onBurstEnd();
    });
}

void TraditionalLearningFastSwitchManager::dispose() { m_debounceTimer.cancel(); }
