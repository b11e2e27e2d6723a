#include "util/sdk_log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

namespace qorel {
namespace {

std::mutex g_log_lock;
int g_threshold = LOG_WARN;
FILE* g_stream = nullptr;

}  // namespace

const char* log_level_name(int level) {
    switch (level) {
        case LOG_NONE: return "LOG_NONE";
        case LOG_ERROR: return "LOG_ERROR";
        case LOG_WARN: return "LOG_WARN";
        case LOG_INFO: return "LOG_INFO";
        case LOG_DEBUG: return "LOG_DEBUG";
        default: return "LOG_UNKNOWN";
    }
}

std::string format_log_time(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    const auto shifted = tp + hours(8);
    const auto us = duration_cast<microseconds>(shifted.time_since_epoch()).count();
    long long secs = us / 1000000;
    long long micros = us % 1000000;
    if (micros < 0) {
        micros += 1000000;
        secs -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm fields{};
    if (!gmtime_r(&t, &fields)) {
        fields = std::tm{};
        fields.tm_year = 0;
        fields.tm_mon = 0;
        fields.tm_mday = 0;
        fields.tm_hour = 8;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d %02d:%02d:%02d.%03d ", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec,
                  static_cast<int>(micros / 1000));
    return buf;
}

std::string format_log_line(int level, std::chrono::system_clock::time_point tp, const char* label,
                            int line, const char* location, std::string_view message) {
    const std::string stamp = format_log_time(tp);
    const int n = std::snprintf(nullptr, 0, "%10s |%s %s#%d %s() ", log_level_name(level), stamp.c_str(),
                                label ? label : "", line, location ? location : "");
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%10s |%s %s#%d %s() ", log_level_name(level), stamp.c_str(),
                  label ? label : "", line, location ? location : "");
    out.resize(static_cast<std::size_t>(n));
    out += mask_secret_fields(message);
    return out;
}

std::string format_varargs(const char* fmt, va_list args) {
    std::string out;
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    return out;
}

void sdk_log_print(int level, const char* label, int line, const char* location, const char* fmt, ...) {
    {
        std::lock_guard<std::mutex> guard(g_log_lock);
        if (level > g_threshold) return;
    }
    const auto now = std::chrono::system_clock::now();
    std::string message;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        message = format_varargs(fmt, args);
        va_end(args);
    }
    const std::string text = format_log_line(level, now, label, line, location, message);

    std::lock_guard<std::mutex> guard(g_log_lock);
    if (!g_stream) g_stream = stderr;
    std::fwrite(text.data(), 1, text.size(), g_stream);
    std::fputc('\n', g_stream);
    std::fflush(g_stream);
}

void sdk_log_write_line(const char* fmt, ...) {
    std::string message;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        message = format_varargs(fmt, args);
        va_end(args);
    }
    const std::string text = mask_secret_fields(message);
    std::lock_guard<std::mutex> guard(g_log_lock);
    if (!g_stream) g_stream = stderr;
    std::fwrite(text.data(), 1, text.size(), g_stream);
    std::fputc('\n', g_stream);
    std::fflush(g_stream);
}

void sdk_log_open(const char* path) {
    if (!path || !*path) return;
    std::error_code ec;
    const std::filesystem::path p(path);
    const bool exists = std::filesystem::exists(p, ec);
    const auto size = exists ? std::filesystem::file_size(p, ec) : 0;
    const bool restart = !exists || ec || static_cast<long long>(size) > kLogRestartSize;
    // A file started anew is emptied and then written in append mode, like the networking writer's
    // stream on the same file: a stream keeping its own write position would write over the
    // lines the other one appended.
    FILE* stream = std::fopen(path, restart ? "w" : "a");
    if (restart && stream) stream = std::freopen(path, "a", stream);

    std::lock_guard<std::mutex> guard(g_log_lock);
    // Each handle creation with logging on opens the file again; the stream it replaces is
    // closed here, under the lock, so no writer can still be using it.
    if (g_stream && g_stream != stderr) std::fclose(g_stream);
    g_stream = stream;
}

void sdk_log_set_level(int level) {
    std::lock_guard<std::mutex> guard(g_log_lock);
    g_threshold = level;
}

int sdk_log_get_level() {
    std::lock_guard<std::mutex> guard(g_log_lock);
    return g_threshold;
}

namespace {

constexpr std::string_view kSecretKeys[] = {"sig", "secretKey", "userId"};

// At pos a quote, either " or \" ; returns its length (1 or 2) or 0.
std::size_t quote_at(std::string_view t, std::size_t pos) {
    if (pos < t.size() && t[pos] == '"') return 1;
    if (pos + 1 < t.size() && t[pos] == '\\' && t[pos + 1] == '"') return 2;
    return 0;
}

}  // namespace

std::string mask_secret_fields(std::string_view text) {
    std::string out(text);
    for (const std::string_view key : kSecretKeys) {
        std::size_t from = 0;
        while ((from = out.find(key, from)) != std::string::npos) {
            std::string_view t(out);
            const std::size_t key_end = from + key.size();
            // Preceded by an opening quote and followed by the matching closing quote.
            const bool open = (from >= 1 && t[from - 1] == '"');
            const std::size_t q = quote_at(t, key_end);
            if (!open || q == 0) {
                from = key_end;
                continue;
            }
            const bool escaped = q == 2;
            std::size_t pos = key_end + q;
            while (pos < t.size() && t[pos] == ' ') ++pos;
            if (pos >= t.size() || t[pos] != ':') {
                from = key_end;
                continue;
            }
            ++pos;
            while (pos < t.size() && t[pos] == ' ') ++pos;
            std::size_t value_begin = pos, value_end = pos;
            const std::size_t vq = quote_at(t, pos);
            if (vq != 0 && (vq == 2) == escaped) {
                value_begin = pos + vq;
                value_end = value_begin;
                // Up to the closing quote of the same kind.
                if (escaped) {
                    const auto close = t.find("\\\"", value_begin);
                    value_end = close == std::string_view::npos ? t.size() : close;
                } else {
                    while (value_end < t.size() && t[value_end] != '"') value_end += t[value_end] == '\\' ? 2 : 1;
                }
                value_end = std::min(value_end, t.size());
            } else {
                while (value_end < t.size() && t[value_end] != ',' && t[value_end] != '}' &&
                       t[value_end] != ']' && t[value_end] != '\n' && t[value_end] != '\\')
                    ++value_end;
            }
            out.replace(value_begin, value_end - value_begin, "***");
            from = value_begin + 3;
        }
    }
    return out;
}

}  // namespace qorel
