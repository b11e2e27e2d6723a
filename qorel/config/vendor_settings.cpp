#include "config/vendor_settings.h"

#include <sstream>

#include "config/vendor_defaults.h"

namespace qorel {

const VendorSettings& VendorSettings::Defaults() {
    static const VendorSettings defaults = [] {
        VendorSettings v;
        std::stringstream hosts(QOREL_DEFAULT_SERVERS);
        for (std::string host; std::getline(hosts, host, ',');)
            if (!host.empty()) v.servers.push_back(host);
        v.updateHost = QOREL_DEFAULT_UPDATE_HOST;
        v.logHost = QOREL_DEFAULT_LOG_HOST;
        v.pingHost = QOREL_DEFAULT_PING_HOST;
        v.codecKey = QOREL_DEFAULT_CODEC_KEY;
        v.wsKeySuffix = QOREL_DEFAULT_WS_KEY_SUFFIX;
        v.sealSuffix = QOREL_DEFAULT_SEAL_SUFFIX;
        return v;
    }();
    return defaults;
}

}  // namespace qorel
