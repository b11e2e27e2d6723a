/*
 * Stateless string helpers that turn a reference into an archive path: decode the escapes, join to
 * the referring file's folder, then normalize, so that escaped dots and slashes are resolved too.
 */
#include "epub_paths.h"

#include "epub_xml.h"

#include <QDir>

namespace {

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

namespace EpubPaths {

QString folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(u'/');
    // "/a" must give "/": left(0) would be empty, which join takes as no folder.
    return slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
}

QString join(const QString &folder, const QString &relative)
{
    if (relative.startsWith(u'/') || folder.isEmpty())
        return relative;
    return folder.endsWith(u'/') ? folder + relative : folder + u'/' + relative;
}

QString normalize(const QString &path)
{
    QString clean = QDir::cleanPath(path);
    // cleanPath turns "a/.." into "."; the archive root is written as an empty path here.
    if (clean == QStringLiteral("."))
        clean.clear();
    return clean.replace(u'\\', u'/');
}

std::optional<QString> decodeComponent(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    QByteArray bytes;
    const QByteArray plain = text.toUtf8();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] != '%') {
            bytes.append(plain[i]);
            continue;
        }
        if (i + 2 >= plain.size())
            return std::nullopt;
        const int high = hexValue(QChar(plain[i + 1]));
        const int low = hexValue(QChar(plain[i + 2]));
        if (high < 0 || low < 0)
            return std::nullopt;
        // Bytes are gathered first and decoded together at the end, since one character may span
        // several escapes: "%C3%A9" gives 0xC3 (12 * 16 + 3) and 0xA9, together "é".
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    return epubDecodeUtf8(bytes);
}

} // namespace EpubPaths
