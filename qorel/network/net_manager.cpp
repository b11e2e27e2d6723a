#include "network/net_manager.h"

namespace qorel {

std::unique_ptr<NetManager> NetManager::Create(std::chrono::milliseconds poll_wait) {
    return std::unique_ptr<NetManager>(new NetManager(poll_wait));
}

NetManager::NetManager(std::chrono::milliseconds poll_wait)
    : work_(std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
          io_.get_executor())),
      poll_(io_, poll_wait) {
    worker_.AddItem(&poll_);
}

NetManager::~NetManager() { Destroy(); }

NetManager::Clock::duration NetManager::SecondsWait(int64_t seconds) {
    using std::chrono::duration_cast;
    if (seconds <= 0) return Clock::duration::zero();
    if (seconds >= duration_cast<std::chrono::seconds>(Clock::duration::max()).count()) return Clock::duration::max();
    return std::chrono::seconds(seconds);
}

void NetManager::NetPoll::Poll() {
    // Waits up to the poll time for the first network event or timer and runs its handler, then
    // runs whatever else is ready without waiting, and returns so the other items of the pass run:
    // while the network is busy the engine's queue does not wait out the poll time.
    if (io_.stopped()) io_.restart();
    io_.run_one_for(wait_);
    io_.poll();
}

void NetManager::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    worker_.Stop();
    work_.reset();
    io_.restart();
    // Closed sockets and cancelled timers complete with "aborted"; let them end here, on this
    // thread, now that the worker is gone. Bounded in case something keeps re-arming.
    for (int i = 0; i < 64 && io_.poll() > 0; ++i) {
    }
}

}  // namespace qorel
