#include "config/sdkcfg/sdkcfg.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "util/json_input.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "config/sdkcfg/sdkcfg"

namespace qorel {

using nlohmann::json;
namespace fs = std::filesystem;

Sdkcfg::Sdkcfg() : codecKey_(VendorSettings::Defaults().codecKey) {}

void Sdkcfg::SetCodecKey(std::string codec_key) {
    std::lock_guard<std::mutex> guard(lock_);
    codecKey_ = std::move(codec_key);
}

int Sdkcfg::LoadDefaultFile(const std::string& folder, const std::string& address, HttpPost post) {
    post_ = std::move(post);
    const std::string path = (fs::path(folder) / kFileName).string();
    const bool loaded = InitByPath(path);
    {
        std::lock_guard<std::mutex> guard(lock_);
        loaded_ = loaded;
    }
    std::error_code ec;
    bool due = !fs::exists(path, ec);
    if (!due) {
        const auto written = fs::last_write_time(path, ec);
        due = ec || fs::file_time_type::clock::now() - written > std::chrono::seconds(kRefreshAgeSeconds);
    }
    if (due && !address.empty()) InitByNet(split_url(address), path);
    return 1;
}

bool Sdkcfg::InitByPath(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        QLOG(LOG_ERROR, "func:InitByPath(),open file failed....");
        return false;
    }
    const std::string coded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string key;
    {
        std::lock_guard<std::mutex> guard(lock_);
        key = codecKey_;
    }
    const std::string text = decode_cfg_text(coded, key);
    if (text.empty()) return false;
    return InitByStr(text);
}

bool Sdkcfg::InitByNet(const UrlParts& entry, const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        loaded_ = false;
    }
    if (path.empty()) {
        QLOG(LOG_ERROR, "empty path");
        return false;
    }
    if (!post_) {
        QLOG(LOG_DEBUG, "sdkcfg init by net failed! cfg_global is NULL");
        return false;
    }
    return post_(entry, "/sdk.cfg", [this, path](std::string body) { OnNetResult(body, path); });
}

void Sdkcfg::OnNetResult(const std::string& body, const std::string& path) {
    std::string key;
    {
        std::lock_guard<std::mutex> guard(lock_);
        key = codecKey_;
    }
    // The reply is checked before it touches the cached file, so a bad reply never replaces a
    // good file.
    Content content;
    std::string error;
    const std::string text = decode_cfg_text(body, key);
    if (text.empty()) {
        QLOG(LOG_ERROR, "sdk.cfg reply does not decode, %zu bytes", body.size());
        return;
    }
    if (!Parse(text, content, error)) {
        QLOG(LOG_ERROR, "InitByStr():%s", error.c_str());
        return;
    }
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            QLOG(LOG_ERROR, "open file failed....");
            return;
        }
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        out.close();
        if (!out) {
            QLOG(LOG_ERROR, "open file failed....");
            std::error_code ec;
            fs::remove(temp, ec);
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        QLOG(LOG_ERROR, "open file failed....");
        fs::remove(temp, ec);
        return;
    }
    Apply(std::move(content));
}

bool Sdkcfg::Parse(const std::string& text, Content& out, std::string& error) {
    if (text.empty()) {
        error = "empty content";
        return false;
    }
    try {
        const json root = parse_json(text);
        if (!root.is_object()) throw std::runtime_error("content is not an object");
        const auto read_list = [](const json& v, const char* name) {
            std::vector<ServerEntry> list;
            if (v.is_null()) return list;
            if (!v.is_array()) throw std::runtime_error(std::string(name) + " is not an array");
            for (const auto& e : v) {
                if (!e.is_string()) throw std::runtime_error(std::string(name) + " holds a non-string element");
                list.push_back(scan_ws_address(e.get<std::string>()));
            }
            return list;
        };
        if (const auto it = root.find("sslServerList"); it != root.end()) out.sslServerList = read_list(*it, "sslServerList");
        if (const auto it = root.find("timeout"); it != root.end()) {
            out.timeout = json_integer(*it, "timeout");
            out.hasTimeout = true;
        }
        if (const auto it = root.find("ping"); it != root.end()) {
            out.ping = json_integer(*it, "ping");
            out.hasPing = true;
        }
        const auto servers = root.find("serverList");
        if (servers == root.end()) throw std::runtime_error("no serverList");
        out.serverList = read_list(*servers, "serverList");
        if (out.serverList.empty()) throw std::runtime_error("serverList is empty");
        if (const auto it = root.find("sdklog"); it != root.end()) {
            if (!it->is_object()) throw std::runtime_error("sdklog is not an object");
            for (const auto& [code, texts] : it->items()) {
                std::vector<std::string> list;
                if (!texts.is_null()) {
                    if (!texts.is_array()) throw std::runtime_error("sdklog member is not an array");
                    for (const auto& t : texts) {
                        if (!t.is_string()) throw std::runtime_error("sdklog member holds a non-string");
                        list.push_back(t.get<std::string>());
                    }
                }
                out.logCodes.emplace(code, std::move(list));
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void Sdkcfg::Apply(Content&& content) {
    std::lock_guard<std::mutex> guard(lock_);
    sslServerList_ = std::move(content.sslServerList);
    serverList_ = std::move(content.serverList);
    if (content.hasTimeout) timeout_ = content.timeout;
    if (content.hasPing) ping_ = content.ping;
    // Log codes only grow; a code already known keeps its texts.
    for (auto& [code, texts] : content.logCodes) logCodes_.emplace(code, std::move(texts));
    loaded_ = true;
}

bool Sdkcfg::InitByStr(const std::string& text) {
    if (text.empty()) return false;
    Content content;
    std::string error;
    if (!Parse(text, content, error)) {
        QLOG(LOG_ERROR, "InitByStr():%s", error.c_str());
        return false;
    }
    Apply(std::move(content));
    return true;
}

bool Sdkcfg::HasLogCode(const std::string& code) const {
    std::lock_guard<std::mutex> guard(lock_);
    return logCodes_.count(code) != 0;
}

bool Sdkcfg::IsLoaded() const {
    std::lock_guard<std::mutex> guard(lock_);
    return loaded_;
}

std::vector<ServerEntry> Sdkcfg::ServerListCopy() const {
    std::lock_guard<std::mutex> guard(lock_);
    return serverList_;
}

std::vector<ServerEntry> Sdkcfg::SslServerListCopy() const {
    std::lock_guard<std::mutex> guard(lock_);
    return sslServerList_;
}

int64_t Sdkcfg::Timeout() const {
    std::lock_guard<std::mutex> guard(lock_);
    return timeout_;
}

int64_t Sdkcfg::Ping() const {
    std::lock_guard<std::mutex> guard(lock_);
    return ping_;
}

}  // namespace qorel
