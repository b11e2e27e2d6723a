/*
 * tonvexEngine: a pronunciation-recording engine over the qorel evaluation core.
 *
 * The engine records the default microphone into a WAV file (and an MP3 copy on request), feeds
 * every block to the core and reports progress, results and playback through numbered events.
 * The core library is bound at run time from the folder that holds this library.
 *
 * Exports return 0 for done and 1 for refused unless said otherwise.
 */
#ifndef TONVEX_ENGINE_H
#define TONVEX_ENGINE_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TONVEX_API __attribute__((visibility("default")))
#else
#define TONVEX_API
#endif

typedef struct tonvexEngine tonvexEngine;

/*
 * Event callback. usrdata is the pointer given with the callback; id a NUL-ended request id or
 * null; message points to size bytes or is null with size 0. The engine's own events run each on a
 * thread of their own, so the callback must be safe to call from several threads at once.
 *
 * Event numbers: 0 creation begins, 1 created, 2 creation failed, 3 microphone opened, 4 start
 * refused or failed, 5 recording stopped, 7 core text message, 8 core data message, 9 playback
 * started, 10 playback failed, 11 playback finished.
 */
typedef int (*tonvexEngine_callback)(const void* usrdata, const char* id, int type, const void* message, int size);

/* Engine status: 0 made without a core engine, 1 ready, 2 recording, 3 stopped. */
enum {
    TONVEX_STATUS_MADE = 0,
    TONVEX_STATUS_READY = 1,
    TONVEX_STATUS_RECORDING = 2,
    TONVEX_STATUS_STOPPED = 3
};

TONVEX_API tonvexEngine* tonvexEngine_new(const char* cfg, tonvexEngine_callback cb, const void* usrdata);
TONVEX_API int tonvexEngine_delete(tonvexEngine* engine);
TONVEX_API int tonvexEngine_start(tonvexEngine* engine, const char* param, char id[64], tonvexEngine_callback cb,
                                  const void* usrdata);
TONVEX_API int tonvexEngine_stop(tonvexEngine* engine);
TONVEX_API int tonvexEngine_cancel(tonvexEngine* engine);
TONVEX_API int tonvexEngine_playback(tonvexEngine* engine, tonvexEngine_callback cb, const void* usrdata);
TONVEX_API int tonvexEngine_playWithPath(tonvexEngine* engine, const char* path, tonvexEngine_callback cb,
                                         const void* usrdata);
TONVEX_API int tonvexEngine_stopPlay(tonvexEngine* engine);
TONVEX_API int tonvexEngine_get_engine_status(tonvexEngine* engine);
TONVEX_API int tonvexEngine_get_last_record_path(tonvexEngine* engine, const char** path, int* len);
TONVEX_API const char* tonvexEngine_inquire_oov(tonvexEngine* engine, const char* word);

#ifdef __cplusplus
}

/*
 * Does nothing and returns 0: the audio comes from the microphone. Unlike the other exports it
 * bears its C++ (decorated) name, _Z17tonvexEngine_feedP12tonvexEnginePKvi, which callers look up.
 */
TONVEX_API int tonvexEngine_feed(tonvexEngine* engine, const void* data, int size);
#endif

#endif /* TONVEX_ENGINE_H */
