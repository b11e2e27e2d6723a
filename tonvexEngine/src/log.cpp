#include "log.h"

#include <cstdio>
#include <mutex>

namespace tonvex {
namespace {

std::mutex g_logLock;

void write_line(std::FILE* out, std::string_view line) {
    std::lock_guard<std::mutex> guard(g_logLock);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace

void say(std::string_view line) { write_line(stdout, line); }
void say_error(std::string_view line) { write_line(stderr, line); }

}  // namespace tonvex
