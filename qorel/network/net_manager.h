#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "engine/worker_thread.h"

namespace qorel {

// The networking base of one handle: the I/O context on which every connection and timer of the
// handle lives, the worker thread that polls it (and the engine's task queue) pass after pass,
// and the network status the pinger keeps. Asio objects are touched from the worker only; other
// threads post onto the context.
class NetManager {
public:
    using Clock = std::chrono::steady_clock;

    // The wait of a time-out given in seconds. A time-out longer than the clock can count waits
    // until the clock's end instead of wrapping round (and firing at once); none waits nothing.
    static Clock::duration SecondsWait(int64_t seconds);

    // poll_wait: how long one network poll waits for events (100 ms in the product).
    static std::unique_ptr<NetManager> Create(std::chrono::milliseconds poll_wait = std::chrono::milliseconds(100));
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    boost::asio::io_context& io() { return io_; }
    WorkerThread& worker() { return worker_; }

    // Stops and joins the worker, releases the work guard and runs what is still ready on the
    // context (aborted operations ending), so no handler is left behind with the handle gone.
    void Destroy();

    // 1 good, 0 bad; written by the pinger, read by the HTTP retry.
    std::atomic<int> networkStatus{1};

private:
    explicit NetManager(std::chrono::milliseconds poll_wait);

    class NetPoll : public WorkerItem {
    public:
        NetPoll(boost::asio::io_context& io, std::chrono::milliseconds wait) : io_(io), wait_(wait) {}
        void Poll() override;

    private:
        boost::asio::io_context& io_;
        std::chrono::milliseconds wait_;
    };

    boost::asio::io_context io_;
    std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    NetPoll poll_;
    WorkerThread worker_;
    bool destroyed_ = false;
};

}  // namespace qorel
