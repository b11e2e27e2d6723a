// Peak memory of one import (EpubService::parseEpubFile, what the shelf runs on a picked file) and
// of opening the book (getChapters with the reader's plain text and images), each in a child
// process of its own, on books generated at run time in a temporary folder:
//
// - accepted, largest: content documents just under the text limit (four chapters of 7.9 MiB)
//   and the largest cover that still decodes (4000 x 4000), plain and as noise (a large JPEG);
// - refused: four 60 MiB chapters in a small file (past the text limit), a 200-entry archive
//   whose entries all share one 60 MiB stored chapter, and one chapter of 100 MiB (past the
//   entry limit);
// - opened as a reader opens them: the tests' twelve-chapter fixture, and a novel of 60 chapters
//   in one content file of 2 MiB that the contents enter by anchors.
//
// Each line: the case, the file size, the answer, the step's wall time, the child's peak resident
// size (VmHWM) and its rise over the size before the parse. Nothing fails on a figure.
//   build/bench/bin/bench/epub_import_memory_bench
#include "bench_book.h"
#include "epub_builder.h"

#include "modules/epub_reader/reader/epub_chapter_text.h"
#include "modules/epub_reader/services/epub_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A line of /proc/self/status in KiB.
qint64 statusKib(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

int child(const QString &mode, const QString &path)
{
    const qint64 base = statusKib("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    QString answer;
    if (mode == u"import") {
        QString refusal;
        const std::optional<EpubBookModel> book = EpubService().parseEpubFile(path, &refusal);
        answer = book ? QStringLiteral("accepted") : QStringLiteral("refused: ") + refusal;
    } else {
        const EpubService service;
        const QList<EpubChapterModel> chapters = service.getChapters(path);
        qint64 characters = 0;
        QStringList images;
        // Every chapter's text is kept, as the reader keeps them for its layout.
        QList<EpubChapterText> texts;
        for (const EpubChapterModel &chapter : chapters) {
            texts << EpubChapterText::of(chapter);
            characters += texts.last().text.size();
            images += texts.last().imagePaths();
        }
        const auto decoded = service.readImages(path, images);
        answer = QStringLiteral("%1 chapters, %2 characters, %3 images").arg(chapters.size()).arg(characters).arg(decoded.size());
    }
    const qint64 ms = clock.elapsed();
    std::printf("%s\t%lld\t%lld\t%lld\n", qPrintable(answer), ms, statusKib("VmHWM:"), statusKib("VmHWM:") - base);
    return 0;
}

// The largest cover that still decodes; noise makes its file as large as a JPEG of it gets.
QByteArray bigCover(bool noise)
{
    QImage image(4000, 4000, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 160));
    if (noise) {
        quint32 state = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xFF000000u | (state >> 8);
            }
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", noise ? 100 : 80);
    return jpeg;
}

QString prose(qint64 bytes)
{
    const QString paragraph = QStringLiteral("<p>Осенью в нашем городе часто идут дожди, и улицы становятся тихими. "
                                             "Марина каждое утро ездила на работу на старом трамвае.</p>\n");
    return paragraph.repeated(int(bytes / paragraph.toUtf8().size()));
}

BenchBook textBook(int chapters, qint64 chapterBytes, QByteArray cover = {})
{
    BenchBook book{QStringLiteral("Большая книга"), QStringLiteral("Иван Орлов"), std::move(cover), {}};
    const QString body = prose(chapterBytes);
    for (int i = 0; i < chapters; ++i)
        book.chapters << BenchChapter{QStringLiteral("Глава %1").arg(i + 1), body};
    return book;
}

// 200 entries in the directory, all pointing at the local header of one 60 MiB chapter.
QByteArray sharedEntriesBomb()
{
    QList<epubbuild::ZipEntry> entries = epubbuild::package(
        QStringLiteral("OEBPS"), {{QStringLiteral("c000"), QStringLiteral("c000.xhtml"), prose(60LL << 20)}},
        {{0, QStringLiteral("Глава")}});
    const int first = int(entries.size()) - 1;
    for (int i = 1; i < 200; ++i)
        entries << epubbuild::ZipEntry{QStringLiteral("OEBPS/c%1.xhtml").arg(i, 3, 10, QChar(u'0')), {}, true, false, first};
    return epubbuild::zip(entries);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--child")
        return child(args[2], args[3]);

    QTemporaryDir folder;
    struct Case
    {
        QString name;
        QString file;
    };
    QList<Case> cases;
    const auto add = [&](const QString &name, const std::function<bool(const QString &)> &write) {
        const QString file = folder.filePath(name + QStringLiteral(".epub"));
        if (write(file))
            cases << Case{name, file};
        else
            std::printf("%s: could not be written\n", qPrintable(name));
    };
    add(QStringLiteral("accepted: 4 x 7.9 MiB text + 4000x4000 cover"),
        [](const QString &f) { return writeBenchBook(f, textBook(4, qint64(7.9 * (1 << 20)), bigCover(false))); });
    add(QStringLiteral("accepted: the same with a noise cover"),
        [](const QString &f) { return writeBenchBook(f, textBook(4, qint64(7.9 * (1 << 20)), bigCover(true))); });
    add(QStringLiteral("refused: 4 x 60 MiB chapters"), [](const QString &f) { return writeBenchBook(f, textBook(4, 60LL << 20)); });
    add(QStringLiteral("refused: 200 entries sharing one 60 MiB chapter"),
        [](const QString &f) { return epubbuild::write(f, sharedEntriesBomb()); });
    add(QStringLiteral("refused: one 100 MiB chapter"), [](const QString &f) {
        QList<epubbuild::ZipEntry> entries = epubbuild::package(
            QStringLiteral("OEBPS"), {{QStringLiteral("c1"), QStringLiteral("c1.xhtml"), QString()}}, {{0, QStringLiteral("Глава")}});
        entries.last().data = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" + QByteArray(100 << 20, 'a');
        return epubbuild::write(f, epubbuild::zip(entries));
    });

    add(QStringLiteral("opened: the twelve-chapter fixture"), [](const QString &f) {
        return QFile::copy(QStringLiteral(ZORKAMO_EPUB_FIXTURES "/twelve_chapters.epub"), f);
    });
    add(QStringLiteral("opened: 60 chapters by anchor in one 2 MiB file"), [](const QString &f) {
        const epubbuild::Novel novel = epubbuild::singleFileNovel(60, 290);
        std::printf("the novel's content file: %.2f MiB\n", novel.source.toUtf8().size() / double(1 << 20));
        return epubbuild::write(f, epubbuild::zip(novel.entries));
    });

    std::printf("%-50s %10s  %-8s %-60s %10s %12s %12s\n", "case", "file KiB", "step", "answer", "ms", "peak MiB",
                "rise MiB");
    for (const Case &c : cases) {
        for (const QString &mode : {QStringLiteral("import"), QStringLiteral("open")}) {
            QProcess process;
            process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, c.file});
            process.waitForFinished(600000);
            const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split('\t');
            if (fields.size() != 4) {
                std::printf("%-50s: the child gave no figures\n", qPrintable(c.name));
                continue;
            }
            std::printf("%-50s %10lld  %-8s %-60s %10lld %12.1f %12.1f\n", qPrintable(c.name), QFileInfo(c.file).size() / 1024,
                        qPrintable(mode), fields[0].constData(), fields[1].toLongLong(), fields[2].toDouble() / 1024,
                        fields[3].toDouble() / 1024);
        }
    }
    return 0;
}
