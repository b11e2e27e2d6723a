#pragma once

#include <string_view>

// Header only: the wrapper library checks the texts it parses with the same bound.
namespace qorel {

// Deepest nesting of arrays and objects accepted in JSON from outside (service messages, the
// configuration, start parameters, the server list, signature replies). Every value written back
// out is one that was read, so this also bounds the writer's recursion.
constexpr int kMaxJsonDepth = 512;

// True when no array or object in the text lies deeper than max_depth levels. Only meaningful
// for text that is JSON; anything else fails the parse that follows anyway.
inline bool json_depth_within(std::string_view text, int max_depth = kMaxJsonDepth) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace qorel
