#pragma once

#include <cstdint>

namespace qorel {

// Process-wide code of the last call the core refused (read through qorel_get_last_error).
void set_last_error(int32_t code);
int32_t get_last_error();

// An int read or stored under the same process-wide lock as the last error.
int32_t get_locked_int(const int32_t& value);
void set_locked_int(int32_t& target, int32_t value);

}  // namespace qorel
