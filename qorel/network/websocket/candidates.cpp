#include "network/websocket/candidates.h"

#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "network/websocket/candidates"

namespace qorel {

std::shared_ptr<Candidates> Candidates::Create(NetManager* net, std::string key_suffix) {
    return std::shared_ptr<Candidates>(new Candidates(net, std::move(key_suffix)));
}

Candidates::~Candidates() { QLOG(LOG_DEBUG, "~Candidates"); }

void Candidates::Elect(const std::vector<ServerEntry>& servers, const std::string& path,
                       WebsocketSession::Handlers handlers, int e, int64_t connect_timeout_seconds) {
    QLOG(LOG_DEBUG, "candidates elect");
    if (auto it = handlers.find(kWsOpen); it != handlers.end()) {
        openSlot_ = std::move(it->second);
        handlers.erase(it);
    }
    if (auto it = handlers.find(kWsError); it != handlers.end()) {
        errorSlot_ = std::move(it->second);
        handlers.erase(it);
    }
    auto self = shared_from_this();
    handlers[kWsOpen] = [self](const std::shared_ptr<WebsocketSession>& s, const std::string& t) {
        self->OnCandidateOpen(s, t);
    };
    handlers[kWsError] = [self](const std::shared_ptr<WebsocketSession>& s, const std::string& t) {
        self->OnCandidateError(s, t);
    };
    // Register every candidate before any connects: events only arrive on the next poll.
    std::vector<std::shared_ptr<WebsocketSession>> created;
    for (std::size_t i = 0; i < servers.size(); ++i) {
        auto session = WebsocketSession::Create(net_, handlers, static_cast<int>(i), keySuffix_);
        sessions_[static_cast<int>(i)] = session;
        all_.push_back(session);
        created.push_back(session);
    }
    for (std::size_t i = 0; i < servers.size(); ++i)
        created[i]->Connect(servers[i].host, servers[i].port, path, e, connect_timeout_seconds);
}

void Candidates::OnCandidateOpen(const std::shared_ptr<WebsocketSession>& s, const std::string& text) {
    // The handlers below hold this object; keep it alive until the end of this call.
    auto keep = shared_from_this();
    if (openSlot_) openSlot_(s, text);
    s->On(kWsError, errorSlot_);
    sessions_.erase(s->Id());
    for (auto& [id, weak] : sessions_)
        if (auto other = weak.lock()) other->Shutdown();
    // Replaces the handler that is running: nothing of it is touched afterwards.
    s->On(kWsOpen, openSlot_);
}

void Candidates::OnCandidateError(const std::shared_ptr<WebsocketSession>& s, const std::string& text) {
    auto keep = shared_from_this();
    sessions_.erase(s->Id());
    if (sessions_.empty() && errorSlot_) errorSlot_(nullptr, kWsErrAllFailed);
}

void Candidates::ShutdownAll() {
    for (auto& weak : all_)
        if (auto s = weak.lock()) s->Shutdown();
}

}  // namespace qorel
