/*
 * Builds 24-digit hex ids from the time, a host name hash, the process id and a counter shared by
 * all threads. The counter tells apart ids made within one second.
 */
#include "util/object_id.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

namespace qorel {
namespace {
std::atomic<uint32_t> g_counter{0};
constexpr char kHex[] = "0123456789abcdef";
}  // namespace

uint32_t host_name_hash(const char* name) {
    uint32_t h = 0;
    if (!name) return 0;
    // Going through signed char gives the same hash on platforms where plain char is unsigned.
    for (const char* c = name; *c; ++c) h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
    return h;
}

std::string format_object_id(uint32_t seconds, uint32_t host_hash, uint32_t pid, uint32_t counter) {
    const uint8_t bytes[12] = {
        uint8_t(seconds >> 24), uint8_t(seconds >> 16), uint8_t(seconds >> 8), uint8_t(seconds),
        uint8_t(host_hash >> 16), uint8_t(host_hash >> 8), uint8_t(host_hash),
        uint8_t(pid >> 8), uint8_t(pid),
        uint8_t(counter >> 16), uint8_t(counter >> 8), uint8_t(counter)};
    std::string out(24, '0');
    for (int i = 0; i < 12; ++i) {
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
    return out;
}

std::string new_object_id() {
    // Relaxed order is enough, as the atomic increment alone gives each caller its own number.
    const uint32_t counter = (g_counter.fetch_add(1, std::memory_order_relaxed) + 1) & 0xffffffu;
    char host[256] = {};
    // On failure the name is empty and hashes to 0. The terminator below covers a name cut off at
    // the buffer's end.
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    host[sizeof host - 1] = '\0';
    return format_object_id(static_cast<uint32_t>(std::time(nullptr)), host_name_hash(host),
                            static_cast<uint32_t>(getpid()), counter);
}

void new_object_id(char out[25]) {
    const std::string id = new_object_id();
    std::memcpy(out, id.data(), 24);
    out[24] = '\0';
}

}  // namespace qorel
