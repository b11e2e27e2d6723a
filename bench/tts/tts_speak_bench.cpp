// speak -> player start through the whole facade (language detection, engine choice, cache
// look-up, download from the stand-in proxy, file hand-over), against the stand-ins on
// loopback, with a silent playback device. Both cases run in the same process.
#include "fake_playback_device.h"
#include "tts_standins.h"

#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include "container.h"
#include "folders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

HybridTtsService *g_hybrid = nullptr;
zt::FakePlaybackDevice *g_device = nullptr;

QCoro::Task<void> speakOnce(QString text, QEventLoop *loop, bool *ok, bool *done)
{
    *ok = co_await g_hybrid->speak(text);
    *done = true;
    loop->quit();
}

// Measures from the call of speak to the device's start of playback, then ends the playback so
// the next phrase finds the player idle.
void measure(benchmark::State &state, const std::function<QString(int)> &phrase, std::chrono::milliseconds pause = {})
{
    static int n = 0;
    for (auto _ : state) {
        const QString text = phrase(n++);
        QElapsedTimer timer;
        qint64 startedNs = -1;
        const auto connection = QObject::connect(g_device, &TtsPlaybackDevice::stateChanged, [&](TtsPlaybackDevice::State s) {
            if (s == TtsPlaybackDevice::State::playing && startedNs < 0)
                startedNs = timer.nsecsElapsed();
        });
        QEventLoop loop;
        bool ok = false;
        bool done = false;
        timer.start();
        speakOnce(text, &loop, &ok, &done);
        if (!done)
            loop.exec();
        QObject::disconnect(connection);
        if (!ok || startedNs < 0) {
            state.SkipWithError("speak did not start playback");
            break;
        }
        state.SetIterationTime(double(startedNs) / 1e9);
        g_device->finish();
        if (pause.count() > 0) {
            QEventLoop idle;
            QTimer::singleShot(pause, &idle, &QEventLoop::quit);
            idle.exec();
        }
    }
}

// Two phrases, taken in turn (the facade ignores one phrase repeated within 500 ms), cached in
// advance.
void BM_SpeakCachedPhrase(benchmark::State &state)
{
    measure(state, [](int n) { return n % 2 ? QStringLiteral("Привет, друг!") : QStringLiteral("Доброе утро!"); });
}

// A new phrase every time: one generate call, one audio download into the cache. The pause
// between phrases (not measured) keeps the cache under its three download starts per second,
// which would otherwise set the pace.
void BM_SpeakUncachedPhrase(benchmark::State &state)
{
    measure(state, [](int n) { return QStringLiteral("Новая фраза номер %1").arg(n); }, std::chrono::milliseconds(350));
}

BENCHMARK(BM_SpeakCachedPhrase)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_SpeakUncachedPhrase)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

template<typename T>
T run(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> value;
    bool done = false;
    task.then([&](T v) {
        value = std::move(v);
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return *value;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folders;
    zf::Folders::setRoot(folders.path());
    zt::StandInBackend edge;
    zt::StandInBackend edgeV2;
    if (!edge.start() || !edgeV2.start())
        return 1;
    zt::addEdgeTtsProxyRoutes(edge);
    zt::addEdgeTtsV2ProxyRoutes(edgeV2);

    auto &container = zf::Container::instance();
    {
        auto store = std::make_unique<SpService>();
        run(store->init());
        container.put<SpService>(std::move(store));
    }
    TtsEndpoints::settings().edgeTtsBaseUrl = edge.baseUrl();
    TtsEndpoints::settings().edgeTtsV2BaseUrl = edgeV2.baseUrl() + zt::EdgeTtsV2ProxyPaths::base;
    container.put(std::make_unique<GlobalTtsRequestThrottle>());
    container.put(std::make_unique<TtsEngineFactory>());
    container.put(std::make_unique<TtsCacheManager>());
    container.put(std::make_unique<TtsAudioPlayer>([] {
        auto device = std::make_unique<zt::FakePlaybackDevice>();
        g_device = device.get();
        return device;
    }));
    container.put(std::make_unique<TtsSettingsManager>());
    g_hybrid = container.put(std::make_unique<HybridTtsService>());
    QEventLoop ready;
    g_hybrid->ready().then([&] { ready.quit(); });
    ready.exec();
    for (const QString &text : {QStringLiteral("Привет, друг!"), QStringLiteral("Доброе утро!")})
        if (!run(g_hybrid->preloadAudio(text, QStringLiteral("ru"))))
            return 2;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    container.reset();
    return 0;
}
