/*
 * Turns JSON from outside into values the program can use, refusing what is nested too deeply or
 * does not fit. Integer conversion goes through int64_t first and then applies the caller's range.
 */
#include "util/json_input.h"

#include <cmath>
#include <string>

namespace qorel {

using nlohmann::json;

json parse_json(std::string_view text) {
    if (!json_depth_within(text))
        throw json::parse_error::create(101, 0, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
    return json::parse(text);
}

int64_t json_integer(const json& value, std::string_view key, int64_t lo, int64_t hi) {
    const auto out_of_range = [&] { return JsonNumberError("'" + std::string(key) + "' is out of range"); };
    int64_t n = 0;
    // Unsigned first: nlohmann counts an unsigned value as an integer too.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // A larger value would turn negative in the cast and could then pass the range check.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) throw out_of_range();
        n = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<int64_t>();
    } else if (value.is_number_float()) {
        // Outside the 64-bit range (or NaN) the conversion itself would be undefined.
        const double t = std::trunc(value.get<double>());
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(t >= -0x1p63 && t < 0x1p63)) throw out_of_range();
        n = static_cast<int64_t>(t);
    } else {
        throw JsonNumberError("'" + std::string(key) + "' must be a number, is " + value.type_name());
    }
    // Tested after the fraction is dropped, so 5.9 passes with hi = 5.
    if (n < lo || n > hi) throw out_of_range();
    return n;
}

int64_t json_integer_or_flag(const json& value, std::string_view key, int64_t lo, int64_t hi) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return json_integer(value, key, lo, hi);
}

}  // namespace qorel
