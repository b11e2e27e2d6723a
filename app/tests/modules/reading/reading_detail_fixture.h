#pragma once

#include "fake_playback_device.h"
#include "reading_fixture.h"
#include "toast_recorder.h"
#include "tts_standins.h"

#include "modules/reading/detail/reading_detail_controller.h"

#include "global/services/app_audio_service.h"
#include "speech/global_tts_request_throttle.h"
#include "global/services/media_session.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"
#include "widgets/word_query_opener.h"

#include "container.h"
#include "method_channel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>

// The speech plugin's end of the channel for the article page: records the calls, answers the
// engine status "true" and every other call with success.
struct ScriptedSpeechPlugin
{
    zf::MethodChannel channel{FlutterPluginTonvex::channelName, zf::MethodChannel::Side::Platform};
    QStringList methods;
    QJsonObject lastRequest;
    // What a stop answers: the file of the finished recording (none when empty).
    QString recordPath;
    // How many of the next stops answer only `slowBy` later.
    int slowStops = 0;
    std::chrono::milliseconds slowBy{2000};

    static QCoro::Task<zf::MethodResult> answer(zf::MethodResult result) { co_return result; }
    static QCoro::Task<zf::MethodResult> answerAfter(std::chrono::milliseconds delay, zf::MethodResult result)
    {
        co_await zf::delay(delay);
        co_return result;
    }

    ScriptedSpeechPlugin()
    {
        channel.setMethodCallHandler([this](zf::MethodCall call) {
            methods << call.method;
            if (call.method == QLatin1String("Tonvex.Start")) {
                const QString setting = call.arguments.toMap().value(QStringLiteral("setting")).toString();
                lastRequest = QJsonDocument::fromJson(setting.toUtf8()).object().value(QStringLiteral("request")).toObject();
            }
            if (call.method == QLatin1String("Tonvex.GetEngineStatus"))
                return answer(zf::MethodResult::success(QStringLiteral("true")));
            if (call.method == QLatin1String("Tonvex.Stop") && slowStops > 0) {
                --slowStops;
                return answerAfter(slowBy, recordPath.isEmpty() ? zf::MethodResult::success()
                                                                 : zf::MethodResult::success(recordPath));
            }
            if (call.method == QLatin1String("Tonvex.Stop") && !recordPath.isEmpty())
                return answer(zf::MethodResult::success(recordPath));
            return answer(zf::MethodResult::success());
        });
    }
    void score(const QString &json)
    {
        auto reply = zt::await(channel.invokeMethod(QStringLiteral("onScore"), QVariantMap{{QStringLiteral("result"), json}}));
        ASSERT_TRUE(reply);
    }
};

// The article page's tests: the stand-in's articles, the speech stack with a playback device that
// plays until the test finishes it (its second neural voice answering on loopback), the speech
// plugin's scripted channel, and the look-ups the page asks for.
class ReadingDetailTest : public ReadingTest
{
protected:
    explicit ReadingDetailTest(QSize size = QSize(420, 760)) : ReadingTest(size) {}

    void SetUp() override
    {
        ReadingTest::SetUp();
        backend.setReplyDelay(QStringLiteral("/api/articles/articleId"), std::chrono::milliseconds(0));
        ASSERT_TRUE(voice.start());
        zt::addEdgeTtsV2ProxyRoutes(voice, script);
        TtsEndpoints::settings().edgeTtsV2BaseUrl = voice.baseUrl() + zt::EdgeTtsV2ProxyPaths::base;
        TtsEndpoints::settings().edgeTtsBaseUrl = zt::StandInBackend::closedPortUrl();
        ASSERT_TRUE(zt::await(sp->setString(TtsSettingsManager::engineTypeKey, storedEngine)).value_or(false));
        auto &container = zf::Container::instance();
        container.put(std::make_unique<GlobalTtsRequestThrottle>());
        container.put(std::make_unique<TtsEngineFactory>(platformVoice));
        container.put(std::make_unique<TtsCacheManager>());
        player = container.put(std::make_unique<TtsAudioPlayer>([this] {
            auto made = std::make_unique<zt::FakePlaybackDevice>();
            device = made.get();
            return made;
        }));
        container.put(std::make_unique<TtsSettingsManager>());
        hybrid = container.put(std::make_unique<HybridTtsService>());
        ASSERT_TRUE(zt::awaitVoid(hybrid->ready()));
        AppAudioService::setSessionMaker([] { return std::make_unique<FakeMediaSession>(); });
        toasts = std::make_unique<zt::ToastRecorder>();
        WordQueryOpener::instance().setHandler([this](const QString &word) { lookedUp << word; });
    }
    void TearDown() override
    {
        WordQueryOpener::instance().setHandler({});
        AppAudioService::setSessionMaker({});
        toasts.reset();
        ReadingTest::TearDown();
    }

    // The engine stored before the speech services start, and the platform voice they make (the
    // media library's when empty); set in a test's constructor.
    QString storedEngine = QStringLiteral("edgeTtsV2");
    TtsEngineFactory::PlatformVoiceMaker platformVoice;

    // A started controller for article `id` of the stand-in, loaded.
    std::unique_ptr<ReadingDetailController> opened(const QString &id = QStringLiteral("a001"))
    {
        auto controller = std::make_unique<ReadingDetailController>();
        controller->onInit();
        controller->applyRoute(id, {});
        EXPECT_TRUE(settle([&] { return controller->hasArticle() && !controller->isLoading(); }));
        return controller;
    }
    // The article "local" of the stand-in: `paragraphs` between blank lines.
    void serveLocal(const QStringList &paragraphs, const QString &translation = {})
    {
        const QJsonObject article{{"articleId", "local"}, {"title", QStringLiteral("Тест")},
                                  {"content", paragraphs.join(QStringLiteral("\n\n"))}, {"contentTranslation", translation},
                                  {"category", "news"}, {"level", "beginner"}, {"createdAt", "2026-11-01T10:00:00"}};
        const QByteArray reply = QJsonDocument(QJsonObject{{"success", true}, {"code", 2000}, {"message", "ok"}, {"data", article}})
                                     .toJson(QJsonDocument::Compact);
        backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/articles/articleId"),
                         [reply](const zt::RecordedRequest &) { return zt::StandInReply{200, reply}; });
    }
    // A loaded controller whose paragraphs are `paragraphs`.
    std::unique_ptr<ReadingDetailController> withParagraphs(const QStringList &paragraphs)
    {
        serveLocal(paragraphs);
        return opened(QStringLiteral("local"));
    }

    bool settle(const std::function<bool()> &done, int rounds = 600)
    {
        for (int i = 0; i < rounds && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(10));
        return done();
    }
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::chrono::milliseconds(10)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(1));
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }
    bool playing() const { return device && device->playing; }
    // Plays what is playing to its end.
    void finishPlayback()
    {
        ASSERT_TRUE(settle([&] { return playing(); }));
        device->finish();
        zt::processEvents();
    }
    // The texts the voice was asked to synthesise, in order.
    QStringList synthesized() const
    {
        QStringList texts;
        for (const zt::RecordedRequest &request : voice.requests())
            if (request.path == zt::EdgeTtsV2ProxyPaths::generate || request.path == zt::EdgeTtsV2ProxyPaths::stream)
                texts << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("text")).toString();
        return texts;
    }
    QStringList toastMessages() const { return toasts ? toasts->messages() : QStringList(); }

    zt::StandInBackend voice;
    std::shared_ptr<zt::EdgeTtsV2StreamScript> script = std::make_shared<zt::EdgeTtsV2StreamScript>();
    HybridTtsService *hybrid = nullptr;
    TtsAudioPlayer *player = nullptr;
    zt::FakePlaybackDevice *device = nullptr;
    std::unique_ptr<zt::ToastRecorder> toasts;
    ScriptedSpeechPlugin plugin;
    QStringList lookedUp;
};
