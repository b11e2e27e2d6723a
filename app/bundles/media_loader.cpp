// media::backend as the application sees it: loads the media library on first use (see
// media_bundle.h).
#include "bundles/bundle_library.h"
#include "bundles/media_bundle.h"

namespace media {

const Backend *backend(QString *error)
{
    struct Loaded
    {
        const Backend *backend = nullptr;
        QString error;
    };
    static const Loaded loaded = [] {
        const BundleEntry entry = openBundleEntry(zorkamoMediaLibrary, zorkamoMediaEntry, QStringLiteral("media library"));
        const auto made = reinterpret_cast<ZorkamoMediaBackend>(entry.symbol);
        return Loaded{made ? made() : nullptr, entry.error};
    }();
    if (!loaded.backend && error)
        *error = loaded.error;
    return loaded.backend;
}

} // namespace media
