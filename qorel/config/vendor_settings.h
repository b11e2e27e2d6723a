#pragma once

#include <string>
#include <vector>

namespace qorel {

// Values that must match the evaluation vendor's services. Each has a build-time default (CMake
// cache variables QOREL_DEFAULT_*, see README.md) and can be overridden per handle through the
// configuration's "vendor" object.
struct VendorSettings {
    // Hosts of the built-in evaluation servers, tried in order, all on port 8080.
    std::vector<std::string> servers;
    // Server-list service host, used when "cloud" has no "sdkCfgAddr".
    std::string updateHost;
    // Log-collection host (port 8032).
    std::string logHost;
    // Network-health probe host (port 80).
    std::string pingHost;
    // 13-character codec key; its first 9 characters encipher the server-list file and the
    // uploaded log.
    std::string codecKey;
    // 4-character suffix of the WebSocket text-frame key derivation.
    std::string wsKeySuffix;
    // Salt of the sealed device-identity record.
    std::string sealSuffix;

    static const VendorSettings& Defaults();
};

}  // namespace qorel
