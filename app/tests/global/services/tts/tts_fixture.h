#pragma once

#include "feature_test.h"
#include "fake_playback_device.h"
#include "tts_standins.h"

#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include "base/api/api.h"
#include "container.h"
#include "preferences_store.h"

#include <QFileInfo>

#include <chrono>
#include <optional>

// A call without a value, as one that answers true once it is done (for zt::start and drive).
inline QCoro::Task<bool> finished(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

// A platform voice that speaks nothing: it starts when told it can.
class FakePlatformVoice : public TtsPlatformVoice
{
public:
    QCoro::Task<bool> prepare() override
    {
        ++prepares;
        co_return available;
    }
    bool hasSoundOutput() const override { return soundOutput; }
    QCoro::Task<bool> speak(Utterance utterance) override
    {
        spoken << utterance.text;
        last = utterance;
        co_return available && starts;
    }
    void stop() override { ++stops; }
    void pause() override {}
    void resume() override {}

    bool available = false;
    bool soundOutput = true;
    bool starts = true;
    int prepares = 0;
    QStringList spoken;
    Utterance last;
    int stops = 0;
};

// The speech services as the start-up sequence registers them, with a silent playback device, a
// scripted platform voice and both neural-voice proxies on loopback.
class TtsTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        ASSERT_TRUE(edge.start());
        ASSERT_TRUE(edgeV2.start());
        zt::addEdgeTtsProxyRoutes(edge);
        zt::addEdgeTtsV2ProxyRoutes(edgeV2);
        zt::addCloudVoiceRoutes(backend);
        pointAtStandIns();
    }
    void pointAtStandIns()
    {
        TtsEndpoints::settings().edgeTtsBaseUrl = edge.baseUrl();
        TtsEndpoints::settings().edgeTtsV2BaseUrl = edgeV2.baseUrl() + zt::EdgeTtsV2ProxyPaths::base;
    }

    // Registers the services in start-up order (with `engine` stored first) and awaits the
    // facade's readiness.
    void startServices(std::optional<QString> engine = std::nullopt)
    {
        if (engine)
            zt::await(sp->setString(TtsSettingsManager::engineTypeKey, *engine));
        pointAtStandIns();
        auto &container = zf::Container::instance();
        throttle = container.put(std::make_unique<GlobalTtsRequestThrottle>());
        factory = container.put(std::make_unique<TtsEngineFactory>([this] {
            auto made = std::make_unique<FakePlatformVoice>();
            voice = made.get();
            voice->available = platformVoiceAvailable;
            voice->soundOutput = soundOutput;
            return made;
        }));
        cache = container.put(std::make_unique<TtsCacheManager>());
        player = container.put(std::make_unique<TtsAudioPlayer>([this] {
            auto made = std::make_unique<zt::FakePlaybackDevice>();
            device = made.get();
            return made;
        }));
        settings = container.put(std::make_unique<TtsSettingsManager>());
        hybrid = container.put(std::make_unique<HybridTtsService>());
        ASSERT_TRUE(zt::awaitVoid(hybrid->ready()));
        settle();
    }

    // Starts afresh as a new run would (the container, the preferences, the client settings),
    // keeping the stand-ins.
    void restartProcess()
    {
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        for (auto *server : {&edge, &edgeV2, &backend}) {
            server->clearFaults();
            server->clearRequests();
        }
        Api::settings().defaultBaseUrl = backend.baseUrl();
        Api::settings().baseUrl = backend.baseUrl();
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        auto store = std::make_unique<SpService>();
        zt::await(store->init());
        sp = zf::Container::instance().put<SpService>(std::move(store));
    }

    // Runs a task to its end, moving the fake clock only while the task waits on it.
    template<typename T>
    std::optional<T> drive(QCoro::Task<T> task)
    {
        auto pending = zt::start(std::move(task));
        for (int i = 0; i < 3000 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(10));
        EXPECT_TRUE(pending->done);
        EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
        return pending->value;
    }
    bool speak(const QString &text, std::optional<QString> language = std::nullopt)
    {
        return drive(hybrid->speak(text, language)).value_or(false);
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
    }
    // The proxies' and the backend's synthesis calls, in the order they were made.
    int calls(const zt::StandInBackend &proxy, const QString &path) const { return proxy.countFor(path); }

    bool platformVoiceAvailable = false;
    bool soundOutput = true;
    zt::StandInBackend edge;
    zt::StandInBackend edgeV2;
    GlobalTtsRequestThrottle *throttle = nullptr;
    TtsEngineFactory *factory = nullptr;
    TtsCacheManager *cache = nullptr;
    TtsAudioPlayer *player = nullptr;
    TtsSettingsManager *settings = nullptr;
    HybridTtsService *hybrid = nullptr;
    zt::FakePlaybackDevice *device = nullptr;
    FakePlatformVoice *voice = nullptr;
};
