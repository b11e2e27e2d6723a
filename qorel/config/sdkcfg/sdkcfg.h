#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "config/config.h"
#include "util/util.h"

namespace qorel {

// Cached list of evaluation servers published by the vendor's server-list service, kept in the
// coded file "sdk.cfg" of the core's data folder and refreshed from the network when the file is
// missing or older than an hour.
class Sdkcfg {
public:
    // Sends a request without body for path to target's host and port and hands the reply body
    // to on_reply (on the worker thread). Returns false when the request could not be issued.
    using HttpPost = std::function<bool(const UrlParts& target, const std::string& path,
                                        std::function<void(std::string body)> on_reply)>;

    static constexpr const char* kFileName = "sdk.cfg";
    static constexpr int64_t kRefreshAgeSeconds = 3600;

    Sdkcfg();

    void SetCodecKey(std::string codec_key);

    // Loads folder/sdk.cfg and, when the file is missing or older than an hour and an address is
    // given, refreshes it through post (an empty post stands for a handle without network).
    int LoadDefaultFile(const std::string& folder, const std::string& address, HttpPost post);
    bool InitByPath(const std::string& path);
    bool InitByNet(const UrlParts& entry, const std::string& path);
    void OnNetResult(const std::string& body, const std::string& path);
    // Applies a decoded content. A content that is not JSON, has a member of the wrong form or no
    // non-empty "serverList" is refused (false) and changes nothing.
    bool InitByStr(const std::string& text);

    bool HasLogCode(const std::string& code) const;
    bool IsLoaded() const;
    std::vector<ServerEntry> ServerListCopy() const;
    std::vector<ServerEntry> SslServerListCopy() const;
    int64_t Timeout() const;
    int64_t Ping() const;

private:
    struct Content {
        std::vector<ServerEntry> sslServerList;
        std::vector<ServerEntry> serverList;
        bool hasTimeout = false, hasPing = false;
        int64_t timeout = 0, ping = 0;
        std::map<std::string, std::vector<std::string>> logCodes;
    };
    // Reads a decoded content; false with the reason in error when it is not usable.
    static bool Parse(const std::string& text, Content& out, std::string& error);
    void Apply(Content&& content);

    mutable std::mutex lock_;
    std::vector<ServerEntry> sslServerList_;
    std::vector<ServerEntry> serverList_;
    int64_t timeout_ = 0;
    int64_t ping_ = 0;
    std::map<std::string, std::vector<std::string>> logCodes_;
    bool loaded_ = false;
    std::string codecKey_;
    HttpPost post_;
};

}  // namespace qorel
