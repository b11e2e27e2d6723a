/*
 * Turns a resource's address and file type into a local file name, with nothing but its two inputs
 * deciding the result. The path's last segment is decoded, split into stem and extension, and the
 * stem is cleaned and shortened if need be. The extension is then checked against the file type,
 * and a mismatch replaces the whole name by one hashed from the address. An exception on the way
 * ends in such a hashed name too.
 */
#include "book_resource_file_name.h"

#include "utils/log_utils.h"

#include "error_text.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

#include <stdexcept>

namespace BookResourceFileName {

namespace {

// The same text as the detail controller's tag, so the naming's log lines appear under that
// controller.
const QString kTag = QStringLiteral("BookResourceDetailController");

QString md5Hex(const QByteArray &bytes, int length)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(length));
}

// The part of the name from its last dot on; empty without a dot or when the only dot leads.
QString extensionOf(const QString &name)
{
    // "a.tar.gz" gives ".gz"; ".pdf" gives nothing, since its dot is at 0.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot);
}

// Cuts after the later of the two separators, so "a/b\c" gives "c"; a path ending in a slash gives
// an empty segment.
QString lastSegment(const QString &path)
{
    QString segment = path;
    const qsizetype cut = std::max(segment.lastIndexOf(u'/'), segment.lastIndexOf(u'\\'));
    return cut < 0 ? segment : segment.mid(cut + 1);
}

// The extension when the table has it and it names the file type, else the file type's own.
QString allowedExtension(const QString &extension, const QString &fileType, bool *kept)
{
    // Both sides are compared in lower case, but a kept extension is returned as it was sent:
    // ".PDF" for type "pdf" stays ".PDF". For type "exe" the result is empty and `kept` is false.
    const QString type = fileType.trimmed().toLower();
    const QString named = extension.mid(1).toLower();
    *kept = !named.isEmpty() && named == type && fileTypes().contains(named);
    if (*kept)
        return extension;
    return fileTypes().contains(type) ? QLatin1Char('.') + type : QString();
}

QString cleanStem(QString stem)
{
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*]"));
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}]"));
    // White space is replaced before control characters: a run holding tabs or line feeds becomes
    // one "_", while each remaining control character gets its own. A stem "../../etc" first
    // becomes ".._.._etc" here and then "____etc" below.
    stem.replace(reserved, QStringLiteral("_"));
    stem.replace(space, QStringLiteral("_"));
    stem.replace(control, QStringLiteral("_"));
    stem = stem.trimmed();
    // No parent steps, no hidden file.
    while (stem.contains(QLatin1String("..")))
        stem.replace(QLatin1String(".."), QLatin1String("_"));
    while (stem.startsWith(u'.'))
        stem.remove(0, 1);
    return stem;
}

} // namespace

const QStringList &fileTypes()
{
    // The lookups above compare lower-cased text exactly, so an entry with a capital or a dot
    // would never match.
    static const QStringList types{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                   QStringLiteral("epub"), QStringLiteral("mobi"), QStringLiteral("txt"),
                                   QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("mp4"),
                                   QStringLiteral("avi"), QStringLiteral("zip"), QStringLiteral("rar")};
    return types;
}

QString generate(const QString &url, const QString &fileType)
{
    const QByteArray urlBytes = url.toUtf8();
    // The path comes still encoded, so a "%2F" does not count as a separator when the segment is
    // cut: "a%2Fb.pdf" stays one segment, decodes to "a/b.pdf" and ends with the stem "a_b". Query
    // and fragment are not part of the path.
    const QString rawPath = QUrl(url).path(QUrl::FullyEncoded);
    try {
        const QString raw = lastSegment(rawPath);
        QString name = QUrl::fromPercentEncoding(raw.toUtf8());
        // Bytes that are no UTF-8 decode to replacement characters: keep the name as sent.
        if (name.contains(QChar::ReplacementCharacter) && !raw.contains(QChar::ReplacementCharacter)) {
            LogUtils::printLog(kTag, QStringLiteral("URL 解码失败，使用原始文件名: ") + QStringLiteral("invalid UTF-8"));
            name = raw;
        }
        // The decoded name may hold separators of its own ("..%2F"): its last part names the
        // extension, the whole is cleaned as the stem.
        const QString extension = extensionOf(lastSegment(name));
        QString stem = name.left(name.size() - extension.size());
        stem = cleanStem(stem);
        const QByteArray stemBytes = stem.toUtf8();
        // The bound counts UTF-8 bytes, not characters. 191 bytes, "_" and 8 digits make exactly
        // 200, and the hash of the full stem keeps apart long names that share their beginning.
        if (stemBytes.size() > 200) {
            auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString head = decoder(stemBytes.left(191));
            // A cut may fall inside a character: with three-byte characters alone, 191 is 63 of
            // them and 2 bytes over. The throw then leads to the hashed name in the catch below.
            if (decoder.hasError() || head.contains(QChar::ReplacementCharacter))
                throw std::runtime_error("truncated inside a character");
            stem = head + QLatin1Char('_') + md5Hex(stemBytes, 8);
            LogUtils::printLog(kTag, QStringLiteral("文件名过长，已截断并添加哈希: ") + stem);
        }
        // Reached for instance by "..pdf": its extension is ".pdf" and the stem "." loses its
        // leading dot.
        if (stem.isEmpty())
            stem = QStringLiteral("book_") + md5Hex(urlBytes, 8);
        bool kept = false;
        const QString allowed = allowedExtension(extension, fileType, &kept);
        // "show.php" for type "pdf" lands here and becomes "book_", 16 digits and ".pdf"; so does
        // a name without an extension.
        if (!kept) {
            LogUtils::printLog(kTag, QStringLiteral("扩展名与文件类型不符，使用哈希值: ") + extension);
            return QStringLiteral("book_") + md5Hex(urlBytes, 16) + allowed;
        }
        return stem + allowed;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("生成文件名失败，使用哈希值: ") + zf::errorText(std::current_exception()));
        bool kept = false;
        // Takes the extension from the undecoded path, so this fallback does not depend on the
        // decoding or cleaning that may have failed.
        return QStringLiteral("book_") + md5Hex(urlBytes, 16)
            + allowedExtension(extensionOf(lastSegment(rawPath)), fileType, &kept);
    }
}

} // namespace BookResourceFileName
