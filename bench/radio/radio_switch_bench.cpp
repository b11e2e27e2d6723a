// How long a station switch takes to sound: from RadioController::selectStation (its 100 ms wait
// before the start included) to the player reporting that it plays and no longer waits for data,
// through the media library's players and the radio's relay (which reads each stream for its
// player), on the stand-in's endless MP3 and ".aacp" streams (both go
// to the fallback player, as every plain-http address does). Beside it, on the same streams in the
// same run, two stand-alone players from their process start to their first decoded audio:
// gst-launch-1.0 playbin into a synchronised fakesink (its first buffer) and ffplay -nodisp -autoexit (its first
// audio clock reading). A program that is not installed is reported as skipped.
//
//   build/bench/bin/bench/radio_switch_bench
#include "radio_hosts.h"

#include "modules/radio/radio_controller.h"
#include "modules/radio/services/radio_stream_players.h"

#include "base/api/api.h"

#include "container.h"
#include "folders.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

zt::RadioStreamHost *g_streams = nullptr;
RadioController *g_radio = nullptr;

// Runs the event loop until `done` or `timeout`; answers whether `done` came true.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

RadioStation streamStation(const QString &id, const QString &path)
{
    return RadioStation{id, id, g_streams->baseUrl() + path, QStringLiteral("stand-in"), std::nullopt, RadioCategory::music,
                        false};
}

// selectStation → playing, then a stop; the station alternates so every call is a switch.
void BM_SelectStationToSound(benchmark::State &state, const QString &path)
{
    int n = 0;
    for (auto _ : state) {
        const RadioStation station = streamStation(QStringLiteral("bench_%1").arg(n++), path);
        QElapsedTimer timer;
        timer.start();
        g_radio->selectStation(station);
        qint64 soundedNs = -1;
        const bool sounded = runUntil(
            [&] {
                if (g_radio->isPlaying() && soundedNs < 0)
                    soundedNs = timer.nsecsElapsed();
                return soundedNs >= 0 || g_radio->playbackState() == RadioPlaybackState::error;
            },
            20s);
        if (!sounded || soundedNs < 0) {
            state.SkipWithError("the station did not play (no media library or audio output?)");
            break;
        }
        state.SetIterationTime(double(soundedNs) / 1e9);
        g_radio->stop();
        runUntil([] { return g_radio->playbackState() == RadioPlaybackState::idle && !g_radio->isStopping(); }, 5s);
    }
}

// A program from its start to the first moment its output matches `firstAudio`.
void BM_ProgramToFirstAudio(benchmark::State &state, const QString &program, const std::function<QStringList(QString)> &arguments,
                            const QString &path, const QRegularExpression &firstAudio, const QProcessEnvironment &environment)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        state.SkipWithError((program + QStringLiteral(" is not installed")).toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray output;
        qint64 firstNs = -1;
        QElapsedTimer timer;
        QObject::connect(&process, &QProcess::readyRead, [&] {
            output += process.readAll();
            if (firstNs < 0 && firstAudio.match(QString::fromUtf8(output)).hasMatch())
                firstNs = timer.nsecsElapsed();
        });
        timer.start();
        process.start(found, arguments(g_streams->baseUrl() + path));
        const bool heard = runUntil([&] { return firstNs >= 0 || process.state() == QProcess::NotRunning; }, 20s);
        process.kill();
        process.waitForFinished(2000);
        if (!heard || firstNs < 0) {
            state.SkipWithError((program + QStringLiteral(" decoded nothing: ") + QString::fromUtf8(output.right(300)))
                                    .toStdString()
                                    .c_str());
            break;
        }
        state.SetIterationTime(double(firstNs) / 1e9);
    }
}

QStringList gstArguments(const QString &url)
{
    // -v prints the sink's last-message on every buffer: the first (the preroll) is the first
    // decoded one.
    return {QStringLiteral("-v"), QStringLiteral("playbin"), QStringLiteral("uri=") + url,
            QStringLiteral("audio-sink=fakesink sync=true silent=false")};
}

QStringList ffplayArguments(const QString &url)
{
    // -stats prints the audio clock; it reads "nan" until the first audio was played.
    return {QStringLiteral("-nodisp"), QStringLiteral("-autoexit"), QStringLiteral("-stats"), QStringLiteral("-loglevel"),
            QStringLiteral("info"), url};
}

const QRegularExpression &gstFirstBuffer()
{
    static const QRegularExpression pattern(QStringLiteral(R"(last-message = (?:preroll|chain))"));
    return pattern;
}

const QRegularExpression &ffplayFirstClock()
{
    // A status line whose clock is a number, not "nan".
    static const QRegularExpression pattern(QStringLiteral(R"((?:^|\r|\n)\s*-?\d+\.\d+ M-A:)"));
    return pattern;
}

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No sound device is needed: ffplay writes to SDL's dummy output where there is none.
    if (!env.contains(QStringLiteral("SDL_AUDIODRIVER")))
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return env;
}

void registerAll()
{
    const QProcessEnvironment env = programEnvironment();
    for (const QString &path : {QStringLiteral("/live.mp3"), QStringLiteral("/live.aacp")}) {
        const std::string name = path.mid(1).toStdString();
        benchmark::RegisterBenchmark(("BM_SelectStationToSound/" + name).c_str(),
                                     [path](benchmark::State &s) { BM_SelectStationToSound(s, path); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("BM_GstPlaybinToFirstBuffer/" + name).c_str(),
                                     [path, env](benchmark::State &s) {
                                         BM_ProgramToFirstAudio(s, QStringLiteral("gst-launch-1.0"), gstArguments, path,
                                                                gstFirstBuffer(), env);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("BM_FfplayToFirstAudio/" + name).c_str(),
                                     [path, env](benchmark::State &s) {
                                         BM_ProgramToFirstAudio(s, QStringLiteral("ffplay"), ffplayArguments, path,
                                                                ffplayFirstClock(), env);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folders;
    zf::Folders::setRoot(folders.path());

    zt::RadioStreamHost streams;
    if (!streams.start())
        return 1;
    g_streams = &streams;
    // The region probe asks the stream host (an unknown path: any answer means abroad), so nothing
    // leaves 127.0.0.1; no directory is set up, so the controller keeps its built-in list.
    Api::settings().radioProbeBaseUrl = streams.baseUrl();
    Api::settings().radioDirectoryMirrors = {};

    auto controller = std::make_unique<RadioController>();
    controller->onInit();
    g_radio = controller.get();
    runUntil([] { return !g_radio->isCheckingLocation(); }, 10s);

    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    controller->onClose();
    controller.reset();
    zf::Container::instance().reset();
    return 0;
}
