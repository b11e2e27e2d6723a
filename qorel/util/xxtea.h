#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorel {

// Packs bytes into little-endian 32-bit words (the last one zero-padded); with with_length a
// further word holding the byte length is appended.
std::vector<uint32_t> to_uint_words(const void* data, std::size_t len, bool with_length);

// Corrected Block TEA with the length-carrying framing. mode 'e' (101) enciphers: the data words
// plus one length word, as one block, 4*n bytes out. mode 'd' (100) deciphers and checks the
// length word (4n-7 <= m <= 4n-4). The key is the first 16 bytes of key, zero-padded to 16.
// An empty input, a failed check or an unknown mode gives an empty result.
std::string xxtea(const void* data, std::size_t len, std::string_view key, int mode);

std::string xxtea_string(std::string_view data, std::string_view key, int mode);

}  // namespace qorel
