#pragma once

#include "fake_playback_device.h"
#include "signed_in_feature_test.h"

#include "app.h"
#include "global/services/auth_service.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_platform_voice.h"
#include "speech/tts_settings_manager.h"
#include "global/services/user_manager.h"
#include "modules/study_settings/study_settings_controller.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"

#include <QFile>

#include <chrono>
#include <memory>

namespace zt {

// A platform voice that says everything at once, or takes `speaksFor` of the clock to say it.
class SilentVoice : public TtsPlatformVoice
{
public:
    explicit SilentVoice(std::chrono::milliseconds speaksFor = {}) : m_speaksFor(speaksFor) {}
    QCoro::Task<bool> prepare() override { co_return true; }
    bool hasSoundOutput() const override { return true; }
    QCoro::Task<bool> speak(Utterance) override
    {
        if (m_speaksFor.count() > 0)
            co_await zf::delay(m_speaksFor);
        co_return true;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}

private:
    std::chrono::milliseconds m_speaksFor;
};

// The fixture account signed in, the modules' start-up steps run (the readers in place), and the
// store registered as the deferred start-up list does.
class StudySettingsTest : public SignedInFeatureTest
{
protected:
    using SignedInFeatureTest::SignedInFeatureTest;

    void SetUp() override
    {
        SignedInFeatureTest::SetUp();
        App::configure();
    }

    StudySettingsController *startStore() { return ensureStudySettings(); }

    // The speech services as the start-up sequence registers them.
    HybridTtsService *startSpeech(std::chrono::milliseconds speaksFor = {})
    {
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>([speaksFor] { return std::make_unique<SilentVoice>(speaksFor); }));
        container.put(std::make_unique<TtsCacheManager>());
        container.put(std::make_unique<TtsAudioPlayer>([] { return std::make_unique<FakePlaybackDevice>(); }));
        container.put(std::make_unique<TtsSettingsManager>());
        HybridTtsService *hybrid = container.put(std::make_unique<HybridTtsService>());
        awaitVoid(hybrid->ready());
        settle();
        return hybrid;
    }

    QString key(const QString &userId, const char *name) const { return userId + QLatin1String(name); }

    static QString logText()
    {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Sign-in and sign-out run only the steps of the study settings (the other modules' refreshes
    // would ask the stand-in with a session it does not know).
    static void onlyStudySettingsSteps()
    {
        std::vector<FeatureSteps> mine;
        for (const FeatureSteps &steps : FeatureSteps::ofAllModules()) {
            if (steps.reloadAfterSignIn || steps.closeSettings)
                mine.push_back(steps);
        }
        AuthService::featureSteps() = mine;
    }
};

} // namespace zt
