#include "sherpa_model_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>

namespace sherpa {

namespace {

// The entry's name as a relative path inside the folder ("" for the folder itself, "." or "./"),
// or none when it would leave it.
std::optional<QString> confinedName(const char *raw)
{
    if (!raw)
        return std::nullopt;
    const QString name = QString::fromUtf8(raw);
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

// Why an entry may not be unpacked; empty when it may.
QString unsafety(archive_entry *entry, const std::optional<QString> &name)
{
    if (!name)
        return QStringLiteral("its name is absolute or leaves the folder");
    if (archive_entry_hardlink(entry))
        return QStringLiteral("it is a hard link");
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_symlink(entry))
        return QStringLiteral("it is a symbolic link");
    if (type != AE_IFREG && type != AE_IFDIR)
        return QStringLiteral("it is neither a file nor a folder");
    if (type == AE_IFREG && name->isEmpty())
        return QStringLiteral("it is a file in place of the folder");
    return {};
}

SherpaExtractResult unpackInto(archive *reader, const QString &folder, qint64 maxBytes, int maxEntries)
{
    SherpaExtractResult result;
    const QDir root(folder);
    qint64 written = 0;
    int entries = 0;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
        if (++entries > maxEntries) {
            result.error = QStringLiteral("archive holds more than %1 entries").arg(maxEntries);
            return result;
        }
        const char *raw = archive_entry_pathname(entry);
        const std::optional<QString> name = confinedName(raw);
        if (const QString why = unsafety(entry, name); !why.isEmpty()) {
            result.error = QStringLiteral("unsafe entry \"%1\": %2").arg(QString::fromUtf8(raw ? raw : ""), why);
            return result;
        }
        const QString target = name->isEmpty() ? folder : root.filePath(*name);
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            if (!QDir().mkpath(target)) {
                result.error = QStringLiteral("cannot create folder ") + *name;
                return result;
            }
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || QFileInfo(target).isSymLink()) {
            result.error = QStringLiteral("cannot create ") + *name;
            return result;
        }
        // The size the entry declares is known before its bytes: a bomb stops here, unwritten.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > maxBytes - written) {
            result.error = QStringLiteral("archive unpacks to more than %1 bytes").arg(maxBytes);
            return result;
        }
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = QStringLiteral("cannot write ") + *name + QStringLiteral(": ") + out.errorString();
            return result;
        }
        char buffer[64 * 1024];
        la_ssize_t n;
        while ((n = archive_read_data(reader, buffer, sizeof buffer)) > 0) {
            written += n;
            if (written > maxBytes) {
                result.error = QStringLiteral("archive unpacks to more than %1 bytes").arg(maxBytes);
                return result;
            }
            if (out.write(buffer, n) != n) {
                result.error = QStringLiteral("cannot write ") + *name + QStringLiteral(": ") + out.errorString();
                return result;
            }
        }
        if (n < 0) {
            result.error = QString::fromUtf8(archive_error_string(reader));
            return result;
        }
    }
    if (status != ARCHIVE_EOF) {
        result.error = QString::fromUtf8(archive_error_string(reader));
        return result;
    }
    result.ok = true;
    return result;
}

// Moves what `from` holds into `to`, each entry replacing one of the same name.
SherpaExtractResult moveInto(const QString &from, const QString &to)
{
    SherpaExtractResult result;
    if (!QDir().mkpath(to)) {
        result.error = QStringLiteral("cannot create folder ") + to;
        return result;
    }
    const QDir source(from);
    for (const QFileInfo &item : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QFileInfo old(QDir(to).filePath(item.fileName()));
        if (old.exists() || old.isSymLink()) {
            const bool removed = old.isDir() && !old.isSymLink() ? QDir(old.filePath()).removeRecursively()
                                                                 : QFile::remove(old.filePath());
            if (!removed) {
                result.error = QStringLiteral("cannot replace ") + item.fileName();
                return result;
            }
        }
        if (!QDir().rename(item.filePath(), old.filePath())) {
            result.error = QStringLiteral("cannot move ") + item.fileName() + QStringLiteral(" into place");
            return result;
        }
    }
    result.ok = true;
    return result;
}

} // namespace

SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes, int maxEntries)
{
    SherpaExtractResult result;
    std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), &archive_read_free);
    archive_read_support_filter_bzip2(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK) {
        result.error = QString::fromUtf8(archive_error_string(reader.get()));
        return result;
    }
    // A leftover of an unpacking that was cut short (the program ended) goes first.
    const QString staging = QDir::cleanPath(folder) + QStringLiteral(".unpacking");
    // A link there is removed itself: emptying it would empty the folder it points to.
    if (QFileInfo(staging).isSymLink())
        QFile::remove(staging);
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        result.error = QStringLiteral("cannot create folder ") + staging;
        return result;
    }
    result = unpackInto(reader.get(), staging, maxBytes, maxEntries);
    if (result.ok)
        result = moveInto(staging, folder);
    QDir(staging).removeRecursively();
    return result;
}

} // namespace sherpa
