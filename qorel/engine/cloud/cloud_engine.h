#pragma once

#include <memory>

#include "engine/cloud/sound_intensity.h"
#include "engine/engine.h"
#include "meeseeks/meeseeks.h"

namespace qorel {

// Evaluates in the cloud: checks the start parameter and hands start, audio and stop to the
// request orchestration; reports the loudness of fed blocks when asked. Runs on the worker.
class CloudEngine : public Engine {
public:
    CloudEngine(const Config& config, SuccessHandler on_success, ErrorHandler on_error, NetManager* net,
                Meeseeks::Timings timings = {});
    ~CloudEngine() override;

    std::string Name() const override { return "CloudEngine"; }
    // Only the cloud provider (type 0) is built in; a replay asks about type 1 (native) and so
    // stays in the cloud.
    bool AcceptsEngineType(int32_t type) override { return type == 0; }
    bool SwitchToNativeOnRetry(int flag) override { return AcceptsEngineType(flag); }

protected:
    int32_t start(const Startparam& param) override;
    int32_t feed(const std::string& audio) override;
    int32_t stop() override;
    int32_t cancel() override;

private:
    SoundIntensity intensity_;
    std::unique_ptr<Meeseeks> meeseeks_;
};

}  // namespace qorel
