#include "network/pinger/options/options_pinger.h"

#include <boost/asio/post.hpp>

#include "network/http/impl/http_session_impl.h"
#include "network/net_manager.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "network/pinger/options/options_pinger"

namespace qorel {

OptionsPinger::OptionsPinger(NetManager* net, std::string host, std::string port, bool enabled, Timings timings)
    : net_(net), host_(std::move(host)), port_(std::move(port)), enabled_(enabled), timings_(timings), timer_(net->io()),
      alive_(std::make_shared<OptionsPinger*>(this)) {
    if (!enabled_) return;
    // The network objects belong to the worker: the first probe runs there too.
    std::weak_ptr<OptionsPinger*> weak = alive_;
    boost::asio::post(net_->io(), [weak] {
        if (auto p = weak.lock()) (*p)->Ping();
    });
}

OptionsPinger::~OptionsPinger() { Stop(); }

void OptionsPinger::SetHost(std::string host) { host_ = std::move(host); }

void OptionsPinger::Ping() {
    if (!enabled_) return;
    std::weak_ptr<OptionsPinger*> weak = alive_;
    HttpSessionImpl::Handlers h;
    h[kHttpFailed] = [weak](const std::string&) {
        if (auto p = weak.lock()) (*p)->OnProbeFailed();
    };
    h[kHttpReply] = [weak](const std::string&) {
        if (auto p = weak.lock()) (*p)->OnProbeAnswered();
    };
    auto session = HttpSessionImpl::Create(net_, std::move(h));
    auto running = session->Probe(host_, port_, static_cast<int>(timings_.probeTimeout.count()));
    probe_ = running;
    if (!running) OnProbeFailed();  // the probe could not even start
}

void OptionsPinger::OnProbeAnswered() {
    if (!enabled_) return;
    if (net_->networkStatus.load() == 0) QLOG(LOG_DEBUG, "Network status trun to KGood!");
    net_->networkStatus = 1;
    Rearm();
}

void OptionsPinger::OnProbeFailed() {
    if (!enabled_) return;
    if (net_->networkStatus.load() == 1) QLOG(LOG_DEBUG, "Network status trun to KBad!");
    net_->networkStatus = 0;
    // A probe that timed out may still hold its connection open.
    if (auto p = probe_.lock()) p->Close();
    Rearm();
}

void OptionsPinger::Rearm() {
    timer_.expires_after(timings_.reprobe);
    std::weak_ptr<OptionsPinger*> weak = alive_;
    // Only Stop cancels this wait, and after it there is nothing more to probe.
    timer_.async_wait([weak](const boost::system::error_code& ec) {
        if (ec) return;
        if (auto p = weak.lock()) (*p)->Ping();
    });
}

void OptionsPinger::Stop() {
    enabled_ = false;
    if (auto p = probe_.lock()) p->Close();
    timer_.cancel();
    alive_.reset();
}

}  // namespace qorel
