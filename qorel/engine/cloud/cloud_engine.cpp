/*
 * Connects the order-checked Engine operations to the Meeseeks orchestration and the loudness
 * reporter. Start, audio and stop go down as events, while results, errors and loudness texts come
 * back through call_success and call_error.
 */
#include "engine/cloud/cloud_engine.h"

#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "engine/cloud/cloud_engine"

namespace qorel {

CloudEngine::CloudEngine(const Config& config, SuccessHandler on_success, ErrorHandler on_error, NetManager* net,
                         Meeseeks::Timings timings) {
    Init(config, std::move(on_success), std::move(on_error), net);
    // Loudness texts go out with status 0, whatever status came with them.
    intensity_.SetCallback([this](const std::string& text, int32_t status) { return call_success(text, 0) != 0; });
    meeseeks_ = std::make_unique<Meeseeks>(
        net, config, [this](const std::string& text, int32_t status) { call_success(text, status); },
        [this](int32_t code, const std::string& message) { call_error(code, message); }, timings);
    SetStatus(kStatusReady);
}

// The orchestration's callbacks capture this, so it is destroyed while the other members and the
// base still exist.
CloudEngine::~CloudEngine() { meeseeks_.reset(); }

int32_t CloudEngine::start(const Startparam& param) {
    std::string msg;
    // A refused parameter is reported here, and the -1 keeps Engine::Start from marking the
    // request started.
    if (const int32_t code = param.Check(msg, config()); code != 0) {
        call_error(code, msg);
        return -1;
    }
    meeseeks_->OnEvent(kItemStart, param.text);
    intensity_.Configure(param);
    return 0;
}

int32_t CloudEngine::feed(const std::string& audio) {
    // An empty block is refused without a report and leaves the status as it was.
    if (audio.empty()) return -1;
    intensity_.OnAudio(audio);
    meeseeks_->OnEvent(kItemAudio, audio);
    return 0;
}

int32_t CloudEngine::stop() {
    QLOG(LOG_DEBUG, "CloudEngine::stop");
    intensity_.Stop();
    meeseeks_->OnEvent(kItemStop, R"({"cmd":"stop"})");
    return 0;
}

int32_t CloudEngine::cancel() {
    QLOG(LOG_DEBUG, "CloudEngine::cancel");
    meeseeks_->Cancel();
    return 0;
}

}  // namespace qorel
