#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorel {

class Config;

// Codes and messages of the start check.
constexpr int32_t kErrParamNotJson = 20000;
constexpr int32_t kErrNoRequest = 20001;
constexpr int32_t kErrNoAudio = 20002;
constexpr int32_t kErrSampleRate = 20003;
constexpr int32_t kErrChannel = 20004;
constexpr int32_t kErrCoreType = 20006;
constexpr int32_t kErrNoNative = 20011;
constexpr int32_t kErrNoSigningSource = 20029;
inline constexpr const char* kMsgParamNotJson = "Param is not json";

// A start parameter, parsed once into its typed values; keeps the text for building the start
// command. Copied by value between the engines and the request orchestration.
class Startparam {
public:
    // Synchronous GET of a URL with a limit in seconds; the reply body, or empty on failure.
    using UrlFetcher = std::function<std::string(const std::string& url, int seconds)>;

    Startparam() = default;
    explicit Startparam(std::string text);

    // 0 when the parameter may be sent, else the first refusal's code with its message in msg.
    int32_t Check(std::string& msg, const Config& config) const;

    // The "start" command; include_user_id is set for the HTTP upload's copy and only changes
    // what the signature covers. fetch serves "customized_sig_url".
    std::string Build(const Config& config, bool include_user_id, const UrlFetcher& fetch = {}) const;
    std::string BuildAt(const Config& config, bool include_user_id, uint32_t now_seconds,
                        const UrlFetcher& fetch = {}) const;

    // Signature supplied by the caller instead of a secret key: from "customized_sig_url" when
    // set, else from "customized_sig". 0, or -1 when the needed part is missing.
    int GetSig(std::string& sig, std::string& timestamp, bool for_start, std::string* user_id,
               const UrlFetcher& fetch = {}) const;

    bool hasRequest = false;
    bool coreTypeMissing = false;
    std::string coreProvideType = "cloud";
    std::string coreType;
    std::string refText;
    std::string refAudio;
    int64_t serverTimeout = 0;
    int32_t vadSeek = 60;
    int32_t vadRefLength = 0;
    std::string userId;
    std::string audioType = "wav";
    int32_t sampleRate = 16000;
    int32_t maxOggDelay = 48000;
    int32_t channel = 1;
    std::string compress;
    bool soundIntensityEnable = false;
    bool enforceFeed = false;
    bool networkDiagnosis = false;
    std::vector<int32_t> reassessId;
    std::string tokenId;
    std::string customized_sig_url;
    std::string connectSig, connectTimestamp;
    std::string startSig, startTimestamp, startUserId;
    bool valid = false;
    std::string text;
};

}  // namespace qorel
