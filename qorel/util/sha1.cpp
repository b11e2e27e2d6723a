#include "util/sha1.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <new>

namespace qorel {

Sha1Context::Sha1Context() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_) throw std::bad_alloc();
    sha1_init(*this);
}

Sha1Context::~Sha1Context() { EVP_MD_CTX_free(ctx_); }

void sha1_init(Sha1Context& ctx) { EVP_DigestInit_ex(ctx.native(), EVP_sha1(), nullptr); }

void sha1_update(Sha1Context& ctx, const void* data, std::size_t len) {
    if (len) EVP_DigestUpdate(ctx.native(), data, len);
}

void sha1_final(Sha1Context& ctx, uint8_t digest[kSha1DigestSize]) {
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx.native(), digest, &n);
    sha1_init(ctx);
}

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

void write_hex(const uint8_t* bytes, std::size_t n, char* out) {
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[bytes[i] & 0x0f];
    }
}
}  // namespace

std::string to_hex(std::string_view bytes) {
    std::string out(bytes.size() * 2, '\0');
    write_hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data());
    return out;
}

void sha1_hex_of(const void* data, std::size_t len, char out[kSha1HexSize]) {
    uint8_t digest[kSha1DigestSize];
    unsigned int n = 0;
    EVP_Digest(data, len, digest, &n, EVP_sha1(), nullptr);
    write_hex(digest, kSha1DigestSize, out);
}

std::string sha1_hex(std::string_view data) {
    std::string out(kSha1HexSize, '\0');
    sha1_hex_of(data.data(), data.size(), out.data());
    return out;
}

std::string sha1_raw(std::string_view data) {
    std::string out(kSha1DigestSize, '\0');
    unsigned int n = 0;
    EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(out.data()), &n, EVP_sha1(),
               nullptr);
    return out;
}

void sha1_of(const void* data, std::size_t len, uint8_t out[kSha1DigestSize]) {
    unsigned int n = 0;
    EVP_Digest(data, len, out, &n, EVP_sha1(), nullptr);
}

std::string hmac_sha1_hex(std::string_view key, std::string_view message) {
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // A key longer than the 64-byte block is hashed down first, as RFC 2104 requires; OpenSSL
    // does this itself.
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &n);
    std::string out(kSha1HexSize, '\0');
    write_hex(digest, kSha1DigestSize, out.data());
    return out;
}

void hmac_sha1_hex(const char* key, const char* message, char out[64]) {
    std::memset(out, 0, 64);
    if (!key || !message) return;
    const std::string hex = hmac_sha1_hex(std::string_view(key), std::string_view(message));
    std::memcpy(out, hex.data(), hex.size());
}

}  // namespace qorel
