#include "config/config.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <stdexcept>

#include "config/sdkcfg/sdkcfg.h"
#include "util/json_input.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "config/config"

namespace qorel {

using nlohmann::json;

namespace {

struct MemberError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json* member(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string as_string(const json& v, const char* key) {
    if (!v.is_string()) throw MemberError(std::string("member '") + key + "' must be a string, is " + v.type_name());
    return v.get<std::string>();
}

int64_t as_number(const json& v, const char* key) { return json_integer(v, key); }

const json& as_object(const json& v, const char* key) {
    if (!v.is_object()) throw MemberError(std::string("member '") + key + "' must be an object, is " + v.type_name());
    return v;
}

int64_t as_number_or_flag(const json& v, const char* key) { return json_integer_or_flag(v, key); }

void read_vendor(const json& v, VendorSettings& vendor) {
    if (!v.is_object()) throw MemberError(std::string("member 'vendor' must be an object, is ") + v.type_name());
    if (const json* s = member(v, "servers")) {
        if (!s->is_array()) throw MemberError("member 'vendor.servers' must be an array of strings");
        std::vector<std::string> hosts;
        for (const auto& h : *s) hosts.push_back(as_string(h, "vendor.servers"));
        vendor.servers = std::move(hosts);
    }
    struct Text { const char* key; std::string VendorSettings::*field; };
    static constexpr Text kTexts[] = {
        {"updateHost", &VendorSettings::updateHost}, {"logHost", &VendorSettings::logHost},
        {"pingHost", &VendorSettings::pingHost},     {"codecKey", &VendorSettings::codecKey},
        {"wsKeySuffix", &VendorSettings::wsKeySuffix}, {"sealSuffix", &VendorSettings::sealSuffix}};
    for (const auto& t : kTexts)
        if (const json* m = member(v, t.key)) vendor.*(t.field) = as_string(*m, t.key);
}

}  // namespace

ServerEntry scan_ws_address(std::string_view text) {
    constexpr std::string_view kPrefix = "ws://";
    const ServerEntry none{"", "0", ""};
    if (text.substr(0, kPrefix.size()) != kPrefix) return none;
    text.remove_prefix(kPrefix.size());
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 127) return none;
    std::string_view rest = text.substr(colon + 1);
    std::size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
    const std::size_t digits = i;
    long long port = 0;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) {
        port = port * 10 + (rest[i++] - '0');
        if (port > INT_MAX) return none;
    }
    if (i == digits) return none;
    return {std::string(text.substr(0, colon)), std::to_string(negative ? -port : port), ""};
}

Config::Config() = default;

Config::Config(std::string_view text) {
    vendor = VendorSettings::Defaults();
    json root;
    try {
        root = parse_json(text);
    } catch (const json::exception&) {
        errorCode = kErrCfgNotJson;
        errorMessage = kMsgCfgNotJson;
        return;
    }
    try {
        if (const json* v = member(root, "vendor")) read_vendor(*v, vendor);
        for (const auto& host : vendor.servers) defaultServers.push_back({host, "8080", ""});

        if (const json* v = member(root, "appKey")) appKey = as_string(*v, "appKey");
        else QLOG(LOG_ERROR, "appKey is invalid");

        if (const json* v = member(root, "secretKey")) {
            secretKey = as_string(*v, "secretKey");
            signingMode = secretKey.empty() ? 0 : 2;
        }
        if (const json* v = member(root, "networkDetection"))
            networkDetection = as_number_or_flag(*v, "networkDetection") != 0 ? 1 : 0;

        if (const json* cloud = member(root, "cloud")) {
            as_object(*cloud, "cloud");
            cloudConfigured = true;
            if (const json* v = member(*cloud, "server")) {
                serverAddress = as_string(*v, "cloud.server");
                configuredServer = scan_ws_address(serverAddress);
            }
            if (const json* v = member(*cloud, "sdkCfgAddr")) sdkCfgAddr = as_string(*v, "cloud.sdkCfgAddr");
            else sdkCfgAddr = vendor.updateHost;
            if (UsesConfiguredServerOnly()) defaultServers.insert(defaultServers.begin(), configuredServer);
            if (const json* v = member(*cloud, "connectTimeout")) connectTimeout = as_number(*v, "cloud.connectTimeout");
            if (const json* v = member(*cloud, "serverTimeout")) serverTimeout = as_number(*v, "cloud.serverTimeout");
        }
        if (const json* vad = member(root, "vad")) {
            // "enable" has no default: a "vad" without it is refused.
            const json* v = member(*vad, "enable");
            if (!v) throw MemberError("member 'vad.enable' is missing");
            vadEnabled = as_number_or_flag(*v, "vad.enable") != 0;
        }
        if (const json* log = member(root, "sdkLog")) {
            as_object(*log, "sdkLog");
            if (const json* v = member(*log, "enable")) logEnabled = as_number_or_flag(*v, "sdkLog.enable") == 1;
            if (const json* v = member(*log, "output")) logOutput = as_string(*v, "sdkLog.output");
            // Read last, so a failure above leaves the level as it was.
            if (const json* v = member(*log, "level")) logLevel = static_cast<int32_t>(json_integer(*v, "sdkLog.level", INT32_MIN, INT32_MAX));
            else logLevel = 2;
        }
        if (const json* v = member(root, "native")) {
            nativeText = as_string(*v, "native");
            nativeConfigured = true;
        }
        if (const json* v = member(root, "native_cn")) {
            nativeCnText = as_string(*v, "native_cn");
            nativeConfigured = true;
        }
    } catch (const std::exception& e) {
        errorCode = kErrCfgBadMember;
        errorMessage = kMsgCfgBadMember;
        QLOG(LOG_ERROR, "Config::Config :%s", e.what());
    } catch (...) {
        errorCode = kErrCfgBadMember;
        errorMessage = kMsgCfgBadMember;
        QLOG(LOG_ERROR, "Config::Config :%s", "unknown");
    }
}

bool Config::UsesConfiguredServerOnly() const {
    return !serverAddress.empty() && sdkCfgAddr.empty() && !configuredServer.host.empty();
}

namespace ServerList {
std::vector<ServerEntry> Assign(const Config& config) {
    if (config.UsesConfiguredServerOnly()) return {config.configuredServer};
    if (config.sdkcfg && config.sdkcfg->IsLoaded()) {
        // The cache refuses content without servers, so a loaded one always names some; should it
        // ever name none, the built-in servers are tried rather than a race with no candidate.
        auto servers = config.sdkcfg->ServerListCopy();
        if (!servers.empty()) return servers;
    }
    return config.defaultServers;
}
}  // namespace ServerList

}  // namespace qorel
