// sherpa::extractTarBz2 as the application sees it: loads the unpacker library on first use
// (see model_archive_bundle.h) and calls into it. Safe from any thread.
#include "bundles/model_archive_bundle.h"

#include "global/services/sherpa_model_archive.h"

#include <dlfcn.h>


namespace {

struct Unpacker
{
    ZorkamoExtractTarBz2 extract = nullptr;
    QString error;
};

const Unpacker &unpacker()
{
    static const Unpacker loaded = [] {
        Unpacker u;
        // Found through the application library's run path, like the framework library. Kept
        // loaded for the rest of the process.
        void *library = ::dlopen(zorkamoModelArchiveLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char *why = ::dlerror();
            u.error = QStringLiteral("voice-model unpacker not available: ") + QString::fromUtf8(why ? why : "");
            return u;
        }
        u.extract = reinterpret_cast<ZorkamoExtractTarBz2>(::dlsym(library, zorkamoModelArchiveEntry));
        if (!u.extract)
            u.error = QStringLiteral("voice-model unpacker has no entry point");
        return u;
    }();
    return loaded;
}

} // namespace

namespace sherpa {

SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes)
{
    const Unpacker &u = unpacker();
    SherpaExtractResult result;
    if (!u.extract) {
        result.error = u.error;
        return result;
    }
    u.extract(&archivePath, &folder, maxBytes, &result);
    return result;
}

} // namespace sherpa
