// The configuration text given to qorel_new.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const qorel::Config config(std::string_view(reinterpret_cast<const char*>(data), size));
    // Whatever the input, a configuration that reports an error code must also carry a message;
    // aborting makes the fuzzer record the input.
    if (config.errorCode != 0 && config.errorMessage.empty()) std::abort();
    (void)qorel::ServerList::Assign(config);
    return 0;
}
