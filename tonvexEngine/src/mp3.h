#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "file_io.h"

namespace TonvexConvertAudioSpace {

// Encodes a WAV recording to MP3 while it is still being written: a thread follows the growing
// file and, once asked to finish, encodes the rest and closes the MP3 file.
class TonvexConvertAudio {
public:
    using Completion = std::function<void(bool)>;

    // sourceRetry: how long the conversion pauses after each look for its WAV file, the look that
    // finds it too (a stop ends the pause at once).
    explicit TonvexConvertAudio(std::chrono::milliseconds sourceRetry = std::chrono::milliseconds(1000))
        : sourceRetry_(sourceRetry) {}
    virtual ~TonvexConvertAudio();
    TonvexConvertAudio(const TonvexConvertAudio&) = delete;
    TonvexConvertAudio& operator=(const TonvexConvertAudio&) = delete;

    // Starts the conversion and returns at once. callback(false) reports a failed conversion; a
    // successful one does not call it. With a folder descriptor both files are opened by their
    // names inside that folder.
    void ConventToMp3WithFilePath(const char* srcPath, const char* mp3Path, Completion callback, int folderFd = -1);
    // Asks the conversion to finish and waits until the MP3 file is closed.
    void Stop();

    bool CaughtUp() const { return caughtUp_.load(); }
    // True while the conversion waits for its WAV file to appear.
    bool WaitingForSource() const { return waitingForSource_.load(); }

    static constexpr std::size_t kWavHeaderBytes = 44;
    static constexpr std::size_t kReadBytes = 16384;  // 8192 samples a pass

private:
    void Run(const std::string& srcPath, const Completion& callback);
    bool Encode(const std::string& srcPath);
    // Waits up to d, less when Stop is called; true when the stop request is set.
    bool Sleep(std::chrono::milliseconds d);

    const std::chrono::milliseconds sourceRetry_;
    std::shared_ptr<std::thread> thread_;
    std::string mp3Path_;
    std::shared_ptr<tonvex::Fd> folderFd_;
    std::atomic<bool> stopRequest_{false};
    std::atomic<bool> caughtUp_{false};
    std::atomic<bool> waitingForSource_{false};
    std::mutex waitLock_;
    std::condition_variable wake_;
};

}  // namespace TonvexConvertAudioSpace
