#pragma once

#include <string>

#include "tonvexEngine.h"

namespace TonvexCallbackSpace {

// One pending event of the engine: owns copies of its id and message, because what the sender
// passed (the engine's request id, a text on its stack) may be gone before the event runs.
class TonvexCallback {
public:
    TonvexCallback(tonvexEngine_callback callback, const void* usrdata, const char* id, int type, const void* message,
                   int size);
    virtual ~TonvexCallback() = default;

    // Runs the callback on a new detached thread, which then destroys the record.
    // 0 when the thread was started; 1 (and the record destroyed) when it could not be.
    int CallBack();

private:
    void Run();

    tonvexEngine_callback callback_;
    const void* usrdata_;
    bool hasId_;
    std::string id_;
    int type_;
    bool hasMessage_;
    std::string message_;  // std::string keeps the terminating NUL that size does not count
    int size_;
};

}  // namespace TonvexCallbackSpace

namespace tonvex {

// Sends one event on a thread of its own. -1 (with "callback is null...") when callback is null.
int dispatch_callback(tonvexEngine_callback callback, const void* usrdata, const char* id, int type,
                      const void* message = nullptr, int size = 0);
// A text event: the text's bytes, its length as size.
int dispatch_text(tonvexEngine_callback callback, const void* usrdata, const char* id, int type, const std::string& text);

}  // namespace tonvex
