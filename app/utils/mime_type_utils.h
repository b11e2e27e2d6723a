#pragma once

#include <QString>

// The MIME type of a file by the extension of its name (any letter case).
class MimeTypeUtils
{
public:
    MimeTypeUtils() = delete;

    // "audio/mpeg" for "a/b/Song.MP3"; `fallback` for a name without an extension (no dot, or a
    // dot as the last character) and for an extension not in the table.
    static QString getMimeTypeByPath(const QString &path,
                                     const QString &fallback = QStringLiteral("application/octet-stream"));
};
