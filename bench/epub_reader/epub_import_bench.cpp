// The shelf's import of a generated book of our own Russian prose (about 2 MB of text in UTF-8,
// 100 chapters, a 1200 x 1800 JPEG cover), beside pandoc on the same file in the same run:
//
// - import: what the shelf does with a picked file (the size check, the copy into "epub_books",
//   the parse with the cover written as JPEG, the record saved in the preferences);
// - chapters: getChapters on the book and the reader's plain text of every chapter
//   (EpubPagination::_extractPlainText, as the reader converts each chapter before its layout);
// - pandoc: `pandoc -f epub -t plain <book>` as a child process, wall time from its start to its
//   end, its output read whole. pandoc is an optional comparison (Debian package "pandoc"); without
//   it the benchmark says "pandoc not installed" and measures ours alone.
// Medians of five runs each. The book's words are checked with hunspell's Russian dictionary
// first. Nothing fails on a slow figure.
#include "bench_book.h"
#include "feature_test.h"
#include "russian_spelling.h"

#include "modules/epub_reader/reader/epub_pagination.h"
#include "modules/epub_reader/services/epub_limits.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "clock.h"
#include "container.h"
#include "router.h"
#include "secret_store.h"

#include "program_run.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// One story, told in order; a paragraph is a run of three to six consecutive sentences.
const QStringList story{
    QStringLiteral("Осенью в нашем городе часто идут дожди, и улицы становятся тихими."),
    QStringLiteral("Марина каждое утро ездила на работу на старом трамвае."),
    QStringLiteral("Трамвай медленно поворачивал у моста, и из окна была видна вся набережная."),
    QStringLiteral("В библиотеке на углу пахло бумагой, кофе и немного пылью."),
    QStringLiteral("Старый библиотекарь знал почти всех читателей по именам."),
    QStringLiteral("Однажды Марина нашла в книге письмо, которое кто-то забыл много лет назад."),
    QStringLiteral("Письмо было написано аккуратным почерком, синими чернилами."),
    QStringLiteral("Она долго думала, стоит ли его читать, и наконец решила отнести его библиотекарю."),
    QStringLiteral("Библиотекарь надел очки, прочитал первые строки и улыбнулся."),
    QStringLiteral("«Я знаю, кто это написал», — сказал он и посмотрел в окно."),
    QStringLiteral("За окном ветер гнал по площади жёлтые листья."),
    QStringLiteral("Вечером Марина позвонила сестре и рассказала ей об этой странной находке."),
    QStringLiteral("Сестра посоветовала ей не торопиться и сначала узнать всю историю."),
    QStringLiteral("На следующий день библиотекарь принёс фотографию молодой пары на фоне моря."),
    QStringLiteral("Девушка на фотографии держала в руках ту самую книгу."),
    QStringLiteral("Они познакомились летом, когда оба работали в детском лагере."),
    QStringLiteral("Потом он уехал учиться в другой город, и они писали друг другу каждую неделю."),
    QStringLiteral("Марина слушала и не замечала, как остывает её чай."),
    QStringLiteral("Зимой город засыпало снегом, и дети катались с горки возле реки."),
    QStringLiteral("По выходным на рынке продавали горячие пирожки с капустой и яблоками."),
    QStringLiteral("Марина решила найти девушку с фотографии, хотя прошло уже сорок лет."),
    QStringLiteral("Ей помогали соседи, старые газеты и городской архив."),
    QStringLiteral("В архиве работала весёлая женщина, которая любила трудные задачи."),
    QStringLiteral("Вместе они просмотрели десятки папок и нашли нужный адрес."),
    QStringLiteral("Дом стоял на краю города, рядом с небольшим парком."),
    QStringLiteral("Дверь открыла пожилая женщина с добрыми серыми глазами."),
    QStringLiteral("Когда она увидела письмо, её руки задрожали."),
    QStringLiteral("Они сидели на кухне до позднего вечера и говорили о прошлом."),
    QStringLiteral("Весной в парке снова запели птицы, а на деревьях появились первые листья."),
    QStringLiteral("Летом по реке ходили белые теплоходы, а на берегу рыбаки ждали клёва."),
    QStringLiteral("Библиотекарь рассказывал, что в молодости сам мечтал стать капитаном."),
    QStringLiteral("Каждую пятницу в читальном зале собирались любители поэзии."),
    QStringLiteral("Они читали вслух стихи и спорили о них до самого закрытия."),
    QStringLiteral("Марина тоже начала приходить на эти встречи и однажды прочитала своё стихотворение."),
    QStringLiteral("Она часто вспоминала эту историю, когда шла мимо библиотеки."),
    QStringLiteral("Иногда самые важные слова доходят до нас <em>не сразу</em>, но всё-таки доходят."),
};

// Reused in turn by chapter index modulo 12: chapter 13 has the same name as chapter 1 and differs
// by its number.
const QStringList chapterNames{
    QStringLiteral("Письмо в книге"),    QStringLiteral("Старая фотография"), QStringLiteral("Городской архив"),
    QStringLiteral("Дом у парка"),       QStringLiteral("Зима у реки"),       QStringLiteral("Вечер поэзии"),
    QStringLiteral("Трамвай у моста"),   QStringLiteral("Разговор на кухне"), QStringLiteral("Весна"),
    QStringLiteral("Набережная"),        QStringLiteral("Сестра"),            QStringLiteral("Находка"),
};

const QString bookTitle = QStringLiteral("Письмо в библиотечной книге");
const QString bookAuthor = QStringLiteral("Ольга Смирнова");
// 100 chapters of 40 paragraphs make 4000 paragraphs, of three to six sentences each. A change
// here or in the story changes the amount of text, so new figures no longer compare with earlier
// ones.
constexpr int chapterCount = 100;
constexpr int paragraphsPerChapter = 40;
constexpr int runs = 5;

// Draws a gradient with 400 translucent circles over it and encodes it in memory. Answers an empty
// array when the encoding fails, which main takes as a reason to stop.
QByteArray coverJpeg()
{
    QImage image(1200, 1800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x1E, 0x3A, 0x8A));
    sky.setColorAt(1, QColor(0xF5, 0x9E, 0x0B));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    quint32 seed = 7;
    for (int i = 0; i < 400; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same picture
        // in every run. The first step from 7 gives 1025555898: hue 138, centre (477, 1043),
        // radius 48.
        seed = seed * 1664525u + 1013904223u;
        painter.setBrush(QColor::fromHsv(int(seed % 360), 120, 230, 90));
        const int x = int((seed >> 8) % 1200), y = int((seed >> 4) % 1800), r = 10 + int(seed % 70);
        painter.drawEllipse(QPoint(x, y), r, r);
    }
    // The painter has to let go of the image before the writer reads it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    return writer.write(image) ? bytes : QByteArray();
}

// Builds the same book on every run: one number sequence, started at 1, runs on through all
// chapters and picks the start and the length of each paragraph.
BenchBook makeBook()
{
    BenchBook book{bookTitle, bookAuthor, coverJpeg(), {}};
    quint32 seed = 1;
    for (int c = 0; c < chapterCount; ++c) {
        const QString title = QStringLiteral("Глава %1. %2").arg(c + 1).arg(chapterNames[c % chapterNames.size()]);
        // The title enters the body unescaped, and writeBenchBook does not escape bodies, so the
        // chapter names must hold no "&" or "<". The <em> in the story's last sentence relies on
        // the same rule and arrives as markup.
        QString body = QStringLiteral("<h2>") + title + QStringLiteral("</h2>\n");
        for (int p = 0; p < paragraphsPerChapter; ++p) {
            seed = seed * 1664525u + 1013904223u;
            // Start and length come from different bits of one value. The first step from 1 gives
            // 1015568748: shifted by 8 and modulo 36 that is sentence index 9, shifted by 20 and
            // modulo 4 it is 0, so the first paragraph has the three sentences 9, 10 and 11. Near
            // the end of the story the index wraps: 34, 35, 0, 1.
            const int first = int((seed >> 8) % story.size());
            const int length = 3 + int((seed >> 20) % 4);
            QStringList paragraph;
            for (int s = 0; s < length; ++s)
                paragraph << story[(first + s) % story.size()];
            body += QStringLiteral("<p>") + paragraph.join(u' ') + QStringLiteral("</p>\n");
        }
        book.chapters << BenchChapter{title, body};
    }
    return book;
}

// The words of the book, for hunspell: "" when all are known, else the unknown ones or why the
// check could not run.
QString spellingProblem(const BenchBook &book)
{
    // Tags turn into a space and not into nothing, so that words on either side of one can't grow
    // together.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Ё and ё lie outside the ranges А-Я and а-я in Unicode; without them "жёлтые" would be
    // checked as "ж" and "лтые". A hyphen splits a word: "кто-то" is looked up as "кто" and "то".
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+"));
    // A set, so each form is looked up once however often the book repeats it. Case counts: "Они"
    // and "они" are two entries.
    QSet<QString> words;
    QStringList texts{book.title, book.author};
    for (const BenchChapter &chapter : book.chapters)
        texts << chapter.title << QString(chapter.body).replace(tags, QStringLiteral(" "));
    for (const QString &text : texts)
        for (auto it = word.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    if (!check.unavailable.isEmpty())
        return QStringLiteral("not checked: ") + check.unavailable;
    if (!check.unknown.isEmpty())
        return QStringLiteral("unknown to hunspell: ") + check.unknown.join(u' ');
    // Each outcome comes back as a line of text that main prints in its summary; none of them
    // stops the benchmarks.
    return QStringLiteral("all %1 words known to hunspell ru_RU").arg(words.size());
}

// Uses the feature tests' fixture outside a test run: TestBody stays empty, and main calls begin
// and end around the benchmarks in place of a test runner. The using line makes the fixture's
// folders reachable from main.
class ImportSession : public zt::FeatureTest
{
public:
    void TestBody() override {}
    void begin()
    {
        SetUp();
        zf::Clock::setInstance(nullptr);
    }
    void end() { TearDown(); }
    using zt::FeatureTest::folders;
};

// The one place where main and the benchmarks meet, since a benchmark function receives nothing
// but its State. main fills in the path and the sizes before the run, the benchmarks add their
// times, and main reads it all for the summary.
struct Figures
{
    // One entry per successful run, in milliseconds. A benchmark adds to its lists only after its
    // last check, so a failed run leaves no partial entry and the four import lists stay equally
    // long.
    std::vector<double> copyMs, parseMs, saveMs, importMs, chaptersMs, pandocMs;
    QString picked; // the generated book, outside the book folders
    qint64 epubBytes = 0, textBytes = 0, coverBytes = 0;
    int chapters = 0;
    qint64 characters = 0, pandocCharacters = 0;
    QString pandoc, pandocVersion, spelling;
} figures;

double msSince(const QElapsedTimer &clock) { return clock.nsecsElapsed() / 1e6; }

// One clock runs through the whole import and is read after each stage; the stage times are
// differences of those readings, so nothing between them is lost. The three stages of a run add up
// to its total.
void BM_Import(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The clock is already running, so the size check counts towards the copy time.
        if (QFileInfo(figures.picked).size() > EpubLimits::current().maxFileBytes) {
            state.SkipWithError("the book is over the import size limit");
            return;
        }
        const std::optional<std::optional<QString>> copy = zt::await(EpubStorageService().copyEpubFile(figures.picked));
        const double copied = msSince(clock);
        // The result is wrapped twice and both levels must hold a value; after this check **copy
        // is the path of the copied file.
        if (!copy || !*copy) {
            state.SkipWithError("the copy failed");
            return;
        }
        const std::optional<EpubBookModel> book = EpubService().parseEpubFile(**copy);
        const double parsed = msSince(clock);
        // A book without a cover counts as a failure here, because writing the cover is part of
        // what is timed and its path is needed for the clean-up below.
        if (!book || !book->coverPath) {
            state.SkipWithError("the book does not parse, or has no cover");
            return;
        }
        const std::optional<bool> saved = zt::await(EpubStorageService().saveBook(*book));
        const double total = msSince(clock);
        if (!saved || !*saved) {
            state.SkipWithError("the record was not saved");
            return;
        }
        figures.copyMs.push_back(copied);
        figures.parseMs.push_back(parsed - copied);
        figures.saveMs.push_back(total - parsed);
        figures.importMs.push_back(total);
        // SetIterationTime takes seconds, while the figures are kept in milliseconds.
        state.SetIterationTime(total / 1000);

        // Untimed: the shelf's delete, so that every run imports into the same state.
        zt::await(EpubStorageService().deleteBook(book->id));
        // QFile::remove just answers false for a file that is gone, so these two lines do no harm
        // if the delete above has taken the files too.
        QFile::remove(**copy);
        QFile::remove(*book->coverPath);
    }
}

// Reads the generated book itself and not an imported copy, so it does not depend on BM_Import
// having run or succeeded.
void BM_ChaptersPlainText(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<EpubChapterModel> chapters = EpubService().getChapters(figures.picked);
        QStringList texts;
        for (const EpubChapterModel &chapter : chapters)
            texts << EpubPagination::_extractPlainText(chapter.content);
        // Taken before the checks and the counting below, which therefore stay out of the figure.
        const double elapsed = msSince(clock);
        if (chapters.isEmpty()) {
            state.SkipWithError("no chapters");
            return;
        }
        figures.chapters = int(chapters.size());
        // Set back in each run, so the summary shows the size of one book and not the sum of five
        // runs.
        figures.characters = figures.textBytes = 0;
        for (const QString &text : texts) {
            // QString counts UTF-16 units and the next line counts UTF-8 bytes. A Cyrillic letter
            // is one unit but two bytes: "Весна" adds 5 here and 10 there.
            figures.characters += text.size();
            figures.textBytes += text.toUtf8().size();
        }
        figures.chaptersMs.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
    }
}

// The clock covers the start of the process, its work and the reading of its output, so the time
// pandoc needs to start up is part of its figure.
void BM_Pandoc(benchmark::State &state)
{
    if (figures.pandoc.isEmpty()) {
        state.SkipWithError("pandoc not installed");
        return;
    }
    for (auto _ : state) {
        QProcess pandoc;
        QElapsedTimer clock;
        clock.start();
        pandoc.start(figures.pandoc, {QStringLiteral("-f"), QStringLiteral("epub"), QStringLiteral("-t"),
                                      QStringLiteral("plain"), figures.picked});
        // While it waits, QProcess keeps collecting the output, so a long text can't fill the pipe
        // and block pandoc. False means that pandoc did not start or was not done within two
        // minutes.
        const bool finished = pandoc.waitForFinished(120000);
        const QByteArray text = pandoc.readAllStandardOutput();
        const double elapsed = msSince(clock);
        // The exit code means something only after a normal exit, so a crash is tested for first.
        if (!finished || pandoc.exitStatus() != QProcess::NormalExit || pandoc.exitCode() != 0) {
            state.SkipWithError("pandoc failed");
            return;
        }
        // Decoded before counting, to give UTF-16 units as in figures.characters; the byte count
        // would be nearly twice as high for Russian text.
        figures.pandocCharacters = QString::fromUtf8(text).size();
        figures.pandocMs.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
    }
}

// Takes the first line of what `--version` prints. If the program does not start or takes over 30
// seconds the answer is empty, and the summary then shows no version but still gives the time.
QString pandocVersion(const QString &program)
{
    QProcess process;
    process.start(program, {QStringLiteral("--version")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

} // namespace

// One iteration per repetition means that each function is called five times and adds one time per
// call, which gives the summary its five values for a median. With UseManualTime the library
// reports what SetIterationTime was given, so the clean-up inside the loop does not count.
BENCHMARK(BM_Import)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs);
BENCHMARK(BM_ChaptersPlainText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs);
BENCHMARK(BM_Pandoc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs);

// Sets up the surroundings, writes the book, runs the benchmarks and prints a summary from the
// collected figures. The book is built and spell-checked before the benchmarks start, so none of
// that is timed.
int main(int argc, char **argv)
{
    // Has to come before QGuiApplication, which picks its platform plugin when it is constructed.
    // "offscreen" needs no display; a platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends Qt's standard paths to test locations, so the run does not write among the user's own
    // data. It must come before the first path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    zf::MemorySecretStore secrets;
    zf::SecretStore::setDefault(&secrets);

    ImportSession session;
    session.begin();
    // Made once and used for all runs, so the import, the chapter reading and pandoc work on the
    // same file.
    const BenchBook book = makeBook();
    figures.spelling = spellingProblem(book);
    const QString folder = session.folders.root() + QStringLiteral("/picked");
    QDir().mkpath(folder);
    figures.picked = folder + QStringLiteral("/letter.epub");
    // writeBenchBook accepts a book without a cover, so an empty one is caught here; otherwise
    // every import run would end in its "no cover" error.
    if (book.coverJpeg.isEmpty() || !writeBenchBook(figures.picked, book)) {
        std::fprintf(stderr, "could not write the book\n");
        return 1;
    }
    figures.epubBytes = QFileInfo(figures.picked).size();
    figures.coverBytes = book.coverJpeg.size();
    // Empty when pandoc is not on the PATH; BM_Pandoc then skips itself and the summary says so.
    figures.pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (!figures.pandoc.isEmpty())
        figures.pandocVersion = pandocVersion(figures.pandoc);

    // Initialize takes the library's own flags out of argv. A filter given there can leave out
    // benchmarks, and their lists then stay empty.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nE-book import, \"%s\": %lld chapters, EPUB %.2f MB with a %.0f kB 1200 x 1800 JPEG cover;\n"
                "  words: %s\n",
                qPrintable(bookTitle), static_cast<long long>(book.chapters.size()), figures.epubBytes / 1048576.0,
                figures.coverBytes / 1024.0, qPrintable(figures.spelling));
    std::printf("Medians of %d runs (a figure not measured is left out):\n", runs);
    const double import = zb::median(figures.importMs), chapters = zb::median(figures.chaptersMs);
    // Each median is taken on its own, so the three parts need not add up to the total. Copies of
    // 1, 2 and 9 ms with parses of 9, 2 and 1 ms have medians of 2 and 2, but the totals 10, 4 and
    // 10 have a median of 10.
    if (!figures.importMs.empty())
        std::printf("  import (size check, copy, parse with the cover, record saved): %.1f ms "
                    "(copy %.1f, parse and cover %.1f, save %.1f)\n",
                    import, zb::median(figures.copyMs), zb::median(figures.parseMs), zb::median(figures.saveMs));
    if (!figures.chaptersMs.empty())
        std::printf("  getChapters and the plain text of every chapter: %.1f ms for %d chapters, %lld characters "
                    "(%.2f MB in UTF-8)\n",
                    chapters, figures.chapters, static_cast<long long>(figures.characters),
                    figures.textBytes / 1048576.0);
    // Needs both parts, as the sum of one median and nothing would pass for the whole work.
    if (!figures.importMs.empty() && !figures.chaptersMs.empty())
        std::printf("  ours together: %.1f ms\n", import + chapters);
    // When pandoc is there but gave no figure, because its runs failed or were filtered out,
    // neither line is printed.
    if (figures.pandoc.isEmpty())
        std::printf("  pandoc -f epub -t plain: pandoc not installed (Debian package \"pandoc\")\n");
    else if (!figures.pandocMs.empty())
        std::printf("  pandoc -f epub -t plain (%s, a child process, wall time): %.1f ms, %lld characters\n",
                    qPrintable(figures.pandocVersion), zb::median(figures.pandocMs),
                    static_cast<long long>(figures.pandocCharacters));

    // The fixture is taken down first and the secret store let go last, so the steps between still
    // find it. The store is a local of main, and the default must not point to it after the
    // return.
    session.end();
    zf::Router::instance().reset();
    zf::Container::instance().reset();
    zf::SecretStore::setDefault(nullptr);
    return 0;
}
