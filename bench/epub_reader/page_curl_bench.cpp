// One frame of the e-book reader's page curl at 1280 x 800, drawn as the software renderer draws
// it (EnhancedPageFlipEffect::paintCurl into a cleared raster picture). The frames go through a
// whole turn in 21 steps, from the page flat to the page turned away, and round again; the time
// is one frame's.
//   build/bench/bin/bench/page_curl_bench
#include "modules/epub_reader/widgets/enhanced_page_flip/enhanced_page_flip_effect.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_CurlFrame(benchmark::State &state)
{
    const QColor paper(0xF5, 0xF5, 0xDC);
    QImage page(1280, 800, QImage::Format_ARGB32_Premultiplied);
    page.fill(paper);
    QImage out(1280, 800, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        out.fill(Qt::transparent);
        QPainter painter(&out);
        EnhancedPageFlipEffect::paintCurl(&painter, QSizeF(1280, 800), page, 1.0 - 0.05 * step, paper);
        painter.end();
        benchmark::DoNotOptimize(out.constBits());
        step = (step + 1) % 21;
    }
}
BENCHMARK(BM_CurlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
