#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/post.hpp>

#include "engine/worker_thread.h"
#include "net_test_support.h"
#include "network/net_manager.h"

namespace qorel {
namespace {

using namespace std::chrono_literals;

struct Trace {
    std::mutex lock;
    std::vector<std::string> events;
    void add(std::string e) {
        std::lock_guard<std::mutex> g(lock);
        events.push_back(std::move(e));
    }
};

class TracedItem : public WorkerItem {
public:
    TracedItem(Trace& trace, std::string name, std::chrono::milliseconds pass = 0ms)
        : trace_(trace), name_(std::move(name)), pass_(pass) {}
    void Begin() override { trace_.add(name_ + ".begin"); }
    void Poll() override {
        inPoll = true;
        polls.fetch_add(1);
        if (trace_.events.size() < 8) trace_.add(name_ + ".poll");
        std::this_thread::sleep_for(pass_);
        inPoll = false;
    }
    std::atomic<int> polls{0};
    std::atomic<bool> inPoll{false};

private:
    Trace& trace_;
    std::string name_;
    std::chrono::milliseconds pass_;
};

TEST(WorkerThreadTest, BeginsOnceThenPollsInOrder) {
    Trace trace;
    TracedItem a(trace, "a", 1ms), b(trace, "b");
    WorkerThread worker;
    worker.AddItem(&a);
    worker.AddItem(&b);
    worker.Start();
    while (b.polls.load() < 2) std::this_thread::sleep_for(1ms);
    worker.Stop();
    std::lock_guard<std::mutex> g(trace.lock);
    ASSERT_GE(trace.events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(trace.events.begin(), trace.events.begin() + 6),
              (std::vector<std::string>{"a.begin", "b.begin", "a.poll", "b.poll", "a.poll", "b.poll"}));
}

TEST(WorkerThreadTest, StopWaitsForThePassAndNothingIsPolledAfterwards) {
    Trace trace;
    TracedItem slow(trace, "slow", 50ms);
    WorkerThread worker;
    worker.AddItem(&slow);
    worker.Start();
    while (!slow.inPoll.load()) std::this_thread::yield();
    worker.Stop();
    EXPECT_FALSE(slow.inPoll.load());
    const int polls = slow.polls.load();
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(slow.polls.load(), polls);
    worker.Stop();  // a second stop finds nothing to join
}

// A stop with no thread has nothing to join and begins nothing; the worker starts later as new.
TEST(WorkerThreadTest, StopOfANeverStartedWorkerReturnsAtOnce) {
    Trace trace;
    TracedItem item(trace, "item");
    WorkerThread worker;
    worker.AddItem(&item);
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    {
        std::lock_guard<std::mutex> g(trace.lock);
        EXPECT_TRUE(trace.events.empty()) << "nothing begun or polled";
    }
    worker.Start();
    while (item.polls.load() < 1) std::this_thread::yield();
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    std::lock_guard<std::mutex> g(trace.lock);
    ASSERT_GE(trace.events.size(), 2u);
    EXPECT_EQ(trace.events[0], "item.begin");
    EXPECT_EQ(trace.events[1], "item.poll");
}

// Behind the network poll, the engine's item must not wait out the poll time while the network is
// busy: the poll waits only for the first ready handler, runs what else is ready and ends the
// pass. Here the poll time is an hour and the item keeps the context busy itself (a handler posted
// at the start and after each of its first passes), so its passes follow one another only if each
// network poll returns once its handler has run.
TEST(WorkerThreadTest, ABusyNetworkPollEndsThePassOnceItsHandlersHaveRun) {
    class Pinging : public WorkerItem {
    public:
        explicit Pinging(boost::asio::io_context& io) : io_(io) {}
        void Begin() override { boost::asio::post(io_, [] {}); }
        void Poll() override {
            if (polls.fetch_add(1) + 1 < 5) boost::asio::post(io_, [] {});
        }
        std::atomic<int> polls{0};

    private:
        boost::asio::io_context& io_;
    };

    auto net = NetManager::Create(std::chrono::hours(1));
    Pinging engine(net->io());
    net->worker().AddItem(&engine);
    net->worker().Start();
    EXPECT_TRUE(qorel::testing::WaitUntil([&] { return engine.polls.load() >= 5; }));

    // The idle poll now waits for its hour: stop the context until the worker has ended.
    std::atomic<bool> ended{false};
    std::thread stopper([&] {
        net->worker().Stop();
        ended = true;
    });
    while (!ended.load()) {
        boost::asio::post(net->io(), [&io = net->io()] { io.stop(); });
        std::this_thread::yield();
    }
    stopper.join();
}

}  // namespace
}  // namespace qorel
