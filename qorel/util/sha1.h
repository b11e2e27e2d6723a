#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qorel {

constexpr std::size_t kSha1DigestSize = 20;
constexpr std::size_t kSha1HexSize = 40;
constexpr std::size_t kSha1BlockSize = 64;

// Incremental SHA-1 (FIPS 180-4): the five chaining words, the message length in bits as two
// 32-bit halves (count[0] the low one) and the bytes of the block not yet transformed. A context
// is ready for a message once made, and again after sha1_init.
struct Sha1Context {
    uint32_t state[5];
    uint32_t count[2];
    uint8_t buffer[kSha1BlockSize];

    Sha1Context();
};

void sha1_init(Sha1Context& ctx);
void sha1_update(Sha1Context& ctx, const void* data, std::size_t len);
// Pads the message, writes the 20 digest bytes (the chaining words big-endian) and clears the
// whole context to zero; sha1_init makes it ready for another message.
void sha1_final(Sha1Context& ctx, uint8_t digest[kSha1DigestSize]);
// One 64-byte block into the chaining words.
void sha1_transform(uint32_t state[5], const uint8_t block[kSha1BlockSize]);

// 40 lower-case hex characters of the digest, written to out (no terminator).
void sha1_hex_of(const void* data, std::size_t len, char out[kSha1HexSize]);
std::string sha1_hex(std::string_view data);
// The 20 raw digest bytes.
std::string sha1_raw(std::string_view data);
void sha1_of(const void* data, std::size_t len, uint8_t out[kSha1DigestSize]);

// HMAC-SHA1 (RFC 2104) in the 40-character hex form.
std::string hmac_sha1_hex(std::string_view key, std::string_view message);
// Same digest for two zero-terminated texts, written into a 64-character area whose remaining
// characters are zero bytes.
void hmac_sha1_hex(const char* key, const char* message, char out[64]);

std::string to_hex(std::string_view bytes);

}  // namespace qorel
