// A stand-in for the core library, loaded by the engine like the real one. Its behaviour is set
// and its calls are read through the fake_qorel_* functions. Messages reach the callback on a
// thread of the handle's own, as the real core's do. Built without qorel_inquire_oov when
// FAKE_QOREL_NO_OOV is defined.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "qorel.h"

#define FAKE_API extern "C" __attribute__((visibility("default")))

struct qorel_instance {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool quit = false;
    qorel_callback cb = nullptr;
    const void* usrdata = nullptr;
    std::string id;
    std::thread worker;

    qorel_instance() {
        worker = std::thread([this] {
            std::unique_lock<std::mutex> guard(lock);
            for (;;) {
                wake.wait(guard, [this] { return quit || !tasks.empty(); });
                if (tasks.empty()) return;
                auto task = std::move(tasks.front());
                tasks.pop_front();
                guard.unlock();
                task();
                guard.lock();
            }
        });
    }
    void Post(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> guard(lock);
            tasks.push_back(std::move(task));
        }
        wake.notify_one();
    }
    // Sends a message of the current request on the worker.
    void Emit(int type, std::string text) {
        Post([this, type, text] {
            qorel_callback c;
            const void* u;
            std::string i;
            {
                std::lock_guard<std::mutex> guard(lock);
                c = cb;
                u = usrdata;
                i = id;
            }
            if (c) c(u, i.c_str(), type, text.data(), static_cast<int32_t>(text.size()));
        });
    }
};

namespace {

std::mutex g_lock;
std::map<std::string, int> g_counts;
std::map<std::string, int> g_settings;
std::string g_param;
qorel_instance* g_last = nullptr;
int g_last_error = 0;
int g_ids = 0;

void count(const char* what, int n = 1) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_counts[what] += n;
}

int setting(const char* key, int fallback = 0) {
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_settings.find(key);
    return it == g_settings.end() ? fallback : it->second;
}

}  // namespace

FAKE_API void fake_qorel_reset() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_counts.clear();
    g_settings.clear();
    g_param.clear();
    g_last_error = 0;
}

// Keys: "new_fails" (qorel_new gives null, last error = value), "start_result" (non-zero:
// refuse with it, last error 26), "error_at_start" (send {"error":...} right after an accepted
// start), "error_at_feed" (send {"error":...} once that many blocks
// came), "no_result" (stop sends nothing).
FAKE_API void fake_qorel_set(const char* key, int value) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings[key] = value;
}

// Calls so far: "new", "delete", "start", "stop", "cancel", "feed", "feed_bytes",
// "short_feeds" (blocks of other than 3200 bytes).
FAKE_API int fake_qorel_count(const char* key) {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_counts[key];
}

FAKE_API int fake_qorel_param(char* buf, int size) {
    std::lock_guard<std::mutex> guard(g_lock);
    std::snprintf(buf, static_cast<std::size_t>(size), "%s", g_param.c_str());
    return static_cast<int>(g_param.size());
}

// A message of the last handle's current request, sent on its worker.
FAKE_API void fake_qorel_emit(int type, const char* bytes, int size) {
    qorel_instance* h;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        h = g_last;
    }
    if (h) h->Emit(type, std::string(bytes, static_cast<std::size_t>(size)));
}

FAKE_API qorel_handle qorel_new(const char*) {
    count("new");
    if (const int code = setting("new_fails")) {
        std::lock_guard<std::mutex> guard(g_lock);
        g_last_error = code;
        return nullptr;
    }
    auto* h = new qorel_instance;
    std::lock_guard<std::mutex> guard(g_lock);
    g_last = h;
    return h;
}

FAKE_API int32_t qorel_delete(qorel_handle h) {
    count("delete");
    if (!h) return 0;
    {
        std::lock_guard<std::mutex> guard(h->lock);
        h->quit = true;
        h->tasks.clear();
    }
    h->wake.notify_one();
    h->worker.join();
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (g_last == h) g_last = nullptr;
    }
    delete h;
    return 0;
}

FAKE_API int32_t qorel_start(qorel_handle h, const char* param, char id[64], qorel_callback cb, const void* usrdata) {
    count("start");
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_param = param ? param : "(null)";
    }
    std::memset(id, 0, 64);
    char made[32];
    {
        std::lock_guard<std::mutex> guard(g_lock);
        std::snprintf(made, sizeof made, "fa4e0000000000000000%04d", ++g_ids);
    }
    std::strcpy(id, made);
    const int refused = setting("start_result");
    if (!param || refused) {
        std::lock_guard<std::mutex> guard(g_lock);
        g_last_error = param ? 26 : 4;
        return refused ? refused : -1;
    }
    {
        std::lock_guard<std::mutex> guard(h->lock);
        h->cb = cb;
        h->usrdata = usrdata;
        h->id = made;
    }
    if (setting("error_at_start")) h->Emit(1, R"({"errId":20001,"error":"param check failed"})");
    return 0;
}

FAKE_API int32_t qorel_feed(qorel_handle h, const void*, int32_t size) {
    int n;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        n = ++g_counts["feed"];
        g_counts["feed_bytes"] += size;
        if (size != 3200) ++g_counts["short_feeds"];
    }
    if (n == setting("error_at_feed", -1)) h->Emit(1, R"({"errId":20009,"error":"Network abnormal"})");
    return 0;
}

FAKE_API int32_t qorel_stop(qorel_handle h) {
    count("stop");
    if (!setting("no_result")) h->Emit(1, R"({"eof":1,"result":{"overall":90}})");
    return 0;
}

FAKE_API int32_t qorel_cancel(qorel_handle) {
    count("cancel");
    return 0;
}

FAKE_API int32_t qorel_get_last_error() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_last_error;
}

#ifndef FAKE_QOREL_NO_OOV
FAKE_API const char* qorel_inquire_oov(qorel_handle, const char* word) {
    return std::strcmp(word, "null") == 0 ? nullptr : R"({"oov":"fake"})";
}
#endif
