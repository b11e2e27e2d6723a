#pragma once

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/services/epub_limits.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The primary EPUB path: reads the container, the package document and the table of contents
// (NCX, or the EPUB 3 navigation document) by namespace, within EpubLimits. Whatever else goes
// wrong (no table of contents, a contents entry outside the manifest, a cover entry naming a
// missing item, malformed XML, a broken percent-escape, ...) hands the file to
// EpubFallbackService. A refused file (EpubRefusal) goes to neither: the result is nothing, and
// `refusal` gets the learner's reason. Stateless; the only lasting effect is the cover file.
class EpubService
{
public:
    static inline const QString tag = QStringLiteral("EpubService");

    // A new record for the file, or nothing (missing file, refused, or both paths failed).
    std::optional<EpubBookModel> parseEpubFile(const QString &path, QString *refusal = nullptr) const;
    // The top-level contents entries with their content files; entries that enter one file by
    // anchors each hold their part of it (see chapters). Empty on any failure.
    QList<EpubChapterModel> getChapters(const QString &path) const;

    // The images at `paths` (archive paths) of the book at `path`, decoded within the cover
    // bounds and at most 1600 pixels on their longer side, together at most 64 MiB decoded; an
    // image that cannot be read or passes a bound is left out (and logged).
    QHash<QString, QImage> readImages(const QString &path, const QStringList &paths) const;

    // The cover file epub_covers/<id>.jpg with `bytes`, written atomically; its path or nothing.
    static std::optional<QString> _saveCoverImage(const QString &id, const QByteArray &bytes);
    // The decimal text of the path's FNV-1a 64-bit hash (UTF-8): the same in every run.
    static QString _generateBookId(const QString &path);

    // Whether `bytes` hold a raster picture (PNG, JPEG, GIF, WebP) whose header size is within the
    // cover pixel limit; `why` gets the reason when not. Nothing is decoded.
    static bool coverAllowed(const QByteArray &bytes, QString *why = nullptr,
                             const EpubLimits &limits = EpubLimits::current());
    // The cover decoded within the limits and encoded as JPEG at quality 100; empty on failure.
    static QByteArray encodeCoverJpeg(QByteArray bytes, QString *why = nullptr,
                                      const EpubLimits &limits = EpubLimits::current());

    // The file's bytes when it exists and is within the import size limit; throws EpubRefusal
    // when too large, std::runtime_error when unreadable.
    static QByteArray readWithinLimit(const QString &path, const EpubLimits &limits = EpubLimits::current());
};
