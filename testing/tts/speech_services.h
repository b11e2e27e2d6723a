#pragma once

#include "fake_playback_device.h"
#include "tts_standins.h"

#include <functional>

class HybridTtsService;
class SpService;

namespace zt {

// The speech services as the start-up sequence registers them, with the second neural voice
// chosen and pointed at `voice` (which gets the proxy's routes, answering by `script`; the first
// voice's address refuses connections), and playback through a FakePlaybackDevice that each new
// device is handed to `onDevice`. Answers the hybrid service once it is ready, or null.
HybridTtsService *putSpeechServices(StandInBackend &voice, std::shared_ptr<EdgeTtsV2StreamScript> script, SpService &sp,
                                    std::function<void(FakePlaybackDevice *)> onDevice);

} // namespace zt
