/*
 * Plays the walkman's words over one of two routes: the shared media session, which is handed a
 * whole queue of texts, or a local loop run by the playback manager. A start takes a ticket from
 * `m_plays`, waits for the session and goes on only while that ticket is current; `localLoop` then
 * tells the other methods which route is in use. `stopPlayback` is the common reset that drops the
 * ticket and the pending timer. A word switch or a settings change therefore stops first and
 * starts again after a short delay, unless the session can jump inside its running queue.
 */
#include "walkman_playback_session.h"

#include "modules/walkman/managers/walkman_index_sync_manager.h"
#include "modules/walkman/managers/walkman_letter_spelling_service.h"
#include "modules/walkman/managers/walkman_playback_manager.h"
#include "modules/walkman/managers/walkman_queue_builder.h"
#include "modules/walkman/managers/walkman_speech.h"

#include "global/services/app_audio_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("WalkmanController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

WalkmanPlaybackSession::WalkmanPlaybackSession(WalkmanSpeech *speech, Host host, QObject *parent)
    : QObject(parent), m_speech(speech), m_host(std::move(host))
{
}

// Stores plain pointers without taking ownership. Until this runs the three are null, which is why
// the start, stop, pause and resume methods test them before use.
void WalkmanPlaybackSession::attach(WalkmanPlaybackManager *playback, WalkmanIndexSyncManager *indexSync,
                                    WalkmanLetterSpellingService *letterSpelling)
{
    m_playbackManager = playback;
    m_indexSync = indexSync;
    m_letterSpelling = letterSpelling;
}

void WalkmanPlaybackSession::close()
{
    // Set before the stop, so that nothing the stop sets off can begin a new start.
    m_closed = true;
    stopPlayback();
}

void WalkmanPlaybackSession::startPlayback() { m_host.launch(startPlaybackTask(), [] {}, QStringLiteral("开始播放失败: ")); }

QCoro::Task<void> WalkmanPlaybackSession::startPlaybackTask()
{
    if (m_closed || !m_playbackManager)
        co_return;
    if (words().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("暂无单词可播放"));
        co_return;
    }
    if (isPlaying()) {
        log(QStringLiteral(" 已在播放状态，忽略重复请求"));
        co_return;
    }
    // The state turns to playing only after the session has answered, so a second start can pass
    // the check above while the first still waits. Beginning a new ticket here ends the earlier
    // one, and only the latest start builds a queue.
    const LatestRequest::Ticket play = m_plays.begin();
    if (!m_playbackManager->enableWakelock())
        log(QStringLiteral(" 息屏播放启用失败，继续播放"));
    if (config().spellLettersEnabled) {
        co_await _startLocalLoop();
        co_return;
    }
    // Stopped, closed or started again while the media item started: the newer state stays.
    const auto started = co_await lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&m_plays, play},
                                                         _startForegroundService());
    // The result has two layers. An empty outer value means this object is gone or the ticket was
    // replaced, so it is tested before `m_closed` is read; an empty inner value means the session
    // could not be started, and the local loop takes over.
    if (!started || m_closed)
        co_return;
    const std::optional<QString> &marker = *started;
    if (!marker) {
        log(QStringLiteral(" 前台服务不可用，使用本地播放"));
        co_await _startLocalLoop();
        co_return;
    }
    // Cleared before the queue starts, because `onSessionPlayingChanged` ignores the session for
    // as long as the flag is set.
    m_playbackManager->localLoop = false;
    m_playbackManager->updatePlaybackState(PlaybackState::playing);
    m_playbackManager->resetPlaybackItem();
    const QueueBuildResult queue = WalkmanQueueBuilder::buildForegroundTtsQueue(config(), m_host.currentIndex(), words());
    // The builder adds at least one item for each word, so an empty queue here means the word list
    // was emptied while the session was starting.
    if (queue.items.isEmpty()) {
        log(QStringLiteral(" 播放队列为空"));
        stopPlayback();
        co_return;
    }
    m_queueWordIds = queue.wordIds;
    // Ownership is taken before the queue is awaited: a stop that arrives during that wait must
    // already know that it has to stop the session as well.
    m_ownsSession = true;
    emit queueChanged();
    m_indexSync->subscribeToService(queue.items);
    AppAudioService *session = AppAudioService::to();
    try {
        // The walkman's own speed goes with the queue; the learner's stored speed stays.
        if (co_await whileAlive(this, session->startTtsQueue(queue.items, config().playbackSpeed)))
            log(QStringLiteral(" 前台服务播放已启动"));
    } catch (...) {
        log(QStringLiteral("前台服务启动失败: ") + zf::errorText(std::current_exception()));
        m_playbackManager->updatePlaybackState(PlaybackState::idle);
    }
}

// Sets `localLoop` before anything is played, so that playing changes of the session, which may
// belong to another feature, do not touch this playback.
QCoro::Task<void> WalkmanPlaybackSession::_startLocalLoop()
{
    m_playbackManager->localLoop = true;
    m_playbackManager->updatePlaybackState(PlaybackState::playing);
    m_playbackManager->resetPlaybackItem();
    co_await m_playbackManager->playCurrentItem();
    log(QStringLiteral(" 本地字母拼读模式已启动"));
}

// Gives the marker when the session is up and nothing when it is not. Exceptions are logged and
// turned into the same empty result, so the caller has a single fallback to handle.
QCoro::Task<std::optional<QString>> WalkmanPlaybackSession::_startForegroundService()
{
    try {
        const std::optional<WalkmanWord> word = m_host.currentWord();
        auto &container = zf::Container::instance();
        AppAudioService *session = container.tryFind<AppAudioService>();
        if (!session) {
            // The service is created on first need and put into the container under the process
            // scope; later starts find it there instead of making another.
            zf::Container::ScopeGuard process(container, zf::Container::processScope);
            session = container.put(std::make_unique<AppAudioService>());
        }
        if (!co_await whileAlive(this, session->startForeground(QStringLiteral("Zorkamo · 随身听"),
                                                                word ? word->word : QStringLiteral("随身听播放中"),
                                                                AudioType::walkman)))
            co_return std::nullopt;
        // The session's one start failed: there is no handler to speak the queue.
        if (!AppAudioService::handler())
            throw std::runtime_error("media session is unavailable");
        co_return sessionMarker;
    } catch (...) {
        log(QStringLiteral("前台服务启动失败: ") + zf::errorText(std::current_exception()));
        co_return std::nullopt;
    }
}

void WalkmanPlaybackSession::onSessionPlayingChanged(bool playing)
{
    if (!m_playbackManager || m_playbackManager->localLoop)
        return;
    if (playing) {
        // Played again, also from the desktop's media controls.
        m_playbackManager->updatePlaybackState(PlaybackState::playing);
        m_host.setPlaybackState(PlaybackState::playing);
        return;
    }
    // When the walkman is already paused or idle, a session that reports "not playing" brings no
    // news, and handling it would turn a pause into a stop.
    const PlaybackState own = m_playbackManager->state();
    if (own == PlaybackState::paused || own == PlaybackState::idle)
        return;
    const ForegroundAudioHandler *handler = AppAudioService::handler();
    // The index tells a pause from an end: with 6 items, index 3 still has something to speak and
    // counts as paused, while index 6 lies past the last item and falls through to the stop below.
    if (handler && !handler->items().isEmpty() && handler->currentIndex() < handler->items().size()) {
        // Paused from the desktop: the queue waits where it is.
        m_playbackManager->updatePlaybackState(PlaybackState::paused);
        return;
    }
    // The queue was spoken to its end, or another feature took the session: the walkman stops
    // and leaves the session to whoever has it now.
    log(QStringLiteral(" 前台队列已结束"));
    // With ownership given up, a later `stopPlayback` leaves the session running. That is also why
    // the manager is stopped directly here instead of through `stopPlayback`, which would end a
    // session still marked as owned.
    m_ownsSession = false;
    m_plays.drop();
    m_startTimer.cancel();
    m_playbackManager->stopPlayback();
    m_indexSync->unsubscribe();
}

// Can be called in any state, also before `attach`. The ticket and the timer go first, so neither
// a start that is waiting for the session nor one that is waiting for its delay can bring playback
// back.
void WalkmanPlaybackSession::stopPlayback()
{
    m_plays.drop();
    m_startTimer.cancel();
    m_restarting = false;
    if (m_playbackManager)
        m_playbackManager->stopPlayback();
    if (m_letterSpelling)
        m_letterSpelling->stop();
    if (AppAudioService *session = AppAudioService::to(); session && m_ownsSession) {
        // Cleared before the call, so that a stop entered again from inside it does not stop the
        // session twice.
        m_ownsSession = false;
        session->stopForeground();
    }
    if (m_indexSync)
        m_indexSync->unsubscribe();
    log(QStringLiteral(" 播放已停止"));
}

void WalkmanPlaybackSession::pausePlayback()
{
    // Nothing is playing between a settings change and its restart, so there is nothing to pause;
    // dropping the waiting start is what keeps the walkman silent.
    if (m_restarting) {
        stopPlayback();
        log(QStringLiteral(" 重新开始播放前已暂停"));
        return;
    }
    if (m_playbackManager && m_playbackManager->pausePlayback()) {
        // A spelling in progress ends here; resuming spells the word again from its first letter.
        if (m_letterSpelling)
            m_letterSpelling->stop();
        log(QStringLiteral(" 播放已暂停"));
    }
}

void WalkmanPlaybackSession::resumePlayback()
{
    if (!m_playbackManager || m_playbackManager->state() != PlaybackState::paused) {
        log(QStringLiteral("当前未暂停，忽略继续播放请求"));
        return;
    }
    // Only the session's queue is rebuilt: the local loop has no queue, and its pause goes on
    // from the item it stopped at instead of starting the word again.
    if (!m_playbackManager->localLoop && AppAudioService::to() && needsQueueRebuild()) {
        log(QStringLiteral(" 配置已更改，重新启动播放而非恢复"));
        // The order matters: a start is refused while the state is playing, and a stop placed
        // after the start would drop the ticket just taken.
        stopPlayback();
        startPlayback();
        return;
    }
    if (m_playbackManager->resumePlayback())
        log(QStringLiteral(" 播放已继续"));
}

// Compares the number of distinct word ids, not the items: 20 ids queued against 25 in the current
// list asks for a rebuild. A queue emptied by `clearQueue` asks for one as well.
bool WalkmanPlaybackSession::needsQueueRebuild() const
{
    if (m_queueWordIds.isEmpty())
        return true;
    const QueueBuildResult queue = WalkmanQueueBuilder::buildForegroundTtsQueue(config(), m_host.currentIndex(), words());
    if (queue.wordIds.size() == m_queueWordIds.size())
        return false;
    log(QStringLiteral("队列长度不匹配: 期望=") + QString::number(queue.wordIds.size()) + QStringLiteral(", 实际=")
        + QString::number(m_queueWordIds.size()));
    return true;
}

void WalkmanPlaybackSession::togglePlayback()
{
    // The learner's own start or pause stands: a start still waiting (after a switch of word)
    // would play over a pause or start the word again.
    if (!m_restarting)
        m_startTimer.cancel();
    if (isPlaying() || m_restarting)
        pausePlayback();
    else if (isPaused())
        resumePlayback();
    else
        startPlayback();
}

void WalkmanPlaybackSession::nextWord()
{
    if (words().isEmpty()) {
        log(QStringLiteral(" 单词列表为空，无法切换"));
        return;
    }
    // Wraps at the end: with 10 words, index 9 leads to 0.
    switchToWordIndex((m_host.currentIndex() + 1) % int(words().size()), true);
}

void WalkmanPlaybackSession::previousWord()
{
    if (words().isEmpty()) {
        log(QStringLiteral(" 单词列表为空，无法切换"));
        return;
    }
    const int count = int(words().size());
    // Adding `count` before taking the remainder keeps the value from going negative: at index 0
    // of 10 words, (0 + 10 - 1) % 10 gives 9, whereas -1 % 10 would stay -1 in C++.
    switchToWordIndex((m_host.currentIndex() + count - 1) % count);
}

// One timer handle serves all delayed starts, so a new one replaces the one before it. `m_closed`
// is read again when the timer fires, since the close may have come during the delay.
void WalkmanPlaybackSession::scheduleStart(std::chrono::milliseconds delay)
{
    m_startTimer.cancel();
    m_startTimer = zf::Clock::instance().singleShot(delay, this, [this] {
        if (!m_closed)
            startPlayback();
    });
}

// Has two routes. While the session is playing the walkman's queue it jumps inside that queue
// without a stop; in the other cases playback is stopped, the index is moved and, with
// `autoPlayNext` on, a start is scheduled.
void WalkmanPlaybackSession::switchToWordIndex(int index, bool shouldCheckPreload)
{
    const int count = int(words().size());
    if (index < 0 || index >= count) {
        log(QStringLiteral("索引越界: ") + QString::number(index) + QLatin1Char('/') + QString::number(count));
        return;
    }
    AppAudioService *session = AppAudioService::to();
    if (session && session->isForegroundActive.value() && isPlaying() && !m_playbackManager->localLoop
        && !config().spellLettersEnabled) {
        m_speech->stop();
        // The sync manager is told of the switch before the index moves and before the session
        // jumps, so it knows about it when the resulting index change arrives.
        m_indexSync->markManualSwitching();
        m_host.setCurrentIndex(index);
        m_playbackManager->updateRepeatCount(0);
        session->playFromWordIndex(index);
        if (shouldCheckPreload)
            m_host.checkPreload();
        log(QStringLiteral(" 前台服务切换到索引: ") + QString::number(index));
        return;
    }
    // Also cancels the start left by an earlier switch. Taps at 0, 100 and 200 ms therefore lead
    // to one start, 300 ms after the last tap, and not to three.
    stopPlayback();
    m_host.setCurrentIndex(index);
    m_playbackManager->resetPlaybackItem();
    if (shouldCheckPreload)
        m_host.checkPreload();
    if (config().autoPlayNext)
        scheduleStart(switchRestartDelay);
    log(QStringLiteral(" 本地播放切换到索引: ") + QString::number(index));
}

// The texts are taken by value because the coroutine outlives the call: references to the caller's
// strings could dangle after the first wait.
QCoro::Task<void> WalkmanPlaybackSession::handleLetterSpelling(QString word, QString language)
{
    try {
        const double speed = config().playbackSpeed;
        const quint64 run = m_letterSpelling->runId();
        // False from the sequence is the case that goes on to the fallback below, where the speech
        // service reads the letters as one text. An empty result means this object is gone, so it
        // is tested before `m_letterSpelling` is touched.
        const auto heard = co_await whileAlive(this, m_letterSpelling->playLetterSpellingSequence(word, speed));
        // Heard, or cut short by a stop or a pause: no spelling text after it.
        if (!heard || *heard || m_letterSpelling->runId() != run)
            co_return;
        const QString spelling = WalkmanLetterSpellingService::buildRussianLetterSpelling(word);
        if (spelling.isEmpty())
            co_return;
        const auto spoke = co_await whileAlive(this, m_speech->speak(spelling, language, speed));
        if (spoke && *spoke)
            co_await m_speech->waitForCompletion(WalkmanSpeech::completionTimeout);
    } catch (...) {
        log(QStringLiteral("字母拼读失败: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanPlaybackSession::restartWithNewConfig()
{
    if (words().isEmpty()) {
        log(QStringLiteral(" 单词列表为空，无法重启播放"));
        return;
    }
    // Remembered before the stop and brought into range, so an index of -1 becomes 0.
    const int target = std::clamp(m_host.currentIndex(), 0, int(words().size()) - 1);
    stopPlayback();
    // Must follow `stopPlayback`, which clears the flag. While it is set, `togglePlayback` and
    // `pausePlayback` treat the waiting restart as playback.
    m_restarting = true;
    m_startTimer = zf::Clock::instance().singleShot(configRestartDelay, this, [this, target] {
        m_restarting = false;
        if (m_closed || words().isEmpty())
            return;
        // The list may have shrunk during the delay: target 7 with 5 words left becomes 4.
        m_host.setCurrentIndex(std::min(target, int(words().size()) - 1));
        m_playbackManager->resetPlaybackItem();
        m_host.launch(startPlaybackTask(), [] { LogUtils::printLog(kTag, QStringLiteral(" 已使用新配置重新开始播放")); },
                      QStringLiteral("重新开始播放失败: "));
    });
}
