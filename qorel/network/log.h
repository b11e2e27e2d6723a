#pragma once

// Log writer of the networking code: same file and UTC+8 time stamp as the core log, with the
// line prefix "%s %s#%d %s() " (time, source file, 49, place).
extern "C" {
void log_set_level(int level);
void log_open_file(const char* path);
void log_print(int level, const char* file, const char* place, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
}

#include <chrono>
#include <string>
#include <string_view>

#define QOREL_NET_LOG_STR2(x) #x
#define QOREL_NET_LOG_STR(x) QOREL_NET_LOG_STR2(x)
// A diagnostic line of the connection layer at debug level. Each source file defines
// QOREL_NET_LOG_FILE (its path under qorel/) before use; the place is that path, a colon and the
// line.
#define QOREL_NET_LOG(...) \
    ::log_print(3, QOREL_NET_LOG_FILE, QOREL_NET_LOG_FILE ":" QOREL_NET_LOG_STR(__LINE__), __VA_ARGS__)

namespace qorel {
int net_log_get_level();
// The line without its line feed (the writer adds it).
std::string format_net_log_line(std::chrono::system_clock::time_point tp, const char* file, const char* place,
                                std::string_view message);
}
