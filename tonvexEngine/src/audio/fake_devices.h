#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_device.h"

// Devices without sound hardware: a capture source fed from a WAV file (or given samples) and a
// playback sink that only records what it was asked to play. Used by the tests and, through the
// environment, by whole-library runs on machines without a sound card.
namespace tonvex::audio {

class FileCapture : public CaptureDevice {
public:
    enum class Pace { RealTime, Fast };
    // Samples of a 16-bit mono WAV file, read at Open.
    FileCapture(std::string wav_path, Pace pace);
    // The given PCM bytes.
    static std::unique_ptr<FileCapture> FromPcm(std::string pcm, Pace pace);
    ~FileCapture() override;

    int Open() override;
    void Start(BlockHandler on_block) override;
    void Stop() override;

    // Blocks handed to the handler so far.
    int Delivered() const { return delivered_.load(); }

private:
    FileCapture(Pace pace) : pace_(pace) {}
    void Body(const BlockHandler& on_block);

    std::string path_;
    std::string pcm_;
    bool havePcm_ = false;
    Pace pace_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool running_ = false;
    std::atomic<int> delivered_{0};
    std::thread thread_;
};

// A machine without a capture device.
class MissingCapture : public CaptureDevice {
public:
    int Open() override { return kNoCaptureDevice; }
    void Start(BlockHandler) override {}
    void Stop() override {}
};

// What the fake sinks were asked to do; optionally mirrored as lines into a file.
class PlaybackRecord {
public:
    explicit PlaybackRecord(std::string log_file = {}) : logFile_(std::move(log_file)) {}
    void Add(const std::string& line);
    std::vector<std::string> Lines() const;

private:
    std::string logFile_;
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

class FakePlayback : public PlaybackDevice {
public:
    // duration < 0: the file's own length when it is a WAV file, else none.
    FakePlayback(std::shared_ptr<PlaybackRecord> record, std::chrono::milliseconds duration, bool refuse = false);

    bool Open(const std::string& path, std::string* error) override;
    void Play() override;
    bool Finished() override;
    void Close() override;

private:
    std::shared_ptr<PlaybackRecord> record_;
    std::chrono::milliseconds duration_;
    bool refuse_;
    std::string path_;
    bool playing_ = false;
    bool closed_ = false;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace tonvex::audio
