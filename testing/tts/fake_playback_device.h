#pragma once

#include "speech/tts_playback_device.h"

#include <QStringList>

#include <stdexcept>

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
    void setPlaybackRate(double rate) override
    {
        if (failControls)
            throw std::runtime_error("rate refused");
        lastRate = rate;
    }

    // Playback reaches its end.
    void finish();

    bool failStarts = false;
    // So many of the next starts fail, then starts succeed again.
    int failNextStarts = 0;
    // A start throws, as a broken platform player would.
    bool throwStarts = false;
    // Pause, resume and the rate throw, as a broken platform player would.
    bool failControls = false;
    QStringList played;
    bool playing = false;
    double lastVolume = -1;
    double lastRate = 1;
};

} // namespace zt
