#include "util/seal.h"

#include <cstdio>

#include "util/sha1.h"

namespace qorel {

std::string seal(std::string_view data, std::string_view salt) {
    std::string plain(data);
    plain += salt;
    std::string out = sha1_hex(plain);
    out += data;
    for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}

int seal_unseal(std::string_view record, std::string_view salt, std::string& out) {
    out.clear();
    if (record.size() <= kSha1HexSize) return -1;
    std::string plain(record);
    for (char& c : plain) c = static_cast<char>(~static_cast<unsigned char>(c));
    std::string data = plain.substr(kSha1HexSize);
    if (sha1_hex(data + std::string(salt)) != std::string_view(plain).substr(0, kSha1HexSize)) {
        std::fputs("it's not security config\n", stderr);
        return -1;
    }
    out = std::move(data);
    return 0;
}

}  // namespace qorel
