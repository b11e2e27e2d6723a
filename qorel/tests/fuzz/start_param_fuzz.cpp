// A start parameter: read, checked and turned into the start command, as a start does; and the
// caller's completion of a message with it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "callcenter/call_center.h"
#include "config/config.h"
#include "config/startparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const qorel::Config config(R"({"appKey":"ak","secretKey":"sk"})");
    static const qorel::Config unsigned_config(R"({"appKey":"ak"})");
    const std::string text(reinterpret_cast<const char*>(data), size);

    const qorel::Startparam param(text);
    std::string message;
    (void)param.Check(message, config);
    if (param.valid) {
        (void)param.BuildAt(config, true, 1700000000);
        // Without a secret key the signature comes from the parameter (never fetched here).
        (void)param.BuildAt(unsigned_config, false, 1700000000,
                            [](const std::string&, int) { return std::string(R"({"start":{"sig":"s","timestamp":"t"}})"); });
    }
    (void)qorel::complete_message(R"({"eof":1,"result":{"overall":90}})", "0123456789abcdef01234567", text);
    return 0;
}
