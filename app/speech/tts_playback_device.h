#pragma once

#include <QObject>
#include <QString>

#include "speech/tts_types.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class MediaPlayer;
class QUrl;

// The platform audio player the speech player drives: plays a local file and reports its state,
// duration and position. Behind this interface so that tests run without a sound device.
class TtsPlaybackDevice : public QObject
{
    Q_OBJECT
public:
    enum class State { playing, paused, stopped, completed };

    // Starts the file; answers true once playback has begun, false when the file could not be
    // played.
    virtual QCoro::Task<bool> play(QString path) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setPlaybackRate(double rate) = 0;

signals:
    void stateChanged(TtsPlaybackDevice::State state);
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
};

// The real device: a player of the media library, made at its first use.
class QtPlaybackDevice : public TtsPlaybackDevice
{
    Q_OBJECT
public:
    // How long the media framework may take to begin a file.
    static constexpr auto startLimit = std::chrono::seconds(3);

    QtPlaybackDevice();
    ~QtPlaybackDevice() override;

    QCoro::Task<bool> play(QString path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setVolume(double volume) override;
    void setPlaybackRate(double rate) override;

protected:
    // Starts `source` (a local file or a "qrc:" resource); answers whether it began within the limit.
    // A stop, or the device going, while it waits ends the wait at once with false.
    QCoro::Task<bool> playSource(QUrl source);

private:
    // None when the media library cannot be loaded.
    MediaPlayer *player();
    // Ends a start still waiting as a failure.
    void abandonStart();

    std::unique_ptr<MediaPlayer> m_player;
    std::optional<tts::TtsCompleter<bool>> m_starting;
    double m_volume = 1.0;
};
