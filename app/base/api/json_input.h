#pragma once

#include "base/model/base_model.h"

#include <optional>
#include <string_view>

// JSON that arrives from outside (replies, stored texts, engine results). Nesting deeper than
// `maxDepth` is refused as malformed, so nothing that walks, copies or writes a parsed value
// recursively can run out of stack on a hostile reply.
namespace JsonInput {

inline constexpr int maxDepth = 512;

// The deepest nesting of arrays and objects in `text` (strings skipped), counted without parsing;
// stops counting once it passes `limit`.
int nestingDepth(std::string_view text, int limit = maxDepth);

// The parsed value; nothing for text that is not JSON or nests deeper than `maxDepth`.
std::optional<Json> parse(std::string_view text);

} // namespace JsonInput
