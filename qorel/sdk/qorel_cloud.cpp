#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include <cctype>

#include "device/device_identity.h"
#include "sdk/qorel.h"
#include "sdk/qorel_instance.h"
#include "util/json_input.h"
#include "util/last_error.h"
#include "util/object_id.h"
#include "util/sdk_log.h"
#include "util/version.h"

#define QOREL_LOG_LABEL "sdk/qorel-cloud"

using nlohmann::json;


using namespace qorel;

extern "C" QOREL_API qorel_handle qorel_new(const char* cfg) {
    try {
        return new_handle(cfg, HandleTimings{});
    } catch (...) {
        set_last_error(1);
        return nullptr;
    }
}

extern "C" QOREL_API int32_t qorel_start(qorel_handle h, const char* param, char id[64], qorel_callback cb,
                                         const void* usrdata) {
    try {
        QLOG(LOG_DEBUG, "start:%s", param ? param : "");
        if (!h) {
            set_last_error(31);
            QLOG(LOG_ERROR, "Engine pointer is empty");
            return -1;
        }
        if (!param) {
            set_last_error(4);
            QLOG(LOG_ERROR, "Incorrect qorel_start_parameters");
            return -1;
        }
        if (!id) {
            set_last_error(32);
            QLOG(LOG_ERROR, "Incorrect id is empty");
            return -1;
        }
        std::memset(id, 0, 64);
        new_object_id(id);
        const std::string request_id(id);
        if (h->code != 0) {
            set_last_error(1);
            h->callCenter->OnError(h->code, h->message);
            return -1;
        }
        if (!h->engine) {
            set_last_error(34);
            QLOG(LOG_ERROR, "Engine of event pointer is empty");
            return -1;
        }
        if (*param == '\0') {
            set_last_error(4);
            QLOG(LOG_ERROR, "Incorrect qorel_start_parameters");
            return -1;
        }
        json parsed;
        try {
            parsed = parse_json(param);
            if (!parsed.is_object()) throw std::runtime_error("not an object");
        } catch (const std::exception&) {
            QLOG(LOG_WARN, "JSON parsing failed. Please ensure that the string you passed in is a UTF-8 string");
            set_last_error(26);
            h->callCenter->OnError(kErrParamNotJson, kMsgParamNotJson);
            return -1;
        }
        parsed["token_id"] = request_id;
        json& app = parsed["app"];
        if (app.is_object()) {
            if (const auto it = app.find("userId"); it != app.end() && it->is_string())
                h->callCenter->SetUserId(it->get<std::string>());
        }
        const std::string text = parsed.dump();
        if (!cb) {
            set_last_error(33);
            QLOG(LOG_ERROR, "Callback function is empty");
            return -1;
        }
        h->callCenter->SetCallback([cb, usrdata, request_id, text](int type, const std::string& message) {
            const std::string out = complete_message(message, request_id, text);
            return static_cast<int>(cb(usrdata, request_id.c_str(), type, out.data(), static_cast<int32_t>(out.size())));
        });
        const int32_t rc = h->engine->Start(Startparam(text));
        if (rc != 0) QLOG(LOG_ERROR, "EngineStart failed......ret = %d", rc);
        return rc;
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API int32_t qorel_feed(qorel_handle h, const void* data, int32_t size) {
    try {
        if (h && h->code != 0 && h->callCenter) {
            h->callCenter->OnError(h->code, h->message);
            return -1;
        }
        int32_t rc = -1;
        if (data && h && h->engine && size > 0) {
            rc = h->engine->Feed(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
            if (rc == 0) return 0;
        } else {
            QLOG(LOG_ERROR, "Incorrect qorel_feed_parameters");
        }
        QLOG(LOG_ERROR, "qorel_feed failed......ret = %d", rc);
        return rc;
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API int32_t qorel_stop(qorel_handle h) {
    try {
        if (h && h->code != 0 && h->callCenter) {
            h->callCenter->OnError(h->code, kMsgCfgNotJson);
            return -1;
        }
        if (h && h->engine) {
            const int32_t rc = h->engine->Stop();
            if (rc == 0) {
                QLOG(LOG_DEBUG, "qorel_stop end");
                return 0;
            }
            QLOG(LOG_ERROR, "qorel_stop failed");
            return rc;
        }
        QLOG(LOG_ERROR, "Incorrect qorel_stop_parameters");
        QLOG(LOG_ERROR, "qorel_stop failed");
        return -1;
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API int32_t qorel_cancel(qorel_handle h) {
    try {
        QLOG(LOG_DEBUG, "qorel_cancel start");
        int32_t rc = -1;
        if (h && h->engine) {
            h->engine->Cancel();
            rc = 0;
        }
        QLOG(LOG_DEBUG, "qorel_cancel end");
        return rc;
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API int32_t qorel_delete(qorel_handle h) {
    try {
        QLOG(LOG_DEBUG, "qorel_delete :%p", static_cast<void*>(h));
        if (!h) return 0;
        h->net->worker().Stop();
        if (h->engine) {
            h->engine->Cancel();
            h->engine.reset();
        }
        if (h->pinger) {
            h->pinger->Stop();
            h->pinger.reset();
        }
        // What is still pending on the network (a server-list download, a log upload) ends
        // here, while the call center and the cache it may report to still exist.
        h->net->Destroy();
        h->callCenter.reset();
        h->sdkcfg.reset();
        h->net.reset();
        delete h;
    } catch (...) {
    }
    return 0;
}

extern "C" QOREL_API int32_t qorel_opt(qorel_handle h, int32_t opt, char* buf, int32_t size) {
    if (static_cast<uint32_t>(opt) > 3 || !buf) return -1;
    if (opt != 1) return 0;
    if (!h || size <= 0) return -1;
    std::memset(buf, 0, static_cast<std::size_t>(size));
    const int n = std::snprintf(buf, static_cast<std::size_t>(size), "{\"version\": \"%s\"}", kSdkVersion);
    if (n < 0) return -1;
    return n < size ? n : static_cast<int32_t>(std::strlen(buf));
}

extern "C" QOREL_API int32_t qorel_get_last_error(void) {
    try {
        return get_last_error();
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API int32_t qorel_get_device_id(char buf[64]) {
    if (!buf) return -1;
    try {
        std::memset(buf, 0, 64);
        std::string udid;
        const int rc = get_device_udid(udid);
        for (std::size_t i = 0; i < udid.size() && i < 63; ++i)
            buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(udid[i])));
        return rc;
    } catch (...) {
        return -1;
    }
}

extern "C" QOREL_API const char* qorel_inquire_oov(qorel_handle, const char*) {
    try {
        QLOG(LOG_DEBUG, "qorel_inquire_oov");
        QLOG(LOG_DEBUG, "It will only take effect when English is included, please change your SDK and try again");
    } catch (...) {
    }
    return "{\"error\":\"Native functionality not included in this SDK\"}";
}
