#pragma once

#include "fake_playback_device.h"
#include "feature_test.h"
#include "toast_recorder.h"

#include "base/api/api.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_platform_voice.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"
#include "modules/stress/stress_controller.h"
#include "services/stress_service.h"

#include "container.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// A platform voice that always starts (at once, or after `startsAfter` of the clock) and records
// what it was asked to say.
class RecordingStressVoice : public TtsPlatformVoice
{
public:
    RecordingStressVoice(QStringList &spoken, QList<qint64> &spokenAt, const std::chrono::milliseconds &startsAfter)
        : m_spoken(spoken), m_spokenAt(spokenAt), m_startsAfter(startsAfter)
    {
    }
    QCoro::Task<bool> prepare() override { co_return true; }
    bool hasSoundOutput() const override { return true; }
    QCoro::Task<bool> speak(Utterance utterance) override
    {
        m_spoken << utterance.text;
        m_spokenAt << zf::Clock::instance().nowMs();
        if (m_startsAfter.count() > 0)
            co_await zf::delay(m_startsAfter);
        co_return true;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}

private:
    QStringList &m_spoken;
    QList<qint64> &m_spokenAt;
    const std::chrono::milliseconds &m_startsAfter;
};

// The feature fixture with the stress host and the reference site on the stand-in, and the speech
// services as the start-up sequence registers them, the platform voice chosen (fake speech: it
// records what it says).
class StressTest : public zt::FeatureTest
{
protected:
    explicit StressTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        Api::settings().stressBaseUrl = backend.baseUrl();
        Api::settings().gramotaBaseUrl = backend.baseUrl();
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        toasts.reset();
        zt::FeatureTest::TearDown();
    }

    void startSpeech()
    {
        ASSERT_TRUE(zt::await(sp->setString(TtsSettingsManager::engineTypeKey, QStringLiteral("system"))).value_or(false));
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>([this] { return std::make_unique<RecordingStressVoice>(spoken, spokenAt, voiceStartsAfter); }));
        container.put(std::make_unique<TtsCacheManager>());
        container.put(std::make_unique<TtsAudioPlayer>([] { return std::make_unique<zt::FakePlaybackDevice>(); }));
        container.put(std::make_unique<TtsSettingsManager>());
        HybridTtsService *hybrid = container.put(std::make_unique<HybridTtsService>());
        ASSERT_TRUE(zt::awaitVoid(hybrid->ready()));
        container.put(std::make_unique<TtsPreloadManager>());
    }

    // A started controller owned by the test (made after the speech services it finds).
    std::unique_ptr<StressController> started()
    {
        auto controller = std::make_unique<StressController>();
        controller->onInit();
        return controller;
    }

    void query(StressController &controller, const QString &text)
    {
        controller.setInputText(text);
        driveVoid(controller.queryStress());
    }

    // Lets what the controller started without waiting (a query from the history) run until
    // `done`, moving the fake clock while it waits.
    void settle(const std::function<bool()> &done)
    {
        for (int i = 0; i < 300 && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(10));
    }
    // Lets a save of the history reach the store.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            zt::processEvents();
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }

    QStringList toastMessages() const { return toasts ? toasts->messages() : QStringList(); }

    QStringList spoken;
    // The test clock's time of each of them.
    QList<qint64> spokenAt;
    // How long the voice takes to start.
    std::chrono::milliseconds voiceStartsAfter{0};
    std::unique_ptr<zt::ToastRecorder> toasts;
};

// "'" marks the stress in the expectations.
inline QString stressed(const char *text) { return QString::fromUtf8(text).replace(QChar(u'\''), QChar(0x0301)); }
