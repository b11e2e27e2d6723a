// The server list: a reply of the server-list service and the cached file it becomes. The input
// is the decoded text; it is coded the way the service codes it, so every byte reaches the parser.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/sdkcfg/sdkcfg.h"
#include "config/vendor_settings.h"
#include "util/util.h"

namespace {
const std::string& cache_path() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qorel-fuzz-sdkcfg-" + std::to_string(::getpid()))).string();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string key = qorel::VendorSettings::Defaults().codecKey;
    const std::string text(reinterpret_cast<const char*>(data), size);

    qorel::Sdkcfg direct;
    direct.SetCodecKey(key);
    const bool accepted = direct.InitByStr(text);
    if (accepted && (!direct.IsLoaded() || direct.ServerListCopy().empty())) std::abort();

    // The reply is written to the cache only when it is accepted; the file then loads again.
    std::error_code ec;
    std::filesystem::remove(cache_path(), ec);
    qorel::Sdkcfg fetched;
    fetched.SetCodecKey(key);
    fetched.OnNetResult(qorel::encode_cfg_text(text, key), cache_path());
    qorel::Sdkcfg cached;
    cached.SetCodecKey(key);
    const bool loaded = cached.InitByPath(cache_path());
    // A text with a zero byte is cut there by the codec, so only texts without one must agree.
    if (text.find('\0') == std::string::npos && loaded != accepted) std::abort();
    return 0;
}
