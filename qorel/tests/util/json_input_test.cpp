#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/json_input.h"

namespace qorel {
namespace {

using nlohmann::json;

std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonInputTest, NestingBeyondTheLimitIsRefusedLikeASyntaxError) {
    const struct {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"at the limit", nested_arrays(kMaxJsonDepth), true},
        {"one level more", nested_arrays(kMaxJsonDepth + 1), false},
        {"objects count too", R"({"a":)" + nested_arrays(kMaxJsonDepth) + "}", false},
        {"the frame that overflowed the stack", nested_arrays(200000), false},
        {"brackets inside a text are not nesting", "[\"" + std::string(5000, '[') + "\"]", true},
        {"an escaped quote does not end the text", "[\"\\\"" + std::string(5000, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(json_depth_within(c.text), c.accepted);
        if (c.accepted) EXPECT_NO_THROW(parse_json(c.text));
        else EXPECT_THROW(parse_json(c.text), json::parse_error);
    }
}

TEST(JsonInputTest, IntegersFromOutsideAreConvertedOnlyWhenTheyFit) {
    const struct {
        const char* text;
        int64_t lo, hi;
        std::optional<int64_t> value;  // empty: refused
    } cases[] = {
        {"7", INT32_MIN, INT32_MAX, 7},
        {"-7.9", INT32_MIN, INT32_MAX, -7},
        {"2147483647", INT32_MIN, INT32_MAX, INT32_MAX},
        {"2147483648", INT32_MIN, INT32_MAX, std::nullopt},
        {"2147483647.5", INT32_MIN, INT32_MAX, INT32_MAX},
        {"1e30", INT32_MIN, INT32_MAX, std::nullopt},
        {"1e300", INT64_MIN, INT64_MAX, std::nullopt},
        {"-1e19", INT64_MIN, INT64_MAX, std::nullopt},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
        {"18446744073709551615", INT64_MIN, INT64_MAX, std::nullopt},
        {"9223372036854775808.0", INT64_MIN, INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN},
        {"\"7\"", INT64_MIN, INT64_MAX, std::nullopt},
        {"true", INT64_MIN, INT64_MAX, std::nullopt},
        {"null", INT64_MIN, INT64_MAX, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json v = json::parse(c.text);
        if (c.value) EXPECT_EQ(json_integer(v, "n", c.lo, c.hi), *c.value);
        else EXPECT_THROW(json_integer(v, "n", c.lo, c.hi), JsonNumberError);
    }
    EXPECT_EQ(json_integer_or_flag(json(true), "n"), 1);
    EXPECT_EQ(json_integer_or_flag(json(false), "n"), 0);
}

}  // namespace
}  // namespace qorel
