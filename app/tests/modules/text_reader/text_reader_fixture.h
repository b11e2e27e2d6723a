#pragma once

#include "fake_playback_device.h"
#include "feature_test.h"
#include "toast_recorder.h"
#include "speech_services.h"
#include "tts_standins.h"

#include "global/services/global_tts_request_throttle.h"
#include "global/services/hybrid_tts_service.h"
#include "global/services/sp_service.h"
#include "global/services/tts_audio_player.h"
#include "global/services/tts_cache_manager.h"
#include "global/services/tts_engine_factory.h"
#include "global/services/tts_settings_manager.h"
#include "modules/share/fake_share_sheet.h"
#include "modules/text_reader/tts_text_reader_controller.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// The feature fixture with the speech services as the start-up sequence registers them: the
// second neural voice chosen, its proxy on loopback (the export's stream too), and a playback
// device that plays nothing until the test finishes it. Shares go to a fake share sheet.
class TextReaderTest : public zt::FeatureTest
{
protected:
    explicit TextReaderTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(voice.start());
        hybrid = zt::putSpeechServices(voice, script, *sp, [this](zt::FakePlaybackDevice *made) { device = made; });
        ASSERT_NE(hybrid, nullptr);
        shares = std::make_shared<FakeShareSheet>();
        ShareUtils::setShareSheet(shares);
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        toasts.reset();
        ShareUtils::setShareSheet(nullptr);
        zt::FeatureTest::TearDown();
    }

    // A started controller owned by the test.
    std::unique_ptr<TtsTextReaderController> started()
    {
        auto controller = std::make_unique<TtsTextReaderController>();
        controller->onInit();
        return controller;
    }

    // Lets what runs without being awaited go on until `done`, moving the fake clock while it
    // waits; answers whether `done` came.
    bool settle(const std::function<bool()> &done, int rounds = 400)
    {
        for (int i = 0; i < rounds && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(10));
        return done();
    }
    // Runs the event loop and the fake clock for `span` of fake time.
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::chrono::milliseconds(10)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }
    bool playing() const { return device && device->playing; }

    // The texts the proxy was asked to synthesise, in order (reading and export alike).
    QStringList synthesized() const
    {
        QStringList texts;
        for (const zt::RecordedRequest &request : voice.requests())
            if (request.path == zt::EdgeTtsV2ProxyPaths::generate || request.path == zt::EdgeTtsV2ProxyPaths::stream)
                texts << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("text")).toString();
        return texts;
    }
    int streamRequests() const { return voice.countFor(zt::EdgeTtsV2ProxyPaths::stream); }

    QStringList toastMessages() const { return toasts ? toasts->messages() : QStringList(); }

    zt::StandInBackend voice;
    std::shared_ptr<zt::EdgeTtsV2StreamScript> script = std::make_shared<zt::EdgeTtsV2StreamScript>();
    HybridTtsService *hybrid = nullptr;
    zt::FakePlaybackDevice *device = nullptr;
    std::shared_ptr<FakeShareSheet> shares;
    std::unique_ptr<zt::ToastRecorder> toasts;
};
