#include "engine/retry/retry_engine.h"

#include <algorithm>

#include <boost/asio/post.hpp>
#include <nlohmann/json.hpp>

#include "callcenter/call_center.h"
#include "network/net_manager.h"
#include "util/json_input.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "engine/retry/retry_engine"

namespace qorel {

using nlohmann::json;

PollEngine::PollEngine(const Config& config, SuccessHandler on_success, ErrorHandler on_error,
                       std::unique_ptr<Engine> wrapped, NetManager* net)
    : wrapped_(std::move(wrapped)), alive_(std::make_shared<PollEngine*>(this)) {
    Init(config, std::move(on_success), std::move(on_error), net);
    if (wrapped_) wrapped_->ReportTo(this);
}

PollEngine::~PollEngine() {
    {
        std::lock_guard<std::mutex> guard(taskLock_);
        closing_ = true;
        tasks_.clear();
    }
    alive_.reset();
    std::lock_guard<std::mutex> guard(lock_);
    pending_ = nullptr;
    record_.Reset();
    replayCodes_.clear();
}

void PollEngine::Post(Task task) {
    std::lock_guard<std::mutex> guard(taskLock_);
    if (closing_) return;
    tasks_.push_back(std::move(task));
}

void PollEngine::ClearTasks() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> guard(taskLock_);
        dropped.swap(tasks_);
    }
}

int32_t PollEngine::start(const Startparam& param) {
    Post([this, param]() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            record_.Reset();
            record_.param = param;
            errorId_ = 0;
            pending_ = nullptr;
            hold_ = param.enforceFeed;
            noNetworkReplay_ = param.networkDiagnosis;
            replayCodes_ = param.reassessId;
        }
        return wrapped_->Start(param);
    });
    return 0;
}

int32_t PollEngine::feed(const std::string& audio) {
    Post([this, audio]() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            record_.feeds.push_back({kItemAudio, audio});
            if (pending_ || errorId_ != 0) return 0;
        }
        return wrapped_->Feed(audio);
    });
    return 0;
}

int32_t PollEngine::stop() {
    Post([this]() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            record_.stopKind = kItemStop;
            if (pending_ || errorId_ != 0) return 0;
        }
        return wrapped_->Stop();
    });
    return 0;
}

int32_t PollEngine::cancel() {
    // The wrapped engine's network objects belong to the worker: while it runs, the wrapped
    // engine's cancel runs there, at the start of the next pass, before any task queued after
    // this cancel. The pending delivery is discarded and the cancel counted in one step, so no
    // late report of the cancelled request can slip in between.
    NetManager* n = net();
    const bool posted = n && n->worker().IsRunning();
    {
        std::lock_guard<std::mutex> guard(lock_);
        pending_ = nullptr;
        record_.Reset();
        if (posted) ++cancelsInFlight_;
    }
    ClearTasks();
    if (!posted) return wrapped_->Cancel();
    std::weak_ptr<PollEngine*> weak = alive_;
    boost::asio::post(n->io(), [weak] {
        auto self = weak.lock();
        if (!self) return;
        PollEngine* e = *self;
        e->wrapped_->Cancel();
        std::lock_guard<std::mutex> guard(e->lock_);
        --e->cancelsInFlight_;
    });
    return 0;
}

int32_t PollEngine::ErrorIdOf(const std::string& text) {
    try {
        return read_service_message(text).errorCode;
    } catch (const std::exception&) {
        return 0;
    }
}

int32_t PollEngine::DeriveCallSuccess(const std::string& result, int32_t status) {
    // A malformed message (not JSON, too deep, a number out of range) counts as not JSON.
    bool is_json = false;
    ServiceMessage message;
    try {
        message = read_service_message(result);
        is_json = true;
    } catch (const std::exception&) {
    }
    const bool eof = is_json && message.final;

    int32_t id = message.errorCode;
    if (!is_json) {
        QLOG(LOG_ERROR, "DeriveCallSuccess accept result is not a json result is");
        id = kErrNetwork;
    }
    if (id != 0) QLOG(LOG_ERROR, "errid_ :%d", id);

    const bool final = id != 0 || eof || status == 1;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (cancelsInFlight_ > 0) return final ? 1 : 0;  // the request was cancelled
        errorId_ = id;
        if (id == 42003) replayCodes_.push_back(42003);
        if (final) {
            std::weak_ptr<PollEngine*> weak = alive_;
            const bool not_json = !is_json;
            pending_ = [this, result, status, not_json]() {
                int32_t error_id;
                {
                    std::lock_guard<std::mutex> g(lock_);
                    error_id = errorId_;
                }
                if (error_id != 0) {
                    ClearTasks();
                    wrapped_->Cancel();
                }
                SetStatus(kStatusReady);
                std::string text = result;
                if (not_json) {
                    try {
                        text = json{{"errId", error_id}, {"error_msg", kMsgNetworkAbnormal}, {"eof", 1}}.dump();
                        QLOG(LOG_ERROR, "Is_result_not_json error id is :%d and str is :%s", error_id, text.c_str());
                    } catch (const std::exception&) {
                        QLOG(LOG_ERROR, "Is_result_not_json dump false");
                        text = result;
                    }
                }
                InvokeSuccess(text, status);
            };
        }
    }
    if (!final) InvokeSuccess(result, status);
    return final ? 1 : 0;
}

namespace {
// Set while an error of the wrapped engine is on its way in (OnWrappedError), as opposed to the
// refusals of this engine's own call-order checks, which the caller's calls raise.
thread_local bool t_errorFromWrapped = false;
}  // namespace

void PollEngine::OnWrappedError(int32_t code, const std::string& message) {
    struct Mark {
        Mark() { t_errorFromWrapped = true; }
        ~Mark() { t_errorFromWrapped = false; }
    } mark;
    call_error(code, message);
}

void PollEngine::DeriveCallError(int32_t code, const std::string& message) {
    const bool from_wrapped = t_errorFromWrapped;
    QLOG(LOG_DEBUG, "call error:%d", code);
    std::lock_guard<std::mutex> guard(lock_);
    // Late errors of a cancelled request are dropped; a refusal of the caller's own next call
    // (a start whose parameter cannot be read, a second start, a feed before the start) is
    // held like any error and delivered once the cancel has run.
    if (from_wrapped && cancelsInFlight_ > 0) return;
    errorId_ = code;
    pending_ = [this, code, message]() {
        wrapped_->Cancel();
        ClearTasks();
        SetStatus(kStatusReady);
        InvokeError(code, message);
    };
}

void PollEngine::DeliverPending() {
    std::function<void()> delivery;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (cancelsInFlight_ > 0) return;
        if (GetStatus() != kStatusStopped && hold_ && errorId_ != 0) return;  // errors wait for stop
        delivery = std::move(pending_);
        pending_ = nullptr;
    }
    if (delivery) delivery();
}

void PollEngine::RetryIfNeeded() {
    Startparam param;
    std::vector<RequestItem> feeds;
    int32_t id;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (cancelsInFlight_ > 0) return;
        id = errorId_;
        if (id == kErrNetwork && noNetworkReplay_) return;
        if (!record_.param.valid && record_.stopKind == 0 && record_.feeds.empty()) return;
        if (std::find(replayCodes_.begin(), replayCodes_.end(), id) == replayCodes_.end()) return;
        pending_ = nullptr;
        if (!record_.IsComplete()) return;  // replayed once the stop task has run
        param = record_.param;
        feeds = std::move(record_.feeds);
        record_.Reset();
    }
    QLOG(LOG_DEBUG, "retry errid_ :%d", id);
    QLOG(LOG_DEBUG, "RETRY %d", id);
    wrapped_->Cancel();
    ClearTasks();
    {
        std::lock_guard<std::mutex> guard(lock_);
        errorId_ = 0;
        pending_ = nullptr;
    }
    if (wrapped_->SwitchToNativeOnRetry(1)) {
        QLOG(LOG_DEBUG, "set retry enginetype:Native");
        param.coreProvideType = "native";
    }
    if (wrapped_->Start(param) != 0) return;
    for (const auto& f : feeds)
        if (wrapped_->Feed(f.data) != 0) return;
    if (wrapped_->Stop() == 0) QLOG(LOG_DEBUG, "retry end");
}

void PollEngine::Poll() {
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (cancelsInFlight_ > 0) return;
        }
        Task task;
        {
            std::lock_guard<std::mutex> guard(taskLock_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        RetryIfNeeded();
        DeliverPending();
    }
    RetryIfNeeded();
    DeliverPending();
}

void PollEngine::Begin() {
    if (wrapped_) wrapped_->OnWorkerStart();
}

}  // namespace qorel
