#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/asio/steady_timer.hpp>

namespace qorel {

class NetManager;
class WsConnection;

// Event types a session reports to its handlers.
enum WsSessionEvent : int { kWsMessage = 0, kWsOpen = 1, kWsError = 3 };

// Kinds of the outgoing messages.
enum RequestKind : int32_t { kItemConnect = 1, kItemStart = 2, kItemAudio = 3, kItemStop = 4 };

struct RequestItem {
    int32_t kind = 0;
    std::string data;
};

inline constexpr const char* kWsSubprotocol = "tonvex";
inline constexpr const char* kWsErrConnect = "connect error";
inline constexpr const char* kWsErrHandshake = "handshack error";
inline constexpr const char* kWsErrNoAccept = "handshack no accept error";
inline constexpr const char* kWsErrClosed = "for some reason connection is closed";
inline constexpr const char* kWsErrConnectTimeout = "websocket session call broken:connect time out";

// One WebSocket connection to one evaluation server, with the enciphered text frames of mode 2.
class WebsocketSession : public std::enable_shared_from_this<WebsocketSession> {
public:
    using Handler = std::function<void(const std::shared_ptr<WebsocketSession>&, const std::string&)>;
    using Handlers = std::map<int, Handler>;

    static std::shared_ptr<WebsocketSession> Create(NetManager* net, Handlers handlers, int id,
                                                    std::string key_suffix);
    ~WebsocketSession();
    WebsocketSession(const WebsocketSession&) = delete;
    WebsocketSession& operator=(const WebsocketSession&) = delete;

    // Starts the connection to ws://host:port/path?e=<e>&t=1; does not wait. The connect
    // time-out covers resolution and the TCP connect.
    std::shared_ptr<WebsocketSession> Connect(const std::string& host, const std::string& port,
                                              const std::string& path, int e, int64_t connect_timeout_seconds);
    void Send(const RequestItem& item);
    void On(int type, Handler handler);
    void Shutdown();

    std::string Host() const { return host_; }
    std::string Path() const { return path_; }
    int Id() const { return id_; }

    // Exposed for the tests of the key schedule.
    const std::string& SendKey() const { return sendKey_; }
    const std::string& ReceiveKey() const { return receiveKey_; }

private:
    WebsocketSession(NetManager* net, Handlers handlers, int id, std::string key_suffix);
    void OnEvent(WsConnection& conn, int event, const void* data);
    void Notify(int type, const std::string& text);

    std::weak_ptr<WebsocketSession> self_;
    std::string host_;
    std::string path_ = "/";
    Handlers handlers_;
    NetManager* net_;
    std::weak_ptr<WsConnection> conn_;
    std::string sendKey_;
    std::string receiveKey_;
    int id_;
    int e_ = 0;
    std::string keySuffix_;
    boost::asio::steady_timer connectTimer_;
    bool connectTimerArmed_ = false;

public:
    // Set by Shutdown and by the first error; while set only open events are delivered. The
    // orchestrator clears it when it adopts the session.
    bool closing = false;
};

}  // namespace qorel
