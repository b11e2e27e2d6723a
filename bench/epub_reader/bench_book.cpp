/*
 * Writes a small EPUB straight from strings, in one pass over the chapters. The loop stores each
 * chapter file and at the same time gathers its manifest, spine and contents entries, so
 * content.opf and toc.ncx can only be written after it. Success is carried in one flag: after a
 * failed entry the later ones are skipped, but the archive is still closed.
 */
#include "bench_book.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

bool put(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    file.write(data);
    file.close();
    // Read after close, so that an error in finishing the entry counts as well as one in writing
    // it.
    return file.getZipError() == 0;
}

} // namespace

bool writeBenchBook(const QString &path, const BenchBook &book)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool ok = put(zip, QStringLiteral("mimetype"), "application/epub+zip")
              && put(zip, QStringLiteral("META-INF/container.xml"),
                     "<?xml version=\"1.0\"?><container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                     "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
                     "</rootfiles></container>");
    const QString bookTitle = book.title.toHtmlEscaped();
    QString manifest, spine, points;
    for (qsizetype c = 0; c < book.chapters.size(); ++c) {
        const QString title = book.chapters[c].title.toHtmlEscaped();
        const QString name = QStringLiteral("ch%1.xhtml").arg(c + 1);
        // The title is escaped for XML, while the body goes in as it is, being XHTML already. It
        // is joined on after arg() has run, so a "%1" in a body stays untouched.
        ok = ok && put(zip, QStringLiteral("OEBPS/") + name,
                       (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">"
                                       "<head><title>%1</title></head><body>").arg(title)
                        + book.chapters[c].body + QStringLiteral("</body></html>"))
                           .toUtf8());
        manifest += QStringLiteral("<item id=\"c%1\" href=\"%2\" media-type=\"application/xhtml+xml\"/>").arg(c + 1).arg(name);
        spine += QStringLiteral("<itemref idref=\"c%1\"/>").arg(c + 1);
        // The first arg fills both %1 places; name and title then go in together, so a title that
        // holds "%2" is not filled in again. The third chapter gets id "p3", playOrder 3 and
        // "ch3.xhtml".
        points += QStringLiteral("<navPoint id=\"p%1\" playOrder=\"%1\"><navLabel><text>%3</text></navLabel>"
                                 "<content src=\"%2\"/></navPoint>").arg(c + 1).arg(name, title);
    }
    QString metadata = QStringLiteral("<dc:title>%1</dc:title>").arg(bookTitle);
    if (!book.author.isEmpty())
        metadata += QStringLiteral("<dc:creator>%1</dc:creator>").arg(book.author.toHtmlEscaped());
    metadata += QStringLiteral("<dc:language>ru</dc:language><dc:identifier id=\"id\">bench</dc:identifier>");
    if (!book.coverJpeg.isEmpty()) {
        // EPUB 2 readers find the cover through this entry: its content must equal the id of the
        // image's manifest item.
        metadata += QStringLiteral("<meta name=\"cover\" content=\"cover\"/>");
        manifest += QStringLiteral("<item id=\"cover\" href=\"cover.jpg\" media-type=\"image/jpeg\"/>");
        ok = ok && put(zip, QStringLiteral("OEBPS/cover.jpg"), book.coverJpeg);
    }
    ok = ok
         && put(zip, QStringLiteral("OEBPS/content.opf"),
                (QStringLiteral("<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" "
                                "unique-identifier=\"id\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">")
                 + metadata + QStringLiteral("</metadata><manifest>") + manifest
                 + QStringLiteral("<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
                                  "</manifest><spine toc=\"ncx\">")
                 + spine + QStringLiteral("</spine></package>"))
                    .toUtf8())
         && put(zip, QStringLiteral("OEBPS/toc.ncx"),
                (QStringLiteral("<?xml version=\"1.0\"?><ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">"
                                "<docTitle><text>%1</text></docTitle><navMap>").arg(bookTitle)
                 + points + QStringLiteral("</navMap></ncx>"))
                    .toUtf8());
    // Closing writes the archive's directory, so the result is known only after it.
    zip.close();
    return ok && zip.getZipError() == 0;
}
