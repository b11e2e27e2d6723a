#pragma once

#include <cstdint>
#include <string>

namespace qorel {

// Writes a new 12-byte object id as 24 lower-case hex characters and a terminating zero:
// seconds since 1970 (4 bytes), a hash of the host name (3), the process id (2) and a
// process-wide counter incremented before each use (3), all big-endian.
void new_object_id(char out[25]);
std::string new_object_id();

// The pieces, so the layout can be checked without the clock and the host.
std::string format_object_id(uint32_t seconds, uint32_t host_hash, uint32_t pid, uint32_t counter);
uint32_t host_name_hash(const char* name);

}  // namespace qorel
