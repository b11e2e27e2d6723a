#pragma once

#include "feature_test.h"
#include "toast_recorder.h"

#include "modules/radio/radio_controller.h"
#include "modules/radio/services/radio_background_service.h"
#include "modules/radio/services/radio_browser_api_service.h"
#include "modules/radio/services/radio_sleep_timer_service.h"
#include "modules/radio/services/radio_stream_guard.h"
#include "modules/radio/services/radio_stream_players.h"
#include "modules/radio/services/radio_stream_relay.h"

#include "base/api/api.h"
#include "global/services/app_audio_service.h"
#include "global/services/media_session.h"

#include "container.h"
#include "keep_awake.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <qcoro/qcorosignal.h>

#include <fcntl.h>
#include <unistd.h>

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
    // How long the fallback player's play request takes to return once the stream sounds (a live
    // stream buffering again after a pause); a pause or stop meanwhile keeps it silent.
    std::chrono::milliseconds fallbackStartDelay{0};
    // What the players were asked to play, relay addresses shown as the station addresses behind
    // them.
    QStringList calls;
    // The addresses the players were given, as they were given, and those of them that were no
    // relay's address when they were given.
    QStringList addresses;
    QStringList notRelayed;
    // The players read what they are given as a media player's HTTP source does (below).
    bool reads = false;
    // What the reading players opened that is not http or https (a file, a FIFO, a device), the
    // answer heads they got ("<status> <header>: <value>" of the icy- headers), and how many
    // reads run.
    QStringList opened;
    QStringList heard;
    int readsStarted = 0;
    int readsRunning = 0;
};

// A relay address shown as the station address behind it.
inline QString shownAddress(const QString &url)
{
    const QUrl upstream = RadioStreamRelay::upstreamOf(QUrl(url));
    return upstream.isEmpty() ? url : upstream.toString();
}

// Reads `url` as a media player's HTTP source and demuxers do: with the player's own user agent,
// taking a gzip body decoded; a playlist's every source (entries and URI attributes) is read in
// turn, a local one opened (non-blocking, so a FIFO cannot hold the test), and a live HLS
// playlist (one without an end) is read once more for its next window. A stream is read for its
// first 4 KiB.
inline QCoro::Task<void> readAsAPlayer(std::shared_ptr<RadioPlayerScript> script, QUrl url, int depth = 1, bool again = true)
{
    if (!url.isValid() || depth > 5)
        co_return;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        script->opened << url.toString();
        if (url.isLocalFile()) {
            const int fd = ::open(QFile::encodeName(url.toLocalFile()).constData(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        co_return;
    }
    ++script->readsRunning;
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("GStreamer souphttpsrc 1.22.0 libsoup/3.2.2"));
    request.setRawHeader("Icy-MetaData", "1");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network->get(request);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        if (!reply->isOpen())
            return;
        *body += reply->readAll();
        const bool text = body->startsWith('#') || body->startsWith('[');
        if (body->size() > (text ? 1024 * 1024 : 4 * 1024))
            reply->abort();
    });
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    if (reply->isOpen())
        *body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &header : reply->rawHeaderPairs())
        if (header.first.toLower().startsWith("icy-"))
            script->heard << QStringLiteral("%1 %2: %3").arg(status).arg(QString::fromLatin1(header.first.toLower()),
                                                                        QString::fromLatin1(header.second));
    const QUrl base = reply->url();
    reply->deleteLater();
    const QByteArray text = body->trimmed();
    const bool playlist = status == 200 && (text.startsWith("#EXTM3U") || text.startsWith("[playlist]") || text.startsWith("#EXTINF"));
    if (playlist) {
        static const QRegularExpression uri(QStringLiteral(R"re(URI="([^"]*)")re"));
        QList<QUrl> sources;
        for (const QByteArray &raw : text.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(u'['))
                continue;
            if (line.startsWith(u'#')) {
                for (auto it = uri.globalMatch(line); it.hasNext();)
                    sources << base.resolved(QUrl(it.next().captured(1)));
                continue;
            }
            if (line.startsWith(QLatin1String("File"), Qt::CaseInsensitive) && line.contains(u'='))
                sources << base.resolved(QUrl(line.section(u'=', 1)));
            else if (!line.contains(u'=') || line.contains(QLatin1String("://")))
                sources << base.resolved(QUrl(line));
        }
        for (const QUrl &source : sources)
            co_await readAsAPlayer(script, source, depth + 1);
        if (again && text.contains("#EXT-X-TARGETDURATION") && !text.contains("#EXT-X-ENDLIST"))
            co_await readAsAPlayer(script, url, depth, false);
    }
    --script->readsRunning;
}

inline void startReading(const std::shared_ptr<RadioPlayerScript> &script, const QString &url)
{
    if (!script->reads)
        return;
    ++script->readsStarted;
    readAsAPlayer(script, QUrl(url));
}

class ScriptedPrimaryPlayer final : public RadioPrimaryPlayer
{
public:
    explicit ScriptedPrimaryPlayer(std::shared_ptr<RadioPlayerScript> script) : m_script(std::move(script)) {}

    void setVolume(double) override {}
    QCoro::Task<void> play(QString url) override
    {
        m_script->calls << QStringLiteral("primary play ") + shownAddress(url);
        m_script->addresses << url;
        if (!RadioStreamRelay::isRelayAddress(QUrl(url)))
            m_script->notRelayed << url;
        startReading(m_script, url);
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
        m_script->calls << QStringLiteral("fallback load ") + shownAddress(url);
        m_script->addresses << url;
        if (!RadioStreamRelay::isRelayAddress(QUrl(url)))
            m_script->notRelayed << url;
        startReading(m_script, url);
        co_return;
    }
    ~ScriptedFallbackPlayer() override { *m_alive = false; }

    QCoro::Task<void> play() override
    {
        m_script->calls << QStringLiteral("fallback play");
        if (m_script->fallback == RadioPlayerScript::Start::fails)
            throw std::runtime_error(m_script->failText.toStdString());
        if (m_script->fallback != RadioPlayerScript::Start::plays) {
            publish({false, FallbackProcessing::buffering});
            co_return;
        }
        if (m_script->fallbackStartDelay.count() > 0) {
            const std::shared_ptr<bool> alive = m_alive;
            const int held = m_holds;
            publish({false, FallbackProcessing::buffering});
            co_await zf::delay(m_script->fallbackStartDelay);
            // Gone, paused or stopped meanwhile: it never got to sound.
            if (!*alive || m_holds != held)
                co_return;
        }
        publish({true, FallbackProcessing::ready});
    }
    void pause() override
    {
        ++m_holds;
        m_script->calls << QStringLiteral("fallback pause");
        publish({false, FallbackProcessing::ready});
    }
    void stop() override
    {
        ++m_holds;
        m_script->calls << QStringLiteral("fallback stop");
    }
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
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Counts the pauses and stops, so that a play request still on its way can tell.
    int m_holds = 0;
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
