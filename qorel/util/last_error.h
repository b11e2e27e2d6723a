#pragma once

#include <cstdint>

namespace qorel {

// Process-wide code of the last call the core refused (read through qorel_get_last_error).
void set_last_error(int32_t code);
int32_t get_last_error();

}  // namespace qorel
