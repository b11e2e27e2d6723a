#include "callcenter/call_center.h"

#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "config/sdkcfg/sdkcfg.h"
#include "util/json_input.h"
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

namespace {
// "eof" as an integer: true and false count as 1 and 0, a value of any other kind as 0.
int64_t eof_value(const json& eof) {
    if (eof.is_boolean() || eof.is_number()) return json_integer_or_flag(eof, "eof");
    return 0;
}
}  // namespace

ServiceMessage read_service_message(const std::string& text) {
    ServiceMessage out;
    out.value = parse_json(text);
    const json& message = out.value;
    if (!message.is_object()) return out;
    if (const auto it = message.find("errId"); it != message.end()) {
        if (it->is_number()) out.errorCode = static_cast<int32_t>(json_integer(*it, "errId", INT32_MIN, INT32_MAX));
    } else if (message.contains("error_msg")) {
        out.errorCode = kErrServiceMessageOnly;
    }
    if (const auto it = message.find("eof"); it != message.end()) out.final = eof_value(*it) != 0;
    return out;
}

int CallCenter::OnResult(const std::string& text) {
    ServiceMessage message;
    try {
        message = read_service_message(text);
    } catch (const std::exception&) {
        return 0;
    }
    std::string out;
    try {
        out = message.value.dump();
    } catch (const json::exception& e) {
        QLOG(LOG_ERROR, "OnResult dump:%s", e.what());
        return 0;
    }
    Deliver(out);
    ReportError(message.errorCode);
    return message.final ? 1 : 0;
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

namespace {
// A member read as an integer (true and false as 1 and 0); nothing for any other kind of value or
// a number out of range.
std::optional<int64_t> integer_of(const json& value) {
    if (!value.is_boolean() && !value.is_number()) return std::nullopt;
    try {
        return json_integer_or_flag(value, "member");
    } catch (const JsonNumberError&) {
        return std::nullopt;
    }
}
}  // namespace

std::string complete_message(const std::string& text, const std::string& request_id,
                             const std::string& start_param_json) {
    try {
        json message = parse_json(text);
        if (!message.is_object() || !message.contains("eof")) return text;
        const json param = parse_json(start_param_json);
        // An "eof" that is no integer is not 1 (no "tokenId"), and a "getParam" that is no integer
        // is not 0 ("params" stay): the message is still completed with what applies.
        if (integer_of(message["eof"]) == 1 && !message.contains("tokenId")) message["tokenId"] = request_id;
        if (param.is_object() && param.contains("request")) {
            const json& request = param["request"];
            if (!message.contains("refText") && request.is_object() && request.contains("refText"))
                message["refText"] = request["refText"];
            if (!message.contains("params")) {
                const bool no_params =
                    request.is_object() && request.contains("getParam") && integer_of(request["getParam"]) == 0;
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
