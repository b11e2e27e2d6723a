#include "meeseeks/meeseeks.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "callcenter/call_center.h"
#include "device/sdk_info.h"
#include "network/http/impl/http_session_impl.h"
#include "network/net_manager.h"
#include "network/websocket/candidates.h"
#include "util/json_input.h"
#include "util/opus_ogg_encoder.h"
#include "util/sdk_log.h"
#include "util/sha1.h"

#define QOREL_LOG_LABEL "meeseeks/meeseeks"

namespace qorel {

using nlohmann::json;

bool EvalData::IsComplete() {
    paramNotJson = false;
    if (!param.valid || stopKind == 0) return false;
    try {
        const json parsed = parse_json(param.text);
        (void)parsed;
        return true;
    } catch (const std::exception& e) {
        paramNotJson = true;
        ::qorel::sdk_log_print(LOG_ERROR, "meeseeks/evaldata", __LINE__, "meeseeks/evaldata:" QOREL_LOG_STR(__LINE__),
                               "IsComplete: %s please check your param: %s", e.what(), param.text.c_str());
        return false;
    }
}

void EvalData::Reset() {
    param = Startparam();
    stopKind = 0;
    stopText.clear();
    feeds.clear();
}

namespace {
template <typename F>
auto guarded(const std::shared_ptr<Meeseeks*>& alive, F f) {
    std::weak_ptr<Meeseeks*> weak = alive;
    return [weak, f](auto&&... args) {
        if (auto p = weak.lock()) f(**p, std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

Meeseeks::Meeseeks(NetManager* net, const Config& config, ResultHandler on_result, ErrorHandler on_error,
                   Timings timings)
    : net_(net),
      onResult_(std::move(on_result)),
      onError_(std::move(on_error)),
      config_(config),
      timings_(timings),
      serverTimer_(net->io()),
      retryTimer_(net->io()),
      alive_(std::make_shared<Meeseeks*>(this)) {
    if (!config_.defaultServers.empty()) httpServer_ = config_.defaultServers.front();
}

Meeseeks::~Meeseeks() {
    QLOG(LOG_DEBUG, "Rick is back");
    alive_.reset();
    if (auto ws = ws_.lock()) ws->Shutdown();
    if (auto http = http_.lock()) http->Close();
    // Candidates still racing would otherwise connect for nobody.
    if (candidates_) candidates_->ShutdownAll();
    candidates_.reset();
    encoder_.reset();
    if (serverTimerArmed_) serverTimer_.cancel();
    if (retryTimerArmed_) retryTimer_.cancel();
}

WebsocketSession::Handlers Meeseeks::WebsocketHandlers() {
    WebsocketSession::Handlers h;
    h[kWsMessage] = guarded(alive_, [](Meeseeks& m, const std::shared_ptr<WebsocketSession>&, const std::string& t) {
        m.OnMessage(t);
    });
    h[kWsOpen] = guarded(alive_, [](Meeseeks& m, const std::shared_ptr<WebsocketSession>& s, const std::string&) {
        m.OnConnected(s);
    });
    h[kWsError] = guarded(alive_, [](Meeseeks& m, const std::shared_ptr<WebsocketSession>&, const std::string& t) {
        m.OnBroken(t);
    });
    return h;
}

void Meeseeks::OnEvent(int32_t kind, const std::string& data) {
    std::vector<RequestItem> items;
    if (kind == kItemStart) {
        Startparam param(data);
        const std::string start = param.Build(config_, false, fetch_url_sync);
        eval_.param = param;
        items.push_back({kItemStart, start});
        StartRequest(param);
    } else if (kind == kItemAudio) {
        std::string audio = data;
        if (param_.compress == "opus") audio = encoder_ ? encoder_->Encode(data) : std::string();
        if (!audio.empty()) {
            items.push_back({kItemAudio, audio});
            eval_.feeds.push_back({kItemAudio, audio});
        }
    } else if (kind == kItemStop) {
        if (param_.compress == "opus" && encoder_) {
            const std::string rest = encoder_->Finish();
            encoder_.reset();
            if (!rest.empty()) {
                items.push_back({kItemAudio, rest});
                eval_.feeds.push_back({kItemAudio, rest});
            }
        }
        items.push_back({kItemStop, data});
        eval_.stopKind = kItemStop;
        eval_.stopText = data;
        ArmServerTimeout();
    } else {
        return;
    }

    for (const auto& item : items) {
        if (auto ws = ws_.lock()) {
            ws->Send(item);
        } else if (state_ == 1) {
            std::lock_guard<std::recursive_mutex> guard(lock_);
            pending_.push_back(item);
        } else if (state_ == 3) {
            HttpRetry();
            break;
        }
        // Otherwise (idle, or connected without a live session) the item has nowhere to go.
    }
}

void Meeseeks::StartRequest(const Startparam& param) {
    CancelServerTimer();
    param_ = param;
    eval_.path = "/" + param.coreType;
    if (param.compress == "opus") {
        encoder_ = std::make_unique<OpusOggEncoder>();
        encoder_->Init(16000, param.maxOggDelay);
        encoder_->Header();
    }
    if (auto ws = ws_.lock()) {
        if (ws->Path() == eval_.path) return;
        ws->Shutdown();
        ws_.reset();
    }
    WebSocketRoll(eval_.path);
    state_ = 1;
}

void Meeseeks::WebSocketRoll(const std::string& path) {
    QLOG(LOG_DEBUG, "ws_roll");
    const int64_t timeout = config_.connectTimeout > 0 ? config_.connectTimeout : 20;
    QLOG(LOG_DEBUG, "set connect timeout %lld", static_cast<long long>(timeout));
    candidates_ = Candidates::Create(net_, config_.vendor.wsKeySuffix);
    candidates_->Elect(ServerList::Assign(config_), path, WebsocketHandlers(), config_.signingMode, timeout);
    QLOG(LOG_DEBUG, "WebSocketRoll end");
}

void Meeseeks::OnConnected(const std::shared_ptr<WebsocketSession>& session) {
    QLOG(LOG_DEBUG, "sesion:%s%s connected", session->Host().c_str(), session->Path().c_str());
    if (ws_.expired() && session->Path() == "/" + param_.coreType) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        QLOG(LOG_DEBUG, " choose this connected");
        ws_ = session;
        session->closing = false;
        SendConnect();
        state_ = 2;
        while (!pending_.empty()) {
            session->Send(pending_.front());
            pending_.erase(pending_.begin());
        }
    } else {
        QLOG(LOG_DEBUG, " but close this");
        session->Shutdown();
    }
}

void Meeseeks::SendConnect() {
    if (auto ws = ws_.lock()) ws->Send({kItemConnect, BuildConnect(1)});
}

std::string Meeseeks::BuildConnect(int protocol) const {
    std::string text;
    try {
        const uint32_t t = static_cast<uint32_t>(std::time(nullptr));
        std::string sig, timestamp;
        if (!config_.secretKey.empty()) {
            timestamp = std::to_string(t);
            sig = sha1_hex(config_.appKey + timestamp + config_.secretKey);
        } else if (param_.GetSig(sig, timestamp, false, nullptr, fetch_url_sync) != 0) {
            sig.clear();
            timestamp.clear();
        }
        const SdkInfo info = sdk_info();
        json connect = {
            {"cmd", "connect"},
            {"param",
             {{"app", {{"applicationId", config_.appKey}, {"timestamp", timestamp}, {"sig", sig}}},
              {"sdk",
               {{"version", static_cast<uint32_t>(info.version)},
                {"source", static_cast<int>(info.source)},
                {"arch", info.arch},
                {"protocol", static_cast<uint32_t>(protocol)},
                {"os", info.os},
                {"os_version", info.os_version},
                {"product", info.product}}}}}};
        text = connect.dump();
    } catch (const std::exception& e) {
        QLOG(LOG_ERROR, "exception:%s", e.what());
        text.clear();
    } catch (...) {
        QLOG(LOG_ERROR, "exception:%s", "unknown");
        text.clear();
    }
    QLOG(LOG_DEBUG, "CONNECT:%s", text.c_str());
    return text;
}

bool Meeseeks::IsFinal(const std::string& text) {
    // A text that cannot be read (not JSON, not an object, an "eof" of another kind, a number out
    // of range) ends the request rather than leaving it to the server time-out.
    try {
        const ServiceMessage message = read_service_message(text);
        if (!message.value.is_object()) return true;
        const auto eof = message.value.find("eof");
        if (eof == message.value.end() || eof->is_null()) return false;
        if (!eof->is_number() && !eof->is_boolean()) return true;
        return message.final;
    } catch (...) {
        return true;
    }
}

void Meeseeks::OnMessage(const std::string& text) {
    if (IsFinal(text)) {
        CancelServerTimer();
        MoveOn();
    }
    if (onResult_) onResult_(text, 0);
}

void Meeseeks::MoveOn() {
    QLOG(LOG_DEBUG, "Meeseeks MoveOn");
    try {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        eval_.Reset();
        pending_.clear();
    } catch (const std::exception& e) {
        QLOG(LOG_ERROR, "Meeseeks::MoveOn error %s", e.what());
    }
}

void Meeseeks::ArmServerTimeout() {
    httpRetries_ = 0;
    const int64_t seconds = param_.serverTimeout > 0 ? param_.serverTimeout : config_.serverTimeout;
    QLOG(LOG_DEBUG, "set server timeout %lld", static_cast<long long>(seconds));
    if (serverTimerArmed_) serverTimer_.cancel();
    serverTimer_.expires_after(NetManager::SecondsWait(seconds));
    serverTimerArmed_ = true;
    serverTimer_.async_wait(guarded(alive_, [](Meeseeks& m, const boost::system::error_code& ec) {
        if (ec) return;
        m.serverTimerArmed_ = false;
        m.OnServerTimeout();
    }));
}

void Meeseeks::CancelServerTimer() {
    if (serverTimerArmed_) {
        serverTimer_.cancel();
        serverTimerArmed_ = false;
    }
}

void Meeseeks::OnServerTimeout() {
    QLOG(LOG_DEBUG, "i'm so lonely");
    Reset();
    if (onError_) onError_(kErrServerTimeout, kMsgServerTimeout);
}

void Meeseeks::OnBroken(const std::string& reason) {
    QLOG(LOG_ERROR, "im broken reason\xEF\xBC\x9A%s", reason.c_str());
    const bool under_way = eval_.param.valid || eval_.stopKind != 0 || !eval_.feeds.empty();
    if (!under_way) return;
    state_ = 3;
    if (!param_.networkDiagnosis) {
        FallBackToHttp();
    } else {
        if (onError_) onError_(kErrNetwork, kMsgNetworkAbnormal);
        CancelServerTimer();
    }
}

void Meeseeks::FallBackToHttp() {
    QLOG(LOG_DEBUG, "websocket broken, the request goes over http");
    if (auto ws = ws_.lock()) ws->Shutdown();
    ws_.reset();
    state_ = 3;
    HttpRetry();
}

void Meeseeks::HttpRetry() {
    if (state_ != 3) return;
    if (eval_.IsComplete()) {
        QLOG(LOG_DEBUG, "http retry, feeds size:%d", static_cast<int>(eval_.feeds.size()));
        UploadParts parts;
        parts.connect = BuildConnect(2);
        parts.start = eval_.param.Build(config_, true, fetch_url_sync);
        for (const auto& f : eval_.feeds) parts.audio += f.data;
        HttpSessionImpl::Handlers h;
        h[kHttpReply] = guarded(alive_, [](Meeseeks& m, const std::string& body) { m.OnHttpSuccess(body); });
        h[kHttpFailed] = guarded(alive_, [](Meeseeks& m, const std::string& reason) { m.OnHttpBroken(reason); });
        http_ = build_multipart_request(httpServer_.host, httpServer_.port, eval_.path, parts, std::move(h), net_);
    } else if (eval_.paramNotJson) {
        Reset();
        if (onError_) onError_(kErrParamNotJson, kMsgParamNotJson);
        CancelServerTimer();
    }
}

void Meeseeks::OnHttpSuccess(const std::string& body) {
    QLOG(LOG_DEBUG, "http_on_success");
    CancelServerTimer();
    MoveOn();
    if (onResult_) onResult_(body, 0);
}

void Meeseeks::OnHttpBroken(const std::string& reason) {
    QLOG(LOG_DEBUG, "http_on_broken:%s", reason.c_str());
    if (auto http = http_.lock()) http->Close();
    http_.reset();
    if (retryTimerArmed_) retryTimer_.cancel();
    retryTimer_.expires_after(timings_.httpRetryDelay);
    retryTimerArmed_ = true;
    retryTimer_.async_wait(guarded(alive_, [](Meeseeks& m, const boost::system::error_code& ec) {
        if (ec) return;
        m.retryTimerArmed_ = false;
        m.OnRetryTimer();
    }));
}

void Meeseeks::OnRetryTimer() {
    const auto& servers = config_.defaultServers;
    if ((httpRetries_ < 4 || net_->networkStatus.load() == 1) && !servers.empty()) {
        ++httpRetries_;
        httpServer_ = servers[static_cast<std::size_t>(httpRetries_) % servers.size()];
        HttpRetry();
    } else {
        Reset();
        if (onError_) onError_(kErrNetwork, kMsgNetworkAbnormal);
        CancelServerTimer();
    }
}

void Meeseeks::Reset() {
    QLOG(LOG_DEBUG, "Meeseeks reset");
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (retryTimerArmed_) {
        retryTimer_.cancel();
        retryTimerArmed_ = false;
    }
    eval_.Reset();
    pending_.clear();
    if (auto ws = ws_.lock()) ws->Shutdown();
    ws_.reset();
    if (auto http = http_.lock()) http->Close();
    http_.reset();
    state_ = 0;
}

void Meeseeks::Cancel() {
    Reset();
    CancelServerTimer();
}

}  // namespace qorel
