#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorel {

// Parts of a server address: host, port and path (the path without its leading "/").
struct UrlParts {
    std::string host;
    std::string port;
    std::string path;

    bool operator==(const UrlParts&) const = default;
};

// Splits "scheme://host:port/path"; the port defaults to "80". The parts are taken at the first
// ":" and the first "/" in that order.
UrlParts split_url(std::string_view url);

// Number of characters of the configured codec key that make the cipher key.
constexpr std::size_t kCodecCipherKeyChars = 9;

// Coded text: one ratio byte, then the zlib stream of the text enciphered with XXTEA (length
// framing) under the first 9 characters of codec_key. Empty output only when zlib fails.
std::string encode_cfg_text(std::string_view text, std::string_view codec_key);

// Upper bound for a decoded text; a coded text that inflates beyond it is refused.
constexpr std::size_t kMaxDecodedTextSize = 16u * 1024u * 1024u;

// Reverse of encode_cfg_text: the text up to its first zero byte, or an empty text when the
// cipher framing or the zlib stream is broken. The ratio byte is only a size hint: the text is
// inflated into a growing buffer, so texts that did not shrink (ratio byte 0) read back too.
std::string decode_cfg_text(std::string_view coded, std::string_view codec_key);

// Loudness of a block of 16-bit little-endian samples: peak-to-peak / 640, truncated, capped at
// 100; 0 for fewer than two bytes.
double sound_intensity(const void* samples, std::size_t len_bytes);

// Seconds from 1970-01-01 00:00 UTC to midnight UTC of a date (day of month, month 1 to 12, full
// year), by Gauss's day count.
int64_t seconds_of_date(int day, int month, int year);

// The bytes of a range as a vector.
std::vector<uint8_t> copy_bytes(const void* data, std::size_t len);

}  // namespace qorel
