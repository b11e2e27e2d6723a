#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "audio/audio_device.h"
#include "core_binding.h"
#include "player.h"
#include "recorder.h"
#include "tonvexEngine.h"

namespace tonvex {

// What an engine is made with; the exports use the defaults.
struct EngineOptions {
    std::string coreLibrary;  // empty: libqorel.so beside this library
    audio::Devices devices = audio::default_devices();
    std::chrono::milliseconds playPoll{800};
};

}  // namespace tonvex

// The engine record behind the exports' opaque handle.
struct tonvexEngine {
    const tonvex::CoreApi* core = nullptr;
    qorel_handle handle = nullptr;
    std::shared_ptr<TonvexAudioRecorderSpace::TonvexAudioRecorder> recorder;
    std::shared_ptr<TonvexAudioPlayerSpace::TonvexAudioPlayer> player;
    std::atomic<int> status{TONVEX_STATUS_MADE};
    std::atomic<int> cancelled{0};
    tonvexEngine_callback callback = nullptr;  // of the last start; read on the core's threads
    const void* usrdata = nullptr;
    std::string requestId;
    std::string wavPath;
    std::string mp3Path;
    bool bound = false;
    tonvex::EngineOptions options;
    // Guards callback/usrdata and the recorder and player pointers, which the core's thread reads
    // for an error-triggered cancel. Never held while the core, a device or a callback runs.
    std::mutex lock;
};

namespace tonvex {

// The exports' work; each export is one of these inside a guard against exceptions.
tonvexEngine* engine_new(const char* cfg, tonvexEngine_callback cb, const void* usrdata, EngineOptions options = {});
int engine_delete(tonvexEngine* engine);
int engine_start(tonvexEngine* engine, const char* param, char id[64], tonvexEngine_callback cb, const void* usrdata);
int engine_stop(tonvexEngine* engine);
int engine_cancel(tonvexEngine* engine);
int engine_playback(tonvexEngine* engine, tonvexEngine_callback cb, const void* usrdata);
int engine_play_with_path(tonvexEngine* engine, const char* path, tonvexEngine_callback cb, const void* usrdata);
int engine_stop_play(tonvexEngine* engine);
int engine_status(tonvexEngine* engine);
int engine_last_record_path(tonvexEngine* engine, const char** path, int* len);
const char* engine_inquire_oov(tonvexEngine* engine, const char* word);

// The handler given to the core for every request.
int32_t on_core_message(const void* usrdata, const char* id, int32_t type, const void* message, int32_t size);

}  // namespace tonvex
