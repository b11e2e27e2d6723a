#include "util/util.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "util/xxtea.h"

namespace qorel {

UrlParts split_url(std::string_view url) {
    UrlParts parts;
    if (const auto scheme = url.find("//"); scheme != std::string_view::npos) url.remove_prefix(scheme + 2);
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    if (colon != std::string_view::npos && slash != std::string_view::npos) {
        parts.host = url.substr(0, colon);
        const auto next_slash = url.find('/', colon + 1);
        if (next_slash == std::string_view::npos) {
            parts.port = url.substr(colon + 1);
        } else {
            parts.port = url.substr(colon + 1, next_slash - colon - 1);
            parts.path = url.substr(next_slash + 1);
        }
    } else if (colon != std::string_view::npos) {
        parts.host = url.substr(0, colon);
        parts.port = url.substr(colon + 1);
    } else if (slash != std::string_view::npos) {
        parts.host = url.substr(0, slash);
        parts.path = url.substr(slash + 1);
    } else {
        parts.host = url;
    }
    if (parts.port.empty()) parts.port = "80";
    return parts;
}

namespace {
std::string_view cipher_key(std::string_view codec_key) {
    return codec_key.substr(0, std::min(codec_key.size(), kCodecCipherKeyChars));
}
}  // namespace

std::string encode_cfg_text(std::string_view text, std::string_view codec_key) {
    const uLong len = static_cast<uLong>(text.size());
    std::string compressed(compressBound(len), '\0');
    uLongf clen = static_cast<uLongf>(compressed.size());
    if (compress(reinterpret_cast<Bytef*>(compressed.data()), &clen,
                 reinterpret_cast<const Bytef*>(text.data()), len) != Z_OK) {
        return {};
    }
    compressed.resize(clen);

    uint32_t ratio = static_cast<uint32_t>(len / clen);
    if (static_cast<float>(len) / static_cast<float>(clen) > 1.000001f) ratio += 1;

    std::string out(1, static_cast<char>(ratio & 0xff));
    out += xxtea_string(compressed, cipher_key(codec_key), 'e');
    return out;
}

std::string decode_cfg_text(std::string_view coded, std::string_view codec_key) {
    if (coded.size() < 2) return {};
    const auto ratio = static_cast<uint8_t>(coded[0]);
    const std::string compressed = xxtea_string(coded.substr(1), cipher_key(codec_key), 'd');
    if (compressed.empty()) return {};

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    zs.avail_in = static_cast<uInt>(compressed.size());

    // The ratio byte alone is no safe size: it is 0 for a short text (which grows when
    // compressed) and wraps above 255, so the buffer starts from it and grows up to the cap.
    std::size_t capacity = std::max<std::size_t>({std::size_t(ratio) * compressed.size(), 4 * compressed.size(), 256});
    capacity = std::min(capacity, kMaxDecodedTextSize);
    std::string out(capacity, '\0');
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&zs, Z_FINISH);
        produced = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        // Z_BUF_ERROR with no room left means the buffer is too small; anything else is a broken
        // stream (Z_BUF_ERROR with room left: the input ended early).
        if (!((rc == Z_BUF_ERROR || rc == Z_OK) && zs.avail_out == 0) || out.size() >= kMaxDecodedTextSize) {
            inflateEnd(&zs);
            return {};
        }
        out.resize(std::min(out.size() * 2, kMaxDecodedTextSize));
    }
    inflateEnd(&zs);
    out.resize(produced);
    if (const auto zero = out.find('\0'); zero != std::string::npos) out.resize(zero);
    return out;
}

double sound_intensity(const void* samples, std::size_t len_bytes) {
    if (len_bytes < 2 || !samples) return 0;
    const auto* bytes = static_cast<const uint8_t*>(samples);
    int32_t maximum = 0, minimum = 0;
    for (std::size_t i = 0; i + 1 < len_bytes; i += 2) {
        const int32_t s = static_cast<int16_t>(uint16_t(bytes[i]) | uint16_t(bytes[i + 1]) << 8);
        maximum = std::max(maximum, s);
        minimum = std::min(minimum, s);
    }
    const int value = static_cast<int>((maximum - minimum) * 0.5 / 320);
    return std::min(value, 100);
}

int64_t seconds_of_date(int day, int month, int year) {
    // January and February count as months 11 and 12 of the year before.
    int64_t y = year;
    int64_t m = month - 2;
    if (m <= 0) {
        m += 12;
        y -= 1;
    }
    const int64_t days = y / 4 - y / 100 + y / 400 + 367 * m / 12 + day + 365 * y;
    // The same count for 1970-01-01, so the result is midnight UTC. (The often-quoted offset
    // 62164742400 s is 8 hours larger than 719499 days and would give midnight at UTC+8.)
    constexpr int64_t kDaysBefore1970 = 719499;
    return (days - kDaysBefore1970) * 86400;
}

std::vector<uint8_t> copy_bytes(const void* data, std::size_t len) {
    if (!data || len == 0) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + len);
}

}  // namespace qorel
