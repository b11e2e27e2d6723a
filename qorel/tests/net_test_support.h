#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <boost/asio/post.hpp>

#include "network/net_manager.h"

namespace qorel::testing {

// Polls pred every few milliseconds until it holds or the limit passes. The limit only matters on a
// busy machine (a run of five connection attempts took over 3 s on CI's loaded cores): each wait
// ends as soon as its condition holds.
inline bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

// A network base with its worker running at a short poll, and a way to run code on the worker.
class WorkerNet {
public:
    WorkerNet() : net(NetManager::Create(std::chrono::milliseconds(5))) { net->worker().Start(); }
    ~WorkerNet() { net->Destroy(); }

    template <typename F>
    auto Run(F f) -> decltype(f()) {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        boost::asio::post(net->io(), [&task] { task(); });
        return result.get();
    }

    std::unique_ptr<NetManager> net;
};

}  // namespace qorel::testing
