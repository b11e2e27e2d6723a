#pragma once

#include "feature_test.h"
#include "toast_recorder.h"

#include "modules/radio/radio_controller.h"
#include "modules/radio/services/radio_background_service.h"
#include "modules/radio/services/radio_browser_api_service.h"
#include "modules/radio/services/radio_sleep_timer_service.h"
#include "modules/radio/services/radio_stream_guard.h"
#include "modules/radio/services/radio_stream_players.h"

#include "base/api/api.h"
#include "global/services/app_audio_service.h"
#include "global/services/media_session.h"

#include "container.h"
#include "keep_awake.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stdexcept>

// Scripted stream players: each records what it was asked and answers as the script says.
struct RadioPlayerScript
{
    enum class Start {
        // Reports playing shortly after it was asked to play.
        plays,
        // Never gets going.
        silent,
        // The play request fails with `failText`.
        fails
    };
    Start primary = Start::plays;
    Start fallback = Start::plays;
    QString failText = QStringLiteral("Source error: connection refused");
    QStringList calls;
};

class ScriptedPrimaryPlayer final : public RadioPrimaryPlayer
{
public:
    explicit ScriptedPrimaryPlayer(std::shared_ptr<RadioPlayerScript> script) : m_script(std::move(script)) {}

    void setVolume(double) override {}
    QCoro::Task<void> play(QString url) override
    {
        m_script->calls << QStringLiteral("primary play ") + url;
        if (m_script->primary == RadioPlayerScript::Start::fails)
            throw std::runtime_error(m_script->failText.toStdString());
        if (m_script->primary == RadioPlayerScript::Start::plays)
            m_timer = zf::Clock::instance().singleShot(std::chrono::milliseconds(300), [this] { emitState(PrimaryPlayerState::playing); });
        co_return;
    }
    void pause() override
    {
        m_script->calls << QStringLiteral("primary pause");
        emitState(PrimaryPlayerState::paused);
    }
    void resume() override
    {
        m_script->calls << QStringLiteral("primary resume");
        emitState(PrimaryPlayerState::playing);
    }
    void stop() override
    {
        m_timer.cancel();
        m_script->calls << QStringLiteral("primary stop");
        emitState(PrimaryPlayerState::stopped);
    }
    void dispose() override { m_state = PrimaryPlayerState::disposed; }
    PrimaryPlayerState state() const override { return m_state; }

    // The live stream ends by itself: the completion, then the state.
    void endStream()
    {
        if (listeners.complete)
            listeners.complete();
        emitState(PrimaryPlayerState::completed);
    }
    void emitState(PrimaryPlayerState state)
    {
        if (state == m_state)
            return;
        m_state = state;
        if (listeners.state)
            listeners.state(state);
    }

private:
    std::shared_ptr<RadioPlayerScript> m_script;
    PrimaryPlayerState m_state = PrimaryPlayerState::stopped;
    zf::TimerHandle m_timer;
};

class ScriptedFallbackPlayer final : public RadioFallbackPlayer
{
public:
    explicit ScriptedFallbackPlayer(std::shared_ptr<RadioPlayerScript> script) : m_script(std::move(script)) {}

    void setVolume(double) override {}
    QCoro::Task<void> setUrl(QString url) override
    {
        m_script->calls << QStringLiteral("fallback load ") + url;
        co_return;
    }
    QCoro::Task<void> play() override
    {
        m_script->calls << QStringLiteral("fallback play");
        if (m_script->fallback == RadioPlayerScript::Start::fails)
            throw std::runtime_error(m_script->failText.toStdString());
        if (m_script->fallback == RadioPlayerScript::Start::plays)
            publish({true, FallbackProcessing::ready});
        else
            publish({false, FallbackProcessing::buffering});
        co_return;
    }
    void pause() override
    {
        m_script->calls << QStringLiteral("fallback pause");
        publish({false, FallbackProcessing::ready});
    }
    void stop() override { m_script->calls << QStringLiteral("fallback stop"); }
    void dispose() override { m_script->calls << QStringLiteral("fallback dispose"); }
    std::optional<FallbackPlayerState> latest() const override { return m_latest; }

private:
    void publish(FallbackPlayerState state)
    {
        m_latest = state;
        if (onState)
            onState(state);
    }
    std::shared_ptr<RadioPlayerScript> m_script;
    std::optional<FallbackPlayerState> m_latest;
};

// The radio as its binding registers it (directory client, background service and sleep timer),
// on scripted players, a fake media session and keep-awake lock, the directory's six mirrors and
// the probe host on a stand-in of their own.
class RadioTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(hosts.start());
        QStringList mirrors;
        for (int i = 1; i <= 6; ++i)
            mirrors << hosts.baseUrl() + QStringLiteral("/m%1").arg(i);
        Api::settings().radioDirectoryMirrors = mirrors;
        Api::settings().radioProbeBaseUrl = hosts.baseUrl();
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        hosts.replaceRoute(QStringLiteral("GET"), QStringLiteral("/generate_204"),
                       [](const zt::RecordedRequest &) { return zt::StandInReply{204, {}}; });
        answerDirectory(QByteArray("[]"));

        script = std::make_shared<RadioPlayerScript>();
        RadioPlayerFactory::install(
            [this] {
                auto made = std::make_unique<ScriptedPrimaryPlayer>(script);
                primary = made.get();
                return made;
            },
            [this] { return std::make_unique<ScriptedFallbackPlayer>(script); });
        RadioController::setStreamProbe([this](QUrl url) -> QCoro::Task<PlainHttpProbe::Answer> { return probe(url); });
        // The guard reads the stations on the loopback; the made-up hosts answer with the status
        // and type their probe gives (a probe's failure is its own), and an MP3 stream's bytes.
        RadioStreamGuard::setFirstBytesReader([this](QUrl url) -> QCoro::Task<RadioStreamGuard::FirstBytes> {
            return firstBytes(std::move(url));
        });
        AppAudioService::setSessionMaker([this] {
            auto made = std::make_unique<FakeMediaSession>();
            session = made.get();
            return made;
        });
        keepAwakeScope = std::make_unique<zf::KeepAwakeScope>(keepAwake);
        auto &container = zf::Container::instance();
        container.put(std::make_unique<AppAudioService>());
        directory = container.put(std::make_unique<RadioBrowserApiService>(), {}, true);
        background = container.put(std::make_unique<RadioBackgroundService>(), {}, true);
        sleepTimer = container.put(std::make_unique<RadioSleepTimerService>(), {}, true);
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        if (controller)
            controller->onClose();
        controller.reset();
        toasts.reset();
        RadioPlayerFactory::install({}, {});
        RadioController::setStreamProbe({});
        RadioStreamGuard::setFirstBytesReader({});
        AppAudioService::setSessionMaker({});
        keepAwakeScope.reset();
        zt::FeatureTest::TearDown();
    }

    // How the stream probe answers each address: an answer, or a failure.
    struct ProbeReply
    {
        std::optional<PlainHttpProbe::Answer> answer;
        PlainHttpProbe::FailureKind kind = PlainHttpProbe::FailureKind::socket;
        QString failure;
    };
    // An answer of `status` with the content type `type`.
    static ProbeReply heard(int status, const char *type)
    {
        return ProbeReply{PlainHttpProbe::Answer{status, {{QStringLiteral("content-type"), QString::fromUtf8(type)}}}, {}, {}};
    }
    QMap<QString, ProbeReply> probes;
    QStringList probed;
    QCoro::Task<PlainHttpProbe::Answer> probe(QUrl url)
    {
        probed << url.toString();
        const ProbeReply reply = probes.value(url.toString(), heard(200, "audio/mpeg"));
        if (!reply.answer)
            throw PlainHttpProbe::Failure(reply.kind, reply.failure);
        co_return *reply.answer;
    }

    QCoro::Task<RadioStreamGuard::FirstBytes> firstBytes(QUrl url)
    {
        if (QHostAddress(url.host()).isLoopback())
            co_return co_await RadioStreamGuard::readFirstBytes(url);
        const PlainHttpProbe::Answer answer = probes.value(url.toString(), heard(200, "audio/mpeg")).answer.value_or(
            *heard(200, "audio/mpeg").answer);
        co_return RadioStreamGuard::FirstBytes{answer.status, answer.headers.value(QStringLiteral("content-type")),
                                               QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00") + QByteArray(1024, '\xff'),
                                               false, url};
    }

    void answerDirectory(const QByteArray &body)
    {
        for (int i = 1; i <= 6; ++i)
            hosts.replaceRoute(QStringLiteral("GET"), QStringLiteral("/m%1/json/stations/search").arg(i),
                           [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
    }
    static QByteArray directoryRecords(const QStringList &urls)
    {
        QJsonArray records;
        int n = 0;
        for (const QString &url : urls)
            records.append(QJsonObject{{"name", QStringLiteral("Dir %1").arg(n)}, {"url_resolved", url},
                                       {"stationuuid", QStringLiteral("d%1").arg(n++)}, {"tags", "news"}});
        return QJsonDocument(records).toJson(QJsonDocument::Compact);
    }

    // A started controller, settled until its region decision and first directory load are done.
    RadioController &start()
    {
        controller = std::make_unique<RadioController>();
        controller->onInit();
        settle([this] { return !controller->isCheckingLocation() && !controller->isLoadingApiStations(); });
        return *controller;
    }

    // Lets started work run until `done`, moving the fake clock while it waits.
    void settle(const std::function<bool()> &done, int rounds = 400)
    {
        for (int i = 0; i < rounds && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(100));
    }
    // Moves the fake clock by `by` in small steps, letting events run in between.
    void pass(std::chrono::milliseconds by)
    {
        for (auto left = by; left.count() > 0; left -= std::chrono::milliseconds(100)) {
            zt::processEvents();
            time.advance(std::min(left, std::chrono::milliseconds(100)));
        }
        zt::processEvents();
    }

    RadioStation station(const QString &id, const QString &url) const
    {
        return RadioStation{id, id + QStringLiteral(" 台"), url, QStringLiteral("描述"), std::nullopt, RadioCategory::music, false};
    }
    QStringList toastMessages() const { return toasts->messages(); }

    zt::StandInBackend hosts;
    std::shared_ptr<RadioPlayerScript> script;
    ScriptedPrimaryPlayer *primary = nullptr;
    FakeMediaSession *session = nullptr;
    zf::FakeKeepAwake keepAwake;
    std::unique_ptr<zf::KeepAwakeScope> keepAwakeScope;
    RadioBrowserApiService *directory = nullptr;
    RadioBackgroundService *background = nullptr;
    RadioSleepTimerService *sleepTimer = nullptr;
    std::unique_ptr<zt::ToastRecorder> toasts;
    std::unique_ptr<RadioController> controller;
};
