#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/json_depth.h"

namespace qorel {

// json::parse for outside text: a text nested deeper than kMaxJsonDepth is refused like a
// syntax error (json::parse_error) before the parser sees it.
nlohmann::json parse_json(std::string_view text);

// A number from outside JSON that does not fit where it is going.
struct JsonNumberError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one conversion of an outside JSON number to an integer: integers as they are, reals with
// their fraction dropped. Throws JsonNumberError when the value is no number or the result lies
// outside [lo, hi]; key only names the member in the message.
int64_t json_integer(const nlohmann::json& value, std::string_view key,
                     int64_t lo = std::numeric_limits<int64_t>::min(),
                     int64_t hi = std::numeric_limits<int64_t>::max());

// The same, with true and false read as 1 and 0.
int64_t json_integer_or_flag(const nlohmann::json& value, std::string_view key,
                             int64_t lo = std::numeric_limits<int64_t>::min(),
                             int64_t hi = std::numeric_limits<int64_t>::max());

}  // namespace qorel
