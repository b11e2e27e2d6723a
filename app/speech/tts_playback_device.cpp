/*
 * Plays one source at a time through a MediaPlayer that is created on first need, and turns its
 * signals into the device's own states. A start is a coroutine: playSource() registers a completer
 * in m_starting, tells the player to play, then waits for a playing signal, an error, the time
 * limit or a stop. Starting another source or destroying the device ends a pending start through
 * the same completer, so at most one start is registered at a time.
 */
#include "tts_playback_device.h"

#include "speech/media_player.h"
#include "speech/tts_types.h"
#include "utils/log_utils.h"

#include <QUrl>

QtPlaybackDevice::QtPlaybackDevice() = default;

QtPlaybackDevice::~QtPlaybackDevice()
{
    // A start still waiting ends while the player is still there.
    abandonStart();
    if (m_player)
        m_player->disconnect(this);
}

void QtPlaybackDevice::abandonStart()
{
    if (!m_starting)
        return;
    // The completer is copied and m_starting cleared before completing, because the resumed waiter
    // may begin another start; clearing afterwards would drop that new start's completer.
    tts::TtsCompleter<bool> pending = *m_starting;
    m_starting.reset();
    pending.complete(false);
}

MediaPlayer *QtPlaybackDevice::player()
{
    if (m_player)
        return m_player.get();
    QString error;
    m_player = MediaPlayer::create(&error);
    if (!m_player) {
        LogUtils::printLog(QStringLiteral("TtsPlaybackDevice"), error, QString(), LogLevel::warn);
        return nullptr;
    }
    // setVolume() may have run before the player existed; the remembered value is applied here.
    m_player->setVolume(m_volume);
    connect(m_player.get(), &MediaPlayer::stateChanged, this, [this](media::PlaybackState state) {
        switch (state) {
        case media::PlaybackState::playing:
            emit stateChanged(State::playing);
            break;
        case media::PlaybackState::paused:
            emit stateChanged(State::paused);
            break;
        case media::PlaybackState::stopped:
            // The player has one stopped state for both cases, so its position decides: at the end
            // means completed, otherwise stopped.
            emit stateChanged(m_player->atEnd() ? State::completed : State::stopped);
            break;
        }
    });
    connect(m_player.get(), &MediaPlayer::durationChanged, this, &TtsPlaybackDevice::durationChanged);
    connect(m_player.get(), &MediaPlayer::positionChanged, this, &TtsPlaybackDevice::positionChanged);
    return m_player.get();
}

QCoro::Task<bool> QtPlaybackDevice::play(QString path) { return playSource(QUrl::fromLocalFile(path)); }

QCoro::Task<bool> QtPlaybackDevice::playSource(QUrl source)
{
    MediaPlayer *out = player();
    if (!out)
        co_return false;
    // The earlier start is ended before the new source is set, so that its failure path, which
    // stops the player, is not aimed at the new source.
    abandonStart();
    tts::TtsCompleter<bool> began;
    m_starting = began;
    const QMetaObject::Connection playing =
        connect(out, &MediaPlayer::stateChanged, this, [began](media::PlaybackState state) mutable {
            if (state == media::PlaybackState::playing)
                began.complete(true);
        });
    const QMetaObject::Connection failed =
        connect(out, &MediaPlayer::errorOccurred, this, [began]() mutable { began.complete(false); });
    out->setSource(source);
    out->play();
    // Covers a player that failed or was already playing by the time play() returned, without
    // relying on a signal.
    if (out->failed())
        began.complete(false);
    else if (out->state() == media::PlaybackState::playing)
        began.complete(true);
    auto waiting = began.waitFor(startLimit);
    // No answer within startLimit leaves the result empty, which counts as not started.
    const bool started = (co_await std::move(waiting)).value_or(false);
    disconnect(playing);
    disconnect(failed);
    // A later start may have put its own completer in m_starting during the wait; only this call's
    // completer is cleared.
    if (m_starting && m_starting->sharesStateWith(began))
        m_starting.reset();
    if (!started && m_player)
        m_player->stop();
    co_return started;
}

void QtPlaybackDevice::stop()
{
    if (m_player)
        m_player->stop();
    // After the player stopped: a waiter resumed here may start the next file at once.
    abandonStart();
}

void QtPlaybackDevice::pause()
{
    if (m_player)
        m_player->pause();
}

void QtPlaybackDevice::resume()
{
    if (m_player)
        m_player->play();
}

void QtPlaybackDevice::setVolume(double volume)
{
    m_volume = volume;
    if (m_player)
        m_player->setVolume(volume);
}

void QtPlaybackDevice::setPlaybackRate(double rate)
{
    // Unlike setVolume(), this creates the player if needed, since the rate is not remembered in a
    // member.
    if (MediaPlayer *out = player())
        out->setPlaybackRate(rate);
}
