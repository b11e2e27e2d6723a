#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace qorel {

// Incremental SHA-1 (FIPS 180-4). The block work is done by OpenSSL's digest implementation.
class Sha1Context {
public:
    Sha1Context();
    ~Sha1Context();
    Sha1Context(const Sha1Context&) = delete;
    Sha1Context& operator=(const Sha1Context&) = delete;

    evp_md_ctx_st* native() const { return ctx_; }

private:
    evp_md_ctx_st* ctx_;
};

constexpr std::size_t kSha1DigestSize = 20;
constexpr std::size_t kSha1HexSize = 40;

void sha1_init(Sha1Context& ctx);
void sha1_update(Sha1Context& ctx, const void* data, std::size_t len);
// Writes the 20 digest bytes and resets the context for a new message.
void sha1_final(Sha1Context& ctx, uint8_t digest[kSha1DigestSize]);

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
