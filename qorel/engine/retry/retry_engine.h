#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/worker_thread.h"
#include "meeseeks/meeseeks.h"

namespace qorel {

// The engine the exports talk to. Start, feed and stop only queue tasks, which the handle's
// worker runs in order; final results and errors are held until the worker's next pass (errors
// until the caller's stop when the start asks so); a request that ends with one of its replay
// codes is sent once more from the recorded start and audio.
class PollEngine : public Engine, public WorkerItem {
public:
    PollEngine(const Config& config, SuccessHandler on_success, ErrorHandler on_error, std::unique_ptr<Engine> wrapped,
               NetManager* net);
    ~PollEngine() override;

    std::string Name() const override { return "PollEngine"; }
    void Poll() override;
    void Begin() override;

    // "errId" of a service message, 20015 for "error_msg" alone, else 0.
    static int32_t ErrorIdOf(const std::string& text);

protected:
    int32_t start(const Startparam& param) override;
    int32_t feed(const std::string& audio) override;
    int32_t stop() override;
    int32_t cancel() override;
    int32_t DeriveCallSuccess(const std::string& result, int32_t status) override;
    void DeriveCallError(int32_t code, const std::string& message) override;
    void OnWrappedError(int32_t code, const std::string& message) override;

private:
    using Task = std::function<int()>;
    void Post(Task task);
    void ClearTasks();
    void DeliverPending();
    void RetryIfNeeded();

    std::unique_ptr<Engine> wrapped_;

    std::mutex taskLock_;
    std::deque<Task> tasks_;
    bool closing_ = false;

    // Shared between the caller's thread and the worker; never held while a callback, a task or
    // the wrapped engine runs.
    std::mutex lock_;
    std::vector<int32_t> replayCodes_;
    EvalData record_;
    int32_t errorId_ = 0;
    bool hold_ = false;
    bool noNetworkReplay_ = false;
    std::function<void()> pending_;
    // Cancels of the wrapped engine posted to the worker and not yet run: until they have,
    // nothing of the cancelled request is delivered and no new task starts.
    int cancelsInFlight_ = 0;
    std::shared_ptr<PollEngine*> alive_;
};

}  // namespace qorel
