/*
 * Loads the core library once per process and shares its function table among counted holders.
 * Each successful load_qorel_library call must be matched by one unload_qorel_library call; the
 * last one closes the library and clears the table. One lock guards the handle, the table and both
 * counters.
 */
#include "core_binding.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include "log.h"

namespace tonvex {
namespace {

std::mutex g_coreLock;
void* g_module = nullptr;
CoreApi g_api{};
int g_holders = 0;
int g_loads = 0;

template <typename F>
bool look_up(void* module, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(module, name));
    return *out != nullptr;
}

}  // namespace

// Asks the loader which file contains this very function, and so finds the folder of the library
// it was linked into. An empty result means that the folder could not be determined.
std::string default_core_library() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&default_core_library), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    // dli_fname is the name the library was loaded by, possibly relative: make it absolute so the
    // core is found only beside this library, never through the search path.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return {};
    std::string folder(resolved);
    // Keeps the final slash: "/opt/a/b.so" becomes "/opt/a/".
    folder.erase(folder.rfind('/') + 1);
    return folder + "libqorel.so";
}

const CoreApi* load_qorel_library(const std::string& library) {
    std::lock_guard<std::mutex> guard(g_coreLock);
    // The path counts only while nothing is bound; later callers share the loaded library whatever
    // path they pass.
    if (!g_module) {
        const std::string path = library.empty() ? default_core_library() : library;
        if (path.empty() || path[0] != '/') return nullptr;
        // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
        // keeps the core's symbols from serving other libraries.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return nullptr;
        // Filled locally first, so that g_api never holds a partial table. The lookups go on after
        // a failure, so every absent name is logged.
        CoreApi api{};
        bool all = true;
        if (!look_up(module, "qorel_new", &api.qorel_new)) all = false, say("qorel_new is nil");
        if (!look_up(module, "qorel_delete", &api.qorel_delete)) all = false, say("qorel_delete is nil");
        if (!look_up(module, "qorel_start", &api.qorel_start)) all = false, say("qorel_start is nil");
        if (!look_up(module, "qorel_stop", &api.qorel_stop)) all = false, say("qorel_stop is nil");
        if (!look_up(module, "qorel_cancel", &api.qorel_cancel)) all = false, say("qorel_cancel is nil");
        if (!look_up(module, "qorel_feed", &api.qorel_feed)) all = false, say("qorel_feed is nil");
        if (!look_up(module, "qorel_get_last_error", &api.qorel_get_last_error)) all = false, say("qorel_get_last_error is nil");
        if (!look_up(module, "qorel_inquire_oov", &api.qorel_inquire_oov)) all = false, say("_qorel_inquire_oov is nil");
        if (!all) {
            dlclose(module);
            return nullptr;
        }
        g_module = module;
        g_api = api;
        ++g_loads;
    }
    // Reached only on success: a caller that got null holds nothing and must not unload.
    ++g_holders;
    return &g_api;
}

void unload_qorel_library() {
    std::lock_guard<std::mutex> guard(g_coreLock);
    // Surplus calls stop at zero. After the last release, pointers handed out earlier still point
    // to g_api, but its entries are null.
    if (g_holders > 0 && --g_holders == 0 && g_module) {
        dlclose(g_module);
        g_module = nullptr;
        g_api = CoreApi{};
    }
}

int qorel_library_holders() {
    std::lock_guard<std::mutex> guard(g_coreLock);
    return g_holders;
}

}  // namespace tonvex

namespace tonvex {

bool qorel_library_bound() {
    std::lock_guard<std::mutex> guard(g_coreLock);
    return g_module != nullptr;
}

// Counts successful loads over the process's life; unloading does not lower it.
int qorel_library_loads() {
    std::lock_guard<std::mutex> guard(g_coreLock);
    return g_loads;
}

}  // namespace tonvex
