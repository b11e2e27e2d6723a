#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "config/config.h"
#include "util/util.h"

namespace qorel {

class NetManager;
class Sdkcfg;

constexpr int32_t kErrNetwork = 20009;
constexpr int32_t kErrServiceMessageOnly = 20015;  // "error_msg" without "errId"; never sent
constexpr int32_t kErrServerTimeout = 20013;
constexpr const char* kLogUploadPort = "8032";

// The one way back from a handle to its caller: turns results and errors into the callback's
// JSON texts and decides whether the core's log is uploaded.
class CallCenter {
public:
    // (message type, message text) -> the caller's answer (not used).
    using Callback = std::function<int(int type, const std::string& text)>;

    struct LogUpload {
        std::string logPath;
        std::string appKey;
        int32_t code = 0;
        UrlParts endpoint;
        NetManager* net = nullptr;
        std::string userId;
        std::string codecKey;
    };
    using LogUploader = std::function<void(const LogUpload&)>;

    static std::unique_ptr<CallCenter> Create(NetManager* net, Sdkcfg* sdkcfg, LogUploader uploader = {});

    void Init(const Config& config);
    void SetCallback(Callback callback);
    void SetUserId(std::string user_id);

    // Delivers a service message or a sound-intensity report (a text that is not JSON is
    // dropped). Returns 1 when the message ends the request (a non-zero "eof"), else 0.
    int OnResult(const std::string& text);
    // Delivers a core error {"eof":1,"errId":code,"error":message,"version":...}.
    void OnError(int32_t code, const std::string& message);
    void ReportError(int32_t code);

    // The core-error text as OnError delivers it; throws when the message is not valid UTF-8.
    static std::string ErrorText(int32_t code, const std::string& message);

private:
    CallCenter(NetManager* net, Sdkcfg* sdkcfg, LogUploader uploader);
    void Deliver(const std::string& text);

    std::mutex lock_;
    Callback callback_;
    std::string userId_;
    Config config_;
    NetManager* net_;
    Sdkcfg* sdkcfg_;
    LogUploader uploader_;
};

// What the core reads from a service message. Throws (a json::exception or JsonNumberError) for a
// text that is not JSON, is nested too deeply or has an "errId" or "eof" out of range: such a
// message is malformed.
struct ServiceMessage {
    nlohmann::json value;
    // "errId" when it is a number; else 20015 when the object has "error_msg"; else 0.
    int32_t errorCode = 0;
    // "eof" read as an integer (true and false as 1 and 0) is not 0; any other "eof" value, or
    // none, leaves the request open.
    bool final = false;
};
ServiceMessage read_service_message(const std::string& text);

// Completes a message for the caller of one start: for a message with "eof", adds "tokenId"
// (when "eof" is 1), "refText" and "params" from the start parameter where the message lacks
// them ("params" not when "request"."getParam" is 0). Other texts come back unchanged.
std::string complete_message(const std::string& text, const std::string& request_id,
                             const std::string& start_param_json);

}  // namespace qorel
