// EPUB parsing over the fixture books: both paths, the fallback's own rules, and the hostile set
// (bombs, names and references that leave the archive, links, entities, a huge cover, deep nesting
// and the size and entry limits).
#include "epub_builder.h"
#include "epub_fixture.h"

#include "modules/epub_reader/reader/epub_chapter_text.h"

#include "modules/epub_reader/services/epub_archive.h"
#include "modules/epub_reader/services/epub_fallback_service.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "russian_spelling.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace {

QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

QStringList titles(const QList<EpubChapterModel> &chapters)
{
    QStringList out;
    for (const EpubChapterModel &c : chapters)
        out << c.title;
    return out;
}

QList<int> indexes(const QList<EpubChapterModel> &chapters)
{
    QList<int> out;
    for (const EpubChapterModel &c : chapters)
        out << c.index;
    return out;
}

QStringList coverFiles() { return QDir(EpubStorageService::coversFolder()).entryList(QDir::Files); }

} // namespace

class EpubParsingTest : public EpubTest
{
protected:
    EpubService epub;
};

TEST_F(EpubParsingTest, BooksReadByEitherPath)
{
    struct Case
    {
        QString fixture;
        QString title;
        QString author;
        int totalChapters;
        QStringList chapterTitles;
        QList<int> chapterIndexes;
        bool cover;
    };
    const QString c1 = QStringLiteral("Утро в деревне"), c2 = QStringLiteral("Дорога к реке"),
                  c3 = QStringLiteral("Вечерний разговор");
    const QString book = QStringLiteral("Лето у бабушки"), anna = QStringLiteral("Анна Петрова");
    const QList<Case> cases{
        {"epub2", book, anna, 3, {c1, c2, c3}, {0, 1, 2}, true},
        {"epub3", book, anna, 2, {c1, c2}, {0, 1}, true},
        // No table of contents: the fallback titles the spine's entries.
        {"no_toc", book, anna, 3, {"第 1 章", "第 2 章", "第 3 章"}, {0, 1, 2}, false},
        // The spine's second entry is missing from the manifest: a gap in indexes and numbers.
        {"spine_gap", book, anna, 4, {"第 1 章", "第 3 章", "第 4 章"}, {0, 2, 3}, false},
        {"stray_percent", book, anna, 2, {"第 1 章", "第 2 章"}, {0, 1}, false},
        // Namespaces, not prefixes, count on the primary path.
        {"prefixed", book, anna, 3, {c1, c2, c3}, {0, 1, 2}, false},
        {"backslash", book, anna, 2, {"第 1 章", "第 2 章"}, {0, 1}, false},
        {"two_creators", book, anna + QStringLiteral(", Иван Соколов"), 2, {c1, c2}, {0, 1}, false},
        {"png_cover", book, anna, 1, {"第 1 章"}, {0}, true},
        {"no_title", QString(), anna, 1, {c1}, {0}, false},
        {"empty_title", QString(), anna, 1, {"第 1 章"}, {0}, false},
        {"missing_cover_item", book, anna, 2, {"第 1 章", "第 2 章"}, {0, 1}, false},
        {"malformed_toc", book, anna, 2, {"第 1 章", "第 2 章"}, {0, 1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        const QString path = imported(c.fixture);
        const std::optional<EpubBookModel> parsed = epub.parseEpubFile(path);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->title, c.title);
        EXPECT_EQ(parsed->author.value_or(QString()), c.author);
        EXPECT_EQ(parsed->totalChapters, c.totalChapters);
        EXPECT_EQ(parsed->id, EpubService::_generateBookId(path));
        EXPECT_EQ(parsed->filePath, path);
        EXPECT_EQ(parsed->fileSize, QFileInfo(path).size());
        EXPECT_EQ(parsed->coverPath.has_value(), c.cover);
        if (c.cover)
            EXPECT_EQ(*parsed->coverPath, EpubStorageService::coversFolder() + u'/' + parsed->id + QStringLiteral(".jpg"));
        const QList<EpubChapterModel> chapters = epub.getChapters(path);
        EXPECT_EQ(titles(chapters), c.chapterTitles);
        EXPECT_EQ(indexes(chapters), c.chapterIndexes);
        for (const EpubChapterModel &chapter : chapters)
            EXPECT_TRUE(chapter.content.contains(QStringLiteral("<p>"))) << "the whole content file, markup included";
    }
    EXPECT_EQ(EpubChapterModel({QStringLiteral("Глава"), QStringLiteral("<p>"), 2, std::nullopt}).toJson().dump(),
              R"({"title":"Глава","content":"<p>","index":2,"id":null})");
}

TEST_F(EpubParsingTest, MetadataOfThePrimaryPath)
{
    const std::optional<EpubBookModel> book = epub.parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->description, QStringLiteral("<p>Короткая повесть о лете в деревне.</p>"));
    EXPECT_EQ(book->publisher, QStringLiteral("Учебное издательство"));
    EXPECT_EQ(book->language, QStringLiteral("ru"));
    EXPECT_EQ(book->subjects, (QStringList{QStringLiteral("Детство"), QStringLiteral("Деревня")}));
    EXPECT_EQ(book->publishDate, QStringLiteral("2023-06-01"));
    EXPECT_EQ(book->rights, QStringLiteral("Все права защищены"));
    EXPECT_EQ(book->contributor, QStringLiteral("Мария Орлова"));
    EXPECT_EQ(book->identifier, QStringLiteral("urn:uuid:0b7f4c1e-5a43-4d0e-9f3c-2d1f6b8a9c01"));
    EXPECT_EQ(book->source, QStringLiteral("Архив школы"));
    EXPECT_TRUE(book->hasMetadata());
    EXPECT_EQ(book->currentChapterIndex, 0);
    EXPECT_EQ(head(*book->coverPath, 3), QByteArray("\xFF\xD8\xFF")) << "the primary path writes JPEG";
}

TEST_F(EpubParsingTest, TheFallbackReadsQualifiedNamesLiterally)
{
    // A prefixed package: no spine by that name, so no chapter reads, and a book without one
    // is not made (it would sit on the shelf unreadable).
    const QString prefixed = imported(QStringLiteral("prefixed"));
    EXPECT_FALSE(EpubFallbackService::parseEpubFile(prefixed).has_value());
    EXPECT_TRUE(EpubFallbackService::getChapters(prefixed).isEmpty());
    EXPECT_TRUE(coverFiles().isEmpty());

    EXPECT_EQ(EpubFallbackService::parseEpubFile(imported(QStringLiteral("no_title")))->title, QStringLiteral("未知标题"));
    EXPECT_EQ(EpubFallbackService::parseEpubFile(imported(QStringLiteral("two_creators")))->author, QStringLiteral("Анна Петрова"))
        << "the first creator only";
    const std::optional<EpubBookModel> full = EpubFallbackService::parseEpubFile(imported(QStringLiteral("epub2")));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->description, QStringLiteral("<p>Короткая повесть о лете в деревне.</p>"));
    EXPECT_EQ(full->subjects.size(), 2);

    // A PNG cover is encoded as JPEG, as the primary path does.
    const std::optional<EpubBookModel> png = EpubFallbackService::parseEpubFile(imported(QStringLiteral("png_cover")));
    ASSERT_TRUE(png && png->coverPath);
    EXPECT_TRUE(png->coverPath->endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(head(*png->coverPath, 3), QByteArray("\xff\xd8\xff"));

    // Entries into one shared content file: each its own part of it, the anchors as ids.
    const QList<EpubChapterModel> shared = epub.getChapters(imported(QStringLiteral("shared_content")));
    ASSERT_EQ(shared.size(), 3);
    EXPECT_NE(shared[0].content, shared[2].content);
    EXPECT_TRUE(shared[2].content.startsWith(QStringLiteral("<h1 id=\"s3\">"))) << shared[2].content.toStdString();
    EXPECT_EQ(shared[1].id, QStringLiteral("s2"));

    const QList<EpubChapterModel> stray = EpubFallbackService::getChapters(imported(QStringLiteral("stray_percent")));
    ASSERT_FALSE(stray.isEmpty());
    EXPECT_TRUE(stray[0].content.contains(QStringLiteral("Утро в деревне"))) << "chapter%20one%.xhtml is chapter one.xhtml";
}

TEST_F(EpubParsingTest, SafeDecodingAndPaths)
{
    struct Case
    {
        QString in;
        QString out;
    };
    for (const Case &c : {Case{"chapter%20one%.html", "chapter one.html"}, Case{"a%2", "a%2"}, Case{"%FF", "%FF"},
                          Case{"a+b%20c", "a+b c"}, Case{"%D0%B4%D0%BE%D0%BC", "дом"}, Case{"plain.xhtml", "plain.xhtml"},
                          Case{"100%", "100"}})
        EXPECT_EQ(EpubFallbackService::_safeDecodeUri(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(EpubFallbackService::_normalizePath(QStringLiteral("./OEBPS//text/../a.xhtml")), QStringLiteral("OEBPS/a.xhtml"));
    EXPECT_EQ(EpubFallbackService::_normalizePath(QStringLiteral("OEBPS\\a.xhtml")), QStringLiteral("OEBPS/a.xhtml"));
    for (const QString &name : {QStringLiteral("../x"), QStringLiteral("a/../../x"), QStringLiteral("/etc/passwd"),
                                QStringLiteral("C:/x"), QStringLiteral("..\\x"), QStringLiteral("..")})
        EXPECT_FALSE(EpubArchive::isSafeName(name)) << name.toStdString();
    EXPECT_TRUE(EpubArchive::isSafeName(QStringLiteral("a/../b")));
    EXPECT_TRUE(EpubArchive::isSafeName(QStringLiteral("OEBPS\\text\\a.xhtml")));
}

TEST_F(EpubParsingTest, TheBookIdIsTheSameInEveryProcess)
{
    const QString path = QStringLiteral("/data/epub_books/Лето у бабушки.epub");
    const QString id = EpubService::_generateBookId(path);
    EXPECT_EQ(id, EpubService::_generateBookId(path));
    EXPECT_NE(id, EpubService::_generateBookId(path + u'x'));
    // An independent FNV-1a 64 in another process gives the same text.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nh=14695981039346656037\nfor b in sys.argv[1].encode():\n"
                                 "    h=((h^b)*1099511628211)%(1<<64)\nprint(h)"),
                  path});
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), id);

    // Importing the same file twice gives two copies, two ids, two books.
    EpubStorageService store;
    const QString picked = fixture(QStringLiteral("epub2"));
    const auto first = drive(store.copyEpubFile(picked)).value_or(std::nullopt);
    const auto second = drive(store.copyEpubFile(picked)).value_or(std::nullopt);
    ASSERT_TRUE(first && second);
    EXPECT_NE(epub.parseEpubFile(*first)->id, epub.parseEpubFile(*second)->id);
}

TEST_F(EpubParsingTest, AChapterRunsFromItsFileToTheNextEntrysFile)
{
    // calibre's split: the contents name part0000 and part0002; part0001 continues the first
    // chapter and the notes in part0003 follow the second. A navigation document in the spine
    // belongs to no chapter.
    QList<epubbuild::ZipEntry> entries = epubbuild::calibreBook();
    for (epubbuild::ZipEntry &entry : entries)
        if (entry.name == u"content.opf")
            entry.data.replace("<itemref idref=\"id2\"/>", "<itemref idref=\"nav\"/><itemref idref=\"id2\"/>")
                .replace("</manifest>", "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
                                        "properties=\"nav\"/></manifest>");
    entries << epubbuild::ZipEntry{QStringLiteral("nav.xhtml"),
                                   "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><nav><ol><li>Оглавление</li></ol>"
                                   "</nav></body></html>"};
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/split.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(entries)));
    const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->totalChapters, 2);
    const QList<EpubChapterModel> chapters = epub.getChapters(path);
    ASSERT_EQ(chapters.size(), 2);
    const auto plain = [&](int i) { return EpubChapterText::of(chapters[i]).text; };
    EXPECT_TRUE(plain(0).contains(QStringLiteral("Утром пришло два письма")));
    EXPECT_TRUE(plain(0).contains(QStringLiteral("Продолжение первой главы")));
    EXPECT_FALSE(plain(0).contains(QStringLiteral("Вечером")));
    EXPECT_FALSE(plain(0).contains(QStringLiteral("Оглавление")));
    EXPECT_TRUE(plain(1).contains(QStringLiteral("Вечером все пили чай")));
    EXPECT_TRUE(plain(1).contains(QStringLiteral("Одно письмо было от бабушки")));
    ASSERT_EQ(chapters[0].sources.size(), 2);
    EXPECT_EQ(chapters[0].sources[1].path, QStringLiteral("text/part0001.html"));
    EXPECT_EQ(chapters[0].content.mid(chapters[0].sources[1].start, 5), QStringLiteral("<?xml"));
    // The note reference in the first chapter leads to its anchor in the second.
    const EpubChapterText first = EpubChapterText::of(chapters[0]);
    const auto ref = std::find_if(first.marks.begin(), first.marks.end(),
                                  [](const EpubTextMark &m) { return m.kind == EpubTextMark::Kind::noteReference; });
    ASSERT_NE(ref, first.marks.end());
    EXPECT_TRUE(EpubChapterText::of(chapters[1]).anchors.contains(ref->target)) << ref->target.toStdString();
}

// A novel in one file whose contents enter it by anchors: each chapter holds only its part, from
// its anchor (with the heading that leads up to it) to the next entry's, in order and with its
// title; together the parts are the file, each character once. A note reference still finds its
// note in a later part. Entries into the file without anchors would each hold it whole: what the
// chapters hold together is bound by the text limit after the split.
TEST_F(EpubParsingTest, ChaptersSharingOneFileHoldTheirOwnPart)
{
    const epubbuild::Novel novel = epubbuild::singleFileNovel(5, 3);
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/novel.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(novel.entries)));
    const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->totalChapters, 5);

    const QList<EpubChapterModel> chapters = epub.getChapters(path);
    ASSERT_EQ(titles(chapters), novel.titles);
    QString joined;
    for (int i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(i);
        joined += chapters[i].content;
        EXPECT_EQ(chapters[i].id, QStringLiteral("c%1").arg(i + 1));
        ASSERT_EQ(chapters[i].sources.size(), 1);
        EXPECT_EQ(chapters[i].sources[0].path, QStringLiteral("OEBPS/book.xhtml"));
        const EpubChapterText text = EpubChapterText::of(chapters[i]);
        EXPECT_EQ(text.text.count(QStringLiteral("поезд шёл на север")), 3) << text.text.toStdString();
        EXPECT_TRUE(text.text.contains(epubbuild::chapterSentence(i + 1)));
        if (i > 0)
            EXPECT_EQ(text.leadingHeading(), novel.titles[i]) << "the part begins at its heading";
    }
    EXPECT_EQ(joined, novel.source);
    const EpubChapterText first = EpubChapterText::of(chapters[0]);
    EXPECT_TRUE(first.text.contains(QStringLiteral("Повесть в главах"))) << "what comes before the first anchor";
    EXPECT_TRUE(first.text.contains(QStringLiteral("Глава первая\n\n"))) << "the heading the anchor sits in";
    const auto ref = std::find_if(first.marks.begin(), first.marks.end(),
                                  [](const EpubTextMark &m) { return m.kind == EpubTextMark::Kind::noteReference; });
    ASSERT_NE(ref, first.marks.end());
    EXPECT_TRUE(EpubChapterText::of(chapters[4]).anchors.contains(ref->target)) << ref->target.toStdString();

    // The same file entered five times without anchors: held once, by the first entry, under a
    // limit that five copies of it would pass.
    QList<epubbuild::ZipEntry> copies = novel.entries;
    for (epubbuild::ZipEntry &entry : copies)
        if (entry.name == u"OEBPS/toc.ncx")
            entry.data = QString::fromUtf8(entry.data).replace(QRegularExpression(QStringLiteral("book.xhtml#c\\d")), QStringLiteral("book.xhtml")).toUtf8();
    const QString copiesPath = EpubStorageService::booksFolder() + QStringLiteral("/copies.epub");
    ASSERT_TRUE(epubbuild::write(copiesPath, epubbuild::zip(copies)));
    EpubLimits::current().maxTextBytes = novel.source.toUtf8().size() * 3;
    EXPECT_EQ(epub.getChapters(path).size(), 5);
    const QList<EpubChapterModel> copied = epub.getChapters(copiesPath);
    ASSERT_EQ(copied.size(), 5);
    EXPECT_EQ(copied[0].content, novel.source);
    for (int i = 1; i < copied.size(); ++i)
        EXPECT_TRUE(copied[i].content.isEmpty()) << i;
}

// Contents entries whose anchors the file lacks, or many entries on one anchor: the book imports
// and opens with every entry, each part of the file held once. An entry with a missing anchor
// begins where the one before it ends and holds nothing of its own; entries on one anchor leave
// its part to the first of them. Under a text limit of three times the file, as copies of its
// parts would pass.
TEST_F(EpubParsingTest, MissingAndRepeatedAnchorsOpenWithTheirChapters)
{
    const epubbuild::Novel novel = epubbuild::singleFileNovel(5, 3);
    const auto withToc = [&](const std::function<QString(QString)> &edit) {
        QList<epubbuild::ZipEntry> entries = novel.entries;
        for (epubbuild::ZipEntry &entry : entries)
            if (entry.name == u"OEBPS/toc.ncx")
                entry.data = edit(QString::fromUtf8(entry.data)).toUtf8();
        return entries;
    };
    const QList<epubbuild::ZipEntry> missing = withToc([](QString toc) {
        return toc.replace(QStringLiteral("book.xhtml#c2"), QStringLiteral("book.xhtml#gone2"))
            .replace(QStringLiteral("book.xhtml#c4"), QStringLiteral("book.xhtml#gone4"));
    });
    constexpr int repeats = 195;
    const QList<epubbuild::ZipEntry> repeated = withToc([](QString toc) {
        const QRegularExpressionMatch point =
            QRegularExpression(QStringLiteral("<navPoint id=\"np3\".*?</navPoint>")).match(toc);
        QString copies;
        for (int k = 0; k < repeats; ++k)
            copies += point.captured().replace(QStringLiteral("id=\"np3\""), QStringLiteral("id=\"np3x%1\"").arg(k));
        return toc.insert(point.capturedEnd(), copies);
    });
    const struct
    {
        const char *name;
        QList<epubbuild::ZipEntry> entries;
        int chapters;
        QList<int> empty;    // entries that hold no text
        QList<int> holders;  // where each chapter's sentence is, by chapter number
    } cases[] = {
        {"missing anchors", missing, 5, {1, 3}, {0, 0, 2, 2, 4}},
        {"one anchor 196 times", repeated, 5 + repeats, {}, {0, 1, 2, 2 + repeats + 1, 2 + repeats + 2}},
    };
    EpubLimits::current().maxTextBytes = novel.source.toUtf8().size() * 3;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = EpubStorageService::booksFolder() + QStringLiteral("/anchors.epub");
        ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(c.entries)));
        const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
        ASSERT_TRUE(book.has_value()) << "imported";
        EXPECT_EQ(book->totalChapters, c.chapters);
        const QList<EpubChapterModel> chapters = epub.getChapters(path);
        ASSERT_EQ(chapters.size(), c.chapters) << "opened with every entry";
        QString joined;
        for (int i = 0; i < chapters.size(); ++i) {
            joined += chapters[i].content;
            const bool empty = c.empty.contains(i) || (c.chapters > 5 && i > 2 && i <= 2 + repeats);
            EXPECT_EQ(chapters[i].content.isEmpty(), empty) << i;
        }
        EXPECT_EQ(joined, novel.source) << "each part once";
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(EpubChapterText::of(chapters[c.holders[n - 1]]).text.contains(epubbuild::chapterSentence(n))) << n;
    }
}

// Contents that list no entry at all: the book is read by its spine on import and on opening
// alike, not imported as a book of no chapters.
TEST_F(EpubParsingTest, ContentsWithoutEntriesAreReadByTheSpine)
{
    const auto chapter = [](int n) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                              "<head><title>%1</title></head><body><p>%2</p></body></html>")
            .arg(epubbuild::chapterTitle(n), epubbuild::chapterSentence(n));
    };
    const QString path = EpubStorageService::booksFolder() + QStringLiteral("/no-contents.epub");
    ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(epubbuild::package(
                                           QStringLiteral("OEBPS"),
                                           {{QStringLiteral("c1"), QStringLiteral("c1.xhtml"), chapter(1)},
                                            {QStringLiteral("c2"), QStringLiteral("c2.xhtml"), chapter(2)}},
                                           {}))));
    const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->totalChapters, 2);
    const QList<EpubChapterModel> chapters = epub.getChapters(path);
    EXPECT_EQ(titles(chapters), (QStringList{QStringLiteral("第 1 章"), QStringLiteral("第 2 章")}));
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_TRUE(chapters[1].content.contains(epubbuild::chapterSentence(2)));
}

TEST_F(EpubParsingTest, AMissingFileGivesNothingOnBothPaths)
{
    const QString missing = EpubStorageService::booksFolder() + QStringLiteral("/nowhere.epub");
    EXPECT_FALSE(epub.parseEpubFile(missing).has_value());
    EXPECT_TRUE(epub.getChapters(missing).isEmpty());
}

TEST_F(EpubParsingTest, HostileFilesAreRefusedByTheirLimits)
{
    // Each is stopped by the limit its reason names (bytes inflated, entities, depth), not by a
    // clock. The fallback's own parse reads the package and the spine's chapters: it refuses
    // what lies there.
    struct Case
    {
        QString fixture;
        QString reason;
        bool fallbackRefuses;
    };
    for (const Case &c : {Case{"bomb", "解压后内容过大", true}, Case{"external_entity", "文件结构不安全", true},
                          Case{"nested_entities", "文件结构不安全", true}, Case{"deep_nesting", "文件结构不安全", false}}) {
        SCOPED_TRACE(c.fixture.toStdString());
        const QString path = imported(c.fixture);
        QString refusal;
        EXPECT_FALSE(epub.parseEpubFile(path, &refusal).has_value());
        EXPECT_EQ(refusal, c.reason);
        EXPECT_EQ(EpubFallbackService::parseEpubFile(path).has_value(), !c.fallbackRefuses);
        EXPECT_TRUE(epub.getChapters(path).isEmpty());
        if (c.fixture == QStringLiteral("bomb"))
            EXPECT_TRUE(EpubFallbackService::getChapters(path).isEmpty()) << "its chapter is past the entry limit";
    }
}

TEST_F(EpubParsingTest, EntitiesAreNeverFetchedNorExpanded)
{
    // What Qt's reader does on its own: an external entity is not loaded, and nested entities
    // stop at the expansion limit.
    const QString secretPath = folders.root() + QStringLiteral("/secret.txt");
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOP-SECRET-MARKER");
    secret.close();
    QXmlStreamReader external(QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file://%1\">]><r>&s;</r>")
                                  .arg(secretPath));
    QString text;
    while (!external.atEnd())
        if (external.readNext() == QXmlStreamReader::Characters)
            text += external.text();
    EXPECT_FALSE(text.contains(QStringLiteral("TOP-SECRET")));

    QString laughs = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"ha\">");
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    laughs += QStringLiteral("]><r>&l9;</r>");
    QXmlStreamReader nested(laughs);
    qsizetype length = 0;
    while (!nested.atEnd())
        if (nested.readNext() == QXmlStreamReader::Characters)
            length += nested.text().size();
    EXPECT_TRUE(nested.hasError());
    EXPECT_LT(length, 10000);

    // Our own documents refuse any declared entity, so neither path shows the entity's text.
    const QString path = imported(QStringLiteral("external_entity"));
    EXPECT_FALSE(epub.parseEpubFile(path).has_value());
    EXPECT_FALSE(EpubFallbackService::parseEpubFile(path).has_value());
}

TEST_F(EpubParsingTest, NamesAndReferencesOutsideTheArchiveAreNotServed)
{
    for (const QString &name : {QStringLiteral("traversal"), QStringLiteral("symlink")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = imported(name);
        const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
        ASSERT_TRUE(book.has_value());
        EXPECT_FALSE(book->coverPath.has_value());
        const QList<EpubChapterModel> chapters = epub.getChapters(path);
        ASSERT_EQ(titles(chapters), QStringList{QStringLiteral("第 1 章")}) << "only the chapter inside the book";
        for (const EpubChapterModel &chapter : chapters) {
            EXPECT_FALSE(chapter.content.contains(QStringLiteral("вне книги")));
            EXPECT_FALSE(chapter.content.contains(QStringLiteral("/etc/passwd")));
        }
    }
    EXPECT_TRUE(coverFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/cover.jpg")));
    EXPECT_FALSE(QFile::exists(EpubStorageService::booksFolder() + QStringLiteral("/../evil.xhtml")));
}

TEST_F(EpubParsingTest, AHugeCoverIsNotDecodedAndTheBookStillImports)
{
    const QString path = imported(QStringLiteral("huge_cover"));
    const std::optional<EpubBookModel> book = epub.parseEpubFile(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_FALSE(book->coverPath.has_value());
    EXPECT_TRUE(coverFiles().isEmpty()) << "the fallback's cover bytes pass the same check";

    EpubArchive archive(EpubService::readWithinLimit(path));
    const QByteArray png = archive.read(QStringLiteral("OEBPS/cover.png"));
    QString why;
    EXPECT_FALSE(EpubService::coverAllowed(png, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("30000"))) << why.toStdString();
    EXPECT_TRUE(EpubService::encodeCoverJpeg(png).isEmpty());
}

// A book's pictures are raster pictures from inside the book. An SVG picture whose <image> names
// a file by its absolute path would be drawn with that file's pixels, and one naming a FIFO with no
// writer would stop the import for ever: SVG is never decoded, on either path, for the cover or a
// chapter's picture, and a book whose only fault is such a picture imports without it.
TEST_F(EpubParsingTest, PicturesAreRasterPicturesAndAnSvgIsLeftOut)
{
    QTemporaryDir outside;
    const QString photo = outside.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(epubbuild::write(photo, epubbuild::png(QSize(300, 200), QColor(250, 10, 200))));
    const QString fifo = outside.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto svgNaming = [](const QString &file) {
        return QStringLiteral("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"300\" height=\"200\">"
                              "<image xlink:href=\"%1\" x=\"0\" y=\"0\" width=\"300\" height=\"200\"/></svg>")
            .arg(file)
            .toUtf8();
    };
    for (const QString &named : {photo, fifo}) {
        SCOPED_TRACE(named.toStdString());
        // The cover and the chapter's figure are the SVG; a second picture is a true PNG.
        QList<epubbuild::ZipEntry> entries = epubbuild::pandocBook();
        for (epubbuild::ZipEntry &entry : entries) {
            if (entry.name == u"EPUB/media/file0.png")
                entry.data = svgNaming(named);
            if (entry.name == u"EPUB/content.opf")
                entry.data.replace("</metadata>", "<meta name=\"cover\" content=\"res1\"/></metadata>");
        }
        entries << epubbuild::ZipEntry{QStringLiteral("EPUB/media/file1.png"), epubbuild::png(QSize(40, 30), QColor(10, 200, 10)), false};
        const QString path = EpubStorageService::booksFolder() + QStringLiteral("/svg.epub");
        ASSERT_TRUE(epubbuild::write(path, epubbuild::zip(entries)));

        struct Outcome
        {
            std::optional<EpubBookModel> primary, fallback;
            QHash<QString, QImage> images;
        };
        // Off this thread, so that a hang is seen within the test's bound, then let go by a writer.
        std::future<Outcome> outcome = std::async(std::launch::async, [&] {
            Outcome o;
            o.primary = epub.parseEpubFile(path);
            o.fallback = EpubFallbackService::parseEpubFile(path);
            o.images = epub.readImages(path, {QStringLiteral("EPUB/media/file0.png"), QStringLiteral("EPUB/media/file1.png")});
            return o;
        });
        const bool finished = outcome.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        if (!finished) {
            // Opening the FIFO for writing, then closing it, ends the reader's wait with nothing.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        ASSERT_TRUE(finished) << "the import waited on the FIFO";
        const Outcome got = outcome.get();
        ASSERT_TRUE(got.primary.has_value()) << "the book imports without its picture";
        EXPECT_FALSE(got.primary->coverPath.has_value());
        EXPECT_EQ(got.primary->totalChapters, 2);
        ASSERT_TRUE(got.fallback.has_value());
        EXPECT_FALSE(got.fallback->coverPath.has_value());
        EXPECT_TRUE(coverFiles().isEmpty()) << "no cover with the outside file's pixels";
        EXPECT_FALSE(got.images.contains(QStringLiteral("EPUB/media/file0.png")));
        ASSERT_TRUE(got.images.contains(QStringLiteral("EPUB/media/file1.png")));
        EXPECT_EQ(got.images[QStringLiteral("EPUB/media/file1.png")].pixelColor(5, 5), QColor(10, 200, 10));
        QString why;
        EXPECT_FALSE(EpubService::coverAllowed(svgNaming(named), &why));
        EXPECT_TRUE(why.contains(QStringLiteral("不是位图图片"))) << why.toStdString();
    }
}

TEST_F(EpubParsingTest, TheSizeEntryAndParseLimits)
{
    struct Case
    {
        const char *name;
        QString fixture;
        std::function<void(EpubLimits &)> lower;
        QString reason;
    };
    const QList<Case> cases{
        {"file size", "epub2", [](EpubLimits &l) { l.maxFileBytes = 1000; }, "文件过大"},
        {"entries", "many_entries", [](EpubLimits &l) { l.maxEntries = 100; }, "压缩包条目过多"},
        {"bytes per parse", "epub2", [](EpubLimits &l) { l.maxParseBytes = 1500; }, "解压后内容过大"},
        {"bytes per entry", "epub2", [](EpubLimits &l) { l.maxEntryBytes = 500; }, "解压后内容过大"},
        // The chapters' documents together: what the reader would hold as text.
        {"text per book", "twelve_chapters", [](EpubLimits &l) { l.maxTextBytes = 3000; }, "解压后内容过大"},
    };
    const EpubLimits defaults = EpubLimits::current();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = imported(c.fixture);
        EpubLimits::current() = defaults;
        EXPECT_TRUE(epub.parseEpubFile(path).has_value()) << "within the default limits";
        c.lower(EpubLimits::current());
        QString refusal;
        EXPECT_FALSE(epub.parseEpubFile(path, &refusal).has_value());
        EXPECT_EQ(refusal, c.reason);
    }
}

TEST_F(EpubParsingTest, TheBooksTextsAreCorrectRussian)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+"));
    QSet<QString> words;
    for (const QString &name : fixtureNames()) {
        const QString path = imported(name);
        QStringList texts;
        if (const auto book = EpubFallbackService::parseEpubFile(path))
            texts << book->title << book->author.value_or(QString()) << book->description.value_or(QString())
                  << book->subjects << book->publisher.value_or(QString()) << book->rights.value_or(QString());
        for (const EpubChapterModel &chapter : epub.getChapters(path))
            texts << chapter.title << QString(chapter.content).replace(tags, QStringLiteral(" "));
        for (const QString &text : texts)
            for (auto it = word.globalMatch(text); it.hasNext();)
                words.insert(it.next().captured());
    }
    ASSERT_GT(words.size(), 60);
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}
