// One save of a preferences file holding state.range(0) entries, on the real clock, and the
// growth fitted over the sizes (the keys are sorted, so N lgN; a save that inserts them out of order
// is quadratic and fits N^2).
#include "preferences_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

void BM_SavePreferences(benchmark::State &state)
{
    QTemporaryDir dir;
    zf::PreferencesStore store(dir.path() + QStringLiteral("/preferences.json"));
    for (int i = 0; i < state.range(0); ++i)
        store.setValue(QStringLiteral("k%1").arg(i), zf::PrefValue(i % 2 == 0));
    bool flip = false;
    for (auto _ : state) {
        bool done = false;
        bool saved = false;
        store.setValue(QStringLiteral("last"), zf::PrefValue(flip = !flip)).then([&](bool ok) {
            saved = ok;
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!saved)
            state.SkipWithError("the save failed");
    }
    state.counters["entries"] = double(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SavePreferences)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
