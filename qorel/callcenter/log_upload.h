#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "callcenter/call_center.h"

namespace qorel {

inline constexpr const char* kLogUploadPath = "/s";

// Header lines and multipart body of one log upload. The log text is masked again before it is
// coded, so no signature, secret key or user id of a line written by anyone but our own logger
// leaves the machine in the clear.
struct LogUploadRequest {
    std::string headers;
    std::string body;
};
LogUploadRequest build_log_upload(const std::string& log_text, const std::string& app_key, int32_t code,
                                  const std::string& user_id, const std::string& token_id, const std::string& codec_key);

// Reads the log file and posts it to the log endpoint on the handle's worker; the answer is not
// looked at. A missing file sends nothing.
void upload_sdk_log(const CallCenter::LogUpload& upload);

// At most one upload per error code per minute: a run of the same failure would otherwise send
// the whole, growing log again with every report.
class LogUploadLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kInterval{60};
    bool Allow(int32_t code, Clock::time_point now = Clock::now());

private:
    std::mutex lock_;
    std::map<int32_t, Clock::time_point> last_;
};

}  // namespace qorel
