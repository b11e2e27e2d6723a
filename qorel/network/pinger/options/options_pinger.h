#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <boost/asio/steady_timer.hpp>

namespace qorel {

class HttpSessionImpl;
class NetManager;

// Probes the service's ping endpoint with OPTIONS, one probe at a time, two seconds after each
// result, and keeps the handle's network status (1 good, 0 bad) that the HTTP retry reads.
class OptionsPinger {
public:
    struct Timings {
        std::chrono::milliseconds reprobe{2000};
        std::chrono::seconds probeTimeout{4};
    };

    // When enabled, the first probe is issued on the worker's first pass.
    OptionsPinger(NetManager* net, std::string host, std::string port, bool enabled, Timings timings);
    OptionsPinger(NetManager* net, std::string host, std::string port, bool enabled)
        : OptionsPinger(net, std::move(host), std::move(port), enabled, Timings{}) {}
    ~OptionsPinger();

    // The probed host; set before the worker's first pass (the probes read it on the worker).
    void SetHost(std::string host);
    void Ping();
    // Runs on the thread that deletes the handle, after its worker has stopped.
    void Stop();

private:
    void OnProbeAnswered();
    void OnProbeFailed();
    void Rearm();

    std::weak_ptr<HttpSessionImpl> probe_;
    NetManager* net_;
    std::string host_, port_;
    bool enabled_;
    Timings timings_;
    boost::asio::steady_timer timer_;
    std::shared_ptr<OptionsPinger*> alive_;
};

}  // namespace qorel
