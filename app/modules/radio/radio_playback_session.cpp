/*
 * Takes one radio station at a time from selection to sound: it picks and checks the stream
 * address, plays it on a primary player through a relay, and hands over to a fallback player when
 * the primary does not start. Control enters through selecting, playing, pausing, resuming and
 * stopping, while player callbacks and the relay's refusals move the same playback state from the
 * other side. Most steps are coroutines that a later action can overtake, so the current station
 * id and an attempt serial tell a resumed step whether it still counts. Once m_closed is set, late
 * events no longer change the playback state.
 */
#include "radio_playback_session.h"

#include "modules/radio/services/radio_background_service.h"
#include "modules/radio/services/radio_browser_api_service.h"
#include "modules/radio/services/radio_stream_guard.h"
#include "modules/radio/services/radio_stream_relay.h"

#include "base/controller/assign_if_changed.h"
#include "global/services/within_time.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QPointer>
#include <QScopeGuard>

#include <exception>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(QStringLiteral("RadioController"), message, QString(), level);
}

// A function-local static exists from its first use, whatever the order of static initialisation,
// and is shared by all sessions in the process. It starts empty, which probeStream reads as "make
// the real request".
RadioPlaybackSession::StreamProbe &streamProbe()
{
    static RadioPlaybackSession::StreamProbe probe;
    return probe;
}

// A pause of the framework's clock as a task, for whileAlive.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }

// Asks with HEAD, so the headers arrive without the endless body of a live stream. A probe
// installed through setStreamProbe answers instead when there is one.
QCoro::Task<PlainHttpProbe::Answer> probeStream(QUrl url)
{
    if (streamProbe())
        co_return co_await streamProbe()(std::move(url));
    PlainHttpProbe::Options options;
    options.method = QStringLiteral("HEAD");
    options.userAgent = RadioPlaybackSession::probeUserAgent;
    co_return co_await PlainHttpProbe::request(std::move(url), options);
}

// Looks at the failure kind first and then at the text, so a certificate problem reported under
// another kind is still found. The text match is case sensitive.
bool isCertificateFailure(const PlainHttpProbe::Failure &failure)
{
    const QString text = QString::fromUtf8(failure.what());
    return failure.kind == PlainHttpProbe::FailureKind::tls || text.contains(QLatin1String("CERTIFICATE_VERIFY_FAILED"))
        || text.contains(QStringLiteral("证书")) || text.contains(QLatin1String("certificate"));
}

// Matches by substring, so parameters do no harm: "audio/mpeg; charset=utf-8" counts. Case
// matters, so the caller lowers the type first, as _chooseStream does.
bool isAudioType(const QString &contentType)
{
    return contentType.contains(QLatin1String("audio/")) || contentType.contains(QLatin1String("application/ogg"))
        || contentType.contains(QLatin1String("application/vnd.apple.mpegurl"));
}

// The fallback attempt's error toast for the text of its failure.
QString fallbackToast(const QString &text)
{
    // The order decides, since the first matching group wins and the broad connection words come
    // last. "Source error: certificate rejected" thus reports the certificate and not the network.
    if (text.contains(RadioPlayerFactory::missingPluginText) || text.contains(QStringLiteral("插件未注册")))
        return QStringLiteral("播放器未初始化，请完全重启应用（停止应用后重新打开）");
    if (text.contains(QLatin1String("SSLPeerUnverifiedException"))
        || (text.contains(QLatin1String("Hostname")) && text.contains(QLatin1String("not verified")))
        || text.contains(QLatin1String("CERTIFICATE_VERIFY_FAILED")) || text.contains(QStringLiteral("证书"))
        || text.contains(QLatin1String("certificate")))
        return QStringLiteral("该电台证书配置错误，无法播放（证书主机名不匹配）");
    if (text.contains(QLatin1String("UnrecognizedInputFormatException")) || text.contains(QLatin1String("could read the stream"))
        || text.contains(QLatin1String("extractor")))
        return QStringLiteral("该电台流格式无法识别，可能不支持此格式或服务器配置错误");
    if (text.contains(QLatin1String("Source error")) || text.contains(QStringLiteral("连接")) || text.contains(QLatin1String("connection")))
        return QStringLiteral("无法连接到该电台，请检查网络或尝试其他电台");
    return QStringLiteral("播放失败，请尝试其他电台");
}

// The same words as the last resort of fallbackToast; change both together if the two failures are
// to go on reading alike.
const QString kPlayFailed = QStringLiteral("播放失败，请尝试其他电台");

} // namespace

// Replaces the probe for all sessions at once; an empty one brings the built-in HEAD request back.
void RadioPlaybackSession::setStreamProbe(StreamProbe probe) { streamProbe() = std::move(probe); }

// The directory service comes as a function that is asked anew at each station switch, so the
// session holds no pointer to it and copes with a null answer.
RadioPlaybackSession::RadioPlaybackSession(std::function<RadioBrowserApiService *()> directory, QObject *parent)
    : QObject(parent), m_directory(std::move(directory))
{
}

// Only bars state changes and cancels the timers. Stopping the players and the background service
// is the work of close().
RadioPlaybackSession::~RadioPlaybackSession()
{
    m_closed = true;
    m_reconnectSettle.cancel();
    m_logCheck.cancel();
}

void RadioPlaybackSession::close()
{
    // Set before anything is stopped, so that events raised by the stops below can neither change
    // the playback state nor start a reconnect.
    m_closed = true;
    m_reconnectSettle.cancel();
    m_logCheck.cancel();
    _currentPlayingStationId.reset();
    // Started without waiting, as this is a plain function that cannot suspend.
    if (RadioBackgroundService *background = RadioBackgroundService::to())
        background->stopBackgroundPlayback();
    if (_audioPlayer) {
        try {
            // The listeners go before stop(), so the stopping player has nobody left to report to.
            _audioPlayer->listeners = {};
            _audioPlayer->stop();
            _audioPlayer->dispose();
        } catch (...) {
            log(QStringLiteral("释放播放器失败: ") + zf::errorText(std::current_exception()));
        }
    }
    _dropFallbackPlayer();
    _dropRelay();
}

QVariantMap RadioPlaybackSession::currentStationView() const
{
    // An empty map stands for "no station chosen yet".
    return m_currentStation ? RadioStationList::stationView(*m_currentStation) : QVariantMap();
}

// Changes of the playback state in this code pass through here. The signal goes out only on a real
// change, so a callback and a check loop that both report playing notify the views once.
void RadioPlaybackSession::setPlaybackState(RadioPlaybackState state)
{
    if (!m_closed)
        assignIfChanged(this, m_playbackState, state, &RadioPlaybackSession::playbackStateChanged);
}

// ---- playback ------------------------------------------------------------------------------

void RadioPlaybackSession::_initAudioPlayer()
{
    // Precondition: no primary player exists yet. A failed creation leaves the pointer empty, so
    // another call after it is allowed.
    if (_audioPlayer)
        throw std::logic_error("primary player already made");
    try {
        _audioPlayer = RadioPlayerFactory::makePrimary();
    } catch (...) {
        log(QStringLiteral("创建播放器失败: ") + zf::errorText(std::current_exception()), LogLevel::error);
        // The session goes on without a primary player: _playWithPrimary then throws, and play()
        // turns to the fallback player.
        return;
    }
    // Each setting has its own try block, so a player that rejects one still gets the others and,
    // above all, its listeners.
    try {
        _audioPlayer->setStreamMode();
    } catch (...) {
    }
    try {
        _audioPlayer->setReleaseModeStop();
        log(QStringLiteral("已设置播放器释放模式为 stop（支持后台播放）"));
    } catch (...) {
        log(QStringLiteral("设置释放模式失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("，继续尝试播放"));
    }
    try {
        _audioPlayer->setAudioContext();
        log(QStringLiteral("音频上下文设置完成（支持后台播放）"));
    } catch (...) {
        log(QStringLiteral("设置音频上下文失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("，继续尝试播放"));
    }
    try {
        _audioPlayer->setVolume(1.0);
    } catch (...) {
        log(QStringLiteral("设置音量失败: ") + zf::errorText(std::current_exception()));
    }
    _setupAudioPlayerListeners();
}

void RadioPlaybackSession::_setupAudioPlayerListeners()
{
    // The callbacks hold a guarded pointer instead of a bare this: it turns null when the session
    // is destroyed, and a late event then falls away.
    QPointer<RadioPlaybackSession> self(this);
    _audioPlayer->listeners.state = [self](PrimaryPlayerState state) {
        if (self && !self->m_closed)
            self->onPrimaryState(state);
    };
    _audioPlayer->listeners.complete = [self] {
        if (self && !self->m_closed)
            self->onPrimaryComplete();
    };
    _audioPlayer->listeners.position = [self](qint64 ms) {
        if (self && self->isPlaying())
            log(QStringLiteral("音频播放位置: %1秒").arg(ms / 1000));
    };
    _audioPlayer->listeners.logLine = [self](const QString &line) {
        if (self && !self->m_closed)
            self->onPrimaryLog(line);
    };
}

// Player events do not map one to one onto the session's state. While loading, only playing
// counts, because stopping the old stream can send paused or stopped events that would otherwise
// end the new attempt. A playing or stopped event does not lift error either; a new attempt does,
// by setting loading.
void RadioPlaybackSession::onPrimaryState(PrimaryPlayerState state)
{
    switch (state) {
    case PrimaryPlayerState::playing:
        // Has to run before the state becomes playing below, since loading is what marks the first
        // playing event of an attempt. A resume comes from paused, skips this block and only
        // updates the running service.
        if (m_playbackState == RadioPlaybackState::loading) {
            log(QStringLiteral("播放成功，状态变为playing"));
            try {
                _audioPlayer->setVolume(1.0);
                log(QStringLiteral("播放状态变为playing时音量确认: 1.0"));
            } catch (...) {
                log(QStringLiteral("播放状态变为playing时设置音量失败: ") + zf::errorText(std::current_exception()));
            }
            _startBackgroundService();
        }
        if (m_playbackState != RadioPlaybackState::error) {
            setPlaybackState(RadioPlaybackState::playing);
            // Each playing event starts the settling time anew. An attempt that was no reconnect
            // has a count of zero and needs no timer.
            m_reconnectSettle.cancel();
            if (_reconnectAttempts > 0) {
                // A reconnected stream counts as back once it has played for a while; one that
                // ends again at once counts toward the give-up.
                // The timer is the session's: it never fires once the session is gone.
                m_reconnectSettle = zf::Clock::instance().singleShot(reconnectSettleTime, this, [this] {
                    if (isPlaying())
                        _reconnectAttempts = 0;
                });
            }
            _updateBackgroundServiceState(true);
        }
        break;
    case PrimaryPlayerState::paused:
        if (m_playbackState == RadioPlaybackState::loading) {
            log(QStringLiteral("播放器状态变为paused，但当前处于loading状态，忽略此状态变化"));
            break;
        }
        setPlaybackState(RadioPlaybackState::paused);
        _updateBackgroundServiceState(false);
        break;
    case PrimaryPlayerState::stopped:
    case PrimaryPlayerState::completed:
        if (m_playbackState == RadioPlaybackState::loading) {
            log(QStringLiteral("播放器状态变为stopped/completed，但当前处于loading状态，忽略此状态变化"));
            break;
        }
        // A stopped event that trails a failure must not wipe the error on show, and in idle
        // nothing is left to end.
        if (m_playbackState == RadioPlaybackState::idle || m_playbackState == RadioPlaybackState::error)
            break;
        if (m_playbackState == RadioPlaybackState::playing)
            log(QStringLiteral("播放状态从playing变为stopped，可能是播放出错，但保持UI可交互"));
        else
            log(QStringLiteral("播放状态从paused变为stopped"));
        setPlaybackState(RadioPlaybackState::idle);
        _stopBackgroundService();
        break;
    case PrimaryPlayerState::disposed:
        break;
    }
}

// A live stream has no natural end, so completion while playing means the stream broke and leads
// to a reconnect. In other states it is taken as an ordinary end.
void RadioPlaybackSession::onPrimaryComplete()
{
    log(QStringLiteral("播放完成事件触发（可能是流中断）"));
    m_reconnectSettle.cancel();
    if (m_playbackState == RadioPlaybackState::playing && m_currentStation && !_isStopping) {
        log(QStringLiteral("检测到流媒体意外中断，尝试自动重连..."));
        // The task is left to run by itself; its own checks after the wait decide whether the
        // reconnect is still wanted.
        _attemptAutoReconnect();
        return;
    }
    log(QStringLiteral("播放完成（正常停止或用户操作）"));
    // While stop() is under way, that method sets idle and stops the service itself, so the event
    // has nothing to add.
    if (!_isStopping) {
        setPlaybackState(RadioPlaybackState::idle);
        _stopBackgroundService();
    }
}

// A log line is taken as a hint, not as proof: a matching one only arms a check half a second
// later, which asks the player for its real state. A player that has recovered by then keeps its
// attempt.
void RadioPlaybackSession::onPrimaryLog(const QString &line)
{
    log(line);
    // Lowered once, so the patterns are written in lower case. "MEDIA_ERROR_UNKNOWN" matches by
    // its first pattern, while a bare "error" needs "unknown" or "system" in the same line.
    const QString lower = line.toLower();
    const bool failure = lower.contains(QLatin1String("media_error")) || lower.contains(QLatin1String("failed to set source"))
        || lower.contains(QLatin1String("audioplayerexception"))
        || (lower.contains(QLatin1String("error")) && (lower.contains(QLatin1String("unknown")) || lower.contains(QLatin1String("system"))));
    if (!failure || !_currentPlayingStationId)
        return;
    // The check serves the attempt the line came in: a switch, a stop or a new play meanwhile is
    // another attempt, which the old stream's error must not fail.
    // The timer is the session's: it never fires once the session is gone.
    const QString attempt = *_currentPlayingStationId;
    const quint64 serial = m_attemptSerial;
    m_logCheck = zf::Clock::instance().singleShot(500ms, this, [this, attempt, serial] {
        if (!isCurrentAttempt(attempt, serial) || !_audioPlayer)
            return;
        const PrimaryPlayerState state = _audioPlayer->state();
        // Only while the primary player is the one in use: a fallback attempt reports for itself.
        if ((state == PrimaryPlayerState::stopped || state == PrimaryPlayerState::completed) && !_usingFallbackPlayer
            && (m_playbackState == RadioPlaybackState::loading || m_playbackState == RadioPlaybackState::playing)) {
            log(QStringLiteral("检测到播放错误，更新状态为error"));
            setPlaybackState(RadioPlaybackState::error);
            _stopBackgroundService();
            _showFailure(QStringLiteral("播放出错，请尝试其他电台"));
        }
    });
}

// Stops the player but keeps it for the next attempt. Exceptions end in the log, so callers can go
// straight on to their cleanup or to the fallback player.
void RadioPlaybackSession::_stopPrimary()
{
    if (!_audioPlayer)
        return;
    try {
        _audioPlayer->stop();
    } catch (...) {
        log(QStringLiteral("停止播放器失败: ") + zf::errorText(std::current_exception()));
    }
}

void RadioPlaybackSession::_dropFallbackPlayer()
{
    if (!_fallbackPlayer)
        return;
    // Ownership moves to a local first, so the member is already empty and the generation already
    // raised should stop() or dispose() call back into the session. A coroutine that began with
    // generation 5 finds 6 after its wait and leaves the player alone.
    std::unique_ptr<RadioFallbackPlayer> player = std::move(_fallbackPlayer);
    ++_fallbackGeneration;
    _usingFallbackPlayer = false;
    try {
        // Cleared before stop(), whose idle report could otherwise land in the state of the
        // attempt that follows.
        player->onState = nullptr;
        player->stop();
        player->dispose();
    } catch (...) {
        log(QStringLiteral("停止播放器失败: ") + zf::errorText(std::current_exception()));
    }
}

// play() calls this for each attempt, so a refusal caused by the previous attempt's connections
// cannot fail the new one: the old relay is disconnected before the new one is made.
void RadioPlaybackSession::_newRelay()
{
    _dropRelay();
    m_relay = new RadioStreamRelay(this);
    connect(m_relay, &RadioStreamRelay::refused, this, [this](const QUrl &, const QString &reason) { _onRelayRefused(reason); });
}

void RadioPlaybackSession::_dropRelay()
{
    if (!m_relay)
        return;
    // Its connections end with it, and with them every read of the host it still made.
    m_relay->disconnect(this);
    // deleteLater keeps the object alive until control is back in the event loop, so the relay may
    // be dropped even from within one of its own signals. The member is emptied at once, and
    // _relayed then makes a fresh relay.
    m_relay->deleteLater();
    m_relay = nullptr;
}

QString RadioPlaybackSession::_relayed(const QString &url)
{
    if (!m_relay)
        _newRelay();
    const QString address = m_relay->address(QUrl(url));
    // An empty address becomes an exception, which the callers treat as a failed request. Passing
    // the station's own address on instead would let a player read around the relay.
    if (address.isEmpty())
        throw std::runtime_error("电台中继不可用");
    return address;
}

// What a player read through the relay was refused (a later window of a live playlist, a host
// that answered the player otherwise than the first read): the attempt fails as a refused
// station does, and the players stop.
void RadioPlaybackSession::_onRelayRefused(const QString &reason)
{
    log(QStringLiteral("拒绝播放: ") + reason, LogLevel::warn);
    // Only while an attempt is current (a stop or a switch ended the one it served), and once.
    if (m_closed || !_currentPlayingStationId || m_playbackState == RadioPlaybackState::error)
        return;
    // Cleared before the players stop, so coroutines still waiting on this attempt find it ended
    // and do not bring in the fallback player.
    _currentPlayingStationId.reset();
    m_reconnectSettle.cancel();
    // Set before _stopPrimary, since onPrimaryState ignores a stopped event once the state is
    // error.
    setPlaybackState(RadioPlaybackState::error);
    _dropFallbackPlayer();
    _stopPrimary();
    _stopBackgroundService();
    _showFailure(kPlayFailed);
}

// A tap on the current station works as a toggle; another station tears the old playback down and
// begins afresh. The station comes by value because the coroutine outlives the caller's argument.
QCoro::Task<void> RadioPlaybackSession::selectStation(RadioStation station)
{
    log(QStringLiteral("用户选择电台: ") + station.name + QStringLiteral(", 当前电台: ")
        + (m_currentStation ? m_currentStation->name : QStringLiteral("无")));
    if (m_currentStation && m_currentStation->id == station.id) {
        log(QStringLiteral("当前状态: ") + radioPlaybackStateText(m_playbackState));
        if (m_playbackState == RadioPlaybackState::playing)
            pause();
        else if (m_playbackState == RadioPlaybackState::paused)
            resume();
        else
            play();
        co_return;
    }
    log(QStringLiteral("切换电台: ") + station.name);
    // The station id is empty until the wait below is over and so cannot tell two quick switches
    // apart. The ticket covers this stretch.
    const LatestRequest::Ticket ticket = m_switches.begin();
    // Emptying the id and the mark first ends the old attempt before its players are stopped, so
    // none of its waiting steps reacts to the stop by trying again.
    _currentPlayingStationId.reset();
    m_attemptOnItsWay.reset();
    m_reconnectSettle.cancel();
    _dropFallbackPlayer();
    _stopPrimary();
    _dropRelay();
    if (!co_await whileAlive(this, _stopBackgroundService()) || m_closed)
        co_return;
    // A later switch began while the background service stopped: that one's station stands.
    if (!m_switches.isCurrent(ticket))
        co_return;
    m_currentStation = station;
    emit currentStationChanged();
    _currentPlayingStationId = station.id;
    setPlaybackState(RadioPlaybackState::loading);
    // Another switch within these 100 ms ends this one here, before a click is recorded or a
    // stream is asked for. The check goes by id alone, as play() has yet to draw a serial.
    if (!co_await whileAlive(this, paused(100ms)) || !isCurrentAttempt(station.id))
        co_return;
    if (RadioBackgroundService *background = RadioBackgroundService::to()) {
        try {
            background->updateMediaItem(station);
        } catch (...) {
            log(QStringLiteral("更新通知栏失败: ") + zf::errorText(std::current_exception()));
        }
    }
    // Only ids with this prefix are reported to the directory, without its three characters:
    // "rb_abc" is recorded as "abc".
    if (station.id.startsWith(QLatin1String("rb_")))
        if (RadioBrowserApiService *directory = m_directory ? m_directory() : nullptr)
            directory->recordStationClick(station.id.mid(3));
    log(QStringLiteral("准备调用play()，当前电台ID: ") + station.id);
    // A tap on the same station during the pause above may already have begun the attempt; play()
    // then finds it still loading and returns.
    play();
}

void RadioPlaybackSession::_showFailure(const QString &message, const QString &title)
{
    // Kept so that the next play() can hand the same text and title to allowRepeat. A toast shown
    // without this method is not remembered.
    m_lastFailure = std::pair(message, title);
    ToastUtils::showError(message, title);
}

// One attempt: choose the address, have it checked, then start a player. A refusal by the guard is
// final, while an exception from the choice or the primary player earns one more try on the
// fallback player. After the waits the attempt is checked again before it touches state or shows a
// toast.
QCoro::Task<void> RadioPlaybackSession::play()
{
    if (!m_currentStation) {
        ToastUtils::showError(QStringLiteral("请先选择电台"));
        co_return;
    }
    // A copy, because m_currentStation may change to another station during the waits below.
    const RadioStation station = *m_currentStation;
    // An empty id means stopped, and play may begin afresh; a different id belongs to a switch
    // that has overtaken this call.
    if (_currentPlayingStationId && *_currentPlayingStationId != station.id) {
        log(QStringLiteral("已切换电台，取消播放"));
        co_return;
    }
    // The play button or the station tapped again while the station's start is still on its
    // way: that attempt goes on alone (a second one would race it to the players and the toasts).
    if (m_playbackState == RadioPlaybackState::loading && m_attemptOnItsWay == station.id
        && isCurrentAttempt(station.id)) {
        log(QStringLiteral("电台正在连接中，忽略重复播放"));
        co_return;
    }
    // The id cannot tell apart two attempts on the same station, as after play, stop and play
    // again. The serial can: if the first drew 7, the second draws 8, and a step still holding 7
    // leaves.
    const quint64 serial = ++m_attemptSerial;
    m_attemptOnItsWay = station.id;
    // Runs however the coroutine ends, even after the session is gone, hence the QPointer. Only
    // the newest attempt may clear the mark; an older one ending late would unmark its successor,
    // and the next tap would start a rival.
    const auto attemptEnded = qScopeGuard([self = QPointer<RadioPlaybackSession>(this), serial] {
        if (self && self->m_attemptSerial == serial)
            self->m_attemptOnItsWay.reset();
    });
    const QString attempt = station.id;
    _currentPlayingStationId = attempt;
    if (m_lastFailure) {
        ToastUtils::allowRepeat(m_lastFailure->first, m_lastFailure->second, ToastType::error);
        m_lastFailure.reset();
    }
    setPlaybackState(RadioPlaybackState::loading);
    log(QStringLiteral("开始播放: ") + station.name);
    _newRelay();

    QString url = station.streamUrl;
    // Only http and https reach a player, and a playlist only with nothing else in it: a refused
    // address fails the attempt without a second try on the other player.
    const auto refuse = [this](const QString &reason) {
        log(QStringLiteral("拒绝播放: ") + reason, LogLevel::warn);
        setPlaybackState(RadioPlaybackState::error);
        _showFailure(kPlayFailed);
    };
    // Checked before the first request, so an address of another scheme is never contacted.
    if (!RadioStreamGuard::isStreamAddress(url)) {
        refuse(QStringLiteral("不是http或https地址"));
        co_return;
    }
    QString contentType;
    // Both flags describe the station's own address, before _chooseStream may exchange https for
    // http; switched covers that case. "live.aacp" sets aac, "live.aacp?x=1" does not.
    const bool aac = url.endsWith(QLatin1String(".aacp"));
    const bool plain = url.startsWith(QLatin1String("http://"));
    bool switched = false;
    bool failedAttempt = false;
    QString failure;

    try {
        const auto chosen = co_await whileAlive(this, _chooseStream(url, attempt, serial));
        // Two layers of empty: the outer one means the session is gone, the inner one that the
        // attempt was overtaken. Neither calls for a toast.
        if (!chosen || !*chosen)
            co_return;
        const std::optional<StreamChoice> &choice = *chosen;
        url = choice->url;
        contentType = choice->contentType;
        switched = choice->switched;
        // The refusal is caught apart from other failures. In the outer handler it would count as
        // a failed attempt and give the address a second try on the other player.
        std::optional<QString> refusal;
        try {
            if (!co_await whileAlive(this, RadioStreamGuard::check(QUrl(url), contentType)))
                co_return;
        } catch (const RadioStreamGuard::Refused &refused) {
            refusal = QString::fromUtf8(refused.what());
        }
        // Asked before the refusal is shown, so a station the user has already left raises no
        // error.
        if (!isCurrentAttempt(attempt, serial))
            co_return;
        if (refusal) {
            refuse(*refusal);
            co_return;
        }
        // These streams skip the primary player altogether. When several reasons hold only the
        // first is logged: a plain http address ending in .aacp is reported as AAC+.
        if (aac || plain || switched) {
            const QString reason = aac ? QStringLiteral("AAC+格式")
                : plain                ? QStringLiteral("HTTP协议")
                                       : QStringLiteral("HTTPS证书验证失败，已切换到HTTP");
            log(QStringLiteral("检测到") + reason + QStringLiteral("，使用备用播放器"));
            co_await whileAlive(this, _playWithFallbackPlayer(station, url));
            co_return;
        }

        co_await whileAlive(this, _playWithPrimary(station, url, attempt, serial));
        co_return;
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the failure is only noted here
        // and the second try follows below. Other methods here use the same pattern.
        failedAttempt = true;
        failure = zf::errorText(std::current_exception());
    }
    if (!failedAttempt)
        co_return;
    if (!isCurrentAttempt(attempt, serial)) {
        log(QStringLiteral("已切换电台，忽略播放错误"));
        co_return;
    }
    log(QStringLiteral("播放尝试失败: ") + failure, LogLevel::warn);
    // Silenced before the fallback player starts, so a late start of the primary does not sound
    // along with it.
    _stopPrimary();
    bool fallbackThrew = false;
    try {
        // Starts over from the station's own address. _playWithFallbackPlayer reports its own
        // failures as toasts, so the handler below is only for what still escapes it.
        if (!co_await whileAlive(this, _playWithFallbackPlayer(station, station.streamUrl)))
            co_return;
    } catch (...) {
        fallbackThrew = true;
        failure = zf::errorText(std::current_exception());
    }
    if (fallbackThrew && !m_closed) {
        LogUtils::printErrorStack(QStringLiteral("播放失败: ") + failure, QString(), QStringLiteral("RadioController"));
        setPlaybackState(RadioPlaybackState::error);
        _showFailure(kPlayFailed);
    }
}

// The address an attempt plays and its content type: an https address whose certificate fails
// plays as its http twin when that answers 200 with audio, and fails when it does not. None once
// the attempt was overtaken.
QCoro::Task<std::optional<RadioPlaybackSession::StreamChoice>> RadioPlaybackSession::_chooseStream(QString url, QString attempt, quint64 serial)
{
    // The default answer is the address as it came, with no known type. An http address returns
    // with it unprobed.
    StreamChoice choice{url, QString(), false};
    if (!url.startsWith(QLatin1String("https://")))
        co_return choice;
    std::optional<PlainHttpProbe::Failure> probeFailure;
    try {
        const auto head = co_await whileAlive(this, probeStream(QUrl(url)));
        if (!head)
            co_return std::nullopt;
        // The status of the https answer is not looked at; only its content type is kept, for the
        // guard's check in play().
        choice.contentType = head->headers.value(QStringLiteral("content-type"));
    } catch (const PlainHttpProbe::Failure &f) {
        // A failure that is no certificate problem ends nothing: the choice keeps its defaults and
        // a player gets to try the address. Exceptions of other types pass through to play().
        probeFailure = f;
    }
    if (!isCurrentAttempt(attempt, serial))
        co_return std::nullopt;
    if (probeFailure && isCertificateFailure(*probeFailure)) {
        log(QStringLiteral("检测到HTTPS证书验证失败，尝试HTTP版本: ") + QString::fromUtf8(probeFailure->what()), LogLevel::warn);
        QString httpUrl = url;
        httpUrl.replace(0, 8, QStringLiteral("http://"));
        std::optional<PlainHttpProbe::Answer> answer;
        QString httpError;
        try {
            auto got = co_await whileAlive(this, probeStream(QUrl(httpUrl)));
            if (!got)
                co_return std::nullopt;
            answer = std::move(*got);
        } catch (...) {
            httpError = zf::errorText(std::current_exception());
        }
        if (!isCurrentAttempt(attempt, serial))
            co_return std::nullopt;
        if (!answer) {
            log(QStringLiteral("HTTP版本连接失败: ") + httpError + QStringLiteral("，无法播放"));
            // play() catches this and makes its one further try with the fallback player and the
            // station's own address.
            throw std::runtime_error("该电台无法播放");
        }
        const QString type = answer->headers.value(QStringLiteral("content-type")).toLower();
        // Both conditions must hold: an HTML page with status 200 fails, and so does an audio type
        // with status 404.
        if (isAudioType(type) && answer->status == 200) {
            log(QStringLiteral("HTTP版本可用（Content-Type: ") + type + QStringLiteral("），将使用HTTP版本播放: ") + httpUrl,
                LogLevel::warn);
            choice = {httpUrl, type, true};
        } else {
            log(QStringLiteral("HTTP版本返回非音频内容（Content-Type: %1, Status: %2），无法播放").arg(type).arg(answer->status));
            throw std::runtime_error("该电台无法播放");
        }
    }
    co_return choice;
}

// The attempt on the primary player: playing within five checks after three seconds, else the
// fallback player takes over (at once when the request itself fails).
QCoro::Task<void> RadioPlaybackSession::_playWithPrimary(RadioStation station, QString url, QString attempt, quint64 serial)
{
    log(QStringLiteral("尝试播放: ") + url);
    // A fallback player left from an earlier attempt of this station goes, so that pause and
    // resume reach the player that plays.
    _dropFallbackPlayer();
    // Happens when _initAudioPlayer could not make the player; the exception sends play() to the
    // fallback player.
    if (!_audioPlayer)
        throw std::runtime_error((RadioPlayerFactory::missingPluginText + QStringLiteral(": 播放器未创建")).toStdString());
    // The settings are made again for each attempt. None is vital to the sound, so a failure is
    // logged and the start goes on.
    try {
        _audioPlayer->setReleaseModeStop();
        log(QStringLiteral("播放前已设置释放模式为 stop（支持后台播放）"));
    } catch (...) {
        log(QStringLiteral("设置释放模式失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("，继续尝试播放"));
    }
    try {
        _audioPlayer->setAudioContext();
        log(QStringLiteral("音频上下文设置完成（支持后台播放）"));
    } catch (...) {
        log(QStringLiteral("设置音频上下文失败: ") + zf::errorText(std::current_exception()) + QStringLiteral("，继续尝试播放"));
    }
    try {
        _audioPlayer->setVolume(1.0);
        log(QStringLiteral("音量设置完成: 1.0"));
    } catch (...) {
        log(QStringLiteral("设置音量失败: ") + zf::errorText(std::current_exception()));
    }

    bool requestFailed = false;
    try {
        // Player and address are parameters, not captures: parameters live in the coroutine's own
        // frame, while captures would live in the lambda object, which is gone when this block
        // ends.
        auto request = [](RadioPrimaryPlayer *player, QString address) -> QCoro::Task<bool> {
            co_await player->play(std::move(address));
            co_return true;
        };
        if (!co_await whileAlive(this, withinTime(request(_audioPlayer.get(), _relayed(url)), 15s, "play()调用超时")))
            co_return;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        // The timeout is known by its text alone, which must stay equal to the one given to
        // withinTime above. It is not a failure: a slow stream may still begin, and the checks
        // below decide.
        if (error == QStringLiteral("play()调用超时")) {
            log(QStringLiteral("play()调用超时，继续等待状态变化"));
        } else {
            log(QStringLiteral("主播放器播放失败: ") + error, LogLevel::warn);
            requestFailed = true;
        }
    }
    if (!isCurrentAttempt(attempt, serial))
        co_return;
    // Goes on with the chosen address, which play() has had checked, and does not wait for the
    // checks below.
    if (requestFailed) {
        _stopPrimary();
        co_await _playWithFallbackPlayer(station, url);
        co_return;
    }

    if (!co_await whileAlive(this, paused(3s)))
        co_return;
    // The checks fall 3, 5, 7, 9 and 11 seconds after the request returned. When that request used
    // up its 15 seconds, the fallback player takes over after about 26.
    for (int check = 0; check < 5; ++check) {
        if (!isCurrentAttempt(attempt, serial)) {
            log(QStringLiteral("已切换电台，退出播放检查"));
            co_return;
        }
        // Paused once it played: the pause stands, and no other player takes the stream over.
        if (m_playbackState == RadioPlaybackState::paused) {
            log(QStringLiteral("播放检查期间已暂停，结束检查"));
            co_return;
        }
        // Asks the player itself. The session's state is set by onPrimaryState; the check only
        // adds the toast and ends the attempt's watch.
        if (_audioPlayer->state() == PrimaryPlayerState::playing) {
            log(QStringLiteral("播放成功"));
            ToastUtils::showSuccess(QStringLiteral("正在播放: ") + station.name);
            co_return;
        }
        if (check < 4 && !co_await whileAlive(this, paused(2s)))
            co_return;
    }
    log(QStringLiteral("主播放器未能开始播放，切换到备用播放器"), LogLevel::warn);
    // The primary must be silent before the other player starts. The session is normally still
    // loading, so the stopped event this causes is ignored.
    _stopPrimary();
    co_await _playWithFallbackPlayer(station, url);
}

QCoro::Task<void> RadioPlaybackSession::_playWithFallbackPlayer(RadioStation station, QString url)
{
    bool failed = false;
    QString failure;
    try {
        // At most one fallback player exists at a time; a leftover is dropped and its generation
        // made stale before the new one is made.
        _dropFallbackPlayer();
        try {
            _fallbackPlayer = RadioPlayerFactory::makeFallback();
        } catch (...) {
            _usingFallbackPlayer = false;
            throw;
        }
        _usingFallbackPlayer = true;
        const quint64 generation = ++_fallbackGeneration;
        // The attempt this player serves: a later play() of the same station is another one.
        const quint64 serial = m_attemptSerial;
        // The bare pointer is good only while dropped() answers no, hence the question is repeated
        // after waits and calls that may lead to a drop.
        RadioFallbackPlayer *player = _fallbackPlayer.get();
        const QString stationId = station.id;
        // Reads the session's members, so it may be called only once whileAlive has confirmed that
        // the session still exists.
        const auto dropped = [this, generation] { return _fallbackGeneration != generation || !_fallbackPlayer; };
        // The player tells of its state on its own callback, which may find the session gone.
        player->onState = [self = QPointer<RadioPlaybackSession>(this), stationId](const FallbackPlayerState &state) {
            if (!self || self->m_closed || !self->m_currentStation || self->m_currentStation->id != stationId)
                return;
            if (!self->_currentPlayingStationId || *self->_currentPlayingStationId != stationId)
                self->_currentPlayingStationId = stationId;
            // Only playing and idle reach the session's state. A player that is ready but silent
            // changes nothing: pause() sets paused itself, and loading stands until there is sound
            // or a verdict.
            if (state.playing)
                self->setPlaybackState(RadioPlaybackState::playing);
            else if (state.processing == FallbackProcessing::idle)
                self->setPlaybackState(RadioPlaybackState::idle);
        };
        // Keeps the two players from sounding together when this one was chosen without a try on
        // the primary.
        _stopPrimary();
        log(QStringLiteral("使用备用播放器播放: ") + url);
        if (dropped()) {
            log(QStringLiteral("播放器已被dispose，停止播放流程"));
            co_return;
        }
        try {
            player->setVolume(1.0);
        } catch (...) {
            log(QStringLiteral("设置音量失败: ") + zf::errorText(std::current_exception()));
        }
        if (dropped()) {
            log(QStringLiteral("播放器已被dispose，停止播放流程"));
            co_return;
        }
        QString loadError;
        try {
            if (!co_await whileAlive(this, player->setUrl(_relayed(url))))
                co_return;
            if (!dropped() && !co_await whileAlive(this, player->play()))
                co_return;
        } catch (...) {
            loadError = zf::errorText(std::current_exception());
        }
        if (m_closed)
            co_return;
        // Thrown again for the outer handler, which turns the text into a toast through
        // fallbackToast. The prefix added for a missing plugin selects the advice to restart the
        // app.
        if (!loadError.isEmpty()) {
            log(QStringLiteral("备用播放器加载失败: ") + loadError, LogLevel::warn);
            if (loadError.contains(RadioPlayerFactory::missingPluginText))
                throw std::runtime_error(("插件未注册: " + loadError).toStdString());
            throw std::runtime_error(loadError.toStdString());
        }
        if (!co_await whileAlive(this, paused(2s)))
            co_return;
        // The checks fall about 2, 4, 6, 8 and 10 seconds after the start request returned; each
        // that finds the player ready but silent pushes the later ones back by a second or more.
        for (int check = 0; check < 5; ++check) {
            if (m_closed)
                co_return;
            if (!_currentPlayingStationId || *_currentPlayingStationId != stationId || m_attemptSerial != serial) {
                log(QStringLiteral("已切换电台，结束备用播放器检查"));
                co_return;
            }
            if (dropped()) {
                log(QStringLiteral("播放器已被dispose，结束检查"));
                co_return;
            }
            // Paused once it played: the pause stands, the check does not start the player again.
            if (m_playbackState == RadioPlaybackState::paused) {
                log(QStringLiteral("播放检查期间已暂停，结束检查"));
                co_return;
            }
            // A player that has not reported yet counts with a default state.
            const FallbackPlayerState state = player->latest().value_or(FallbackPlayerState{});
            if (state.playing) {
                setPlaybackState(RadioPlaybackState::playing);
                ToastUtils::showSuccess(QStringLiteral("正在播放: ") + station.name);
                log(QStringLiteral("备用播放器播放成功"));
                co_return;
            }
            // Loaded but silent: the player is asked to play once more and looked at again after a
            // second, without waiting for the next round.
            if (state.processing == FallbackProcessing::ready) {
                if (!co_await whileAlive(this, player->play()) || !co_await whileAlive(this, paused(1s)) || dropped())
                    co_return;
                if (player->latest().value_or(FallbackPlayerState{}).playing) {
                    setPlaybackState(RadioPlaybackState::playing);
                    ToastUtils::showSuccess(QStringLiteral("正在播放: ") + station.name);
                    log(QStringLiteral("备用播放器播放成功"));
                    co_return;
                }
            }
            if (check < 4 && !co_await whileAlive(this, paused(2s)))
                co_return;
        }
        if (m_closed)
            co_return;
        // No sound after the last check is the end of the attempt. The player is kept, so a late
        // start would still come in through its onState.
        setPlaybackState(RadioPlaybackState::error);
        _showFailure(kPlayFailed);
        log(QStringLiteral("备用播放器未能开始播放"), LogLevel::warn);
        co_return;
    } catch (...) {
        failed = true;
        failure = zf::errorText(std::current_exception());
    }
    if (!failed || m_closed)
        co_return;
    LogUtils::printErrorStack(QStringLiteral("备用播放器播放失败: ") + failure, QString(), QStringLiteral("RadioController"));
    setPlaybackState(RadioPlaybackState::error);
    _showFailure(fallbackToast(failure));
}

QCoro::Task<void> RadioPlaybackSession::_attemptAutoReconnect()
{
    // The count rises per break and survives play(); only pause(), stop(), the settling timer and
    // the give-up below set it back. With a limit of 3, the first three breaks each bring a new
    // try and the fourth ends in error.
    if (_reconnectAttempts < maxReconnectAttempts) {
        ++_reconnectAttempts;
        log(QStringLiteral("第 %1 次自动重连尝试...").arg(_reconnectAttempts));
        ToastUtils::showUnifiedToast(
            QStringLiteral("电台连接中断，正在尝试重新连接... (%1/%2)").arg(_reconnectAttempts).arg(maxReconnectAttempts),
            QStringLiteral("正在重连"), ToastType::warning, 2s);
        // The attempt whose stream ended: a stop, a switch or a pause during the wait is the
        // learner's last word, and the stream stays off; a play started again meanwhile (after a
        // stop, or back on the same station) is a newer attempt and goes on without a reconnect.
        const std::optional<QString> ended = _currentPlayingStationId;
        const quint64 endedAttempt = m_attemptSerial;
        if (!co_await whileAlive(this, paused(2s)) || m_closed)
            co_return;
        if (!ended || _currentPlayingStationId != ended || m_attemptSerial != endedAttempt
            || m_playbackState == RadioPlaybackState::paused) {
            log(QStringLiteral("重连等待期间已停止或切换电台，取消重连"));
            co_return;
        }
        if (m_currentStation && !_isStopping) {
            log(QStringLiteral("开始重连电台: ") + m_currentStation->name);
            _stopPrimary();
            co_await play();
        }
        co_return;
    }
    log(QStringLiteral("已达到最大重连次数(3)，停止重连"));
    setPlaybackState(RadioPlaybackState::error);
    _stopBackgroundService();
    _showFailure(QStringLiteral("电台流媒体连接失败，请稍后重试"), QStringLiteral("播放中断"));
    // Back to zero, so that a later start by the user has the full number of reconnects again.
    _reconnectAttempts = 0;
}

// Has no wait inside. QCoro tasks start running when called, so the pause is done by the time the
// call returns, even where selectStation does not await it.
QCoro::Task<void> RadioPlaybackSession::pause()
{
    // Raised before the player is touched, so a resume() still waiting for its answer sees that a
    // pause came after it.
    ++m_pauses;
    _reconnectAttempts = 0;
    m_reconnectSettle.cancel();
    try {
        const bool fallback = _usingFallbackPlayer && _fallbackPlayer;
        if (fallback)
            _fallbackPlayer->pause();
        else if (_audioPlayer)
            _audioPlayer->pause();
        // Set here rather than left to the player, because the fallback player's callback does not
        // report paused to the session.
        setPlaybackState(RadioPlaybackState::paused);
        log(fallback ? QStringLiteral("暂停播放（备用播放器）") : QStringLiteral("暂停播放"));
    } catch (...) {
        log(QStringLiteral("暂停失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

QCoro::Task<void> RadioPlaybackSession::resume()
{
    QString failure;
    try {
        if (_usingFallbackPlayer && _fallbackPlayer) {
            // The request returns once the stream sounds again; a stop or a switch meanwhile
            // dropped the player, and a pause meanwhile (a second tap on play let the stream
            // sound, then the learner paused it) stands: the late answer shows nothing.
            const quint64 generation = _fallbackGeneration;
            const quint64 pauses = m_pauses;
            if (!co_await whileAlive(this, _fallbackPlayer->play()))
                co_return;
            if (!m_closed && _fallbackPlayer && _fallbackGeneration == generation && m_pauses == pauses)
                setPlaybackState(RadioPlaybackState::playing);
        } else if (_audioPlayer) {
            // The state is not set here: it follows when the player's playing event reaches
            // onPrimaryState. If the call throws, the state stays paused and another tap can try
            // again.
            _audioPlayer->resume();
            log(QStringLiteral("恢复播放"));
        }
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (!failure.isEmpty())
        log(QStringLiteral("恢复播放失败: ") + failure);
}

// Loading, idle and error all lead to play(), which itself ignores the call while the same station
// is still connecting.
QCoro::Task<void> RadioPlaybackSession::togglePlayPause()
{
    if (m_playbackState == RadioPlaybackState::playing)
        co_await pause();
    else if (m_playbackState == RadioPlaybackState::paused)
        co_await resume();
    else
        co_await play();
}

QCoro::Task<void> RadioPlaybackSession::stop()
{
    if (_isStopping) {
        log(QStringLiteral("stop()已在执行中，忽略重复调用"));
        co_return;
    }
    // Covers the wait for the background service below: further calls return at once, and a
    // completion event in that time neither reconnects nor changes the state.
    _isStopping = true;
    try {
        log(QStringLiteral("调用stop()方法"));
        _reconnectAttempts = 0;
        m_reconnectSettle.cancel();
        // Emptied before the players stop, so waiting steps of the attempt, a pending reconnect
        // included, find it ended. m_currentStation stays, and play() can start the same station
        // again.
        _currentPlayingStationId.reset();
        m_attemptOnItsWay.reset();
        if (_usingFallbackPlayer && _fallbackPlayer)
            _dropFallbackPlayer();
        _stopPrimary();
        _dropRelay();
        setPlaybackState(RadioPlaybackState::idle);
        if (!co_await whileAlive(this, _stopBackgroundService()))
            co_return;
        log(QStringLiteral("停止播放完成"));
    } catch (...) {
        log(QStringLiteral("停止播放失败: ") + zf::errorText(std::current_exception()));
    }
    // Reached after a caught exception too, so a failed stop does not block the next one. On the
    // early return above the session no longer exists, so there is no flag to reset.
    _isStopping = false;
}

void RadioPlaybackSession::_startBackgroundService()
{
    RadioBackgroundService *background = RadioBackgroundService::to();
    if (!background || !m_currentStation)
        return;
    // Runs on its own, as the player's callback that leads here cannot wait. Service and station
    // are parameters because the lambda is a temporary, and captures would be gone after the first
    // suspension.
    [](QPointer<RadioBackgroundService> service, RadioStation station) -> QCoro::Task<void> {
        try {
            co_await service->startBackgroundPlayback(std::move(station));
            log(QStringLiteral("后台播放服务已启动"));
        } catch (...) {
            log(QStringLiteral("启动后台播放服务失败: ") + zf::errorText(std::current_exception()));
        }
    }(background, *m_currentStation);
}

// Touches no member of the session after its wait and lets no exception out, so callers may start
// it without awaiting it, even if the session ends first. Keep it that way when adding steps.
QCoro::Task<void> RadioPlaybackSession::_stopBackgroundService()
{
    RadioBackgroundService *background = RadioBackgroundService::to();
    if (!background)
        co_return;
    try {
        co_await background->stopBackgroundPlayback();
        log(QStringLiteral("后台播放服务已停止"));
    } catch (...) {
        log(QStringLiteral("停止后台播放服务失败: ") + zf::errorText(std::current_exception()));
    }
}

void RadioPlaybackSession::_updateBackgroundServiceState(bool playing)
{
    if (RadioBackgroundService *background = RadioBackgroundService::to()) {
        // Called from the player's state callback, into which no exception of the service may
        // escape.
        try {
            background->updatePlaybackState(playing);
        } catch (...) {
            log(QStringLiteral("更新后台服务状态失败: ") + zf::errorText(std::current_exception()));
        }
    }
}

