#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/vendor_settings.h"

namespace qorel {

class Sdkcfg;

// One evaluation server: host, port as decimal text, path (empty for every built-in entry).
struct ServerEntry {
    std::string host;
    std::string port;
    std::string path;

    bool operator==(const ServerEntry&) const = default;
};

constexpr int32_t kErrCfgNotJson = 20027;
constexpr int32_t kErrCfgBadMember = 20030;
inline constexpr const char* kMsgCfgNotJson = "cfg param is not json";
inline constexpr const char* kMsgCfgBadMember = "qorel_new cfg param is not json";

// Scans "ws://host:port" (host up to the first colon, at most 127 characters, then a decimal
// port; what follows the port is ignored). A text that does not begin that way gives an empty
// host and the port "0".
ServerEntry scan_ws_address(std::string_view text);

// The configuration of one handle, read from the JSON text given at creation. Failures are
// reported only through errorCode / errorMessage.
class Config {
public:
    Config();
    explicit Config(std::string_view text);

    void Copy(const Config& other) { *this = other; }
    void Reset() { *this = Config(); }

    std::string logOutput;
    std::string appKey;
    std::string secretKey;
    std::string serverAddress;
    std::string sdkCfgAddr;
    std::string nativeText;
    std::string nativeCnText;
    bool logEnabled = false;
    bool vadEnabled = false;
    bool cloudConfigured = false;
    bool nativeConfigured = false;
    int64_t connectTimeout = 20;
    int64_t serverTimeout = 60;
    std::vector<ServerEntry> defaultServers;
    ServerEntry configuredServer;
    int32_t signingMode = 0;
    int32_t networkDetection = 0;
    int32_t logLevel = 1;
    Sdkcfg* sdkcfg = nullptr;  // not owned; set once the handle has loaded the server-list cache
    int32_t errorCode = 0;
    std::string errorMessage;

    VendorSettings vendor;

    // True when a "cloud"."server" address was given with "sdkCfgAddr" set to "" and it names a
    // host: that server is then the only one tried.
    bool UsesConfiguredServerOnly() const;
};

namespace ServerList {
// The servers a request tries, in order.
std::vector<ServerEntry> Assign(const Config& config);
}  // namespace ServerList

}  // namespace qorel
