#include "network/websocket/websocket_session.h"

#include <nlohmann/json.hpp>

#include "network/net_manager.h"
#include "network/websocket/ws_client.h"
#include "util/json_input.h"
#include "util/sdk_log.h"
#include "util/sha1.h"
#include "util/xxtea.h"

#define QOREL_LOG_LABEL "network/websocket/websocket_session"

namespace qorel {

std::shared_ptr<WebsocketSession> WebsocketSession::Create(NetManager* net, Handlers handlers, int id,
                                                           std::string key_suffix) {
    std::shared_ptr<WebsocketSession> session(new WebsocketSession(net, std::move(handlers), id, std::move(key_suffix)));
    session->self_ = session;
    return session;
}

WebsocketSession::WebsocketSession(NetManager* net, Handlers handlers, int id, std::string key_suffix)
    : handlers_(std::move(handlers)), net_(net), id_(id), keySuffix_(std::move(key_suffix)), connectTimer_(net->io()) {}

WebsocketSession::~WebsocketSession() {
    QLOG(LOG_DEBUG, "WebsocketSession down");
    if (connectTimerArmed_) connectTimer_.cancel();
}

std::shared_ptr<WebsocketSession> WebsocketSession::Connect(const std::string& host, const std::string& port,
                                                            const std::string& path, int e,
                                                            int64_t connect_timeout_seconds) {
    host_ = host;
    path_ = path;
    e_ = e;
    const std::string url = "ws://" + host + ":" + port + path + "?e=" + std::to_string(e) + "&t=1";
    QLOG(LOG_DEBUG, "url:%s", url.c_str());

    std::weak_ptr<WebsocketSession> weak = self_;
    auto conn = WsConnection::Create(net_->io(), [weak](WsConnection& c, WsConnection::Event ev,
                                                        const WsConnection::EventData& data) {
        // The connection's user data keeps the session alive until the close event; hold one
        // more reference while the event is dispatched.
        auto session = std::static_pointer_cast<WebsocketSession>(c.userData);
        if (!session) session = weak.lock();
        if (session) session->OnEvent(c, static_cast<int>(ev), &data);
    });
    // A connection that cannot even start produces no event; then the time-out alone reports the
    // failure, and it keeps the session alive until it does (nothing else would hold it).
    std::shared_ptr<WebsocketSession> hold;
    if (conn->Connect(url, kWsSubprotocol)) {
        conn->userData = shared_from_this();
        conn_ = conn;
    } else {
        hold = shared_from_this();
    }

    connectTimer_.expires_after(NetManager::SecondsWait(connect_timeout_seconds));
    connectTimerArmed_ = true;
    connectTimer_.async_wait([weak, hold](const boost::system::error_code& ec) {
        if (ec) return;  // cancelled
        if (auto session = weak.lock()) {
            session->connectTimerArmed_ = false;
            session->Notify(kWsError, kWsErrConnectTimeout);
        }
    });
    return shared_from_this();
}

void WebsocketSession::Send(const RequestItem& item) {
    auto conn = conn_.lock();
    if (!conn) return;
    std::string payload = item.data;
    if (e_ == 2 && item.kind != kItemAudio && item.kind >= kItemConnect && item.kind <= kItemStop) {
        payload = xxtea(item.data.data(), item.data.size(), sendKey_, 'e');
        if (item.kind == kItemConnect) {
            std::string app_id, timestamp;
            try {
                const auto doc = parse_json(item.data);
                const auto& app = doc.at("param").at("app");
                app_id = app.at("applicationId").get<std::string>();
                timestamp = app.at("timestamp").get<std::string>();
            } catch (const std::exception& ex) {
                QLOG(LOG_ERROR, "connect message: %s", ex.what());
            }
            sendKey_ = sha1_raw(app_id + timestamp + keySuffix_);
        }
    }
    if (item.kind == kItemAudio) conn->SendBinary(payload);
    else conn->SendText(payload);
}

void WebsocketSession::On(int type, Handler handler) { handlers_[type] = std::move(handler); }

void WebsocketSession::Shutdown() {
    QLOG(LOG_DEBUG, "%s ws close:", host_.c_str());
    closing = true;
    if (auto conn = conn_.lock()) conn->CloseNow();
}

void WebsocketSession::OnEvent(WsConnection& conn, int event, const void* raw) {
    const auto& data = *static_cast<const WsConnection::EventData*>(raw);
    switch (static_cast<WsConnection::Event>(event)) {
        case WsConnection::Event::Connect:
            QLOG(LOG_DEBUG, "%s QVRN_NY_EV_CONNECT", host_.c_str());
            if (data.connectError != 0) {
                QLOG(LOG_ERROR, "connect error");
                Notify(kWsError, kWsErrConnect);
            } else if (connectTimerArmed_) {
                connectTimerArmed_ = false;
                connectTimer_.cancel();
            }
            break;
        case WsConnection::Event::HandshakeDone: {
            QLOG(LOG_DEBUG, "%s QVRN_NY_EV_WEBSOCKET_HANDSHAKE_DONE", host_.c_str());
            if (data.httpStatus != 101) {
                Notify(kWsError, kWsErrHandshake);
                return;
            }
            sendKey_ = sha1_raw(conn.SecWebSocketKey() + keySuffix_);
            // A failed handshake also ends the connection: this session has reported its one
            // error and will never open, so nothing would close it otherwise.
            if (!data.hasAccept) {
                Notify(kWsError, kWsErrNoAccept);
                conn.CloseNow();
                return;
            }
            // The accept value only seeds the receive key, as the service sent it; it is not
            // checked against the key.
            receiveKey_ = sha1_raw(data.accept + keySuffix_);
            Notify(kWsOpen, "");
            break;
        }
        case WsConnection::Event::Frame: {
            std::string text = data.payload;
            if (e_ == 2) text = xxtea(data.payload.data(), data.payload.size(), receiveKey_, 'd');
            Notify(kWsMessage, text);
            break;
        }
        case WsConnection::Event::Close:
            QLOG(LOG_DEBUG, "%s ws close", host_.c_str());
            Notify(kWsError, kWsErrClosed);
            break;
    }
}

void WebsocketSession::Notify(int type, const std::string& text) {
    if (closing && type != kWsOpen) return;
    if (!closing && type == kWsError) closing = true;
    const auto it = handlers_.find(type);
    if (it == handlers_.end() || !it->second) return;
    auto self = self_.lock();
    if (!self) return;
    // A copy: the handler may replace itself.
    Handler handler = it->second;
    handler(self, text);
}

}  // namespace qorel
