// Start-up to first frame: the host program with the application bundle beside a minimal Qt
// Quick window, both started as fresh processes on the offscreen platform in the same run. The
// host's figure carries the number of routes the application registered ("routes", as the
// application reports it under zorkamo.app; absent when it does not) and the time to the frame
// that shows the first page ("first_page_ms"; the first frame itself is the bare root). A third
// figure starts the two in turns and reports their medians and ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <vector>

namespace {

struct Start
{
    double seconds = -1;
    double pageSeconds = -1; // the first frame with the first page, when the program reports it
    int routes = -1;
};

Start firstFrame(const QString &program, const QString &home, bool waitForPage)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorkamo.host.info=true;zorkamo.app.info=true"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    Start start;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable()) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (start.seconds < 0 && output.contains("first frame shown"))
            start.seconds = timer.nsecsElapsed() / 1e9;
        if (output.contains("first page shown")) {
            start.pageSeconds = timer.nsecsElapsed() / 1e9;
            break;
        }
        if (start.seconds >= 0 && !waitForPage)
            break;
        if (start.seconds >= 0 && timer.elapsed() > 5000)
            break;
        if (timer.elapsed() > 60000)
            break;
    }
    static const QRegularExpression routes(QStringLiteral("routes: (\\d+)"));
    if (const auto match = routes.match(QString::fromUtf8(output)); match.hasMatch())
        start.routes = match.captured(1).toInt();
    if (process.state() != QProcess::NotRunning) {
        ::kill(process.processId(), SIGTERM);
        process.waitForFinished(10000);
    }
    return start;
}

void run(benchmark::State &state, const char *program, bool waitForPage)
{
    QTemporaryDir home;
    int routes = -1;
    double pageTotal = 0;
    int pages = 0;
    for (auto _ : state) {
        const Start start = firstFrame(QString::fromUtf8(program), home.path(), waitForPage);
        if (start.seconds < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(start.seconds);
        routes = start.routes;
        if (start.pageSeconds >= 0) {
            pageTotal += start.pageSeconds;
            ++pages;
        }
    }
    if (routes >= 0)
        state.counters["routes"] = routes;
    // Milliseconds to the frame that shows the first page (the splash screen), beside the figure.
    if (pages > 0)
        state.counters["first_page_ms"] = pageTotal / pages * 1000;
}

void BM_HostProgramFirstFrame(benchmark::State &state) { run(state, ZORKAMO_CLIENT_PATH, true); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Both programs in turns within each iteration, so that a change in the machine's speed during
// the run weighs on both alike; the iteration's time is the host's. The counters are the
// medians of each and the ratio of those.
void BM_FirstFrameInTurns(benchmark::State &state)
{
    QTemporaryDir home;
    std::vector<double> minimal;
    std::vector<double> host;
    int routes = -1;
    for (auto _ : state) {
        const Start reference = firstFrame(QString::fromUtf8(MINIMAL_WINDOW_PATH), home.path(), false);
        const Start start = firstFrame(QString::fromUtf8(ZORKAMO_CLIENT_PATH), home.path(), false);
        if (reference.seconds < 0 || start.seconds < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        minimal.push_back(reference.seconds * 1000);
        host.push_back(start.seconds * 1000);
        routes = start.routes;
        state.SetIterationTime(start.seconds);
    }
    const double minimalMs = median(minimal);
    const double hostMs = median(host);
    state.counters["minimal_ms"] = minimalMs;
    state.counters["host_ms"] = hostMs;
    state.counters["ratio"] = hostMs / minimalMs;
    if (routes >= 0)
        state.counters["routes"] = routes;
}
void BM_MinimalQuickWindowFirstFrame(benchmark::State &state) { run(state, MINIMAL_WINDOW_PATH, false); }

} // namespace

BENCHMARK(BM_MinimalQuickWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_HostProgramFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstFrameInTurns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
