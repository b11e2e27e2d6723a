/*
 * Chooses between ALSA and the fake devices each time a device is made, so changing the
 * environment affects the next device and not those already in use.
 */
#include <cstdlib>
#include <cstring>

#include "audio/audio_device.h"
#include "audio/fake_devices.h"

namespace tonvex::audio {
namespace {

// An empty variable counts as unset.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

std::unique_ptr<CaptureDevice> make_capture_device() {
    if (const char* file = env("TONVEX_CAPTURE_FILE")) {
        const char* pace = env("TONVEX_CAPTURE_PACE");
        // Only the exact word "fast" drops the pacing; any other value, or none, means real time.
        return std::make_unique<FileCapture>(file, pace && std::strcmp(pace, "fast") == 0 ? FileCapture::Pace::Fast
                                                                                           : FileCapture::Pace::RealTime);
    }
    return make_alsa_capture();
}

std::unique_ptr<PlaybackDevice> make_playback_device() {
    // The negative duration makes the fake last as long as the WAV file it is given.
    if (const char* log = env("TONVEX_PLAYBACK_LOG"))
        return std::make_unique<FakePlayback>(std::make_shared<PlaybackRecord>(log), std::chrono::milliseconds(-1));
    return make_alsa_playback();
}

Devices default_devices() { return Devices{make_capture_device, make_playback_device}; }

}  // namespace tonvex::audio
