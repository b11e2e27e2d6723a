#include "callcenter/log_upload.h"

#include <fstream>
#include <new>

#include <boost/asio/post.hpp>

#include "network/http/impl/http_session_impl.h"
#include "network/http/multipart_body.h"
#include "network/net_manager.h"
#include "util/object_id.h"
#include "util/sdk_log.h"
#include "util/util.h"

#define QOREL_LOG_LABEL "util/util"

namespace qorel {

LogUploadRequest build_log_upload(const std::string& log_text, const std::string& app_key, int32_t code,
                                  const std::string& user_id, const std::string& token_id, const std::string& codec_key) {
    LogUploadRequest r;
    const std::string boundary = kMultipartBoundary;
    r.headers = "sdklog:{\"errId\":" + std::to_string(code) + ",\"tokenId\":\"" + token_id + "\"}\r\n";
    r.headers += "appKey:" + app_key + "\r\n";
    if (!user_id.empty()) r.headers += "uerId:" + user_id + "\r\n";
    r.headers += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    const std::string payload = encode_cfg_text(mask_secret_fields(log_text), codec_key);
    if (payload.empty()) {
        QLOG(LOG_ERROR, "func:Secure::code() failed....");
        return {};
    }
    r.body = "--" + boundary + "\r\n";
    r.body += "Content-Disposition: form-data; name=\"text\";filename=\"sdklog.txt\"\r\n";
    r.body += "Content-Type: multipart/form-data\r\n\r\n";
    r.body += payload;
    r.body += "\r\n--" + boundary + "--";
    return r;
}

void upload_sdk_log(const CallCenter::LogUpload& upload) {
    if (!upload.net) return;
    const std::string token = new_object_id();
    std::ifstream in(upload.logPath, std::ios::binary | std::ios::ate);
    if (!in) return;
    const std::streamoff size = in.tellg();
    if (size < 0) return;
    // The log grows for as long as the process runs: a file too large to hold is not sent, and
    // the error report that asked for it goes on (this runs inside a delivery on the worker).
    std::string text;
    try {
        text.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        QLOG(LOG_ERROR, "bef_cmp is NULL");
        return;
    }
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    in.close();
    try {
        LogUploadRequest request =
            build_log_upload(text, upload.appKey, upload.code, upload.userId, token, upload.codecKey);
        if (request.body.empty()) return;
        NetManager* net = upload.net;
        const UrlParts endpoint = upload.endpoint;
        // Network objects live on the worker; the error may be reported on the caller's thread.
        boost::asio::post(net->io(), [net, endpoint, request = std::move(request)] {
            http_post_log(endpoint.host, endpoint.port, kLogUploadPath, request.body, request.headers,
                          [](const std::string&) {}, net);
        });
    } catch (const std::bad_alloc&) {
        QLOG(LOG_ERROR, "aft_cmp is NULL");
    }
}

bool LogUploadLimiter::Allow(int32_t code, Clock::time_point now) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto it = last_.find(code);
    if (it != last_.end() && now - it->second < kInterval) return false;
    last_[code] = now;
    return true;
}

}  // namespace qorel
