#include "events.h"

#include <memory>
#include <exception>
#include <thread>

#include "log.h"

namespace TonvexCallbackSpace {

TonvexCallback::TonvexCallback(tonvexEngine_callback callback, const void* usrdata, const char* id, int type,
                               const void* message, int size)
    : callback_(callback),
      usrdata_(usrdata),
      hasId_(id != nullptr),
      id_(id ? id : ""),
      type_(type),
      hasMessage_(message != nullptr && size >= 0),
      message_(hasMessage_ ? std::string(static_cast<const char*>(message), static_cast<std::size_t>(size)) : std::string()),
      size_(hasMessage_ ? size : 0) {}

void TonvexCallback::Run() {
    callback_(usrdata_, hasId_ ? id_.c_str() : nullptr, type_, hasMessage_ ? message_.c_str() : nullptr, size_);
}

int TonvexCallback::CallBack() {
    std::unique_ptr<TonvexCallback> self(this);
    try {
        std::thread([record = self.get()] {
            std::unique_ptr<TonvexCallback> owned(record);
            owned->Run();
        }).detach();
        self.release();
        return 0;
    } catch (const std::exception& e) {
        // Any failure to start the thread (no resources, no memory) loses this one event only.
        tonvex::say_error(std::string("callback error:") + e.what());
        return 1;
    } catch (...) {
        tonvex::say_error("callback error:unknown error");
        return 1;
    }
}

}  // namespace TonvexCallbackSpace

namespace tonvex {

int dispatch_callback(tonvexEngine_callback callback, const void* usrdata, const char* id, int type, const void* message,
                      int size) {
    if (!callback) {
        say("callback is null...");
        return -1;
    }
    return (new TonvexCallbackSpace::TonvexCallback(callback, usrdata, id, type, message, size))->CallBack();
}

int dispatch_text(tonvexEngine_callback callback, const void* usrdata, const char* id, int type, const std::string& text) {
    return dispatch_callback(callback, usrdata, id, type, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace tonvex
