#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "network/websocket/websocket_session.h"

namespace qorel {

inline constexpr const char* kWsErrAllFailed = "all ws_session connection failed";

// Races one WebSocket session per candidate server: the first that opens goes to the owner's
// open handler, the others are shut down; when every candidate failed first, the owner's error
// handler hears it once.
class Candidates : public std::enable_shared_from_this<Candidates> {
public:
    static std::shared_ptr<Candidates> Create(NetManager* net, std::string key_suffix);
    ~Candidates();

    void Elect(const std::vector<ServerEntry>& servers, const std::string& path,
               WebsocketSession::Handlers handlers, int e, int64_t connect_timeout_seconds);

    // Shuts down every candidate still racing (the owner is going away).
    void ShutdownAll();

private:
    Candidates(NetManager* net, std::string key_suffix) : net_(net), keySuffix_(std::move(key_suffix)) {}
    void OnCandidateOpen(const std::shared_ptr<WebsocketSession>& s, const std::string& text);
    void OnCandidateError(const std::shared_ptr<WebsocketSession>& s, const std::string& text);

    NetManager* net_;
    std::string keySuffix_;
    WebsocketSession::Handler openSlot_;
    WebsocketSession::Handler errorSlot_;
    std::map<int, std::weak_ptr<WebsocketSession>> sessions_;
    std::vector<std::weak_ptr<WebsocketSession>> all_;
};

}  // namespace qorel
