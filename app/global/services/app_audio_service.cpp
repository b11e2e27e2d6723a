/*
 * Speaks a queue of texts in one long-running coroutine and mirrors its progress to a media
 * session. Session, handler and start-up flags live in one static state, while the values for
 * watchers are the service's observables. ensureInitialized() builds the session and handler;
 * startTtsQueue() then fills the queue with setQueue() and enters the loop in play(). Pause, stop
 * and jump set flags that the loop reads when its own awaits return, so those flags must be in
 * place before the speech facade is called. startForeground() shows an item without speaking it.
 */
#include "app_audio_service.h"

#include "global/services/audio_notification_style.h"
#include "speech/hybrid_tts_service.h"
#include "global/services/mpris_media_session.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <utility>

using namespace std::chrono_literals;

namespace {
const QString serviceTag = QStringLiteral("AppAudioService");
const QString handlerTag = QStringLiteral("ForegroundAudioHandler");
const QString artworkAsset = QStringLiteral(":/lib/assets/images/app_logo_4x.jpg");

// The handler holds a reference to the session. Members are destroyed in reverse order, so the
// handler, declared after the session, goes first; keep that order.
struct SessionState
{
    AppAudioService::SessionMaker maker;
    // The feature whose item the session shows in place of the queue takes its controls.
    AppAudioService::ControlTarget controlTarget;
    std::unique_ptr<MediaSession> session;
    std::unique_ptr<ForegroundAudioHandler> handler;
    bool isInitializing = false;
    bool initFailed = false;
};
SessionState &sessionState()
{
    static SessionState state;
    return state;
}

HybridTtsService *facade() { return zf::Container::instance().tryFind<HybridTtsService>(); }

QString itemText(const QVariantMap &item) { return item.value(QStringLiteral("text")).toString(); }
// An item without a language counts as Russian.
QString itemLanguage(const QVariantMap &item) { return item.value(QStringLiteral("language"), QStringLiteral("ru")).toString(); }

MediaPlaybackState stateOf(bool playing, const char *processing, QList<MediaControl> controls, QList<int> compact = {},
                           QStringList actions = {})
{
    return MediaPlaybackState{playing, QString::fromLatin1(processing), std::move(controls), std::move(compact), std::move(actions)};
}
} // namespace

// ---- handler ----

ForegroundAudioHandler::ForegroundAudioHandler(MediaSession &session) : m_session(session) {}

AppAudioService *ForegroundAudioHandler::service() const { return AppAudioService::to(); }

// The service is looked up at each use, so the handler also works while none is registered; the
// index is then simply not published.
void ForegroundAudioHandler::publishIndex(int index)
{
    if (auto *s = service())
        s->currentQueueIndex.setValue(index);
}

void ForegroundAudioHandler::setPlaying(bool playing)
{
    if (auto *s = service())
        s->isPlaying.setValue(playing);
}

QCoro::Task<void> ForegroundAudioHandler::waitForLoop(bool logTimeout)
{
    if (!_loopCompleter || _loopCompleter->isCompleted())
        co_return;
    // A copy that shares the loop's state: the ending loop may reset _loopCompleter while this
    // coroutine is still waiting on it.
    const tts::TtsCompleter<bool> loop = *_loopCompleter;
    try {
        const auto ended = co_await loop.waitFor(500ms);
        if (!ended && logTimeout)
            LogUtils::printLog(handlerTag, QStringLiteral(" 等待旧循环超时，强制继续"));
    } catch (...) {
        // Whatever the old loop ended with, the new queue goes on.
        if (logTimeout)
            LogUtils::printLog(handlerTag, QStringLiteral("等待旧循环异常: ") + zf::errorText(std::current_exception()));
    }
}

// Takes a zero-based index and shows it one-based: index 0 of 5 gets the id "walkman-1/5". Any
// language other than "ru" is labelled as Chinese reading.
MediaItem ForegroundAudioHandler::_buildMediaItem(int index, const QString &language, const QString &text, int total) const
{
    MediaItem item;
    item.id = QStringLiteral("walkman-") + QString::number(index + 1) + QLatin1Char('/') + QString::number(total);
    item.title = AudioNotificationStyle::formatMediaTitle(text);
    item.album = QStringLiteral("Zorkamo随身听");
    item.artist = AudioNotificationStyle::addEmojiToArtist(
        language == QLatin1String("ru") ? QStringLiteral("俄语朗读") : QStringLiteral("中文朗读"), AudioType::walkman);
    item.artUri = artUri;
    item.displayTitle = item.title;
    item.displaySubtitle = QStringLiteral("第 ") + QString::number(index + 1) + QLatin1Char('/') + QString::number(total) + QStringLiteral(" 项");
    item.displayDescription = AudioNotificationStyle::buildWalkmanDescription(index, language, total);
    return item;
}

QCoro::Task<void> ForegroundAudioHandler::setQueue(QList<QVariantMap> items, double speed)
{
    // The loop tests _isRunning between items, so clearing it lets the old loop leave at its next
    // test. The wait comes before _items is replaced, because that loop indexes into the same
    // list.
    _isRunning = false;
    _isPaused = false;
    if (_loopCompleter && !_loopCompleter->isCompleted()) {
        LogUtils::printLog(handlerTag, QStringLiteral("等待旧的播放循环结束..."));
        co_await waitForLoop();
    }
    _items = std::move(items);
    _playbackSpeed = speed;
    _currentIndex = 0;
    publishIndex(0);
    setPlaying(false);
    // The first item is shown before anything is spoken; an empty queue publishes no item.
    if (!_items.isEmpty())
        m_session.publishItem(_buildMediaItem(0, itemLanguage(_items.first()), itemText(_items.first()), _items.size()));
}

// Serves as both start and resume. With a loop active it restores the flags, resumes the speech if
// it was paused, and returns at once. Without one, this call becomes the loop and finishes when
// the loop ends, which may be after the whole queue.
QCoro::Task<void> ForegroundAudioHandler::play()
{
    if (_items.isEmpty())
        co_return;
    // Reads and clears the pause in one step: the old value decides below whether to resume the
    // speech, and the cleared flag ends the loop's waiting for a paused item.
    const bool wasPaused = std::exchange(_isPaused, false);
    _isRunning = true;
    // The compact positions 0, 1 and 3 pick previous, pause and next out of the four controls,
    // leaving out stop.
    m_session.publishState(stateOf(true, "ready",
                                   {MediaControl::skipToPrevious, MediaControl::pause, MediaControl::stop, MediaControl::skipToNext},
                                   {0, 1, 3}, {QStringLiteral("seek"), QStringLiteral("seekForward"), QStringLiteral("seekBackward")}));
    setPlaying(true);
    if (_isLoopActive) {
        // The loop holds the paused item: it goes on from where it was paused.
        if (wasPaused) {
            if (auto *tts = facade()) {
                try {
                    co_await tts->resume();
                } catch (...) {
                }
            }
        }
        co_return;
    }
    _isLoopActive = true;
    // Each loop gets its own completer, and the local copy identifies it at the end, even if the
    // member has been replaced by then.
    _loopCompleter = tts::TtsCompleter<bool>();
    const tts::TtsCompleter<bool> loop = *_loopCompleter;
    std::exception_ptr failure;
    try {
        // _currentIndex is shared with jumpToWordIndex() and may change at any await, so the
        // bounds are tested again on each round.
        while (_isRunning && _currentIndex >= 0 && _currentIndex < _items.size()) {
            const QVariantMap item = _items[_currentIndex];
            const QString text = itemText(item);
            // An empty text is stepped over without reaching the speech facade. If it is the last
            // item, the published index equals the queue's size and the loop ends.
            if (text.isEmpty()) {
                publishIndex(++_currentIndex);
                continue;
            }
            const QString language = itemLanguage(item);
            m_session.publishItem(_buildMediaItem(_currentIndex, language, text, _items.size()));
            publishIndex(_currentIndex);
            LogUtils::printLog(handlerTag, QStringLiteral("播放 ") + QString::number(_currentIndex + 1) + QLatin1Char('/')
                                               + QString::number(_items.size()) + QStringLiteral(": ") + text.left(15));
            // Speed 1.0 leaves the user's rate as it is. With a rate of 0.1 and speed 1.2 the
            // request gets 0.3; with 0.2 and 1.5 the sum is 0.7 and is held to 0.5. Without a
            // facade nothing starts and the item is passed over.
            HybridTtsService *tts = facade();
            // The queue's speed goes with each request; the user's own speed setting stays.
            const double rate = std::clamp((tts ? tts->rate() : 0.0) + _playbackSpeed - 1.0, -0.5, 0.5);
            const std::optional<QString> noVoice;
            const bool started = tts && co_await tts->speak(text, language, noVoice, rate);
            // Tested before `started`, because the stop made by a jump can also end speak().
            // _currentIndex already holds the target, so the round restarts without incrementing:
            // a jump from 2 to 7 goes on at 7, not 8.
            if (_jumpRequested) {
                _jumpRequested = false;
                LogUtils::printLog(handlerTag, QStringLiteral(" 检测到跳转请求，从新索引继续: ") + QString::number(_currentIndex));
                continue;
            }
            if (!started) {
                // Paused meanwhile: the item is tried again on resuming, not given up for the next.
                if (_isPaused)
                    break;
                publishIndex(++_currentIndex);
                continue;
            }
            // Paused while the item was being synthesised: its audio waits paused as well.
            if (_isPaused)
                co_await tts->pause();
            // False means the wait ran out before the speech ended. The result is kept because the
            // pause loop below needs it to tell a finished item from one still held.
            bool completed = co_await tts->waitForCompletion(HybridTtsService::defaultCompletionTimeout);
            // Paused time does not count: a paused item is waited for until it is resumed or stopped.
            while (!completed && _isPaused && !_jumpRequested)
                completed = co_await tts->waitForCompletion(HybridTtsService::defaultCompletionTimeout);
            if (_jumpRequested) {
                _jumpRequested = false;
                LogUtils::printLog(handlerTag, QStringLiteral(" 播放期间检测到跳转请求，从新索引继续: ") + QString::number(_currentIndex));
                continue;
            }
            // Reached after completion and also after a time-out without a pause, so one stuck
            // item cannot hold up the queue. If the item finished just as pause() was called,
            // _isRunning is false and the loop ends here; the next play() starts a new loop at the
            // following item.
            ++_currentIndex;
            if (completed)
                LogUtils::printLog(handlerTag, QStringLiteral("⏭️ 循环末尾: 设置 currentQueueIndex = ") + QString::number(_currentIndex));
            publishIndex(_currentIndex);
        }
    } catch (...) {
        // Kept rather than rethrown at once, so that the clean-up below runs first. Otherwise
        // _isLoopActive would stay true and later play() calls would return without speaking.
        failure = std::current_exception();
    }
    _isLoopActive = false;
    // Completing the shared state releases a setQueue() or stop() that is waiting for this loop.
    tts::TtsCompleter<bool> done = loop;
    done.complete(true);
    // Resets the member just when it still belongs to this loop; the completer of a newer loop is
    // left alone.
    if (_loopCompleter && _loopCompleter->sharesStateWith(loop))
        _loopCompleter.reset();
    m_session.publishState(stateOf(false, "idle", {MediaControl::play, MediaControl::stop}));
    setPlaying(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ForegroundAudioHandler::pause()
{
    // Both flags are set before the await. If the item is still being synthesised, the facade may
    // have nothing to pause yet; the loop then sees _isPaused after speak() and pauses the audio
    // itself.
    _isRunning = false;
    _isPaused = true;
    if (auto *tts = facade()) {
        try {
            co_await tts->pause();
        } catch (...) {
        }
    }
    // "ready" rather than "idle": the queue and its position are kept for play().
    m_session.publishState(stateOf(false, "ready", {MediaControl::play, MediaControl::stop}, {0, 1}));
}

// The order matters: the cleared flags tell the loop to leave, stopping the speech ends its
// current wait, and the list is emptied after waiting for the loop, which still reads _items.
// Unlike pause(), this drops the queue, so a later play() does nothing until setQueue() is called.
QCoro::Task<void> ForegroundAudioHandler::stop()
{
    _isRunning = false;
    _isPaused = false;
    if (auto *tts = facade()) {
        try {
            co_await tts->stop();
        } catch (...) {
        }
    }
    // A stop that outlasts the loop's wait goes on silently.
    co_await waitForLoop(false);
    _currentIndex = 0;
    _items.clear();
    m_session.publishState(stateOf(false, "idle", {MediaControl::play}));
}

// Turns a word index into a queue position by taking the first Russian item with that index; one
// word may have several items, such as a translation. An unknown index leaves the current playback
// untouched.
QCoro::Task<void> ForegroundAudioHandler::jumpToWordIndex(int wordIndex)
{
    if (_items.isEmpty())
        co_return;
    int position = -1;
    for (int i = 0; i < _items.size(); ++i) {
        bool ok = false;
        // `ok` is needed because a missing or non-numeric value converts to 0 and would otherwise
        // match word 0.
        const int index = _items[i].value(QStringLiteral("wordIndex")).toString().toInt(&ok);
        if (ok && index == wordIndex && _items[i].value(QStringLiteral("language")).toString() == QLatin1String("ru")) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        LogUtils::printLog(handlerTag, QStringLiteral(" 找不到 wordIndex=") + QString::number(wordIndex) + QStringLiteral(" 的队列项"));
        co_return;
    }
    LogUtils::printLog(handlerTag, QStringLiteral("🎯 跳转请求: wordIndex=") + QString::number(wordIndex) + QStringLiteral(" -> queueIndex=")
                                       + QString::number(position) + QStringLiteral(" (当前: ") + QString::number(_currentIndex) + QLatin1Char(')'));
    // The loop clears this request at whichever of its two tests comes first, after speak() or
    // after the wait for completion.
    _jumpRequested = true;
    // The new position is in place before the stop: the stop ends the loop's wait, and the loop
    // may go on before the stop returns here.
    _currentIndex = position;
    // A paused loop has _isRunning false and would exit at its next test instead of speaking the
    // target, so a jump also lifts the pause.
    _isRunning = true;
    _isPaused = false;
    publishIndex(position);
    if (auto *tts = facade()) {
        try {
            co_await tts->stop();
        } catch (...) {
        }
    }
    if (!_isLoopActive) {
        // No loop to tell: the new loop starts at the position itself. A request left standing
        // would make it speak its first item a second time.
        _jumpRequested = false;
        co_await play();
    }
}

// Publishes a playing state with stop as its one control, for features that produce their sound
// elsewhere; neither the queue nor the loop is touched.
QCoro::Task<void> ForegroundAudioHandler::showBadgeOnly()
{
    m_session.publishState(stateOf(true, "ready", {MediaControl::stop}, {0}));
    setPlaying(true);
    co_return;
}

// ---- service ----

AppAudioService::AppAudioService() = default;
AppAudioService::~AppAudioService() = default;

void AppAudioService::setSessionMaker(SessionMaker maker)
{
    SessionState &state = sessionState();
    // The handler goes before the session it refers to. Clearing initFailed makes a new start
    // possible after a failed one.
    state.handler.reset();
    state.session.reset();
    state.initFailed = false;
    state.isInitializing = false;
    state.maker = std::move(maker);
    state.controlTarget = nullptr;
}

ForegroundAudioHandler *AppAudioService::handler() { return sessionState().handler.get(); }
MediaSession *AppAudioService::session() { return sessionState().session.get(); }

// Ends in one of two lasting states: a handler exists, or initFailed is set. The caller whose
// start fails gets the exception; later callers return normally, so they must check handler() for
// null.
QCoro::Task<void> AppAudioService::ensureInitialized()
{
    SessionState &state = sessionState();
    if (state.handler || state.initFailed)
        co_return;
    if (state.isInitializing) {
        while (sessionState().isInitializing)
            co_await zf::delay(50ms);
        co_return;
    }
    state.isInitializing = true;
    try {
        // Session and handler stay local until everything has succeeded. If start() throws, they
        // are released and handler() still returns null.
        std::unique_ptr<MediaSession> session =
            state.maker ? state.maker() : std::unique_ptr<MediaSession>(std::make_unique<MprisMediaSession>());
        MediaSessionConfig config;
        config.channelId = QStringLiteral("com.mirdax.russia.audio");
        config.channelName = QStringLiteral("Zorkamo音频播放");
        config.channelDescription = QStringLiteral("TTS/随身听等音频的前台播放通知");
        config.accentColor = 0xFF6C5CE7;
        config.smallIcon = QStringLiteral("mipmap/launcher_icon");
        config.showBadge = true;
        config.tapResumesPlayback = true;
        config.ongoingWhilePlaying = true;
        config.releaseForegroundOnPause = true;
        config.fastForwardSeconds = 10;
        config.rewindSeconds = 10;
        config.preloadArtwork = false;
        session->start(config);
        auto handler = std::make_unique<ForegroundAudioHandler>(*session);
        ForegroundAudioHandler *raw = handler.get();
        session->onControl = [raw](MediaControl control) {
            // The target is read at each control press, so setControlTarget() takes effect without
            // a restart. It is copied first, so a target may clear itself while it is running.
            if (const AppAudioService::ControlTarget target = sessionState().controlTarget) {
                target(control);
                return;
            }
            // The returned tasks are not awaited: a QCoro coroutine starts at the call and runs on
            // by itself.
            switch (control) {
            case MediaControl::play:
                raw->play();
                break;
            case MediaControl::pause:
                raw->pause();
                break;
            case MediaControl::stop:
                raw->stop();
                break;
            case MediaControl::skipToPrevious:
            case MediaControl::skipToNext:
                break; // offered by the desktop, not by the queue
            }
        };
        // Moving the unique_ptr does not move the session object, so the handler's reference stays
        // valid.
        state.session = std::move(session);
        state.handler = std::move(handler);
        // Runs after the handler is stored, because the artwork address is handed over through
        // handler().
        if (auto *service = to())
            service->_ensureArtworkPrepared();
        state.isInitializing = false;
    } catch (...) {
        state.initFailed = true;
        state.isInitializing = false;
        LogUtils::printLog(serviceTag, QStringLiteral("前台服务初始化失败（不再重试），将使用本地播放: ") + zf::errorText(std::current_exception()));
        throw;
    }
}

QCoro::Task<void> AppAudioService::_ensureInitialized() { co_await ensureInitialized(); }

// Copies the picture out of the Qt resources, which exist just inside this process, into a real
// file that the desktop can open. Once an address is set, further calls return at once.
void AppAudioService::_ensureArtworkPrepared()
{
    if (!_artworkUri.isEmpty())
        return;
    QFile asset(artworkAsset);
    if (!asset.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = asset.readAll();
    const QString documents = zf::Folders::documents();
    if (documents.isEmpty())
        return;
    const QString path = QDir(documents).filePath(QStringLiteral("now_playing_art.jpg"));
    QFile out(path);
    // The address is set after a complete write and flush; a failure leaves it empty, so no
    // partial file is announced.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        return;
    _artworkUri = QUrl::fromLocalFile(path).toString();
    if (auto *h = handler())
        h->artUri = _artworkUri;
}

// An empty function gives the controls back to the queue.
void AppAudioService::setControlTarget(ControlTarget target) { sessionState().controlTarget = std::move(target); }

QCoro::Task<void> AppAudioService::startTtsQueue(QList<QVariantMap> items, double speed)
{
    // A queue of its own: the controls go back to the queue.
    sessionState().controlTarget = nullptr;
    // A failed start reaches this first caller; later calls find no handler and return.
    co_await _ensureInitialized();
    ForegroundAudioHandler *h = handler();
    if (!h)
        co_return;
    // setQueue() must finish before play(), which returns at once on an empty list. Awaiting
    // play() keeps this task open until the loop it starts has ended.
    co_await h->setQueue(std::move(items), speed);
    co_await h->play();
}

QCoro::Task<void> AppAudioService::startForeground(QString artist, QString title, AudioType type)
{
    co_await _ensureInitialized();
    ForegroundAudioHandler *h = handler();
    if (!h)
        co_return;
    MediaItem item;
    const QString typeName = type == AudioType::walkman ? QStringLiteral("walkman")
                             : type == AudioType::radio ? QStringLiteral("radio")
                                                        : QStringLiteral("article");
    // The id depends on the type alone, for example "radio-playing", so a new title of the same
    // type keeps the same id.
    item.id = typeName + QStringLiteral("-playing");
    item.title = AudioNotificationStyle::formatMediaTitle(title);
    item.album = type == AudioType::walkman ? QStringLiteral("Zorkamo随身听")
                 : type == AudioType::radio ? QStringLiteral("Zorkamo电台")
                                            : QStringLiteral("Zorkamo阅读");
    item.artist = AudioNotificationStyle::addEmojiToArtist(artist, type);
    // A fixed length of one minute, not measured from any audio.
    item.durationMs = 60'000;
    item.artUri = _artworkUri;
    item.displayTitle = item.title;
    item.displaySubtitle = artist;
    item.displayDescription = type == AudioType::article ? QStringLiteral("正在朗读文章内容") : QStringLiteral("正在播放随身听内容");
    h->publishQueue({item});
    h->publishItem(item);
    try {
        co_await h->showBadgeOnly();
    } catch (...) {
    }
    // Set even when publishing the badge state threw, but not when there is no handler, since that
    // returns earlier.
    isForegroundActive.setValue(true);
}

QCoro::Task<void> AppAudioService::stopForeground()
{
    // Stopping the handler also empties the speech queue. Without a handler the flag is left as it
    // is.
    if (ForegroundAudioHandler *h = handler()) {
        co_await h->stop();
        isForegroundActive.setValue(false);
    }
}

QCoro::Task<void> AppAudioService::pauseQueue()
{
    if (ForegroundAudioHandler *h = handler())
        co_await h->pause();
}

QCoro::Task<void> AppAudioService::resumeQueue()
{
    // Goes through play(), so it resumes a held item or starts a new loop at the current index if
    // the old one has ended.
    if (ForegroundAudioHandler *h = handler())
        co_await h->play();
}

// Takes the word's index in the text, not a queue position, and does nothing before a session has
// been started.
QCoro::Task<void> AppAudioService::playFromWordIndex(int wordIndex)
{
    if (ForegroundAudioHandler *h = handler())
        co_await h->jumpToWordIndex(wordIndex);
}
