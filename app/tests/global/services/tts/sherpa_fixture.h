/*
 * Runs the on-device voice service against a local server and a fake engine. SetUp starts the
 * server and points the model host settings at it, then startSherpa puts a service in the
 * container and waits for its start to complete. The helpers drive the service's coroutines to
 * their end and return plain values; they dereference the pointer startSherpa stores, so call it
 * first. What the fake engine was asked is read back from the shared log.
 */
#pragma once

#include "tts_fixture.h"

#include "model_host.h"

#include "speech/sherpa_onnx_tts_service.h"

#include <QDir>

// The speech services with the offline voice service on a fake engine library and the model-host
// stand-in serving the four archives.
class SherpaTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        ASSERT_TRUE(host.start());
        SherpaModelHost::settings().sha256 = zt::addModelHostRoutes(host);
        SherpaModelHost::settings().baseUrl = host.baseUrl();
    }

    SherpaOnnxTtsService *startSherpa()
    {
        auto made = std::make_unique<SherpaOnnxTtsService>([this] {
            auto binding = std::make_unique<zt::FakeSherpaBinding>(bindingLog);
            // answer and failInit are copied here, so set them before startSherpa; failCreate is
            // read through the fixture whenever the callback runs and may change later.
            binding->answer = answer;
            binding->failInit = failInit;
            binding->failCreate = [this] { return failCreate; };
            return binding;
        });
        sherpa = zf::Container::instance().put(std::move(made));
        EXPECT_TRUE(drive([](SherpaOnnxTtsService *s) -> QCoro::Task<bool> {
                        co_await s->initFuture();
                        co_return true;
                    }(sherpa))
                        .value_or(false));
        return sherpa;
    }
    bool download(const QString &key) { return drive(sherpa->downloadModel(key)).value_or(false); }
    bool ready(const QString &key) { return drive(sherpa->isModelReady(key)).value_or(false); }
    std::optional<QString> synthesize(const QString &language, const QString &text, double rate = 0.0)
    {
        auto result = drive(sherpa->synthesizeToFile(language, text, rate));
        return result ? *result : std::nullopt;
    }
    QString modelFolder(const QString &key) const { return QDir(sherpa->modelsDir()).filePath(key); }

    zt::StandInBackend host;
    std::shared_ptr<zt::FakeSherpaBinding::Log> bindingLog = std::make_shared<zt::FakeSherpaBinding::Log>();
    std::function<SherpaGeneratedAudio(const QString &)> answer;
    bool failInit = false;
    bool failCreate = false;
    SherpaOnnxTtsService *sherpa = nullptr;
};
