// Start-up to first frame: the host program with the application bundle beside a minimal Qt
// Quick window, both started as fresh processes on the offscreen platform in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

double secondsToFirstFrame(const QString &program, const QString &home)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorkamo.host.info=true"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    double seconds = -1;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable()) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains("first frame shown")) {
            seconds = timer.nsecsElapsed() / 1e9;
            break;
        }
        if (timer.elapsed() > 60000)
            break;
    }
    if (process.state() != QProcess::NotRunning) {
        ::kill(process.processId(), SIGTERM);
        process.waitForFinished(10000);
    }
    return seconds;
}

void run(benchmark::State &state, const char *program)
{
    QTemporaryDir home;
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(QString::fromUtf8(program), home.path());
        if (seconds < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_HostProgramFirstFrame(benchmark::State &state) { run(state, ZORKAMO_CLIENT_PATH); }
void BM_MinimalQuickWindowFirstFrame(benchmark::State &state) { run(state, MINIMAL_WINDOW_PATH); }

} // namespace

BENCHMARK(BM_MinimalQuickWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HostProgramFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
