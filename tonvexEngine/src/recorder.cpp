#include "recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "audio/sound_file.h"
#include "file_io.h"
#include "log.h"

namespace TonvexAudioRecorderSpace {
namespace {

using tonvex::say;
using tonvex::write_all;
using tonvex::audio::kBlockBytes;

const uint8_t kZeroBlock[kBlockBytes] = {};


void put_le32(int fd, uint32_t v, off_t at) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    if (::pwrite(fd, b, 4, at) != 4) say("complete wav file failed:" + std::to_string(errno));
}

}  // namespace

TonvexAudioRecorder::TonvexAudioRecorder(std::unique_ptr<tonvex::audio::CaptureDevice> device) : device_(std::move(device)) {}

TonvexAudioRecorder::~TonvexAudioRecorder() { StopRecord(); }

void TonvexAudioRecorder::SetCallBack(RecorderCallBack callback) {
    std::lock_guard<std::mutex> guard(callbackLock_);
    callback_ = std::move(callback);
}

void TonvexAudioRecorder::Send(RecorderCallBackType type, const uint8_t* data, std::size_t size) {
    RecorderCallBack callback;
    {
        std::lock_guard<std::mutex> guard(callbackLock_);
        callback = callback_;
    }
    if (callback) callback(type, data, size);
}

void TonvexAudioRecorder::Notify(RecorderCallBackType type) { Send(type, kZeroBlock, kBlockBytes); }

int TonvexAudioRecorder::StartRecord(const std::string& wavPath, uint32_t, const std::string& mp3Path, int folderFd) {
    std::lock_guard<std::mutex> control(controlLock_);
    StopLocked();
    outputType_ = "wav";
    wavPath_ = wavPath;

    {
        std::lock_guard<std::mutex> guard(fileLock_);
        // Never through a link planted at the recording's name; only the user may read it.
        fd_ = tonvex::open_recording(folderFd, wavPath, O_WRONLY | O_CREAT | O_TRUNC);
        int code = fd_ < 0 ? errno : 0;
        if (fd_ >= 0) {
            const std::string header = tonvex::audio::wav_header(0);
            if (!write_all(fd_, header.data(), header.size())) {
                code = errno;
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (code > 0) {
            say("open wav file failed:" + std::to_string(code));
            return code;
        }
    }

    if (!mp3Path.empty()) {
        outputType_ = "mp3";
        converter_ = std::make_shared<TonvexConvertAudioSpace::TonvexConvertAudio>();
        converter_->ConventToMp3WithFilePath(wavPath.c_str(), mp3Path.c_str(), [](bool ok) {
            say(std::string("-------------mp3 file compression: ") + (ok ? "1" : "0"));
        }, folderFd);
    }

    const int code = device_ ? device_->Open() : tonvex::audio::kNoCaptureDevice;
    if (code != 0) {
        if (converter_) {
            converter_->Stop();
            converter_.reset();
        }
        if (code != tonvex::audio::kNoCaptureDevice) say("open device failed:" + std::to_string(code));
        return code;
    }
    say("open device successfully");
    Notify(kDeviceOpened);

    status_.store(kRecording);
    device_->Start([this](const uint8_t* data, std::size_t size) { OnBlock(data, size); });
    Notify(kRecordStarted);
    return 0;
}

void TonvexAudioRecorder::OnBlock(const uint8_t* data, std::size_t size) {
    if (status_.load() != kRecording) return;
    // A block the device filled only in part is a whole block with silence after the samples:
    // the file and the core see the same 3200 bytes, and the file stays in whole blocks.
    uint8_t padded[kBlockBytes];
    if (size < kBlockBytes) {
        std::memcpy(padded, data, size);
        std::memset(padded + size, 0, kBlockBytes - size);
        data = padded;
        size = kBlockBytes;
    }
    // Handed on first, then appended at once, so the MP3 conversion reading the same file sees it
    // within a block.
    Send(kAudioBlock, data, size);
    std::lock_guard<std::mutex> guard(fileLock_);
    if (fd_ >= 0 && !write_all(fd_, data, size)) say("write wav file failed:" + std::to_string(errno));
}

void TonvexAudioRecorder::CloseFile(bool complete) {
    std::lock_guard<std::mutex> guard(fileLock_);
    if (fd_ < 0) return;
    if (complete) {
        const off_t length = ::lseek(fd_, 0, SEEK_END);
        if (length >= 44) {
            put_le32(fd_, static_cast<uint32_t>(length - 8), 4);
            put_le32(fd_, static_cast<uint32_t>(length - 44), 40);
        }
    }
    ::close(fd_);
    fd_ = -1;
}

void TonvexAudioRecorder::StopRecord() {
    std::lock_guard<std::mutex> control(controlLock_);
    StopLocked();
}

void TonvexAudioRecorder::StopLocked() {
    int expected = kRecording;
    if (status_.compare_exchange_strong(expected, kStopped)) {
        // Once the device has stopped no block is written any more: the sizes are final.
        if (device_) {
            device_->Stop();
            say("device closed...");
        }
        CloseFile(true);
        if (outputType_ == "mp3" && converter_) {
            converter_->Stop();
            converter_.reset();
        }
        Notify(kRecordStopped);
    }
    status_.store(kStopped);
    wavPath_.clear();
    CloseFile(false);
    if (converter_) {
        converter_->Stop();
        converter_.reset();
    }
}

}  // namespace TonvexAudioRecorderSpace
