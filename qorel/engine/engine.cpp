/*
 * Checks the call order in the public Start, Feed, Stop and Cancel, then hands the work to the
 * lower-case virtual operation of the derived engine. The status moves on only when that operation
 * returns 0. Reports travel the other way, through call_success and call_error into the virtual
 * Derive steps and on to the handlers, which ReportTo can point at an engine above.
 */
#include "engine/engine.h"

#include "util/last_error.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "engine/engine"

namespace qorel {

void Engine::Init(const Config& config, SuccessHandler on_success, ErrorHandler on_error, NetManager* net) {
    config_ = config;
    flagA_ = 0;
    flagB_ = 0;
    onSuccess_ = std::move(on_success);
    onError_ = std::move(on_error);
    net_ = net;
    status_.store(kStatusReady);
}

int32_t Engine::Start(const Startparam& param) {
    const std::string name = Name();
    QLOG(LOG_DEBUG, "[Order]%s call start S", name.c_str());
    if (!param.valid) {
        call_error(kErrParamNotJson, kMsgParamNotJson);
        set_last_error(kLastErrParamNotJson);
        return -1;
    }
    switch (GetStatus()) {
        case kStatusReady:
            QLOG(LOG_DEBUG, "good boy ");
            break;
        case kStatusStarted:
            set_last_error(kLastErrStartAtStart);
            call_error(kErrWrongOrder, kMsgStartAndStart);
            QLOG(LOG_ERROR, "%s what's wrong with you? you call me just now", name.c_str());
            return -1;
        case kStatusFeeding:
            set_last_error(kLastErrFeedingAtStart);
            call_error(kErrWrongOrder, kMsgFeedBeforeStart);
            QLOG(LOG_ERROR, "%s bad sequence but i will hold this for you now at feedding ", name.c_str());
            return -1;
        // A start while the last result is still awaited drops that request: Cancel runs first,
        // then the new start goes ahead.
        case kStatusStopped:
            set_last_error(kLastErrStoppedAtStart);
            QLOG(LOG_ERROR, "%s dont be so harsh we are WATTING but i will cancel for you", name.c_str());
            Cancel();
            break;
        default:
            break;
    }
    const int32_t rc = start(param);
    if (rc == 0) SetStatus(kStatusStarted);
    QLOG(LOG_DEBUG, "[Order]%s call start E", name.c_str());
    return rc;
}

int32_t Engine::Feed(const std::string& audio) {
    const int32_t status = GetStatus();
    // The checks rely on the numeric order of the states, ready 1 to stopped 4. A feed at 1 is
    // reported as an error; one at 4 is only refused with -1.
    if (status < kStatusStarted) {
        call_error(kErrWrongOrder, kMsgFeedBeforeStart);
        return -1;
    }
    if (status > kStatusFeeding) return -1;
    if (feed(audio) != 0) return -1;
    // A final result or an error may have ended the request while the block was handed on.
    int32_t expected = GetStatus();
    // A plain store could overwrite the ready status set by a report and revive an ended request.
    // The exchange succeeds only from started or feeding; on failure it reloads expected, so a
    // change to ready ends the loop and gives -1.
    while (expected == kStatusStarted || expected == kStatusFeeding) {
        if (status_.compare_exchange_weak(expected, kStatusFeeding)) return 0;
    }
    return -1;
}

int32_t Engine::Stop() {
    const std::string name = Name();
    QLOG(LOG_DEBUG, "[Order]%s call stop S", name.c_str());
    const int32_t status = GetStatus();
    if (status > kStatusFeeding) {
        set_last_error(kLastErrStopAfterStop);
        call_error(kErrWrongOrder, kMsgStopAfterStop);
        QLOG(LOG_ERROR, "%s failed to stop,now status:%d", name.c_str(), status);
        return -1;
    }
    // Stop needs no audio before it: started is enough.
    if (status >= kStatusStarted) {
        const int32_t rc = stop();
        if (rc == 0) SetStatus(kStatusStopped);
        QLOG(LOG_DEBUG, "[Order]%s call stop E", name.c_str());
        return rc;
    }
    // Unlike a second stop, this one sets only the last error and calls no handler.
    set_last_error(kLastErrStopBeforeStart);
    QLOG(LOG_ERROR, "%sstop before start", name.c_str());
    return -1;
}

// Accepted in every state, so it can also be used when no request is running.
int32_t Engine::Cancel() {
    const std::string name = Name();
    QLOG(LOG_DEBUG, "[Order]%s call cancel S", name.c_str());
    const int32_t rc = cancel();
    if (rc == 0) SetStatus(kStatusReady);
    QLOG(LOG_DEBUG, "[Order]%s call cancel E", name.c_str());
    return rc;
}

int32_t Engine::call_success(const std::string& result, int32_t status) {
    QLOG(LOG_DEBUG, "[Order]%s call call_success status:%d", Name().c_str(), status);
    return DeriveCallSuccess(result, status);
}

void Engine::call_error(int32_t code, const std::string& message) {
    QLOG(LOG_DEBUG, "[Order]%s call call_error error id:%d", Name().c_str(), code);
    DeriveCallError(code, message);
}

// The handler's true means the request is over. The 1 returned for it becomes true again in the
// handler made by ReportTo, so the engine below returns to ready as well.
int32_t Engine::DeriveCallSuccess(const std::string& result, int32_t status) {
    QLOG(LOG_DEBUG, "[Order]%s call DeriveCallSuccess status:%d", Name().c_str(), status);
    if (!onSuccess_) return 0;
    const bool done = onSuccess_(result, status);
    if (done) SetStatus(kStatusReady);
    return done ? 1 : 0;
}

void Engine::DeriveCallError(int32_t code, const std::string& message) {
    // Ready is set before the handler runs, so a start made from inside the handler passes the
    // order check.
    SetStatus(kStatusReady);
    if (onError_) onError_(code, message);
}

// Replaces the handlers given at Init, so it must come after Init. The pointer is not owned: upper
// has to outlive this engine's reports.
void Engine::ReportTo(Engine* upper) {
    upper_ = upper;
    onSuccess_ = [upper](const std::string& result, int32_t status) { return upper->call_success(result, status) != 0; };
    onError_ = [upper](int32_t code, const std::string& message) { upper->OnWrappedError(code, message); };
}

}  // namespace qorel
