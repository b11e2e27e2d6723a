#include "util/sha1.h"

#include <cstring>

namespace qorel {

namespace {

inline uint32_t rol(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Clears memory the compiler may not drop as a dead store.
void wipe(void* data, std::size_t len) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(data);
    while (len--) *p++ = 0;
}

constexpr char kHexDigits[] = "0123456789abcdef";

void write_hex(const uint8_t* bytes, std::size_t n, char* out) {
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[bytes[i] & 0x0f];
    }
}

}  // namespace

Sha1Context::Sha1Context() { sha1_init(*this); }

void sha1_init(Sha1Context& ctx) {
    ctx.state[0] = 0x67452301u;
    ctx.state[1] = 0xEFCDAB89u;
    ctx.state[2] = 0x98BADCFEu;
    ctx.state[3] = 0x10325476u;
    ctx.state[4] = 0xC3D2E1F0u;
    ctx.count[0] = 0;
    ctx.count[1] = 0;
    std::memset(ctx.buffer, 0, sizeof ctx.buffer);
}

void sha1_transform(uint32_t state[5], const uint8_t block[kSha1BlockSize]) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = uint32_t(block[4 * t]) << 24 | uint32_t(block[4 * t + 1]) << 16 | uint32_t(block[4 * t + 2]) << 8 |
               uint32_t(block[4 * t + 3]);
    }
    for (int t = 16; t < 80; ++t) w[t] = rol(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t temp = rol(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    wipe(w, sizeof w);
}

void sha1_update(Sha1Context& ctx, const void* data, std::size_t len) {
    if (len == 0) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::size_t used = (ctx.count[0] >> 3) & 63;

    const uint64_t bits = (uint64_t(ctx.count[1]) << 32 | ctx.count[0]) + (uint64_t(len) << 3);
    ctx.count[0] = static_cast<uint32_t>(bits);
    ctx.count[1] = static_cast<uint32_t>(bits >> 32);

    std::size_t i = 0;
    if (used + len >= kSha1BlockSize) {
        i = kSha1BlockSize - used;
        std::memcpy(ctx.buffer + used, bytes, i);
        sha1_transform(ctx.state, ctx.buffer);
        for (; i + kSha1BlockSize <= len; i += kSha1BlockSize) sha1_transform(ctx.state, bytes + i);
        used = 0;
    }
    std::memcpy(ctx.buffer + used, bytes + i, len - i);
}

void sha1_final(Sha1Context& ctx, uint8_t digest[kSha1DigestSize]) {
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) {
        const uint32_t half = ctx.count[i < 4 ? 1 : 0];
        length[i] = static_cast<uint8_t>(half >> ((3 - (i & 3)) * 8));
    }
    const uint8_t one = 0x80, zero = 0x00;
    sha1_update(ctx, &one, 1);
    while ((ctx.count[0] & 504) != 448) sha1_update(ctx, &zero, 1);
    sha1_update(ctx, length, sizeof length);
    for (std::size_t i = 0; i < kSha1DigestSize; ++i) {
        digest[i] = static_cast<uint8_t>(ctx.state[i / 4] >> ((3 - (i & 3)) * 8));
    }
    wipe(&ctx, sizeof ctx);
}

void sha1_of(const void* data, std::size_t len, uint8_t out[kSha1DigestSize]) {
    Sha1Context ctx;
    sha1_update(ctx, data, len);
    sha1_final(ctx, out);
}

std::string to_hex(std::string_view bytes) {
    std::string out(bytes.size() * 2, '\0');
    write_hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data());
    return out;
}

void sha1_hex_of(const void* data, std::size_t len, char out[kSha1HexSize]) {
    uint8_t digest[kSha1DigestSize];
    sha1_of(data, len, digest);
    write_hex(digest, kSha1DigestSize, out);
}

std::string sha1_hex(std::string_view data) {
    std::string out(kSha1HexSize, '\0');
    sha1_hex_of(data.data(), data.size(), out.data());
    return out;
}

std::string sha1_raw(std::string_view data) {
    std::string out(kSha1DigestSize, '\0');
    sha1_of(data.data(), data.size(), reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

std::string hmac_sha1_hex(std::string_view key, std::string_view message) {
    // A key longer than the block is hashed down to its digest first; the key is then
    // zero-padded to the block.
    uint8_t block_key[kSha1BlockSize] = {};
    if (key.size() > kSha1BlockSize) sha1_of(key.data(), key.size(), block_key);
    else std::memcpy(block_key, key.data(), key.size());

    uint8_t pad[kSha1BlockSize];
    uint8_t inner[kSha1DigestSize];
    Sha1Context ctx;
    for (std::size_t i = 0; i < kSha1BlockSize; ++i) pad[i] = block_key[i] ^ 0x36;
    sha1_update(ctx, pad, sizeof pad);
    sha1_update(ctx, message.data(), message.size());
    sha1_final(ctx, inner);

    uint8_t digest[kSha1DigestSize];
    sha1_init(ctx);
    for (std::size_t i = 0; i < kSha1BlockSize; ++i) pad[i] = block_key[i] ^ 0x5c;
    sha1_update(ctx, pad, sizeof pad);
    sha1_update(ctx, inner, sizeof inner);
    sha1_final(ctx, digest);
    wipe(block_key, sizeof block_key);
    wipe(pad, sizeof pad);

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
