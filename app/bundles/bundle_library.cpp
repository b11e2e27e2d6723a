#include "bundles/bundle_library.h"

#include <dlfcn.h>

BundleEntry openBundleEntry(const char *library, const char *entry, const QString &what)
{
    BundleEntry found;
    void *handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = ::dlerror();
        found.error = what + QStringLiteral(" not available: ") + QString::fromUtf8(why ? why : "");
        return found;
    }
    found.symbol = ::dlsym(handle, entry);
    if (!found.symbol)
        found.error = what + QStringLiteral(" has no entry point");
    return found;
}
