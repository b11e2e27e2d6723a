#pragma once

#include "modules/epub_reader/models/epub_book_model.h"

#include <QList>
#include <QString>

#include <optional>

class EpubArchive;
class EpubXmlDocument;

// The compatibility path: reads the zip archive and the package document itself, finding
// elements by their qualified names exactly as written ("dc:title", "manifest", "itemref"), so a
// package whose elements carry a prefix ("opf:manifest") gives the defaults and no chapters. The
// same bounds as the primary path apply: a refused file gives nothing, with the reason in
// `refusal`. Static operations only.
class EpubFallbackService
{
public:
    static inline const QString tag = QStringLiteral("EpubFallbackService");

    EpubFallbackService() = delete;

    static std::optional<EpubBookModel> parseEpubFile(const QString &path, QString *refusal = nullptr);
    // The spine's chapters, titled "第 n 章" by spine position; an entry that cannot be served
    // leaves a gap in the indexes and the numbers.
    static QList<EpubChapterModel> getChapters(const QString &path);

    // The package document's archive path named by META-INF/container.xml, or nothing.
    static std::optional<QString> _findOpfPath(EpubArchive &archive);
    // Writes the cover named by the "cover" meta entry into epub_covers/<book id>.jpg, encoded as
    // JPEG from a raster picture within the cover limits, as the primary path does; its path, or
    // nothing.
    static std::optional<QString> _extractCoverImage(EpubArchive &archive, const EpubXmlDocument &document,
                                                     const QString &opfPath, const QString &bookPath);
    // The served entry stored as `path`, or whose name with "\" as "/" equals it; or nothing.
    static std::optional<QString> _findFileInArchive(const EpubArchive &archive, const QString &path);
    static QString _normalizePath(const QString &path);
    // Percent-decodes `text`; a stray "%" (not starting an escape) is dropped and decoding tried
    // again; whatever still fails is returned unchanged.
    static QString _safeDecodeUri(const QString &text);
};
