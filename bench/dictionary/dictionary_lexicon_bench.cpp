// Reading and indexing the whole dictionary data set, as the stand-ins do once at start, and one
// look-up by an inflected form against the built indexes.
#include "dictionary_lexicon.h"

#include <benchmark/benchmark.h>

namespace {

const QString kData = QStringLiteral(":/backend-data/dictionary");

void BM_LoadAndIndex(benchmark::State &state)
{
    size_t entries = 0;
    for (auto _ : state) {
        const auto lexicon = zt::DictionaryLexicon::load(kData);
        entries = lexicon->entries().size();
        benchmark::DoNotOptimize(lexicon.get());
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_LoadAndIndex)->Unit(benchmark::kMillisecond);

void BM_ReadingsOfAnInflectedForm(benchmark::State &state)
{
    const auto lexicon = zt::DictionaryLexicon::load(kData);
    for (auto _ : state)
        benchmark::DoNotOptimize(lexicon->readings(QStringLiteral("путём")));
}
BENCHMARK(BM_ReadingsOfAnInflectedForm);

} // namespace

BENCHMARK_MAIN();
