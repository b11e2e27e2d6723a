/*
 * Runs the items' Begin once and then their Poll in a loop until running_ is cleared.
 */
#include "engine/worker_thread.h"

namespace qorel {

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::AddItem(WorkerItem* item) {
    std::lock_guard<std::mutex> guard(lock_);
    items_.push_back(item);
}

void WorkerThread::Start() {
    if (thread_.joinable()) return;
    // Set before the thread exists, otherwise Body could find it false and end at once.
    running_.store(true);
    thread_ = std::thread([this] { Body(); });
}

void WorkerThread::Stop() {
    running_.store(false);
    // A thread cannot join itself, so a Stop called from an item only clears the flag.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void WorkerThread::Body() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (WorkerItem* item : items_) item->Begin();
    }
    while (running_.load()) {
        std::lock_guard<std::mutex> guard(lock_);
        for (WorkerItem* item : items_) item->Poll();
    }
}

}  // namespace qorel
