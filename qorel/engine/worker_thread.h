#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace qorel {

// Something the worker thread polls on every pass.
class WorkerItem {
public:
    virtual ~WorkerItem() = default;
    virtual void Poll() = 0;
    // Called once, when the thread starts.
    virtual void Begin() {}
};

// One background thread that, pass after pass and under one lock, polls its items in the order
// they were added. The pace comes from the items (the network poll waits up to 100 ms).
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void AddItem(WorkerItem* item);  // not owned; must outlive the passes
    void Start();
    // Returns once the current pass has ended; no item is polled afterwards.
    void Stop();
    bool IsRunning() const { return running_.load(); }

private:
    void Body();

    std::vector<WorkerItem*> items_;
    std::thread thread_;
    std::mutex lock_;
    std::atomic<bool> running_{false};
};

}  // namespace qorel
