#include "sherpa_model_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace sherpa {

namespace {

// The entry's name as a relative path inside the folder, or an empty text when it would leave it.
QString confinedName(const char *raw)
{
    if (!raw)
        return {};
    const QString name = QString::fromUtf8(raw);
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes)
{
    SherpaExtractResult result;
    std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), &archive_read_free);
    archive_read_support_filter_bzip2(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK) {
        result.error = QString::fromUtf8(archive_error_string(reader.get()));
        return result;
    }
    const QDir root(folder);
    qint64 written = 0;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const QString name = confinedName(archive_entry_pathname(entry));
        const auto type = archive_entry_filetype(entry);
        if (name.isEmpty() || (type != AE_IFREG && type != AE_IFDIR)) {
            if (!name.isEmpty() || archive_entry_pathname(entry))
                ++result.skippedEntries;
            continue;
        }
        const QString target = root.filePath(name);
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(target)) {
                result.error = QStringLiteral("cannot create folder ") + name;
                return result;
            }
            continue;
        }
        // A folder on the way may not be a link planted by an earlier run.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || QFileInfo(target).isSymLink()) {
            result.error = QStringLiteral("cannot create ") + name;
            return result;
        }
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = QStringLiteral("cannot write ") + name + QStringLiteral(": ") + out.errorString();
            return result;
        }
        char buffer[64 * 1024];
        la_ssize_t n;
        while ((n = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0) {
            written += n;
            if (written > maxBytes) {
                result.error = QStringLiteral("archive unpacks to more than %1 bytes").arg(maxBytes);
                return result;
            }
            if (out.write(buffer, n) != n) {
                result.error = QStringLiteral("cannot write ") + name + QStringLiteral(": ") + out.errorString();
                return result;
            }
        }
        if (n < 0) {
            result.error = QString::fromUtf8(archive_error_string(reader.get()));
            return result;
        }
    }
    if (status != ARCHIVE_EOF) {
        result.error = QString::fromUtf8(archive_error_string(reader.get()));
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace sherpa
