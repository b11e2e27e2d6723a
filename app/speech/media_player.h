#pragma once

#include "bundles/media_bundle.h"

#include <QObject>

#include <memory>

// A player of the media library (bundles/media_bundle.h) with its events as signals. Making the
// first one loads the library.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    // None when the media library cannot be loaded; `error` then says why.
    static std::unique_ptr<MediaPlayer> create(QString *error = nullptr);
    ~MediaPlayer() override;

    void setSource(const QUrl &source) { m_player->setSource(source); }
    void play() { m_player->play(); }
    void pause() { m_player->pause(); }
    void stop() { m_player->stop(); }
    media::PlaybackState state() const { return m_player->state(); }
    bool atEnd() const { return m_player->atEnd(); }
    bool failed() const { return m_player->failed(); }
    QString errorText() const { return m_player->errorText(); }
    bool buffering() const { return m_player->buffering(); }
    void setVolume(double volume) { m_player->setVolume(volume); }
    void setPlaybackRate(double rate) { m_player->setPlaybackRate(rate); }

signals:
    void stateChanged(media::PlaybackState state);
    void endOfMedia();
    void errorOccurred();
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void bufferingChanged(bool buffering);

private:
    MediaPlayer() = default;

    std::unique_ptr<media::Player> m_player;
};
