/*
 * Imitates a microphone and a loudspeaker without hardware. The capture runs a thread that cuts
 * stored samples into blocks and hands them to the handler, with a lock and a condition variable
 * letting Stop interrupt its waits. The playback has no thread: it notes the time at Play and
 * compares the clock with a duration whenever it is polled, writing its lines to a record that
 * several players can share.
 */
#include "audio/fake_devices.h"

#include <cerrno>
#include <fstream>

#include <unistd.h>

#include "audio/sound_file.h"

namespace tonvex::audio {

FileCapture::FileCapture(std::string wav_path, Pace pace) : path_(std::move(wav_path)), pace_(pace) {}

// Samples given here mark the source as loaded, so Open succeeds without touching a file.
std::unique_ptr<FileCapture> FileCapture::FromPcm(std::string pcm, Pace pace) {
    std::unique_ptr<FileCapture> c(new FileCapture(pace));
    c->pcm_ = std::move(pcm);
    c->havePcm_ = true;
    return c;
}

FileCapture::~FileCapture() { Stop(); }

int FileCapture::Open() {
    if (havePcm_) return 0;
    int rate = 0, channels = 0;
    std::string error;
    // Checked first so that a missing or unreadable file reports its own errno; a file with
    // unusable content gives EINVAL.
    if (::access(path_.c_str(), R_OK) != 0) return errno;
    if (!read_wav_data(path_, &pcm_, &rate, &channels, &error)) return EINVAL;
    if (rate != kSampleRate || channels != 1) return EINVAL;
    havePcm_ = true;
    return 0;
}

void FileCapture::Start(BlockHandler on_block) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!havePcm_ || thread_.joinable()) return;
    running_ = true;
    thread_ = std::thread([this, on_block = std::move(on_block)] { Body(on_block); });
}

void FileCapture::Stop() {
    {
        // Changing the flag under the lock keeps the wake-up from slipping in between the thread's
        // test of the flag and its wait.
        std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
    }
    wake_.notify_all();
    // Joined after the lock is released, because the thread needs that lock to leave its wait.
    if (thread_.joinable()) thread_.join();
}

void FileCapture::Body(const BlockHandler& on_block) {
    std::unique_lock<std::mutex> guard(lock_);
    for (std::size_t at = 0; at < pcm_.size() && running_; at += kBlockBytes) {
        if (pace_ == Pace::RealTime) {
            // A device hands over a block once its 100 ms have been recorded.
            wake_.wait_for(guard, std::chrono::milliseconds(100), [this] { return !running_; });
            if (!running_) break;
        }
        // The handler runs unlocked, so Stop can set the flag meanwhile. The last block may be
        // short: 7000 bytes arrive as 3200, 3200 and 600.
        guard.unlock();
        on_block(reinterpret_cast<const uint8_t*>(pcm_.data() + at), std::min(kBlockBytes, pcm_.size() - at));
        delivered_.fetch_add(1);
        guard.lock();
    }
    // The source is used up: the microphone stays open and silent until stopped.
    wake_.wait(guard, [this] { return !running_; });
}

// The file is opened for appending and closed again for every line, so each line is on file when
// Add returns.
void PlaybackRecord::Add(const std::string& line) {
    std::lock_guard<std::mutex> guard(lock_);
    lines_.push_back(line);
    if (!logFile_.empty()) {
        std::ofstream out(logFile_, std::ios::app);
        out << line << '\n';
    }
}

std::vector<std::string> PlaybackRecord::Lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
}

FakePlayback::FakePlayback(std::shared_ptr<PlaybackRecord> record, std::chrono::milliseconds duration, bool refuse)
    : record_(std::move(record)), duration_(duration), refuse_(refuse) {}

bool FakePlayback::Open(const std::string& path, std::string* error) {
    path_ = path;
    if (refuse_) {
        *error = "no device takes this file";
        return false;
    }
    if (duration_.count() < 0) {
        std::string data;
        int rate = 0, channels = 0;
        // Zero stays in force when the file is not a readable WAV: Open still succeeds and the
        // sound ends at once. Otherwise 32000 bytes at 16 kHz mono give 1000 ms.
        duration_ = std::chrono::milliseconds(0);
        if (read_wav_data(path, &data, &rate, &channels, error))
            duration_ = std::chrono::milliseconds(data.size() * 1000 / (static_cast<std::size_t>(rate) * channels * 2));
    }
    return true;
}

void FakePlayback::Play() {
    record_->Add("play " + path_);
    playing_ = true;
    started_ = std::chrono::steady_clock::now();
}

bool FakePlayback::Finished() { return !playing_ || std::chrono::steady_clock::now() - started_ >= duration_; }

// Writes one closing line at most, and none if Play was never called.
void FakePlayback::Close() {
    if (closed_ || !playing_) return;
    closed_ = true;
    record_->Add((Finished() ? "ended " : "stopped ") + path_);
}

}  // namespace tonvex::audio
