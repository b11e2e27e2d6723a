#include "callcenter/call_center.h"

#include <nlohmann/json.hpp>

#include "config/sdkcfg/sdkcfg.h"
#include "util/sdk_log.h"
#include "util/version.h"

#define QOREL_LOG_LABEL "callcenter/callcenter"

namespace qorel {

using nlohmann::json;

std::unique_ptr<CallCenter> CallCenter::Create(NetManager* net, Sdkcfg* sdkcfg, LogUploader uploader) {
    return std::unique_ptr<CallCenter>(new CallCenter(net, sdkcfg, std::move(uploader)));
}

CallCenter::CallCenter(NetManager* net, Sdkcfg* sdkcfg, LogUploader uploader)
    : net_(net), sdkcfg_(sdkcfg), uploader_(std::move(uploader)) {}

void CallCenter::Init(const Config& config) { config_ = config; }

void CallCenter::SetCallback(Callback callback) {
    std::lock_guard<std::mutex> guard(lock_);
    callback_ = std::move(callback);
}

void CallCenter::SetUserId(std::string user_id) {
    std::lock_guard<std::mutex> guard(lock_);
    userId_ = std::move(user_id);
}

void CallCenter::Deliver(const std::string& text) {
    Callback callback;
    {
        std::lock_guard<std::mutex> guard(lock_);
        callback = callback_;
    }
    // Called outside the lock: the callback may call back into the core.
    if (callback) callback(1, text);
}

int CallCenter::OnResult(const std::string& text) {
    json message;
    try {
        message = json::parse(text);
    } catch (const json::exception&) {
        return 0;
    }
    std::string out;
    try {
        out = message.dump();
    } catch (const json::exception& e) {
        QLOG(LOG_ERROR, "OnResult dump:%s", e.what());
        return 0;
    }
    Deliver(out);

    int32_t code = 0;
    int final = 0;
    if (message.is_object()) {
        if (const auto it = message.find("errId"); it != message.end()) {
            if (it->is_number_integer() || it->is_number_unsigned()) code = static_cast<int32_t>(it->get<int64_t>());
            else if (it->is_number_float()) code = static_cast<int32_t>(it->get<double>());
        } else if (message.contains("error_msg")) {
            code = kErrServiceMessageOnly;
        }
        if (const auto it = message.find("eof"); it != message.end()) {
            final = (it->is_number() && it->get<double>() != 0) || (it->is_boolean() && it->get<bool>()) ? 1 : 0;
        }
    }
    ReportError(code);
    return final;
}

std::string CallCenter::ErrorText(int32_t code, const std::string& message) {
    const json error = {{"errId", static_cast<uint32_t>(code)}, {"eof", 1}, {"error", message}, {"version", kSdkVersion}};
    return error.dump();
}

void CallCenter::OnError(int32_t code, const std::string& message) {
    std::string text;
    try {
        text = ErrorText(code, message);
    } catch (const json::exception& e) {
        QLOG(LOG_ERROR, "OnError dump:%s", e.what());
    }
    Deliver(text);
    ReportError(code);
}

void CallCenter::ReportError(int32_t code) {
    QLOG(LOG_DEBUG, "on error :%d", code);
    if (!config_.logEnabled || !sdkcfg_ || !sdkcfg_->IsLoaded() || !sdkcfg_->HasLogCode(std::to_string(code))) return;
    QLOG(LOG_DEBUG, "post error:%d", code);
    if (!uploader_) return;
    LogUpload upload;
    upload.logPath = config_.logOutput;
    upload.appKey = config_.appKey;
    upload.code = code;
    upload.endpoint = UrlParts{config_.vendor.logHost, kLogUploadPort, ""};
    upload.net = net_;
    upload.codecKey = config_.vendor.codecKey;
    {
        std::lock_guard<std::mutex> guard(lock_);
        upload.userId = userId_;
    }
    uploader_(upload);
}

std::string complete_message(const std::string& text, const std::string& request_id,
                             const std::string& start_param_json) {
    try {
        json message = json::parse(text);
        if (!message.is_object() || !message.contains("eof")) return text;
        const json param = json::parse(start_param_json);
        if (message["eof"].get<int64_t>() == 1 && !message.contains("tokenId")) message["tokenId"] = request_id;
        if (param.is_object() && param.contains("request")) {
            const json& request = param["request"];
            if (!message.contains("refText") && request.is_object() && request.contains("refText"))
                message["refText"] = request["refText"];
            if (!message.contains("params")) {
                const bool no_params = request.is_object() && request.contains("getParam") &&
                                       request["getParam"].get<int64_t>() == 0;
                if (!no_params) {
                    message["params"]["request"] = request;
                    if (param.contains("audio")) message["params"]["audio"] = param["audio"];
                }
            }
        }
        return message.dump();
    } catch (const std::exception&) {
        return text;
    }
}

}  // namespace qorel
