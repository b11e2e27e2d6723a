#include "engine.h"

#include <cstring>
#include <ctime>
#include <string_view>

#include "events.h"
#include "file_io.h"
#include "log.h"
#include "start_param.h"

namespace tonvex {
namespace {

using TonvexAudioPlayerSpace::TonvexAudioPlayer;
using TonvexAudioRecorderSpace::RecorderCallBackType;
using TonvexAudioRecorderSpace::TonvexAudioRecorder;

constexpr const char* kOovBadEngine = R"({"error":"Incorrect engine parameters"})";
constexpr const char* kOovBadWord = R"({"error":"Invalid argument"})";
constexpr const char* kOovUnknown = R"({"error":"Unknown failure"})";

std::shared_ptr<TonvexAudioRecorder> recorder_of(tonvexEngine* e) {
    std::lock_guard<std::mutex> guard(e->lock);
    return e->recorder;
}

std::shared_ptr<TonvexAudioPlayer> player_of(tonvexEngine* e) {
    std::lock_guard<std::mutex> guard(e->lock);
    return e->player;
}

// Ends the running recording without an event. Only the caller that moves the status out of
// "recording" stops the recorder and the core request, so a stop and an error-triggered cancel
// never both do. Holds no lock while the recorder or the core runs: this is also called from
// inside the core's callback. A core error can come while the first start is still under way,
// before the engine has a recorder: the request is cancelled all the same, and the start stops
// the recorder it then opens.
bool cancel_recording(tonvexEngine* e) {
    if (!e->handle) return false;
    int expected = TONVEX_STATUS_RECORDING;
    if (!e->status.compare_exchange_strong(expected, TONVEX_STATUS_STOPPED)) return false;
    e->cancelled.store(1);
    if (const auto recorder = recorder_of(e)) recorder->StopRecord();
    e->core->qorel_cancel(e->handle);
    return true;
}

// A start that fails once the core has the request.
int fail_start(tonvexEngine* e, tonvexEngine_callback cb, const void* usrdata, const std::string& text) {
    cancel_recording(e);
    e->cancelled.store(1);
    e->status.store(TONVEX_STATUS_STOPPED);
    say(text);
    dispatch_text(cb, usrdata, e->requestId.c_str(), 4, text);
    return 1;
}

int refuse_start(tonvexEngine_callback cb, const void* usrdata, const std::string& text) {
    say(text);
    dispatch_text(cb, usrdata, nullptr, 4, text);
    return 1;
}

}  // namespace

tonvexEngine* engine_new(const char* cfg, tonvexEngine_callback cb, const void* usrdata, EngineOptions options) {
    const std::time_t began = std::time(nullptr);
    say("tonvexEngine_new");
    dispatch_callback(cb, usrdata, nullptr, 0);

    auto e = std::make_unique<tonvexEngine>();
    e->options = std::move(options);
    e->core = load_qorel_library(e->options.coreLibrary);
    e->bound = e->core != nullptr;
    say(e->bound ? "load qorel successful" : "load qorel failed");
    if (!e->bound) {
        say("load qorel failed");
        dispatch_text(cb, usrdata, nullptr, 2, "load qorel failed");
        return nullptr;
    }
    if (!cfg) {
        say("new failed, cfg is null");
        dispatch_text(cb, usrdata, nullptr, 2, "new failed, cfg is null");
        unload_qorel_library();
        return nullptr;
    }
    const std::time_t core_began = std::time(nullptr);
    say("qorel_new start:" + std::to_string(core_began));
    e->handle = e->core->qorel_new(cfg);
    say("qorel_new calc:" + std::to_string(std::time(nullptr) - core_began));
    if (!e->handle) {
        const std::string text = "new qorel failed: " + std::to_string(e->core->qorel_get_last_error());
        say(text);
        dispatch_text(cb, usrdata, nullptr, 2, text);
    } else {
        e->status.store(TONVEX_STATUS_READY);
        dispatch_callback(cb, usrdata, nullptr, 1);
    }
    say("tonvexEngine_new end");
    say("tonvex_engine_new calc:" + std::to_string(std::time(nullptr) - began));
    return e.release();
}

int engine_start(tonvexEngine* e, const char* param, char id[64], tonvexEngine_callback cb, const void* usrdata) {
    if (!id) return refuse_start(cb, usrdata, "start failed, id is null");
    if (!e || !e->handle) return refuse_start(cb, usrdata, "start failed, engine is null");
    if (!param) return refuse_start(cb, usrdata, "start failed, param is null");
    {
        // From here on the core's messages and the stop event of this engine go to this pair.
        std::lock_guard<std::mutex> guard(e->lock);
        e->callback = cb;
        e->usrdata = usrdata;
    }
    if (e->status.load() == TONVEX_STATUS_RECORDING) return refuse_start(cb, usrdata, "start failed, wait last record end");

    const StartParam rewritten = rewrite_start_param(param);
    e->requestId.clear();
    e->cancelled.store(0);
    e->status.store(TONVEX_STATUS_RECORDING);

    say("tonvexEngine qorel_start");
    say("start_param: " + rewritten.text);
    const int rc = e->core->qorel_start(e->handle, rewritten.json ? rewritten.text.c_str() : nullptr, id, on_core_message, e);
    e->requestId.assign(id, strnlen(id, 64));
    if (rc != 0) {
        if (recorder_of(e)) {
            cancel_recording(e);
        } else {
            e->cancelled.store(1);
            e->status.store(TONVEX_STATUS_STOPPED);
        }
        const std::string text = "qorel_start failed: " + std::to_string(rc) + ", error: " +
                                 std::to_string(e->core->qorel_get_last_error());
        // The status may be claimed by an error-triggered cancel meanwhile; either way it ends stopped.
        e->status.store(TONVEX_STATUS_STOPPED);
        say(text);
        dispatch_text(cb, usrdata, e->requestId.c_str(), 4, text);
        return 1;
    }

    if (const auto old = player_of(e); old && old->GetStatus() == TonvexAudioPlayer::kStarted) old->Stop();
    auto recorder = std::make_shared<TonvexAudioRecorder>(e->options.devices.capture ? e->options.devices.capture() : nullptr);
    auto player = TonvexAudioPlayer::Create(e->options.devices.playback, e->options.playPoll);
    const std::string request_id = e->requestId;
    recorder->SetCallBack([e, cb, usrdata, request_id](RecorderCallBackType type, const uint8_t* data, std::size_t size) {
        if (e->status.load() != TONVEX_STATUS_RECORDING) return;
        if (type == TonvexAudioRecorderSpace::kDeviceOpened) dispatch_callback(cb, usrdata, request_id.c_str(), 3);
        else if (type == TonvexAudioRecorderSpace::kAudioBlock) e->core->qorel_feed(e->handle, data, static_cast<int32_t>(size));
    });
    {
        std::lock_guard<std::mutex> guard(e->lock);
        e->recorder = recorder;  // a replaced player lives on in its running plays
        e->player = player;
    }

    const std::string root = record_root();
    RecordPaths paths = resolve_record_paths(root, rewritten.recordDir, rewritten.recordName, e->requestId, rewritten.audioType == "mp3");
    if (!paths.renamedTo.empty()) say("replace wav path===> " + paths.renamedTo);
    if (!paths.error.empty()) return fail_start(e, cb, usrdata, paths.error);
    const RecordFolder folder = open_record_folder(root, paths.folder);
    if (folder.escapes) return fail_start(e, cb, usrdata, "start fail, invalid record dir: " + paths.folderText);
    if (folder.fd < 0)
        return fail_start(e, cb, usrdata,
                          "start fail, failed to create dir: " + std::to_string(folder.error) + ", dir:" + paths.folderText);
    const Fd folder_fd(folder.fd);

    e->wavPath = paths.wavPath;
    e->mp3Path = paths.mp3Path;
    say("wav_path===> " + e->wavPath);
    if (!e->mp3Path.empty()) say("mp3_path===> " + e->mp3Path);
    else if (rewritten.audioType == "mp3") say("no mp3 copy: the record name has no .wav extension");

    if (const int code = recorder->StartRecord(e->wavPath, 100, e->mp3Path, folder_fd.fd); code != 0)
        return fail_start(e, cb, usrdata, "start recorder fail: " + std::to_string(code));
    // A core error during the start cancelled the request before the recorder ran: end it too.
    if (e->status.load() != TONVEX_STATUS_RECORDING) recorder->StopRecord();
    return 0;
}

int engine_stop(tonvexEngine* e) {
    say("tonvexEngine_stop");
    if (!e || !e->handle) return 0;
    const auto recorder = recorder_of(e);
    if (!recorder) return 0;
    int expected = TONVEX_STATUS_RECORDING;
    if (e->status.compare_exchange_strong(expected, TONVEX_STATUS_STOPPED)) {
        recorder->StopRecord();
        e->core->qorel_stop(e->handle);
        tonvexEngine_callback cb;
        const void* usrdata;
        {
            std::lock_guard<std::mutex> guard(e->lock);
            cb = e->callback;
            usrdata = e->usrdata;
        }
        dispatch_callback(cb, usrdata, e->requestId.c_str(), 5);
    }
    say("tonvexEngine_stop end");
    return 0;
}

int engine_cancel(tonvexEngine* e) {
    say("tonvexEngine_cancel");
    if (!e || !e->handle || !recorder_of(e)) return 0;
    cancel_recording(e);
    say("tonvexEngine_cancel end");
    return 0;
}

int engine_delete(tonvexEngine* e) {
    say("tonvexEngine_delete");
    if (e) {
        cancel_recording(e);
        // Joins the core's threads: no core message reaches this engine once it has returned.
        if (e->handle) e->core->qorel_delete(e->handle);
        std::shared_ptr<TonvexAudioRecorder> recorder;
        std::shared_ptr<TonvexAudioPlayer> player;
        {
            std::lock_guard<std::mutex> guard(e->lock);
            recorder.swap(e->recorder);
            player.swap(e->player);  // plays still running keep it until they end
        }
        recorder.reset();
        if (e->bound) unload_qorel_library();
        delete e;
    }
    say("tonvexEngine_delete end");
    return 0;
}

int32_t on_core_message(const void* usrdata, const char* id, int32_t type, const void* message, int32_t size) {
    try {
        auto* e = static_cast<tonvexEngine*>(const_cast<void*>(usrdata));
        if (e->cancelled.load()) return 0;
        const int event = type == 2 ? 8 : 7;
        if (event == 7 && message && size > 0 &&
            std::string_view(static_cast<const char*>(message), static_cast<std::size_t>(size)).find("error") != std::string_view::npos)
            cancel_recording(e);
        tonvexEngine_callback cb;
        const void* cb_usrdata;
        {
            std::lock_guard<std::mutex> guard(e->lock);
            cb = e->callback;
            cb_usrdata = e->usrdata;
        }
        if (!cb) {
            say("callback is null...");
            return 0;
        }
        return cb(cb_usrdata, id, event, message, size);
    } catch (...) {
        return 0;
    }
}

int engine_play_with_path(tonvexEngine* e, const char* path, tonvexEngine_callback cb, const void* usrdata) {
    say("tonvexEngine_playWithPath");
    if (!e) {
        dispatch_text(cb, usrdata, nullptr, 10, "playback filed, engine is null");
        return 1;
    }
    const auto player = player_of(e);
    if (!player) {
        dispatch_text(cb, usrdata, nullptr, 10, "playback filed, engine player is null");
        return 1;
    }
    player->SetCallBack([cb, usrdata](TonvexAudioPlayerSpace::PlayerCallBackType type, const std::string& text) {
        switch (type) {
            case TonvexAudioPlayerSpace::kPlayStarted: dispatch_callback(cb, usrdata, nullptr, 9); break;
            case TonvexAudioPlayerSpace::kPlayError: dispatch_text(cb, usrdata, nullptr, 10, text); break;
            case TonvexAudioPlayerSpace::kPlayFinished: dispatch_callback(cb, usrdata, nullptr, 11); break;
        }
    });
    player->Start(path);  // a refused path is reported by event 10
    return 0;
}

int engine_playback(tonvexEngine* e, tonvexEngine_callback cb, const void* usrdata) {
    say("tonvexEngine_playback");
    if (!e) {
        dispatch_text(cb, usrdata, nullptr, 10, "playback failed, engine is null");
        return 1;
    }
    if (e->wavPath.empty()) {
        dispatch_text(cb, usrdata, nullptr, 10, "playback failed, audioPath is null");
        return 1;
    }
    return engine_play_with_path(e, e->wavPath.c_str(), cb, usrdata);
}

int engine_stop_play(tonvexEngine* e) {
    if (e)
        if (const auto player = player_of(e)) player->Stop();
    return 0;
}

int engine_status(tonvexEngine* e) {
    say("tonvexEngine_get_engine_status");
    const int status = e ? e->status.load() : TONVEX_STATUS_MADE;
    say("tonvexEngine_get_engine_status end");
    return status;
}

int engine_last_record_path(tonvexEngine* e, const char** path, int* len) {
    say("tonvexEngine_get_last_record_path");
    if (!e) return 1;
    const std::string* chosen = !e->mp3Path.empty() ? &e->mp3Path : !e->wavPath.empty() ? &e->wavPath : nullptr;
    if (path) *path = chosen ? chosen->c_str() : nullptr;
    if (len) *len = chosen ? static_cast<int>(chosen->size()) : 0;
    say("tonvexEngine_get_last_record_path end");
    return 0;
}

const char* engine_inquire_oov(tonvexEngine* e, const char* word) {
    say("tonvexEngine_inquire_oov");
    if (!e || !e->handle || !recorder_of(e)) return kOovBadEngine;
    if (!word) return kOovBadWord;
    const char* text = e->core->qorel_inquire_oov(e->handle, word);
    return text ? text : kOovUnknown;
}

}  // namespace tonvex
