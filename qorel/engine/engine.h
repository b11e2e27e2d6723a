#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "config/config.h"
#include "config/startparam.h"

namespace qorel {

class NetManager;

enum EngineStatus : int32_t { kStatusReady = 1, kStatusStarted = 2, kStatusFeeding = 3, kStatusStopped = 4 };

// Last-error numbers of the call-order checks.
constexpr int32_t kLastErrFeedingAtStart = 21;
constexpr int32_t kLastErrStoppedAtStart = 22;
constexpr int32_t kLastErrStartAtStart = 23;
constexpr int32_t kLastErrStopAfterStop = 24;
constexpr int32_t kLastErrStopBeforeStart = 25;
constexpr int32_t kLastErrParamNotJson = 26;

constexpr int32_t kErrWrongOrder = 20010;
inline constexpr const char* kMsgFeedBeforeStart = "Interface calls in the wrong order :feed before start!!!";
inline constexpr const char* kMsgStartAndStart = "Interface calls in the wrong order :start and start!!!";
inline constexpr const char* kMsgStopAfterStop = "Interface calls in the wrong order:stop after stop!!!!";

// Base of the core's engines: guards the order of start, feed, stop and cancel, keeps the request
// status and carries the report chain upwards (results through call_success, errors through
// call_error).
class Engine {
public:
    using SuccessHandler = std::function<bool(const std::string& result, int32_t status)>;
    using ErrorHandler = std::function<void(int32_t code, const std::string& message)>;

    Engine() = default;
    virtual ~Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Init(const Config& config, SuccessHandler on_success, ErrorHandler on_error, NetManager* net);

    int32_t Start(const Startparam& param);
    int32_t Feed(const std::string& audio);
    int32_t Stop();
    int32_t Cancel();

    int32_t call_success(const std::string& result, int32_t status);
    void call_error(int32_t code, const std::string& message);

    // Routes this engine's reports into upper's call_success / call_error.
    void ReportTo(Engine* upper);

    int32_t GetStatus() const { return status_.load(); }
    void SetStatus(int32_t status) { status_.store(status); }

    // The virtual operations, declared in their slot order: destructor, SwitchToNativeOnRetry,
    // OnWorkerStart, start, feed, stop, cancel, Name, DeriveCallSuccess, DeriveCallError; then
    // AcceptsEngineType and OnWrappedError.

    // Asked by a replay (flag 1): whether the replayed request goes to the native provider.
    virtual bool SwitchToNativeOnRetry(int flag) { return true; }
    virtual void OnWorkerStart() {}

protected:
    virtual int32_t start(const Startparam& param) = 0;
    virtual int32_t feed(const std::string& audio) = 0;
    virtual int32_t stop() = 0;
    virtual int32_t cancel() = 0;

public:
    virtual std::string Name() const = 0;

protected:
    virtual int32_t DeriveCallSuccess(const std::string& result, int32_t status);
    virtual void DeriveCallError(int32_t code, const std::string& message);

public:
    // Whether this engine serves the provider type (0 cloud, 1 native).
    virtual bool AcceptsEngineType(int32_t type) { return true; }

protected:
    // Where an error of the engine below (routed here by its ReportTo) enters; by default it is
    // this engine's call_error, like the errors of this engine's own call-order checks.
    virtual void OnWrappedError(int32_t code, const std::string& message) { call_error(code, message); }

    // The callbacks given at Init (or by ReportTo), without this engine's derivation step.
    bool InvokeSuccess(const std::string& result, int32_t status) { return onSuccess_ ? onSuccess_(result, status) : false; }
    void InvokeError(int32_t code, const std::string& message) {
        if (onError_) onError_(code, message);
    }

    const Config& config() const { return config_; }
    NetManager* net() const { return net_; }

    int16_t flagA_ = 0;
    uint8_t flagB_ = 0;

private:
    std::atomic<int32_t> status_{kStatusReady};
    SuccessHandler onSuccess_;
    ErrorHandler onError_;
    NetManager* net_ = nullptr;
    Config config_;
    Engine* upper_ = nullptr;
};

}  // namespace qorel
