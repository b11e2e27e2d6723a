#include "fake_playback_device.h"

namespace zt {

QCoro::Task<bool> FakePlaybackDevice::play(QString path)
{
    if (throwStarts)
        throw std::runtime_error("start refused");
    if (failStarts)
        co_return false;
    if (failNextStarts > 0) {
        --failNextStarts;
        co_return false;
    }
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

void FakePlaybackDevice::pause()
{
    if (failControls)
        throw std::runtime_error("pause refused");
    emit stateChanged(State::paused);
}

void FakePlaybackDevice::resume()
{
    if (failControls)
        throw std::runtime_error("resume refused");
    emit stateChanged(State::playing);
}

void FakePlaybackDevice::finish()
{
    playing = false;
    emit stateChanged(State::completed);
}

} // namespace zt
