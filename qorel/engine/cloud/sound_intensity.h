#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qorel {

class Startparam;

// Reports the loudness of every fed block as {"sound_intensity": N} while the start parameter
// asks for it.
class SoundIntensity {
public:
    using Callback = std::function<bool(const std::string& text, int32_t status)>;

    void SetCallback(Callback callback);
    void Configure(const Startparam& param);
    void OnAudio(const std::string& block);
    void Stop() {}

    bool enabled() const { return enabled_; }
    static std::string Message(double value);

private:
    Callback callback_;
    bool enabled_ = false;
};

}  // namespace qorel
