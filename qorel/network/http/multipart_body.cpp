#include "network/http/multipart_body.h"

#include <nlohmann/json.hpp>

#include "util/json_input.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "network/http/mutilpart_body"

namespace qorel {

using nlohmann::json;

namespace {
constexpr const char* kCrlf = "\r\n";

std::string text_part(const UploadParts& parts) {
    json value;
    try {
        if (!parts.start.empty()) value["start"] = parse_json(parts.start);
        if (!parts.connect.empty()) value["connect"] = parse_json(parts.connect);
    } catch (const json::exception& e) {
        sdk_log_print(LOG_ERROR, QOREL_LOG_LABEL, __LINE__, "DumpStr", "exception:%s", e.what());
    }
    try {
        return value.dump();
    } catch (const json::exception& e) {
        sdk_log_print(LOG_ERROR, QOREL_LOG_LABEL, __LINE__, "DumpStr", "exception:%s", e.what());
        return "null";
    }
}
}  // namespace

std::string multipart_body(const UploadParts& parts) {
    const std::string boundary = kMultipartBoundary;
    const std::string text = text_part(parts);
    std::string body;
    body.reserve(text.size() + parts.audio.size() + 256);
    body += "--" + boundary + kCrlf;
    body += std::string("Content-Disposition: form-data;") + " name=\"text\"" + kCrlf;
    body += std::string("Content-Type: text/json") + kCrlf;
    body += kCrlf;
    body += text;
    body += kCrlf + ("--" + boundary) + kCrlf;
    body += std::string("Content-Disposition: form-data;") + " name=\"audio\"" + kCrlf;
    body += std::string("Content-Type: audio/wav") + kCrlf;
    body += kCrlf;
    body += parts.audio;
    body += kCrlf + ("--" + boundary) + "--";
    return body;
}

std::string multipart_headers() {
    return std::string("Content-Type: multipart/form-data; ") + "boundary=" + kMultipartBoundary + kCrlf +
           "Request-Index: 0" + kCrlf;
}

}  // namespace qorel
