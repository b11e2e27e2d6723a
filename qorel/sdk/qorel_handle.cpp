#include <cstdlib>
#include <filesystem>

#include <boost/asio/post.hpp>
#include <nlohmann/json.hpp>

#include "callcenter/log_upload.h"
#include "config/vendor_settings.h"
#include "engine/cloud/cloud_engine.h"
#include "network/http/impl/http_session_impl.h"
#include "network/log.h"
#include "sdk/qorel_instance.h"
#include "util/json_input.h"
#include "util/last_error.h"
#include "util/sdk_log.h"
#include "util/version.h"

#define QOREL_LOG_LABEL "sdk/qorel-cloud"

using nlohmann::json;

namespace qorel {

std::string get_sdk_folder() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else return {};
    const fs::path folder = base / "qorel";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    // With its trailing separator: callers append a file name to it.
    return (folder / "").string();
}

std::string sdk_folder_path() { return get_sdk_folder(); }

namespace {

// The server-list download, issued on the worker's context.
Sdkcfg::HttpPost make_sdkcfg_fetch(NetManager* net) {
    return [net](const UrlParts& target, const std::string& path, std::function<void(std::string)> on_reply) {
        boost::asio::post(net->io(), [net, target, path, on_reply] {
            http_post(target.host, target.port, path, [on_reply](const std::string& body) { on_reply(body); }, net);
        });
        return true;
    };
}

}  // namespace

qorel_instance* new_handle(const char* cfg, const HandleTimings& timings) {
    set_last_error(0);
    auto* h = new qorel_instance();
    h->net = NetManager::Create(timings.pollWait);
    h->sdkcfg = std::make_unique<Sdkcfg>();
    auto limiter = std::make_shared<LogUploadLimiter>();
    h->callCenter = CallCenter::Create(h->net.get(), h->sdkcfg.get(), [limiter](const CallCenter::LogUpload& upload) {
        if (limiter->Allow(upload.code)) upload_sdk_log(upload);
    });
    // Every handle has its pinger, a refused one too; its first probe waits for the worker's first
    // pass, so the host a configuration names (below) is the one probed.
    h->pinger = std::make_unique<OptionsPinger>(h->net.get(), VendorSettings::Defaults().pingHost, timings.pingPort,
                                                true, timings.pinger);
    if (!cfg) {
        set_last_error(1);
        QLOG(LOG_DEBUG, "func:qorel_new()Invalid argument");
        h->code = kErrCfgNotJson;
        h->message = kMsgCfgNotJson;
        return h;
    }
    json shown;
    try {
        shown = parse_json(cfg);
        if (!shown.is_object()) throw std::runtime_error("not an object");
    } catch (const std::exception&) {
        set_last_error(1);
        h->code = kErrCfgNotJson;
        h->message = kMsgCfgNotJson;
        return h;
    }
    shown.erase("secretKey");
    // The application key is a credential too: the log shows that one was given, never its text.
    if (shown.contains("appKey") && shown["appKey"].is_string())
        shown["appKey"] = "***";
    Config config(cfg);
    if (config.errorCode != 0) {
        set_last_error(1);
        QLOG(LOG_DEBUG, "cfg: bad conf");
        h->code = config.errorCode;
        h->message = config.errorMessage;
        return h;
    }
    h->callCenter->Init(config);
    h->sdkcfg->SetCodecKey(config.vendor.codecKey);
    h->sdkcfg->LoadDefaultFile(sdk_folder_path(), config.sdkCfgAddr, make_sdkcfg_fetch(h->net.get()));
    config.sdkcfg = h->sdkcfg.get();

    sdk_log_set_level(config.logLevel);
    log_set_level(config.logLevel);
    if (config.logEnabled) {
        sdk_log_open(config.logOutput.c_str());
        log_open_file(config.logOutput.c_str());
    }
    std::string shown_text;
    try {
        shown_text = shown.dump();
    } catch (const std::exception&) {
    }
    QLOG(LOG_WARN, "cfg:%s \n and sdk version is %s", shown_text.c_str(), kSdkVersion);

    h->pinger->SetHost(config.vendor.pingHost);

    CallCenter* cc = h->callCenter.get();
    Engine::SuccessHandler on_success = [cc](const std::string& text, int32_t) { return cc->OnResult(text) != 0; };
    Engine::ErrorHandler on_error = [cc](int32_t code, const std::string& message) { cc->OnError(code, message); };
    auto cloud = std::make_unique<CloudEngine>(config, on_success, on_error, h->net.get(), timings.meeseeks);
    h->engine = std::make_unique<PollEngine>(config, on_success, on_error, std::move(cloud), h->net.get());
    h->net->worker().AddItem(h->engine.get());
    h->net->worker().Start();
    QLOG(LOG_DEBUG, "qorel_new end:");
    return h;
}

}  // namespace qorel
