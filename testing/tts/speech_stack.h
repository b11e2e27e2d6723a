#pragma once

#include "fake_playback_device.h"
#include "harness.h"
#include "stand_in_backend.h"
#include "tts_standins.h"

#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace zt {

// The speech services as the start-up sequence registers them, for a feature test: the second
// neural voice chosen, its proxy on loopback (the export's stream too), and a playback device
// that plays nothing until the test finishes it.
struct SpeechStack
{
    // Registers the services in the container; false when the proxy or the store failed.
    bool install(SpService &sp)
    {
        if (!voice.start())
            return false;
        addEdgeTtsV2ProxyRoutes(voice, script);
        TtsEndpoints::settings().edgeTtsV2BaseUrl = voice.baseUrl() + EdgeTtsV2ProxyPaths::base;
        TtsEndpoints::settings().edgeTtsBaseUrl = StandInBackend::closedPortUrl();
        if (!await(sp.setString(TtsSettingsManager::engineTypeKey, QStringLiteral("edgeTtsV2"))).value_or(false))
            return false;
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>());
        container.put(std::make_unique<TtsCacheManager>());
        container.put(std::make_unique<TtsAudioPlayer>([this] {
            auto made = std::make_unique<FakePlaybackDevice>();
            device = made.get();
            return made;
        }));
        container.put(std::make_unique<TtsSettingsManager>());
        hybrid = container.put(std::make_unique<HybridTtsService>());
        return static_cast<bool>(awaitVoid(hybrid->ready()));
    }

    bool playing() const { return device && device->playing; }

    // The texts the proxy was asked to synthesise, in order.
    QStringList synthesized() const
    {
        QStringList texts;
        for (const RecordedRequest &request : voice.requests())
            if (request.path == EdgeTtsV2ProxyPaths::generate || request.path == EdgeTtsV2ProxyPaths::stream)
                texts << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("text")).toString();
        return texts;
    }

    StandInBackend voice;
    std::shared_ptr<EdgeTtsV2StreamScript> script = std::make_shared<EdgeTtsV2StreamScript>();
    HybridTtsService *hybrid = nullptr;
    FakePlaybackDevice *device = nullptr;
};

} // namespace zt
