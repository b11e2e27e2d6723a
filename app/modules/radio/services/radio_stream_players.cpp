#include "radio_stream_players.h"
#include "radio_stream_guard.h"
#include "radio_stream_relay.h"

#include "speech/media_player.h"
#include "speech/tts_types.h"

#include "clock.h"

#include <QPointer>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

RadioPlayerFactory::PrimaryMaker &primaryMaker()
{
    static RadioPlayerFactory::PrimaryMaker maker;
    return maker;
}

RadioPlayerFactory::FallbackMaker &fallbackMaker()
{
    static RadioPlayerFactory::FallbackMaker maker;
    return maker;
}

// The media library opens whatever source it knows (files, devices, descriptors, other protocols)
// and follows whatever a playlist names: it is given addresses of the radio's relay only, which
// reads the station for it and judges every byte.
void refuseAnythingButStreams(const QString &url)
{
    if (!RadioStreamRelay::isRelayAddress(QUrl(url)))
        throw RadioStreamGuard::Refused("不是电台中继的地址");
}

std::unique_ptr<MediaPlayer> makeMediaPlayer()
{
    QString error;
    std::unique_ptr<MediaPlayer> player = MediaPlayer::create(&error);
    if (!player)
        throw std::runtime_error((RadioPlayerFactory::missingPluginText + QStringLiteral(": ") + error).toStdString());
    return player;
}

// The primary player over the media library. A stream counts as playing once the library plays
// and no longer waits for data (the library reports playing as soon as it is asked to play).
// The library's player is made at the first play: making it loads the media library and its
// audio back end, which the radio page would otherwise wait for before its first frame. Until
// then there is nothing to pause, resume or stop, and the volume waits for it.
class MediaPrimaryPlayer final : public RadioPrimaryPlayer
{
public:
    void setVolume(double volume) override
    {
        m_volume = volume;
        if (m_player)
            m_player->setVolume(volume);
    }
    QCoro::Task<void> play(QString url) override
    {
        m_stall.cancel();
        m_state = PrimaryPlayerState::stopped;
        refuseAnythingButStreams(url);
        MediaPlayer &player = media();
        player.setSource(QUrl(url));
        player.play();
        if (player.failed())
            throw std::runtime_error(player.errorText().toStdString());
        co_return;
    }
    void pause() override
    {
        m_stall.cancel();
        if (m_player)
            m_player->pause();
    }
    void resume() override
    {
        if (m_player)
            m_player->play();
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    void dispose() override
    {
        if (m_player) {
            m_player->disconnect();
            m_player->stop();
        }
        set(PrimaryPlayerState::disposed);
    }
    PrimaryPlayerState state() const override { return m_state; }

private:
    // The library's player, made on first use (throws where the media library is missing).
    MediaPlayer &media()
    {
        if (m_player)
            return *m_player;
        m_player = makeMediaPlayer();
        QObject::connect(m_player.get(), &MediaPlayer::stateChanged, m_player.get(), [this](media::PlaybackState) { report(); });
        QObject::connect(m_player.get(), &MediaPlayer::bufferingChanged, m_player.get(), [this](bool buffering) {
            watchStall(buffering);
            report();
        });
        QObject::connect(m_player.get(), &MediaPlayer::positionChanged, m_player.get(), [this](qint64 ms) {
            if (listeners.position)
                listeners.position(ms);
        });
        QObject::connect(m_player.get(), &MediaPlayer::endOfMedia, m_player.get(), [this] { ended(); });
        QObject::connect(m_player.get(), &MediaPlayer::errorOccurred, m_player.get(), [this] {
            if (listeners.logLine)
                listeners.logLine(QStringLiteral("MEDIA_ERROR: ") + m_player->errorText());
            set(PrimaryPlayerState::stopped);
        });
        if (m_volume)
            m_player->setVolume(*m_volume);
        return *m_player;
    }
    // The source came to its end (or stalled for too long): the completion first, so that a stream
    // that was playing is seen to end while playing, then the state.
    void ended()
    {
        m_stall.cancel();
        if (m_state == PrimaryPlayerState::disposed || m_state == PrimaryPlayerState::completed)
            return;
        if (listeners.complete)
            listeners.complete();
        set(PrimaryPlayerState::completed);
    }
    // A stream that waits for data while it plays, for longer than the stall bound, has ended.
    void watchStall(bool buffering)
    {
        m_stall.cancel();
        if (!buffering || m_state != PrimaryPlayerState::playing)
            return;
        m_stall = zf::Clock::instance().singleShot(RadioPlayerFactory::stallTimeout(), m_player.get(), [this] {
            if (listeners.logLine)
                listeners.logLine(QStringLiteral("流媒体停顿过久，视为中断"));
            m_player->stop();
            ended();
        });
    }
    void report()
    {
        switch (m_player->state()) {
        case media::PlaybackState::playing:
            if (!m_player->buffering())
                set(PrimaryPlayerState::playing);
            break;
        case media::PlaybackState::paused:
            set(PrimaryPlayerState::paused);
            break;
        case media::PlaybackState::stopped:
            if (m_state != PrimaryPlayerState::completed)
                set(PrimaryPlayerState::stopped);
            break;
        }
    }
    void set(PrimaryPlayerState state)
    {
        if (state == m_state || m_state == PrimaryPlayerState::disposed)
            return;
        m_state = state;
        if (listeners.state)
            listeners.state(state);
    }

    std::unique_ptr<MediaPlayer> m_player;
    std::optional<double> m_volume;
    PrimaryPlayerState m_state = PrimaryPlayerState::stopped;
    zf::TimerHandle m_stall;
};

// The fallback player over the media library: `play` waits (at most 15 s) until the stream sounds
// or fails.
class MediaFallbackPlayer final : public RadioFallbackPlayer
{
public:
    MediaFallbackPlayer() : m_player(makeMediaPlayer())
    {
        auto update = [this] { publish(); };
        QObject::connect(m_player.get(), &MediaPlayer::stateChanged, m_player.get(), update);
        QObject::connect(m_player.get(), &MediaPlayer::bufferingChanged, m_player.get(), update);
        QObject::connect(m_player.get(), &MediaPlayer::endOfMedia, m_player.get(), update);
        QObject::connect(m_player.get(), &MediaPlayer::errorOccurred, m_player.get(), [this] {
            m_started.completeError(std::make_exception_ptr(std::runtime_error(m_player->errorText().toStdString())));
            publish();
        });
    }

    void setVolume(double volume) override { m_player->setVolume(volume); }
    QCoro::Task<void> setUrl(QString url) override
    {
        refuseAnythingButStreams(url);
        m_player->setSource(QUrl(url));
        if (m_player->failed())
            throw std::runtime_error(m_player->errorText().toStdString());
        co_return;
    }
    QCoro::Task<void> play() override
    {
        m_started = tts::TtsCompleter<bool>();
        m_player->play();
        publish();
        const tts::TtsCompleter<bool> started = m_started;
        co_await started.waitFor(15s);
    }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    void dispose() override
    {
        m_player->disconnect();
        m_player->stop();
    }
    std::optional<FallbackPlayerState> latest() const override { return m_latest; }

private:
    void publish()
    {
        FallbackPlayerState state;
        const bool sounding = m_player->state() == media::PlaybackState::playing && !m_player->buffering();
        state.playing = m_player->state() == media::PlaybackState::playing;
        if (m_player->atEnd())
            state.processing = FallbackProcessing::completed;
        else if (m_player->failed() || m_player->state() == media::PlaybackState::stopped)
            state.processing = FallbackProcessing::idle;
        else if (m_player->buffering())
            state.processing = FallbackProcessing::buffering;
        else
            state.processing = FallbackProcessing::ready;
        if (m_player->failed() || state.processing == FallbackProcessing::completed)
            state.playing = false;
        // Playing means sounding: a player that waits for data is not yet playing.
        state.playing = state.playing && sounding;
        if (sounding)
            m_started.complete(true);
        m_latest = state;
        if (onState)
            onState(state);
    }

    std::unique_ptr<MediaPlayer> m_player;
    std::optional<FallbackPlayerState> m_latest;
    tts::TtsCompleter<bool> m_started;
};

} // namespace

std::unique_ptr<RadioPrimaryPlayer> RadioPlayerFactory::makePrimary()
{
    if (primaryMaker())
        return primaryMaker()();
    return std::make_unique<MediaPrimaryPlayer>();
}

std::unique_ptr<RadioFallbackPlayer> RadioPlayerFactory::makeFallback()
{
    if (fallbackMaker())
        return fallbackMaker()();
    return std::make_unique<MediaFallbackPlayer>();
}

static std::chrono::milliseconds &stallSetting()
{
    static std::chrono::milliseconds value = std::chrono::seconds(10);
    return value;
}

std::chrono::milliseconds RadioPlayerFactory::stallTimeout() { return stallSetting(); }
void RadioPlayerFactory::setStallTimeout(std::chrono::milliseconds timeout) { stallSetting() = timeout; }

void RadioPlayerFactory::install(PrimaryMaker primary, FallbackMaker fallback)
{
    primaryMaker() = std::move(primary);
    fallbackMaker() = std::move(fallback);
}
