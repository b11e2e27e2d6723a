#pragma once

// EPUB files made at run time: a zip writer that can also write the faults of hostile archives
// (a wrong CRC, entries that share their data), and books shaped as pandoc and calibre write
// them (small, with a heading, a figure and a footnote).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <quazip/quacrc32.h>

namespace epubbuild {

struct ZipEntry
{
    QString name;
    QByteArray data;
    bool deflate = true;
    bool badCrc = false;
    // When >= 0, the central directory points this entry at that earlier entry's local header.
    int sharesWith = -1;
};

inline quint32 crc32(const QByteArray &data) { return quint32(QuaCrc32().calculate(data)); }

// Raw deflate: qCompress's zlib stream without its length prefix, header and checksum.
inline QByteArray deflated(const QByteArray &data) { return qCompress(data, 9).mid(6).chopped(4); }

inline void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
inline void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

inline QByteArray zip(const QList<ZipEntry> &entries)
{
    QByteArray out;
    QByteArray central;
    QList<quint32> offsets;
    QList<QByteArray> packed;
    for (const ZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        const QByteArray body = e.deflate ? deflated(e.data) : e.data;
        const quint32 crc = crc32(e.data) ^ (e.badCrc ? 0x5A5A5A5Au : 0u);
        const quint16 method = e.deflate ? 8 : 0;
        quint32 offset = quint32(out.size());
        if (e.sharesWith >= 0) {
            offset = offsets[e.sharesWith];
        } else {
            put32(out, 0x04034b50);
            put16(out, 20);
            put16(out, 0x0800); // UTF-8 names
            put16(out, method);
            put16(out, 0);
            put16(out, 0x5821);
            put32(out, crc);
            put32(out, quint32(body.size()));
            put32(out, quint32(e.data.size()));
            put16(out, quint16(name.size()));
            put16(out, 0);
            out += name;
            out += body;
        }
        offsets << offset;
        const ZipEntry &stored = e.sharesWith >= 0 ? entries[e.sharesWith] : e;
        const QByteArray storedBody = e.sharesWith >= 0 ? packed[e.sharesWith] : body;
        packed << body;
        const QByteArray storedName = stored.name.toUtf8();
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, stored.deflate ? 8 : 0);
        put16(central, 0);
        put16(central, 0x5821);
        put32(central, crc32(stored.data) ^ (stored.badCrc ? 0x5A5A5A5Au : 0u));
        put32(central, quint32(storedBody.size()));
        put32(central, quint32(stored.data.size()));
        // A shared entry keeps its own name in the directory.
        put16(central, quint16(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += name;
    }
    const quint32 centralOffset = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

inline QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline const QByteArray container(const QString &opf)
{
    return QStringLiteral("<?xml version=\"1.0\"?><container version=\"1.0\" "
                          "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                          "<rootfile full-path=\"%1\" media-type=\"application/oebps-package+xml\"/>"
                          "</rootfiles></container>")
        .arg(opf)
        .toUtf8();
}

// One spine file: its manifest id, archive path below the package folder and source.
struct Part
{
    QString id;
    QString href;
    QString html;
};

// A package with `parts` in the spine (in order) and an NCX whose entries name `tocParts` (by
// index into parts, with their labels); extra manifest-only entries as (href, bytes).
inline QList<ZipEntry> package(const QString &folder, const QList<Part> &parts,
                               const QList<std::pair<int, QString>> &toc,
                               const QList<std::pair<QString, QByteArray>> &resources = {}, bool epub3 = false)
{
    const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
    QString manifest, spine, points;
    for (const Part &p : parts) {
        manifest += QStringLiteral("<item id=\"%1\" href=\"%2\" media-type=\"application/xhtml+xml\"/>").arg(p.id, p.href);
        spine += QStringLiteral("<itemref idref=\"%1\"/>").arg(p.id);
    }
    int n = 0;
    for (const auto &[res, bytes] : resources)
        manifest += QStringLiteral("<item id=\"res%1\" href=\"%2\" media-type=\"image/png\"/>").arg(++n).arg(res);
    manifest += QStringLiteral("<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>");
    n = 0;
    for (const auto &[part, label] : toc)
        points += QStringLiteral("<navPoint id=\"np%1\" playOrder=\"%1\"><navLabel><text>%2</text></navLabel>"
                                 "<content src=\"%3\"/></navPoint>")
                      .arg(++n)
                      .arg(label, parts[part].href);
    const QString opf = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
                            "version=\"%1\" unique-identifier=\"id\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                            "<dc:title>Письмо из деревни</dc:title><dc:creator>Иван Орлов</dc:creator>"
                            "<dc:language>ru</dc:language><dc:identifier id=\"id\">urn:test:1</dc:identifier></metadata>"
                            "<manifest>%2</manifest><spine toc=\"ncx\">%3</spine></package>")
                            .arg(epub3 ? QStringLiteral("3.0") : QStringLiteral("2.0"), manifest, spine);
    const QString ncx = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
                                       "version=\"2005-1\"><head/><docTitle><text>Письмо</text></docTitle><navMap>%1</navMap></ncx>")
                            .arg(points);
    QList<ZipEntry> entries{{QStringLiteral("mimetype"), "application/epub+zip", false},
                            {QStringLiteral("META-INF/container.xml"), container(prefix + QStringLiteral("content.opf"))},
                            {prefix + QStringLiteral("content.opf"), opf.toUtf8()},
                            {prefix + QStringLiteral("toc.ncx"), ncx.toUtf8()}};
    for (const Part &p : parts)
        entries << ZipEntry{prefix + p.href, p.html.toUtf8()};
    for (const auto &[res, bytes] : resources)
        entries << ZipEntry{prefix + res, bytes, false};
    return entries;
}

// A chapter as pandoc writes one: the file name as the document's title, pandoc's style sheet,
// a section with a heading, a footnote reference, a figure, and the note at the end.
inline QList<ZipEntry> pandocBook()
{
    const QString chapter = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" lang=\"ru\">\n"
        "<head>\n  <meta charset=\"utf-8\" />\n  <title>ch001.xhtml</title>\n  <style>\n"
        "    code{white-space: pre-wrap;}\n    span.smallcaps{font-variant: small-caps;}\n"
        "    ul.task-list{list-style: none;}\n  </style>\n"
        "  <link rel=\"stylesheet\" type=\"text/css\" href=\"../styles/stylesheet1.css\" />\n</head>\n"
        "<body epub:type=\"bodymatter\">\n<section id=\"глава-первая.-утро\" class=\"level1\">\n"
        "<h1>Глава первая. Утро</h1>\n"
        "<p>Утром пришло два письма.<a href=\"#fn1\" class=\"footnote-ref\" id=\"fnref1\" epub:type=\"noteref\" "
        "role=\"doc-noteref\"><sup>1</sup></a> Мальчик прочитал их вслух.</p>\n"
        "<figure>\n<img src=\"../media/file0.png\" alt=\"Дом у реки\" />\n<figcaption aria-hidden=\"true\">Дом у реки</figcaption>\n</figure>\n"
        "<h2>Вечер</h2>\n<p>Вечером все пили чай.</p>\n"
        "</section>\n<aside id=\"fn1\" class=\"footnote\" epub:type=\"footnote\" role=\"doc-footnote\">\n"
        "<p>Одно письмо было от бабушки.<a href=\"#fnref1\" class=\"footnote-back\" role=\"doc-backlink\">↩︎</a></p>\n"
        "</aside>\n</body>\n</html>\n");
    const QString titlePage = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Письмо</title>"
        "<style>body{margin:0}</style></head><body><section epub:type=\"titlepage\" class=\"titlepage\">"
        "<h1 class=\"title\">Письмо из деревни</h1><p class=\"author\">Иван Орлов</p></section></body></html>");
    return package(QStringLiteral("EPUB"),
                   {{QStringLiteral("title_page"), QStringLiteral("text/title_page.xhtml"), titlePage},
                    {QStringLiteral("ch001"), QStringLiteral("text/ch001.xhtml"), chapter}},
                   {{0, QStringLiteral("Письмо из деревни")}, {1, QStringLiteral("Глава первая. Утро")}},
                   {{QStringLiteral("media/file0.png"), png(QSize(300, 200), QColor(200, 30, 30))}}, true);
}

// A book as calibre converts one: the package at the root, text in part files, the first
// chapter split over two spine files that the contents name only by the first, a spine file
// no contents entry names, and the notes in a file of their own.
inline QList<ZipEntry> calibreBook()
{
    const auto page = [](const QString &body) {
        return QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                              "<head><title>Письмо из деревни</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
                              "<link href=\"../stylesheet.css\" rel=\"stylesheet\" type=\"text/css\"/></head>\n"
                              "<body class=\"calibre\">%1</body></html>")
            .arg(body);
    };
    return package(
        QString(),
        {{QStringLiteral("id1"), QStringLiteral("text/part0000.html"),
          page(QStringLiteral("<h2 class=\"calibre3\" id=\"ch1\">Глава первая. Утро</h2>"
                              "<p class=\"calibre4\">Утром пришло два письма.<a href=\"part0003.html#fn1\" id=\"back1\" "
                              "class=\"calibre5\"><sup class=\"calibre6\">1</sup></a> Мальчик прочитал их.</p>"
                              "<div class=\"calibre7\"><img src=\"../images/00001.png\" class=\"calibre8\"/></div>"))},
         {QStringLiteral("id2"), QStringLiteral("text/part0001.html"),
          page(QStringLiteral("<p class=\"calibre4\">Продолжение первой главы: мальчик пошёл к реке.</p>"))},
         {QStringLiteral("id3"), QStringLiteral("text/part0002.html"),
          page(QStringLiteral("<h2 class=\"calibre3\">Глава вторая. Вечер</h2><p class=\"calibre4\">Вечером все пили чай.</p>"))},
         {QStringLiteral("id4"), QStringLiteral("text/part0003.html"),
          page(QStringLiteral("<p class=\"calibre4\" id=\"fn1\"><a href=\"part0000.html#back1\">1</a> Одно письмо было от бабушки.</p>"))}},
        {{0, QStringLiteral("Глава первая. Утро")}, {2, QStringLiteral("Глава вторая. Вечер")}},
        {{QStringLiteral("images/00001.png"), png(QSize(120, 900), QColor(30, 160, 30))}});
}

// A novel in one content file, as most single-file books are made: a title page, then
// `chapters` chapters that the contents enter by anchor ("book.xhtml#c1", ...), each a heading
// and `paragraphs` paragraphs of its own, and the notes at the end. The first chapter carries its
// anchor inside the heading, the others on the heading itself; the first links to a note.
struct Novel
{
    QList<ZipEntry> entries;
    QStringList titles;
    QString source; // the content file as written
};

inline QString chapterTitle(int n)
{
    static const QStringList ordinals{QStringLiteral("первая"), QStringLiteral("вторая"), QStringLiteral("третья"),
                                      QStringLiteral("четвёртая"), QStringLiteral("пятая")};
    return n <= ordinals.size() ? QStringLiteral("Глава %1").arg(ordinals[n - 1]) : QStringLiteral("Глава %1").arg(n);
}

inline QString chapterSentence(int n) { return QStringLiteral("В главе %1 поезд шёл на север через лес.").arg(n); }

inline Novel singleFileNovel(int chapters, int paragraphs)
{
    Novel novel;
    QString body = QStringLiteral("<div class=\"title\"><h1>Дорога на север</h1><p>Повесть в главах</p></div>\n");
    for (int n = 1; n <= chapters; ++n) {
        novel.titles << chapterTitle(n);
        body += n == 1 ? QStringLiteral("<div class=\"chapter\"><h2><a id=\"c1\"></a>%1</h2>\n").arg(novel.titles.last())
                       : QStringLiteral("<div class=\"chapter\"><h2 id=\"c%1\">%2</h2>\n").arg(n).arg(novel.titles.last());
        if (n == 1)
            body += QStringLiteral("<p>Утром мы сели в поезд.<a href=\"#fn1\" epub:type=\"noteref\"><sup>1</sup></a></p>\n");
        for (int p = 0; p < paragraphs; ++p)
            body += QStringLiteral("<p>%1 За окном было темно и тихо.</p>\n").arg(chapterSentence(n));
        body += QStringLiteral("</div>\n");
    }
    body += QStringLiteral("<aside id=\"fn1\" epub:type=\"footnote\"><p>Поезд уходил в шесть часов.</p></aside>\n");
    novel.source = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                                  "xmlns:epub=\"http://www.idpf.org/2007/ops\"><head><title>Дорога на север</title></head>\n<body>\n")
        + body + QStringLiteral("</body></html>\n");
    QList<std::pair<int, QString>> toc;
    for (const QString &title : std::as_const(novel.titles))
        toc << std::pair(0, title);
    novel.entries = package(QStringLiteral("OEBPS"), {{QStringLiteral("book"), QStringLiteral("book.xhtml"), novel.source}}, toc);
    // The contents enter the one file at each chapter's anchor.
    for (ZipEntry &entry : novel.entries)
        if (entry.name == u"OEBPS/toc.ncx")
            for (int n = 1; n <= chapters; ++n) {
                const QByteArray plain = "<content src=\"book.xhtml\"/>";
                entry.data.replace(entry.data.indexOf(plain), plain.size(), "<content src=\"book.xhtml#c" + QByteArray::number(n) + "\"/>");
            }
    return novel;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace epubbuild
