#pragma once

#include <string>
#include <string_view>

namespace qorel {

// Sealed record: 40 hex characters of SHA-1(data + salt), then the data, every byte inverted.
std::string seal(std::string_view data, std::string_view salt);

// Checks and opens a sealed record. 0 with the data in out; -1 for a record of 40 bytes or
// fewer, or when the digest does not match (then "it's not security config" goes to stderr and
// out is emptied).
int seal_unseal(std::string_view record, std::string_view salt, std::string& out);

}  // namespace qorel
