// The library's C exports. No exception leaves them.
#include "engine.h"
#include "tonvexEngine.h"

namespace {

template <typename R, typename F>
R guarded(R fallback, F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return fallback;
    }
}

}  // namespace

using namespace tonvex;

extern "C" {

TONVEX_API tonvexEngine* tonvexEngine_new(const char* cfg, tonvexEngine_callback cb, const void* usrdata) {
    return guarded<tonvexEngine*>(nullptr, [&] { return engine_new(cfg, cb, usrdata); });
}

TONVEX_API int tonvexEngine_delete(tonvexEngine* engine) {
    return guarded(0, [&] { return engine_delete(engine); });
}

TONVEX_API int tonvexEngine_start(tonvexEngine* engine, const char* param, char id[64], tonvexEngine_callback cb,
                                  const void* usrdata) {
    return guarded(1, [&] { return engine_start(engine, param, id, cb, usrdata); });
}

TONVEX_API int tonvexEngine_stop(tonvexEngine* engine) {
    return guarded(0, [&] { return engine_stop(engine); });
}

TONVEX_API int tonvexEngine_cancel(tonvexEngine* engine) {
    return guarded(0, [&] { return engine_cancel(engine); });
}

TONVEX_API int tonvexEngine_playback(tonvexEngine* engine, tonvexEngine_callback cb, const void* usrdata) {
    return guarded(1, [&] { return engine_playback(engine, cb, usrdata); });
}

TONVEX_API int tonvexEngine_playWithPath(tonvexEngine* engine, const char* path, tonvexEngine_callback cb,
                                         const void* usrdata) {
    return guarded(0, [&] { return engine_play_with_path(engine, path, cb, usrdata); });
}

TONVEX_API int tonvexEngine_stopPlay(tonvexEngine* engine) {
    return guarded(0, [&] { return engine_stop_play(engine); });
}

TONVEX_API int tonvexEngine_get_engine_status(tonvexEngine* engine) {
    return guarded(0, [&] { return engine_status(engine); });
}

TONVEX_API int tonvexEngine_get_last_record_path(tonvexEngine* engine, const char** path, int* len) {
    return guarded(1, [&] { return engine_last_record_path(engine, path, len); });
}

TONVEX_API const char* tonvexEngine_inquire_oov(tonvexEngine* engine, const char* word) {
    return guarded<const char*>(R"({"error":"Unknown failure"})", [&] { return engine_inquire_oov(engine, word); });
}

}  // extern "C"

// Audio comes from the microphone; fed blocks are ignored. Exported under its decorated name.
TONVEX_API int tonvexEngine_feed(tonvexEngine*, const void*, int) { return 0; }
