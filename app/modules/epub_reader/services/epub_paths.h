#pragma once

#include <QString>

#include <optional>

// Paths inside an EPUB archive (always "/"-separated) and the decoding of its references.
namespace EpubPaths {

// The folder part of an archive path: "OEBPS" for "OEBPS/content.opf", "." for "content.opf".
QString folderOf(const QString &path);
// `relative` below `folder`; an absolute `relative` stands alone (and is never served).
QString join(const QString &folder, const QString &relative);
// Resolves "." and ".." segments and repeated separators, then writes every "\" as "/".
QString normalize(const QString &path);
// Percent-decoding of a URI component as UTF-8: nothing for a malformed escape ("%" not followed
// by two hexadecimal digits) or bytes that are not UTF-8. "+" stays "+".
std::optional<QString> decodeComponent(const QString &text);

} // namespace EpubPaths
