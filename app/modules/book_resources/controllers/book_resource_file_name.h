#pragma once

#include <QString>
#include <QStringList>

// The local name of a downloaded resource: made from its address alone, so the same resource
// finds its file again. The address's last path segment is decoded and cleaned as a whole: no
// separators, no "..", no control characters, no leading dot; a stem over 200 UTF-8 bytes is cut
// to 191 bytes plus "_" and 8 hex digits of its MD5; an empty stem becomes "book_" and 8 hex
// digits of the address's MD5. The extension must be one of the file types below and name the
// resource's `fileType`; otherwise the name is "book_" with 16 hex digits of the address's MD5
// and the extension of the file type (none for a type outside the table).
namespace BookResourceFileName {

// The file types a resource may be stored as (lower case, without the dot).
const QStringList &fileTypes();

QString generate(const QString &url, const QString &fileType);

} // namespace BookResourceFileName
