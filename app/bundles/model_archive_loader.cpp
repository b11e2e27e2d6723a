// sherpa::extractTarBz2 as the application sees it: loads the unpacker library on first use
// (see model_archive_bundle.h) and calls into it. Safe from any thread.
#include "bundles/bundle_library.h"
#include "bundles/model_archive_bundle.h"

#include "global/services/sherpa_model_archive.h"

namespace {

struct Unpacker
{
    ZorkamoExtractTarBz2 extract = nullptr;
    QString error;
};

const Unpacker &unpacker()
{
    static const Unpacker loaded = [] {
        const BundleEntry entry =
            openBundleEntry(zorkamoModelArchiveLibrary, zorkamoModelArchiveEntry, QStringLiteral("voice-model unpacker"));
        return Unpacker{reinterpret_cast<ZorkamoExtractTarBz2>(entry.symbol), entry.error};
    }();
    return loaded;
}

} // namespace

namespace sherpa {

SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes, int maxEntries)
{
    const Unpacker &u = unpacker();
    SherpaExtractResult result;
    if (!u.extract) {
        result.error = u.error;
        return result;
    }
    u.extract(&archivePath, &folder, maxBytes, maxEntries, &result);
    return result;
}

} // namespace sherpa
