/*
 * Plays an audio file or URL through QMediaPlayer and reports its state, duration and position as
 * signals. player() builds the player and its output on first need. playSource() starts the media
 * and waits up to `startLimit` to learn whether playback began, while stop(), pause() and resume()
 * leave a device without a player alone.
 */
#include "tts_playback_device.h"

#include "global/services/tts_types.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

QtPlaybackDevice::QtPlaybackDevice() = default;

QtPlaybackDevice::~QtPlaybackDevice()
{
    // Cuts the signals first, so that tearing the player down cannot run the handler that reads
    // `m_player`.
    if (m_player)
        m_player->disconnect(this);
}

QMediaPlayer &QtPlaybackDevice::player()
{
    if (m_player)
        return *m_player;
    m_output = std::make_unique<QAudioOutput>();
    // Applies a volume that setVolume() stored before the output existed.
    m_output->setVolume(float(m_volume));
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        switch (state) {
        case QMediaPlayer::PlayingState:
            emit stateChanged(State::playing);
            break;
        case QMediaPlayer::PausedState:
            emit stateChanged(State::paused);
            break;
        case QMediaPlayer::StoppedState:
            // Qt reports StoppedState both at the end of the media and after a stop; the media
            // status tells the two apart.
            emit stateChanged(m_player->mediaStatus() == QMediaPlayer::EndOfMedia ? State::completed : State::stopped);
            break;
        }
    });
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, &TtsPlaybackDevice::durationChanged);
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &TtsPlaybackDevice::positionChanged);
    return *m_player;
}

QCoro::Task<bool> QtPlaybackDevice::play(QString path) { return playSource(QUrl::fromLocalFile(path)); }

QCoro::Task<bool> QtPlaybackDevice::playSource(QUrl source)
{
    QMediaPlayer &media = player();
    // Both handlers share this completer and are connected before setSource(), so an early error
    // or start is caught.
    tts::TtsCompleter<bool> began;
    const QMetaObject::Connection playing =
        connect(&media, &QMediaPlayer::playbackStateChanged, this, [began](QMediaPlayer::PlaybackState state) mutable {
            if (state == QMediaPlayer::PlayingState)
                began.complete(true);
        });
    const QMetaObject::Connection failed =
        connect(&media, &QMediaPlayer::errorOccurred, this, [began](QMediaPlayer::Error) mutable { began.complete(false); });
    media.setSource(source);
    media.play();
    // Covers a player that has already failed or is already playing, for which no further signal
    // need come.
    if (media.error() != QMediaPlayer::NoError)
        began.complete(false);
    else if (media.playbackState() == QMediaPlayer::PlayingState)
        began.complete(true);
    auto waiting = began.waitFor(startLimit);
    const bool started = (co_await std::move(waiting)).value_or(false);
    disconnect(playing);
    disconnect(failed);
    // Stops a source that could still start after the caller got false.
    if (!started)
        media.stop();
    co_return started;
}

void QtPlaybackDevice::stop()
{
    if (m_player)
        m_player->stop();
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
    // Kept even without an output; player() applies it later.
    m_volume = volume;
    if (m_output)
        m_output->setVolume(float(volume));
}

// Unlike setVolume(), this builds the player if there is none, since the rate is stored nowhere
// else here.
void QtPlaybackDevice::setPlaybackRate(double rate) { player().setPlaybackRate(rate); }
