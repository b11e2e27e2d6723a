// The entry of libzorkamo_model_archive.so: the unpacker itself is sherpa::extractTarBz2 from
// global/services/sherpa_model_archive.cpp, built into this library alone.
#include "bundles/model_archive_bundle.h"

#include "global/services/sherpa_model_archive.h"

#include <exception>

extern "C" Q_DECL_EXPORT void zorkamo_model_archive_extract(const QString *archivePath, const QString *folder,
                                                            qint64 maxBytes, int maxEntries, SherpaExtractResult *result)
{
    try {
        *result = sherpa::extractTarBz2(*archivePath, *folder, maxBytes, maxEntries);
    } catch (const std::exception &e) {
        *result = SherpaExtractResult{false, QString::fromUtf8(e.what())};
    } catch (...) {
        *result = SherpaExtractResult{false, QStringLiteral("unpacking failed")};
    }
}
