// Start-up to first frame: the host program with the application bundle beside a minimal Qt
// Quick window, both started as fresh processes on the offscreen platform in the same run. The
// host's figure carries the number of routes the application registered ("routes", as the
// application reports it under zorkamo.app; absent when it does not) and the time to the frame
// that shows the first page ("first_page_ms"; the first frame itself is the bare root). A third
// figure starts the two in turns and reports their medians and ratio.
#include <benchmark/benchmark.h>

#include "program_run.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <vector>

namespace {

using zb::median;

void run(benchmark::State &state, const char *program, bool waitForPage)
{
    QTemporaryDir home;
    int routes = -1;
    double pageTotal = 0;
    int pages = 0;
    for (auto _ : state) {
        const zb::Start start = zb::startUp(QString::fromUtf8(program), home.path(), waitForPage);
        if (start.firstFrameMs < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(start.firstFrameMs / 1000);
        routes = start.routes;
        if (start.firstPageMs >= 0) {
            pageTotal += start.firstPageMs;
            ++pages;
        }
    }
    if (routes >= 0)
        state.counters["routes"] = routes;
    // Milliseconds to the frame that shows the first page (the splash screen), beside the figure.
    if (pages > 0)
        state.counters["first_page_ms"] = pageTotal / pages;
}

void BM_HostProgramFirstFrame(benchmark::State &state) { run(state, zb::clientProgramPath(), true); }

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
        const zb::Start reference = zb::startUp(QString::fromUtf8(zb::minimalWindowPath()), home.path(), false);
        const zb::Start start = zb::startUp(QString::fromUtf8(zb::clientProgramPath()), home.path(), false);
        if (reference.firstFrameMs < 0 || start.firstFrameMs < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        minimal.push_back(reference.firstFrameMs);
        host.push_back(start.firstFrameMs);
        routes = start.routes;
        state.SetIterationTime(start.firstFrameMs / 1000);
    }
    const double minimalMs = median(minimal);
    const double hostMs = median(host);
    state.counters["minimal_ms"] = minimalMs;
    state.counters["host_ms"] = hostMs;
    state.counters["ratio"] = hostMs / minimalMs;
    if (routes >= 0)
        state.counters["routes"] = routes;
}
void BM_MinimalQuickWindowFirstFrame(benchmark::State &state) { run(state, zb::minimalWindowPath(), false); }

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
