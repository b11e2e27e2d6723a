#include "util/last_error.h"

#include <atomic>
#include <mutex>

namespace qorel {
namespace {
std::mutex g_last_error_lock;
// Atomic so that the lock-free read of the getter is not a data race.
std::atomic<int32_t> g_last_error{0};
}  // namespace

void set_last_error(int32_t code) {
    std::lock_guard<std::mutex> guard(g_last_error_lock);
    g_last_error.store(code, std::memory_order_relaxed);
}

int32_t get_last_error() { return g_last_error.load(std::memory_order_relaxed); }

int32_t get_locked_int(const int32_t& value) {
    std::lock_guard<std::mutex> guard(g_last_error_lock);
    return value;
}

void set_locked_int(int32_t& target, int32_t value) {
    std::lock_guard<std::mutex> guard(g_last_error_lock);
    target = value;
}

}  // namespace qorel
