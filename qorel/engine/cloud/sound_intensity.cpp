/*
 * Turns each fed block into a loudness message for the callback, once Configure has enabled it.
 */
#include "engine/cloud/sound_intensity.h"

#include <cstdio>

#include "config/startparam.h"
#include "util/util.h"

namespace qorel {

// Reporting is off again until the next Configure, so SetCallback has to come first.
void SoundIntensity::SetCallback(Callback callback) {
    callback_ = std::move(callback);
    enabled_ = false;
}

void SoundIntensity::Configure(const Startparam& param) { enabled_ = param.soundIntensityEnable; }

std::string SoundIntensity::Message(double value) {
    char buf[64];
    // %g keeps six significant digits: 37.25 gives {"sound_intensity": 37.25} and a newline.
    std::snprintf(buf, sizeof buf, "{\"sound_intensity\": %g}\n", value);
    return buf;
}

void SoundIntensity::OnAudio(const std::string& block) {
    if (!enabled_ || !callback_) return;
    callback_(Message(sound_intensity(block.data(), block.size())), 0);
}

}  // namespace qorel
