#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "config/config.h"
#include "config/startparam.h"
#include "network/websocket/websocket_session.h"

namespace qorel {

class Candidates;
class HttpSessionImpl;
class NetManager;
class OpusOggEncoder;

inline constexpr const char* kMsgNetworkAbnormal = "Network abnormal";
inline constexpr const char* kMsgServerTimeout = "Server timeout.";

// Everything needed to send a request again over HTTP.
struct EvalData {
    std::string path;
    Startparam param;  // valid once a start was taken
    std::vector<RequestItem> feeds;
    int32_t stopKind = 0;
    std::string stopText;
    bool paramNotJson = false;

    bool IsComplete();
    void Reset();
};

// Pause before the next HTTP attempt (0.5 s in the product).
struct MeeseeksTimings {
    std::chrono::milliseconds httpRetryDelay{500};
};

// Carries one evaluation request at a time to the service: races the candidate servers over
// WebSocket, sends connect, start, audio and stop, passes the service's messages back, and falls
// back to one HTTP upload of the whole request when the WebSocket breaks. Runs on the worker
// thread; Cancel too (the engine posts it there).
class Meeseeks {
public:
    using ResultHandler = std::function<void(const std::string& text, int32_t status)>;
    using ErrorHandler = std::function<void(int32_t code, const std::string& message)>;

    using Timings = MeeseeksTimings;

    Meeseeks(NetManager* net, const Config& config, ResultHandler on_result, ErrorHandler on_error,
             Timings timings = {});
    ~Meeseeks();
    Meeseeks(const Meeseeks&) = delete;
    Meeseeks& operator=(const Meeseeks&) = delete;

    // kind 2 start (the start parameter text), 3 audio (PCM block), 4 stop ({"cmd":"stop"}).
    void OnEvent(int32_t kind, const std::string& data);
    void Cancel();

    // The connect message for protocol 1 (WebSocket) or 2 (HTTP body).
    std::string BuildConnect(int protocol) const;

    // Whether a service message ends the request: a non-zero "eof" (a number, or a flag read as
    // 1/0), and any message whose "eof" cannot be read or that is not a JSON object.
    static bool IsFinal(const std::string& text);

    int State() const { return state_; }
    int HttpRetries() const { return httpRetries_; }

private:
    void StartRequest(const Startparam& param);
    void WebSocketRoll(const std::string& path);
    void SendConnect();
    void OnConnected(const std::shared_ptr<WebsocketSession>& session);
    void OnMessage(const std::string& text);
    void OnBroken(const std::string& reason);
    void FallBackToHttp();
    void HttpRetry();
    void OnHttpSuccess(const std::string& body);
    void OnHttpBroken(const std::string& reason);
    void OnRetryTimer();
    void OnServerTimeout();
    void ArmServerTimeout();
    void CancelServerTimer();
    void MoveOn();
    void Reset();
    void ReportNetworkAbnormal();
    WebsocketSession::Handlers WebsocketHandlers();

    NetManager* net_;
    ResultHandler onResult_;
    ErrorHandler onError_;
    Config config_;
    Timings timings_;
    int32_t httpRetries_ = 0;
    int state_ = 0;
    ServerEntry httpServer_;
    boost::asio::steady_timer serverTimer_;
    bool serverTimerArmed_ = false;
    boost::asio::steady_timer retryTimer_;
    bool retryTimerArmed_ = false;
    EvalData eval_;
    std::vector<RequestItem> pending_;
    std::weak_ptr<WebsocketSession> ws_;
    std::weak_ptr<HttpSessionImpl> http_;
    Startparam param_;
    std::unique_ptr<OpusOggEncoder> encoder_;
    std::shared_ptr<Candidates> candidates_;
    std::recursive_mutex lock_;
    // Handlers given to sessions and timers reach this object only while it lives.
    std::shared_ptr<Meeseeks*> alive_;
};

}  // namespace qorel
