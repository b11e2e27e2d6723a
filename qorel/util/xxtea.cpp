#include "util/xxtea.h"

#include <array>
#include <cstring>

namespace qorel {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

std::array<uint32_t, 4> make_key(std::string_view key) {
    uint8_t bytes[16] = {};
    std::memcpy(bytes, key.data(), key.size() < 16 ? key.size() : 16);
    std::array<uint32_t, 4> k{};
    for (int i = 0; i < 4; ++i) {
        k[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
               uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    }
    return k;
}

inline uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e,
                   const std::array<uint32_t, 4>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += mx(sum, y, z, p, e, k);
    } while (--rounds);
}

void decipher(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0], z;
    do {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, k);
        sum -= kDelta;
    } while (--rounds);
}

std::string words_to_bytes(const std::vector<uint32_t>& v, std::size_t len) {
    std::string out(len, '\0');
    for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<char>((v[i / 4] >> (8 * (i % 4))) & 0xff);
    return out;
}

}  // namespace

std::vector<uint32_t> to_uint_words(const void* data, std::size_t len, bool with_length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint32_t> words((len + 3) / 4 + (with_length ? 1 : 0), 0);
    for (std::size_t i = 0; i < len; ++i) words[i / 4] |= uint32_t(bytes[i]) << (8 * (i % 4));
    if (with_length) words.back() = static_cast<uint32_t>(len);
    return words;
}

std::string xxtea(const void* data, std::size_t len, std::string_view key, int mode) {
    if (len == 0 || (mode != 'e' && mode != 'd')) return {};
    const auto k = make_key(key);
    if (mode == 'e') {
        auto v = to_uint_words(data, len, true);
        encipher(v, k);
        return words_to_bytes(v, v.size() * 4);
    }
    auto v = to_uint_words(data, len, false);
    const std::size_t n = v.size();
    decipher(v, k);
    const uint64_t m = v[n - 1];
    // 4n - 7 <= m <= 4n - 4, written without going below zero.
    if (m + 7 < 4 * uint64_t(n) || m > 4 * uint64_t(n) - 4) return {};
    return words_to_bytes(v, static_cast<std::size_t>(m));
}

std::string xxtea_string(std::string_view data, std::string_view key, int mode) {
    return xxtea(data.data(), data.size(), key, mode);
}

}  // namespace qorel
