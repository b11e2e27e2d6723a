#include "network/log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "util/sdk_log.h"

namespace {
std::mutex g_net_log_lock;
int g_net_threshold = 1;
FILE* g_net_stream = nullptr;
}  // namespace

namespace qorel {
std::string format_net_log_line(std::chrono::system_clock::time_point tp, const char* file, const char* place,
                                std::string_view message) {
    const std::string stamp = format_log_time(tp);
    std::string out = stamp + " " + (file ? file : "") + "#49 " + (place ? place : "") + "() ";
    out += mask_secret_fields(message);
    return out;
}

int net_log_get_level() {
    std::lock_guard<std::mutex> guard(g_net_log_lock);
    return g_net_threshold;
}
}  // namespace qorel

extern "C" void log_set_level(int level) {
    std::lock_guard<std::mutex> guard(g_net_log_lock);
    g_net_threshold = level;
}

extern "C" void log_open_file(const char* path) {
    if (!path || !*path) return;
    FILE* stream = std::fopen(path, "a");
    std::lock_guard<std::mutex> guard(g_net_log_lock);
    if (g_net_stream && g_net_stream != stderr) std::fclose(g_net_stream);
    g_net_stream = stream;
}

extern "C" void log_print(int level, const char* file, const char* place, const char* fmt, ...) {
    {
        std::lock_guard<std::mutex> guard(g_net_log_lock);
        if (level > g_net_threshold) return;
    }
    std::string message;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        message = qorel::format_varargs(fmt, args);
        va_end(args);
    }
    const std::string text =
        qorel::format_net_log_line(std::chrono::system_clock::now(), file, place, message);

    // Lines from several threads are written whole, one at a time.
    std::lock_guard<std::mutex> guard(g_net_log_lock);
    if (!g_net_stream) g_net_stream = stderr;
    std::fwrite(text.data(), 1, text.size(), g_net_stream);
    std::fputc('\n', g_net_stream);
    std::fflush(g_net_stream);
}
