#pragma once

// The voice-model unpacker lives in a library of its own (libzorkamo_model_archive.so, beside the
// framework library): libarchive and what it pulls in (bzip2, xml2, nettle, acl, ...) are loaded
// when a model is first unpacked, not with the application at every start. This is the one
// function it exports; the application reaches it through sherpa::extractTarBz2.

#include <QtGlobal>

class QString;
struct SherpaExtractResult;

extern "C" {
// Unpacks `archivePath` into `folder` as sherpa::extractTarBz2 describes and stores the outcome
// in `result`. Never throws.
using ZorkamoExtractTarBz2 = void (*)(const QString *archivePath, const QString *folder, qint64 maxBytes, int maxEntries,
                                      SherpaExtractResult *result);
}

inline constexpr char zorkamoModelArchiveLibrary[] = "libzorkamo_model_archive.so";
inline constexpr char zorkamoModelArchiveEntry[] = "zorkamo_model_archive_extract";
