#pragma once

#include "speech/asset_playback_device.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// Plays one of the application's bundled recordings at a time. Paths are relative to the asset
// folder ("rupd/б/ba.mp3" is the asset "assets/rupd/б/ba.mp3"). Behind this interface so that tests
// run without a sound device.
class AssetAudioPlayer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<AssetAudioPlayer>()>;

    // The player pages get: the platform's, unless a test installed another maker.
    static std::unique_ptr<AssetAudioPlayer> create();
    static void setFactory(Factory factory);

    // Whether the bundle holds the asset.
    virtual bool exists(const QString &path) const;
    // Starts the asset; completes once it plays. Throws std::runtime_error when it cannot be
    // played (a missing file included).
    virtual QCoro::Task<void> play(QString path) = 0;
    // Stops what plays; `stopped` follows when something was playing.
    virtual void stop() = 0;

signals:
    // The asset played to its end.
    void completed();
    // The asset was stopped before its end.
    void stopped();
};

// The platform player: the asset bundle's playback device, which also serves the alphabet.
class QtAssetAudioPlayer : public AssetAudioPlayer
{
    Q_OBJECT
public:
    QtAssetAudioPlayer();
    ~QtAssetAudioPlayer() override;

    QCoro::Task<void> play(QString path) override;
    void stop() override;

private:
    AssetPlaybackDevice m_device;
    bool m_playing = false;
};
