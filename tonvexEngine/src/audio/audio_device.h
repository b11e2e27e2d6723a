#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The sound devices the engine uses, behind a small interface so that the recorder and the
// player run the same on ALSA and on the file-driven fakes of the tests.
namespace tonvex::audio {

constexpr int kSampleRate = 16000;
constexpr std::size_t kBlockBytes = 3200;  // 100 ms of 16-bit mono at 16 kHz
constexpr int kNoCaptureDevice = 2;         // Open() when the system has no capture device

// Capture at 16 kHz, 16-bit mono. Blocks arrive on the device's own thread.
class CaptureDevice {
public:
    using BlockHandler = std::function<void(const uint8_t* data, std::size_t bytes)>;
    virtual ~CaptureDevice() = default;
    // 0, kNoCaptureDevice, or another positive error code.
    virtual int Open() = 0;
    // Starts delivering blocks of at most kBlockBytes (a short block carries its real count; the
    // recorder fills it up to a whole block).
    virtual void Start(BlockHandler on_block) = 0;
    // Ends the capture and closes the device; once it returns no handler runs any more.
    // Safe to call more than once and without a Start.
    virtual void Stop() = 0;
};

// Plays one file. Open and Play are called once each; Finished is polled.
class PlaybackDevice {
public:
    virtual ~PlaybackDevice() = default;
    // false with a reason when the file cannot be played.
    virtual bool Open(const std::string& path, std::string* error) = 0;
    virtual void Play() = 0;
    // true once the sound has ended.
    virtual bool Finished() = 0;
    // Ends the sound and releases the device. Safe to call more than once.
    virtual void Close() = 0;
};

using CaptureFactory = std::function<std::unique_ptr<CaptureDevice>()>;
using PlaybackFactory = std::function<std::unique_ptr<PlaybackDevice>()>;

struct Devices {
    CaptureFactory capture;
    PlaybackFactory playback;
};

// ALSA's default devices, unless the environment names a fake (read at every call):
//   TONVEX_CAPTURE_FILE=/path/to.wav   capture from that WAV file's samples
//   TONVEX_CAPTURE_PACE=fast           deliver its blocks at once instead of every 100 ms
//   TONVEX_PLAYBACK_LOG=/path          play nothing, append "play <path>" lines to that file
std::unique_ptr<CaptureDevice> make_capture_device();
std::unique_ptr<PlaybackDevice> make_playback_device();
Devices default_devices();

std::unique_ptr<CaptureDevice> make_alsa_capture();
std::unique_ptr<PlaybackDevice> make_alsa_playback();

}  // namespace tonvex::audio
