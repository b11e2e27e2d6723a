// Coded texts (server-list file and reply) and sealed records, as read from disk or the network.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/vendor_settings.h"
#include "util/seal.h"
#include "util/util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string key = qorel::VendorSettings::Defaults().codecKey;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string decoded = qorel::decode_cfg_text(input, key);
    if (decoded.size() > qorel::kMaxDecodedTextSize) std::abort();

    // What is coded reads back, up to its first zero byte.
    const std::string coded = qorel::encode_cfg_text(input, key);
    if (!coded.empty() && qorel::decode_cfg_text(coded, key) != input.substr(0, input.find('\0'))) std::abort();

    std::string opened;
    (void)qorel::seal_unseal(input, "dz", opened);
    // A record needs data after its digest: an empty text does not seal.
    if (!input.empty() && (qorel::seal_unseal(qorel::seal(input, "dz"), "dz", opened) != 0 || opened != input)) std::abort();
    return 0;
}
