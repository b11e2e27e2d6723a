#pragma once

#include <chrono>
#include <cstdarg>
#include <string>
#include <string_view>

namespace qorel {

enum LogLevel : int { LOG_NONE = -1, LOG_ERROR = 0, LOG_WARN = 1, LOG_INFO = 2, LOG_DEBUG = 3 };

// One line of the core log: the level name in 10 columns, the UTC+8 time stamp, the source
// label, the line and the location text, then the message. Lines go to the opened log file, or
// to stderr while none is open. Values of "sig", "secretKey" and "userId" members are masked
// before the line is written.
void sdk_log_print(int level, const char* label, int line, const char* location, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

// Opens the log file: started anew when it is missing or larger than 1 MiB, else appended to.
// A null or empty path does nothing; a file that cannot be opened leaves stderr as the output.
void sdk_log_open(const char* path);
// One formatted line, without the prefix, to the same output (masked like every line; written
// whatever the threshold).
void sdk_log_write_line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void sdk_log_set_level(int level);
int sdk_log_get_level();

constexpr long long kLogRestartSize = 1024 * 1024;

const char* log_level_name(int level);
// "YYYY-MM-DD hh:mm:ss.mmm " of the instant in UTC+8.
std::string format_log_time(std::chrono::system_clock::time_point tp);
// The full line without the trailing line feed.
std::string format_log_line(int level, std::chrono::system_clock::time_point tp, const char* label,
                            int line, const char* location, std::string_view message);

// Replaces the values of the "sig", "secretKey" and "userId" members of JSON text (also when the
// JSON sits escaped inside a string) with ***.
std::string mask_secret_fields(std::string_view text);

// printf-style formatting of a va_list into a string of exactly the needed size.
std::string format_varargs(const char* fmt, va_list args);

}  // namespace qorel

#define QOREL_LOG_STR2(x) #x
#define QOREL_LOG_STR(x) QOREL_LOG_STR2(x)
// Each source file defines QOREL_LOG_LABEL ("config/config", ...) before using QLOG.
#define QLOG(level, ...)                                                                              \
    ::qorel::sdk_log_print((level), QOREL_LOG_LABEL, __LINE__, QOREL_LOG_LABEL ":" QOREL_LOG_STR(__LINE__), \
                           __VA_ARGS__)
