// The entry of libzorkamo_media.so: the players, the recorder and the platform voice over Qt
// Multimedia and Qt TextToSpeech.
#include "bundles/media_bundle.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QTextToSpeech>

#include <memory>

namespace {

class QtPlayer final : public media::Player
{
public:
    explicit QtPlayer(Events events) : m_events(std::move(events))
    {
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player,
                         [this](QMediaPlayer::PlaybackState state) {
                             if (m_events.stateChanged)
                                 m_events.stateChanged(convert(state));
                         });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (m_events.bufferingChanged)
                                 m_events.bufferingChanged(waiting(status));
                             if (status == QMediaPlayer::EndOfMedia && m_events.endOfMedia)
                                 m_events.endOfMedia();
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [this](QMediaPlayer::Error) {
            if (m_events.errorOccurred)
                m_events.errorOccurred();
        });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player, [this](qint64 ms) {
            if (m_events.durationChanged)
                m_events.durationChanged(ms);
        });
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player, [this](qint64 ms) {
            if (m_events.positionChanged)
                m_events.positionChanged(ms);
        });
    }

    // Nothing reaches the events once the player goes.
    ~QtPlayer() override { m_player.disconnect(); }

    void setSource(const QUrl &source) override { m_player.setSource(source); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    media::PlaybackState state() const override { return convert(m_player.playbackState()); }
    bool atEnd() const override { return m_player.mediaStatus() == QMediaPlayer::EndOfMedia; }
    bool failed() const override { return m_player.error() != QMediaPlayer::NoError; }
    QString errorText() const override { return failed() ? m_player.errorString() : QString(); }
    bool buffering() const override { return waiting(m_player.mediaStatus()); }
    void setVolume(double volume) override { m_output.setVolume(float(volume)); }
    void setPlaybackRate(double rate) override { m_player.setPlaybackRate(rate); }

private:
    // Loading, or stalled with too little data to go on. BufferingMedia is not waiting: the
    // player refills its buffer while it plays on what it has (a live stream sent in real time
    // reports it most of the time).
    static bool waiting(QMediaPlayer::MediaStatus status)
    {
        return status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::StalledMedia;
    }
    static media::PlaybackState convert(QMediaPlayer::PlaybackState state)
    {
        switch (state) {
        case QMediaPlayer::PlayingState:
            return media::PlaybackState::playing;
        case QMediaPlayer::PausedState:
            return media::PlaybackState::paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return media::PlaybackState::stopped;
    }

    Events m_events;
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

class QtRecorder final : public media::Recorder
{
public:
    explicit QtRecorder(std::function<void()> stopped) : m_stopped(std::move(stopped))
    {
        m_session.setAudioInput(&m_input);
        m_session.setRecorder(&m_recorder);
        QObject::connect(&m_recorder, &QMediaRecorder::recorderStateChanged, &m_recorder,
                         [this](QMediaRecorder::RecorderState state) {
                             if (state == QMediaRecorder::StoppedState && m_stopped)
                                 m_stopped();
                         });
    }

    ~QtRecorder() override
    {
        m_recorder.disconnect();
        if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
            m_recorder.stop();
    }

    QString start(const QString &path, const Format &settings) override
    {
        if (QMediaDevices::audioInputs().isEmpty())
            return QStringLiteral("no microphone found");
        m_input.setDevice(QMediaDevices::defaultAudioInput());
        QMediaFormat format(QMediaFormat::MPEG4);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setAudioBitRate(settings.bitRate);
        m_recorder.setAudioSampleRate(settings.sampleRate);
        m_recorder.setAudioChannelCount(settings.channels);
        m_recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
        m_recorder.setQuality(QMediaRecorder::HighQuality);
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        m_recorder.record();
        if (m_recorder.error() != QMediaRecorder::NoError) {
            const QString why = m_recorder.errorString();
            return why.isEmpty() ? QStringLiteral("the recording did not start") : why;
        }
        return {};
    }

    bool recording() const override { return m_recorder.recorderState() != QMediaRecorder::StoppedState; }
    void stop() override { m_recorder.stop(); }
    QString writtenPath() const override { return m_recorder.actualLocation().toLocalFile(); }

private:
    std::function<void()> m_stopped;
    QMediaCaptureSession m_session;
    QAudioInput m_input;
    QMediaRecorder m_recorder;
};

class QtSpeech final : public media::Speech
{
public:
    QtSpeech(const QString &engine, std::function<void(media::SpeechState)> stateChanged)
        : m_speech(engine), m_stateChanged(std::move(stateChanged))
    {
        QObject::connect(&m_speech, &QTextToSpeech::stateChanged, &m_speech, [this](QTextToSpeech::State state) {
            if (m_stateChanged)
                m_stateChanged(convert(state));
        });
    }

    ~QtSpeech() override { m_speech.disconnect(); }

    media::SpeechState state() const override { return convert(m_speech.state()); }

    void say(const QString &text, const QLocale &locale, double rate, double pitch, double volume) override
    {
        m_speech.setLocale(locale);
        m_speech.setRate(rate);
        m_speech.setPitch(pitch);
        m_speech.setVolume(volume);
        m_speech.say(text);
    }

    void stop() override { m_speech.stop(); }
    void pause() override { m_speech.pause(); }
    void resume() override { m_speech.resume(); }

private:
    static media::SpeechState convert(QTextToSpeech::State state)
    {
        switch (state) {
        case QTextToSpeech::Speaking:
            return media::SpeechState::speaking;
        case QTextToSpeech::Paused:
            return media::SpeechState::paused;
        case QTextToSpeech::Error:
            return media::SpeechState::error;
        case QTextToSpeech::Ready:
            break;
        }
        return media::SpeechState::ready;
    }

    QTextToSpeech m_speech;
    std::function<void(media::SpeechState)> m_stateChanged;
};

} // namespace

extern "C" Q_DECL_EXPORT const media::Backend *zorkamo_media_backend()
{
    static const media::Backend backend{
        [](media::Player::Events events) -> media::Player * { return new QtPlayer(std::move(events)); },
        [](std::function<void()> stopped) -> media::Recorder * { return new QtRecorder(std::move(stopped)); },
        [] { return !QMediaDevices::audioInputs().isEmpty(); },
        [] {
            QMediaFormat format(QMediaFormat::MPEG4);
            return format.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC);
        },
        [] { return QTextToSpeech::availableEngines(); },
        [](const QString &engine, std::function<void(media::SpeechState)> stateChanged) -> media::Speech * {
            if (!QTextToSpeech::availableEngines().contains(engine))
                return nullptr;
            return new QtSpeech(engine, std::move(stateChanged));
        },
        [] { return !QMediaDevices::audioOutputs().isEmpty(); },
    };
    return &backend;
}
