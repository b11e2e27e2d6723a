#pragma once

#include "speech/tts_playback_device.h"

#include <QStringList>

namespace zt {

// A playback device without sound: a start succeeds (unless told to fail) and reports playing at
// once; the test ends playback with finish().
class FakePlaybackDevice : public TtsPlaybackDevice
{
    Q_OBJECT
public:
    QCoro::Task<bool> play(QString path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setVolume(double volume) override { lastVolume = volume; }
    void setPlaybackRate(double rate) override { lastRate = rate; }

    // Playback reaches its end.
    void finish();

    bool failStarts = false;
    QStringList played;
    bool playing = false;
    double lastVolume = -1;
    double lastRate = 1;
};

} // namespace zt
