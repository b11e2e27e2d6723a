#pragma once

#include "speech/tts_playback_device.h"

#include <QString>

// Plays recordings of the application's asset bundle: `play` takes a path relative to the assets
// folder ("audio/zimump3/А.mp3") and answers false at once when the bundle has no such file, so
// the caller can fall back without waiting for the media framework.
class AssetPlaybackDevice : public QtPlaybackDevice
{
    Q_OBJECT
public:
    // ":/lib/assets/<path>"; empty for a path that would leave the assets folder.
    static QString resourcePath(const QString &assetPath);

    QCoro::Task<bool> play(QString path) override;
};
