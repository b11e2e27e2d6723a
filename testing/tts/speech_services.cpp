#include "speech_services.h"

#include "global/services/global_tts_request_throttle.h"
#include "global/services/hybrid_tts_service.h"
#include "global/services/sp_service.h"
#include "global/services/tts_audio_player.h"
#include "global/services/tts_cache_manager.h"
#include "global/services/tts_engine_factory.h"
#include "global/services/tts_settings_manager.h"

#include "container.h"
#include "harness.h"

namespace zt {

HybridTtsService *putSpeechServices(StandInBackend &voice, std::shared_ptr<EdgeTtsV2StreamScript> script, SpService &sp,
                                    std::function<void(FakePlaybackDevice *)> onDevice)
{
    addEdgeTtsV2ProxyRoutes(voice, std::move(script));
    TtsEndpoints::settings().edgeTtsV2BaseUrl = voice.baseUrl() + EdgeTtsV2ProxyPaths::base;
    TtsEndpoints::settings().edgeTtsBaseUrl = StandInBackend::closedPortUrl();
    if (!await(sp.setString(TtsSettingsManager::engineTypeKey, QStringLiteral("edgeTtsV2"))).value_or(false))
        return nullptr;
    auto &container = zf::Container::instance();
    container.put(std::make_unique<GlobalTtsRequestThrottle>());
    container.put(std::make_unique<TtsEngineFactory>());
    container.put(std::make_unique<TtsCacheManager>());
    container.put(std::make_unique<TtsAudioPlayer>([onDevice = std::move(onDevice)] {
        auto made = std::make_unique<FakePlaybackDevice>();
        if (onDevice)
            onDevice(made.get());
        return made;
    }));
    container.put(std::make_unique<TtsSettingsManager>());
    HybridTtsService *hybrid = container.put(std::make_unique<HybridTtsService>());
    return awaitVoid(hybrid->ready()) ? hybrid : nullptr;
}

} // namespace zt
