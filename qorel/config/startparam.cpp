#include "config/startparam.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <ctime>
#include <stdexcept>

#include "config/config.h"
#include "util/json_input.h"
#include "util/sdk_log.h"
#include "util/sha1.h"

#define QOREL_LOG_LABEL "config/startparam"

namespace qorel {

using nlohmann::json;

namespace {

struct ParamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void wrong(const char* key, const json& v, const char* wanted) {
    throw ParamError(std::string("'") + key + "' must be " + wanted + ", is " + v.type_name());
}

const json* find(const json* obj, const char* key) {
    if (!obj || !obj->is_object()) return nullptr;
    const auto it = obj->find(key);
    return it == obj->end() ? nullptr : &*it;
}

// A nested object: absent or null count as absent; any other non-object is refused.
const json* object_member(const json* obj, const char* key) {
    const json* v = find(obj, key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_object()) wrong(key, *v, "an object");
    return v;
}

void read_text(const json* obj, const char* key, std::string& out) {
    if (const json* v = find(obj, key)) {
        if (!v->is_string()) wrong(key, *v, "a string");
        out = v->get<std::string>();
    }
}

int64_t number_value(const char* key, const json& v, bool flag_ok, int64_t lo, int64_t hi) {
    if (!flag_ok && v.is_boolean()) wrong(key, v, "a number");
    return json_integer_or_flag(v, key, lo, hi);
}

void read_int32(const json* obj, const char* key, int32_t& out, bool flag_ok = true) {
    if (const json* v = find(obj, key)) out = static_cast<int32_t>(number_value(key, *v, flag_ok, INT32_MIN, INT32_MAX));
}

void read_flag(const json* obj, const char* key, bool& out) {
    if (const json* v = find(obj, key)) out = number_value(key, *v, true, INT64_MIN / 2, INT64_MAX / 2) != 0;
}

int32_t decimal_code(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i++] - '0');
        if (value > int64_t(INT32_MAX) + 1) throw ParamError("reassessId entry '" + text + "' is out of range");
    }
    if (i == first) throw ParamError("reassessId entry '" + text + "' is not a number");
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN) throw ParamError("reassessId entry '" + text + "' is out of range");
    return static_cast<int32_t>(value);
}

}  // namespace

Startparam::Startparam(std::string param_text) : text(std::move(param_text)) {
    try {
        const json root = parse_json(text);
        const json* r = &root;

        read_text(r, "coreProvideType", coreProvideType);
        if (const json* list = find(r, "reassessId")) {
            if (!list->is_array()) wrong("reassessId", *list, "a list of texts");
            for (const auto& e : *list) {
                if (!e.is_string()) wrong("reassessId", e, "a list of texts");
                const std::string code = e.get<std::string>();
                if (!code.empty()) reassessId.push_back(decimal_code(code));
            }
        }
        read_flag(r, "enforceFeed", enforceFeed);
        read_flag(r, "networkDiagnosis", networkDiagnosis);
        read_text(r, "customized_sig_url", customized_sig_url);
        if (const json* sig = object_member(r, "customized_sig")) {
            if (const json* c = object_member(sig, "connect")) {
                read_text(c, "sig", connectSig);
                read_text(c, "timestamp", connectTimestamp);
            }
            if (const json* s = object_member(sig, "start")) {
                read_text(s, "sig", startSig);
                read_text(s, "timestamp", startTimestamp);
                read_text(s, "userId", startUserId);
            }
        }
        read_text(r, "token_id", tokenId);
        read_flag(r, "soundIntensityEnable", soundIntensityEnable);

        if (find(r, "request")) {
            hasRequest = true;
            const json* request = object_member(r, "request");
            if (find(request, "coreType")) read_text(request, "coreType", coreType);
            else coreTypeMissing = true;
            if (const json* v = find(request, "serverTimeout"))
                serverTimeout = number_value("serverTimeout", *v, false, INT64_MIN, INT64_MAX);
            const json* vad = object_member(r, "vad");
            read_int32(vad, "seek", vadSeek);
            read_int32(vad, "ref_length", vadRefLength);
            read_text(request, "refText", refText);
            read_text(request, "refAudio", refAudio);
        }

        const json* app = object_member(r, "app");
        read_text(app, "userId", userId);
        const json* audio = object_member(r, "audio");
        read_text(audio, "audioType", audioType);
        read_int32(audio, "sampleRate", sampleRate);
        if (const json* v = find(audio, "max_ogg_delay"); v && v->is_number()) {
            try {
                maxOggDelay = static_cast<int32_t>(number_value("max_ogg_delay", *v, false, INT32_MIN, INT32_MAX));
            } catch (const JsonNumberError&) {
                // Any value that is not a usable number counts as absent.
            }
        }
        read_int32(audio, "channel", channel);

        if (audioType == "wav") {
            const json* c = find(audio, "compress");
            if (!c) {
                compress = "opus";
            } else {
                std::string given;
                read_text(audio, "compress", given);
                if (given == "speex" || given == "opus") compress = "opus";
                else if (!given.empty()) compress = "raw";
            }
        }
        valid = true;
    } catch (const std::exception& e) {
        QLOG(LOG_ERROR, "Startparam::Startparam :%s", e.what());
    } catch (...) {
        QLOG(LOG_ERROR, "Startparam::Startparam :%s", "unknown");
    }
}

int32_t Startparam::Check(std::string& msg, const Config& config) const {
    struct Refusal { bool refused; int32_t code; const char* message; };
    const bool all_customized = !startSig.empty() && !connectSig.empty() && !connectTimestamp.empty() &&
                                !startTimestamp.empty() && !startUserId.empty();
    const bool has_signing = !config.secretKey.empty() || !customized_sig_url.empty() || all_customized;
    const Refusal order[] = {
        {!hasRequest, kErrNoRequest, "No request info in param."},
        {audioType.empty(), kErrNoAudio, "No audio info in param"},
        {audioType == "wav" && sampleRate != 16000, kErrSampleRate, "The audio's sampleRate is invalid"},
        {audioType == "wav" && channel != 1, kErrChannel, "The audio's channel is invalid"},
        {coreTypeMissing, kErrCoreType, "param:request:coreType is invalid."},
        {!has_signing, kErrNoSigningSource, "secretkey,customized_sig or customized_sig_url provide at least one."},
        {coreProvideType == "native", kErrNoNative, "No native module"},
    };
    for (const auto& r : order) {
        if (r.refused) {
            msg = r.message;
            return r.code;
        }
    }
    return 0;
}

int Startparam::GetSig(std::string& sig, std::string& timestamp, bool for_start, std::string* user_id,
                       const UrlFetcher& fetch) const {
    if (!customized_sig_url.empty()) {
        const std::string reply = fetch ? fetch(customized_sig_url, 5) : std::string();
        try {
            const json doc = parse_json(reply);
            const json* part = object_member(&doc, for_start ? "start" : "connect");
            if (!part) return 0;
            read_text(part, "sig", sig);
            read_text(part, "timestamp", timestamp);
            if (for_start && user_id) read_text(part, "userId", *user_id);
        } catch (const std::exception&) {
            return -1;
        }
        return 0;
    }
    if (for_start) {
        if (startSig.empty()) return -1;
        sig = startSig;
        timestamp = startTimestamp;
        if (user_id) *user_id = startUserId;
    } else {
        if (connectSig.empty()) return -1;
        sig = connectSig;
        timestamp = connectTimestamp;
    }
    return 0;
}

std::string Startparam::Build(const Config& config, bool include_user_id, const UrlFetcher& fetch) const {
    return BuildAt(config, include_user_id, static_cast<uint32_t>(std::time(nullptr)), fetch);
}

std::string Startparam::BuildAt(const Config& config, bool include_user_id, uint32_t now_seconds,
                                const UrlFetcher& fetch) const {
    json cmd = json::object();
    std::string out;
    // What had been built when a step failed: nothing when the failure came before the first
    // member or when even that cannot be written.
    const auto built_so_far = [&cmd]() -> std::string {
        if (cmd.empty()) return {};
        try {
            return cmd.dump();
        } catch (...) {
            return {};
        }
    };
    try {
        // The signing values come first; the caller's fetcher for "customized_sig_url" runs here,
        // so its failure is one of the command's, not the orchestrator's.
        std::string sig, timestamp, user = userId;
        if (!config.secretKey.empty()) {
            timestamp = std::to_string(now_seconds);
            sig = sha1_hex(config.appKey + timestamp + (include_user_id ? userId : std::string()) + config.secretKey);
        } else if (GetSig(sig, timestamp, true, &user, fetch) != 0) {
            sig.clear();
            timestamp.clear();
            user = userId;
        }

        cmd["cmd"] = "start";
        json& param = cmd["param"];
        param["coreProvideType"] = "cloud";
        param["app"] = {{"applicationId", config.appKey}, {"timestamp", timestamp}, {"sig", sig}, {"userId", user}};
        const json root = parse_json(text);
        const json* audio = find(&root, "audio");
        param["audio"] = audio ? *audio : json();
        const json* request = find(&root, "request");
        param["request"] = request ? *request : json();
        if (const json* token = find(&root, "token_id")) param["request"]["tokenId"] = *token;
        if (compress == "opus") param["audio"]["audioType"] = "opus";
        out = cmd.dump();
    } catch (const std::exception& e) {
        QLOG(LOG_ERROR, "package:%s", e.what());
        out = built_so_far();
    } catch (...) {
        QLOG(LOG_ERROR, "package:%s", "unknown");
        out = built_so_far();
    }
    QLOG(LOG_DEBUG, "START:%s", out.c_str());
    return out;
}

}  // namespace qorel
