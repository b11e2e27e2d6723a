// The e-book reader's layout on a novel-sized book (40 chapters, about a million characters of our
// own Russian) at 1280 x 800 with font 16, on real time and the offscreen software renderer:
//
// - first page: from the navigation to "/epub-reader/view" to the first frame with the quick
//   pass's pages (the book loaded, three chapters laid out);
// - quick pass alone: initializePagination forced at the same size, in the call;
// - background pass: from the quick pass to the full list, and the longest stretch in which the
//   event loop ran nothing else (a 1 ms timer's largest gap);
// - jump: the slider released at 80 % to the next frame;
// - peak memory: the process's maximum resident set at the end.
// Nothing fails on a slow figure.
#include "bench_book.h"
#include "feature_test.h"

#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "app.h"
#include "config/app_routes.h"
#include "utils/app_fonts.h"

#include "container.h"
#include "router.h"
#include "secret_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

using namespace std::chrono_literals;

const QStringList sentences{
    QStringLiteral("Солнце встало рано. Бабушка открыла окно и позвала внука завтракать."),
    QStringLiteral("После завтрака мальчик взял удочку и пошёл к реке. Тропинка вела через поле, где цвели ромашки и пели птицы."),
    QStringLiteral("Вечером вся семья собралась на веранде. Дедушка рассказывал старые истории, а внук слушал и смотрел на звёзды."),
    QStringLiteral("Лето кончилось быстро. Мальчик обещал бабушке приехать снова и увёз с собой банку мёда."),
};

// 40 chapters of 60 paragraphs of three to six sentences: about 1.1 million characters.
bool writeBook(const QString &path)
{
    BenchBook book{QStringLiteral("Лето у бабушки"), QString(), QByteArray(), {}};
    for (int c = 0; c < 40; ++c) {
        QString body;
        for (int p = 0; p < 60; ++p) {
            QString paragraph;
            for (int s = 0; s < 3 + (c + p) % 4; ++s)
                paragraph += sentences[(c + p + s) % 4] + u' ';
            body += QStringLiteral("<p>") + paragraph.trimmed() + QStringLiteral("</p>\n");
        }
        book.chapters << BenchChapter{QStringLiteral("Глава %1").arg(c + 1), body};
    }
    return writeBenchBook(path, book);
}

class ReaderSession : public zt::FeatureTest
{
public:
    ReaderSession() : zt::FeatureTest(QSize(1280, 800)) {}
    void TestBody() override {}
    void begin()
    {
        SetUp();
        zf::Clock::setInstance(nullptr);
        App::configure();
        AppFonts::registerBundled();
        pages().engine().addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../data/qml"));
    }
    void end() { TearDown(); }
    using zt::FeatureTest::openRoute;
    using zt::FeatureTest::pages;
};

struct Figures
{
    double firstPageMs = 0, quickPassMs = 0, backgroundMs = 0, longestBlockMs = 0, jumpMs = 0;
    int quickPages = 0, allPages = 0, chapters = 0, characters = 0;
} figures;

QCoro::Task<void> save(EpubBookModel book, bool *saved)
{
    *saved = co_await EpubStorageService().saveBook(std::move(book));
}

QCoro::Task<void> relayout(EpubReaderViewController *reader, bool *done)
{
    co_await reader->initializePagination(QSizeF(1280, 800), true);
    *done = true;
}

void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_ReaderLayout(benchmark::State &state)
{
    for (auto _ : state) {
        ReaderSession session;
        session.begin();
        const QString path = EpubStorageService::booksFolder() + QStringLiteral("/novel.epub");
        if (!writeBook(path)) {
            state.SkipWithError("could not write the book");
            return;
        }
        std::optional<EpubBookModel> book = EpubService().parseEpubFile(path);
        if (!book) {
            state.SkipWithError("the book does not parse");
            return;
        }
        book->currentChapterIndex = 20;
        bool saved = false;
        auto saving = save(*book, &saved);
        waitFor([&] { return saved; });
        session.openRoute(Routes::epubReader);

        QQuickWindow &window = session.pages().window();
        QElapsedTimer clock;
        clock.start();
        zf::Router::instance().to(Routes::epubReaderView, QVariantMap{{QStringLiteral("book"), QVariant::fromValue(*book)}});
        EpubReaderViewController *reader = nullptr;
        waitFor([&] {
            reader = zf::Container::instance().tryFind<EpubReaderViewController>();
            return reader && reader->pageCount() > 0;
        });
        session.pages().render();
        figures.firstPageMs = clock.nsecsElapsed() / 1e6;
        figures.quickPages = reader->pageCount();
        figures.chapters = reader->chapterCount();
        for (const EpubChapterModel &chapter : reader->chapters())
            figures.characters += int(EpubPagination::_extractPlainText(chapter.content).size());

        // The background pass, with the event loop's longest stall beside it.
        QElapsedTimer gap;
        gap.start();
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        ticker.start();
        clock.restart();
        const int quickVersion = reader->paginationVersion();
        waitFor([&] { return reader->paginationVersion() > quickVersion; });
        figures.backgroundMs = clock.nsecsElapsed() / 1e6;
        ticker.stop();
        figures.longestBlockMs = longest;
        figures.allPages = reader->pageCount();

        clock.restart();
        reader->seekTo(0.8);
        session.pages().render();
        figures.jumpMs = clock.nsecsElapsed() / 1e6;

        clock.restart();
        bool laidOut = false;
        auto laying = relayout(reader, &laidOut);
        waitFor([&] { return laidOut; });
        figures.quickPassMs = clock.nsecsElapsed() / 1e6;
        Q_UNUSED(window);

        state.SetIterationTime(figures.firstPageMs / 1000);
        session.end();
    }
}

} // namespace

BENCHMARK(BM_ReaderLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nE-book reader, %d chapters, %d characters of plain text, 1280 x 800, font 16:\n", figures.chapters,
                figures.characters);
    std::printf("  first page (navigation to the first frame with pages): %.1f ms, %d pages of 3 chapters\n",
                figures.firstPageMs, figures.quickPages);
    std::printf("  quick pass alone (forced, in the call): %.1f ms\n", figures.quickPassMs);
    std::printf("  background pass: %.1f ms to %d pages; longest event-loop block %.1f ms\n", figures.backgroundMs,
                figures.allPages, figures.longestBlockMs);
    std::printf("  jump to 80 %% (slider release to the next frame): %.1f ms\n", figures.jumpMs);
    std::printf("  peak resident set: %.1f MB\n", usage.ru_maxrss / 1024.0);
    zf::Router::instance().reset();
    zf::Container::instance().reset();
    zf::SecretStore::setDefault(nullptr);
    return 0;
}
