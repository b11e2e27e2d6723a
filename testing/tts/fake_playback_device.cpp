#include "fake_playback_device.h"

namespace zt {

QCoro::Task<bool> FakePlaybackDevice::play(QString path)
{
    if (failStarts)
        co_return false;
    played << path;
    playing = true;
    emit stateChanged(State::playing);
    co_return true;
}

void FakePlaybackDevice::stop()
{
    if (!playing)
        return;
    playing = false;
    emit stateChanged(State::stopped);
}

void FakePlaybackDevice::pause() { emit stateChanged(State::paused); }

void FakePlaybackDevice::resume() { emit stateChanged(State::playing); }

void FakePlaybackDevice::finish()
{
    playing = false;
    emit stateChanged(State::completed);
}

} // namespace zt
