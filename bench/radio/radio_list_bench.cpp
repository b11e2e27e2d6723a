// How long the radio page takes to show a list after it is opened: from RadioController::onInit to
// the page's content state being the station list (what the page shows instead of "连接中"), with
// a station directory that answers at once and one that takes 3 s, and, beside it, when the
// directory's stations join the list. The region probe and the directory are stand-ins on
// 127.0.0.1.
//
//   build/bench/bin/bench/radio_list_bench
#include "harness.h"
#include "stand_in_backend.h"

#include "modules/radio/radio_controller.h"
#include "modules/radio/services/radio_browser_api_service.h"

#include "base/api/api.h"

#include "container.h"
#include "folders.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

zt::StandInBackend *g_hosts = nullptr;

using zt::runUntil;

// onInit → the list shows; the directory's stations arriving is reported as a counter.
void BM_OpenToStationList(benchmark::State &state, std::chrono::milliseconds directoryDelay)
{
    g_hosts->setFault(QStringLiteral("/m1/json/stations/search"), {.delay = directoryDelay});
    double joinedMs = 0;
    for (auto _ : state) {
        auto controller = std::make_unique<RadioController>();
        QElapsedTimer timer;
        timer.start();
        controller->onInit();
        const bool listed = runUntil([&] { return controller->contentState() == QStringLiteral("list"); }, 20s);
        const qint64 listedNs = timer.nsecsElapsed();
        const bool joined = runUntil([&] { return controller->apiStationsLoaded(); }, 20s);
        joinedMs += double(timer.nsecsElapsed()) / 1e6;
        controller->onClose();
        controller.reset();
        if (!listed || !joined) {
            state.SkipWithError("the list or the directory's stations never came");
            break;
        }
        state.SetIterationTime(double(listedNs) / 1e9);
    }
    state.counters["directory_joined_ms"] = benchmark::Counter(joinedMs / double(std::max<int64_t>(1, state.iterations())));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folders;
    zf::Folders::setRoot(folders.path());
    zt::StandInBackend hosts;
    if (!hosts.start())
        return 1;
    g_hosts = &hosts;
    // One mirror with two stations; the region probe's host answers 204.
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/generate_204"),
                   [](const zt::RecordedRequest &) { return zt::StandInReply{204, {}}; });
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/m1/json/stations/search"), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"([{"name":"a","url_resolved":"https://a.example.de/live","stationuuid":"a"},)"
                                      R"({"name":"b","url_resolved":"https://b.example.de/live","stationuuid":"b"}])");
    });
    Api::settings().radioProbeBaseUrl = hosts.baseUrl();
    Api::settings().radioDirectoryMirrors = {hosts.baseUrl() + QStringLiteral("/m1")};
    Api::settings().connectivityProbeHost = QStringLiteral("localhost");
    zf::Container::instance().put(std::make_unique<RadioBrowserApiService>(), {}, true);

    for (const auto &entry : {std::pair{"instant", 0ms}, std::pair{"3s", 3000ms}})
        benchmark::RegisterBenchmark((std::string("BM_OpenToStationList/directory_") + entry.first).c_str(),
                                     [delay = entry.second](benchmark::State &s) { BM_OpenToStationList(s, delay); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zf::Container::instance().reset();
    return 0;
}
