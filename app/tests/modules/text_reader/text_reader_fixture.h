#pragma once

#include "feature_test.h"
#include "speech_stack.h"
#include "toast_recorder.h"

#include "speech/hybrid_tts_service.h"
#include "modules/share/fake_share_sheet.h"
#include "modules/text_reader/tts_text_reader_controller.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// The feature fixture with the speech services as the start-up sequence registers them
// (zt::SpeechStack). Shares go to a fake share sheet.
class TextReaderTest : public zt::FeatureTest
{
protected:
    explicit TextReaderTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(speech.install(*sp));
        hybrid = speech.hybrid;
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
    bool playing() const { return speech.playing(); }

    // The texts the proxy was asked to synthesise, in order (reading and export alike).
    QStringList synthesized() const { return speech.synthesized(); }
    int streamRequests() const { return voice.countFor(zt::EdgeTtsV2ProxyPaths::stream); }

    QStringList toastMessages() const { return toasts ? toasts->messages() : QStringList(); }

    zt::SpeechStack speech;
    // Its parts under the names the tests use.
    zt::StandInBackend &voice = speech.voice;
    std::shared_ptr<zt::EdgeTtsV2StreamScript> &script = speech.script;
    zt::FakePlaybackDevice *&device = speech.device;
    HybridTtsService *hybrid = nullptr;
    std::shared_ptr<FakeShareSheet> shares;
    std::unique_ptr<zt::ToastRecorder> toasts;
};
