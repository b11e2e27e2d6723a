#pragma once

#include "feature_test.h"
#include "fake_playback_device.h"

#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_platform_voice.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"
#include "modules/alphabet/alphabet_controller.h"

#include "clock.h"
#include "container.h"

#include <QSet>
#include <QStringList>

#include <memory>

// What the alphabet heard, in order: "asset:<path>" for every recording it tried to start and
// "speech:<text>" for every text the platform voice was asked to speak.
struct SoundLog
{
    QStringList events;
    QStringList filtered(const QString &prefix) const
    {
        QStringList out;
        for (const QString &event : events)
            if (event.startsWith(prefix))
                out << event.mid(prefix.size());
        return out;
    }
};

// The starts of recordings, as the test holds them: while `held` is set a start waits (on the
// fake clock) until the test lowers it, and a stop meanwhile ends it as not begun, as the media
// player's does. Kept by the fixture, so a start still waiting outlives the player.
struct StartHold
{
    bool held = false;
    int stops = 0;
    int waiting = 0;
};

// The asset player without sound: a recording starts when the test put its path in `bundled`.
class FakeAssetPlayer : public TtsPlaybackDevice
{
public:
    FakeAssetPlayer(SoundLog &log, const QSet<QString> &bundled, StartHold &hold)
        : m_log(log), m_bundled(bundled), m_hold(hold)
    {
    }
    QCoro::Task<bool> play(QString path) override
    {
        m_log.events << QStringLiteral("asset:") + path;
        // Only the fixture's objects are read after the wait: the player may be gone by then.
        StartHold &hold = m_hold;
        const bool bundled = m_bundled.contains(path);
        const int stopsBefore = hold.stops;
        ++hold.waiting;
        while (hold.held && hold.stops == stopsBefore)
            co_await zf::delay(std::chrono::milliseconds(10));
        --hold.waiting;
        co_return hold.stops == stopsBefore && bundled;
    }
    void stop() override { ++m_hold.stops; }
    void pause() override {}
    void resume() override {}
    void setVolume(double) override {}
    void setPlaybackRate(double) override {}

private:
    SoundLog &m_log;
    const QSet<QString> &m_bundled;
    StartHold &m_hold;
};

// A platform voice that always speaks at once and records what it was given.
class RecordingVoice : public TtsPlatformVoice
{
public:
    explicit RecordingVoice(SoundLog &log) : m_log(log) {}
    QCoro::Task<bool> prepare() override { co_return true; }
    bool hasSoundOutput() const override { return true; }
    QCoro::Task<bool> speak(Utterance utterance) override
    {
        m_log.events << QStringLiteral("speech:") + utterance.text;
        languages << utterance.language;
        co_return true;
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    QStringList languages;

private:
    SoundLog &m_log;
};

// The feature fixture with the speech services as the start-up sequence registers them (the
// platform voice chosen, recording what it says) and the alphabet's asset player replaced by
// one that plays the `bundled` paths only.
class AlphabetTest : public zt::FeatureTest
{
protected:
    explicit AlphabetTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        FeatureTest::SetUp();
        AlphabetController::setPlayerMaker([this] {
            auto made = std::make_unique<FakeAssetPlayer>(sounds, bundled, starts);
            assetPlayer = made.get();
            return made;
        });
    }
    void TearDown() override
    {
        FeatureTest::TearDown();
        AlphabetController::setPlayerMaker({});
    }

    void startSpeech(bool withPreload = true)
    {
        ASSERT_TRUE(zt::await(sp->setString(TtsSettingsManager::engineTypeKey, QStringLiteral("system"))).value_or(false));
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>([this] {
            auto made = std::make_unique<RecordingVoice>(sounds);
            voice = made.get();
            return made;
        }));
        container.put(std::make_unique<TtsCacheManager>());
        container.put(std::make_unique<TtsAudioPlayer>([] { return std::make_unique<zt::FakePlaybackDevice>(); }));
        container.put(std::make_unique<TtsSettingsManager>());
        hybrid = container.put(std::make_unique<HybridTtsService>());
        ASSERT_TRUE(zt::awaitVoid(hybrid->ready()));
        if (withPreload)
            preloader = container.put(std::make_unique<TtsPreloadManager>());
        settle();
    }

    // A started controller owned by the test.
    std::unique_ptr<AlphabetController> started()
    {
        auto controller = std::make_unique<AlphabetController>();
        controller->onInit();
        return controller;
    }

    // Runs a task to its end, moving the fake clock while it waits.
    void drive(QCoro::Task<void> task)
    {
        auto pending = zt::start(finished(std::move(task)));
        for (int i = 0; i < 500 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(10));
        ASSERT_TRUE(pending->done);
    }
    // Lets speech requests under way reach the voice (its settle pause runs on the fake clock).
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(100))
    {
        for (auto at = std::chrono::milliseconds(0); at < span; at += std::chrono::milliseconds(10)) {
            zt::processEvents();
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }

    static QCoro::Task<bool> finished(QCoro::Task<void> task)
    {
        co_await std::move(task);
        co_return true;
    }

    SoundLog sounds;
    QSet<QString> bundled;
    StartHold starts;
    FakeAssetPlayer *assetPlayer = nullptr;
    RecordingVoice *voice = nullptr;
    HybridTtsService *hybrid = nullptr;
    TtsPreloadManager *preloader = nullptr;
};
