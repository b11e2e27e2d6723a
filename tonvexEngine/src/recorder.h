#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "audio/audio_device.h"
#include "mp3.h"

namespace TonvexAudioRecorderSpace {

enum RecorderCallBackType {
    kDeviceOpened = 0,
    kRecordStarted = 1,
    kRecordStopped = 2,
    kAudioBlock = 4,
};

// Events of the recorder. For kAudioBlock, data/size are a whole recorded block of kBlockBytes (a
// short device block is filled up with silence); the other events carry kBlockBytes zero bytes.
using RecorderCallBack = std::function<void(RecorderCallBackType type, const uint8_t* data, std::size_t size)>;

// Records the capture device as 16 kHz 16-bit mono into a WAV file, block by block, hands every
// block to its callback and, on request, keeps an MP3 copy beside it.
class TonvexAudioRecorder {
public:
    enum Status { kMade = 1, kRecording = 2, kStopped = 3 };

    explicit TonvexAudioRecorder(std::unique_ptr<tonvex::audio::CaptureDevice> device);
    virtual ~TonvexAudioRecorder();
    TonvexAudioRecorder(const TonvexAudioRecorder&) = delete;
    TonvexAudioRecorder& operator=(const TonvexAudioRecorder&) = delete;

    void SetCallBack(RecorderCallBack callback);
    // 0 when recording runs; else the failure's code: errno of the WAV file's opening,
    // kNoCaptureDevice, or the device's own code. mp3Path empty: no MP3 copy. With a folder
    // descriptor the files are opened by their names inside that folder.
    int StartRecord(const std::string& wavPath, uint32_t unused, const std::string& mp3Path, int folderFd = -1);
    // Ends the recording, completes the WAV file and finishes the MP3 copy before it returns.
    void StopRecord();
    int GetStatus() const { return status_.load(); }

private:
    void OnBlock(const uint8_t* data, std::size_t size);
    void Send(RecorderCallBackType type, const uint8_t* data, std::size_t size);
    void Notify(RecorderCallBackType type);
    void CloseFile(bool complete);
    void StopLocked();

    std::unique_ptr<tonvex::audio::CaptureDevice> device_;
    std::atomic<int> status_{kMade};
    std::mutex callbackLock_;
    RecorderCallBack callback_;
    std::string wavPath_;
    std::mutex fileLock_;  // the file descriptor, between the device thread and the stop
    int fd_ = -1;
    std::string outputType_;
    std::shared_ptr<TonvexConvertAudioSpace::TonvexConvertAudio> converter_;
    // Start and stop one at a time: an error-triggered cancel may stop the recorder on the core's
    // thread while the caller's thread is still starting it.
    std::mutex controlLock_;
};

}  // namespace TonvexAudioRecorderSpace
