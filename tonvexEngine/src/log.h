#pragma once

#include <string_view>

namespace tonvex {

// One diagnostic line on standard output, ended and flushed; lines from different threads never mix.
void say(std::string_view line);
// The same on standard error.
void say_error(std::string_view line);

}  // namespace tonvex
