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

void NetManager::NetPoll::Poll() {
    // Waits for network events and timers up to the poll time, running their handlers as they
    // come; then returns so the other items of the pass run.
    if (io_.stopped()) io_.restart();
    io_.run_for(wait_);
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
