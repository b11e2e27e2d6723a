#pragma once

#include <string>

#include "qorel.h"

namespace tonvex {

// The core's functions, looked up in the library bound at run time.
struct CoreApi {
    qorel_handle (*qorel_new)(const char* cfg);
    int32_t (*qorel_delete)(qorel_handle);
    int32_t (*qorel_start)(qorel_handle, const char* param, char id[64], qorel_callback cb, const void* usrdata);
    int32_t (*qorel_stop)(qorel_handle);
    int32_t (*qorel_cancel)(qorel_handle);
    int32_t (*qorel_feed)(qorel_handle, const void* data, int32_t size);
    int32_t (*qorel_get_last_error)();
    const char* (*qorel_inquire_oov)(qorel_handle, const char* word);
};

// The core library the engines use: libqorel.so in the folder that holds this library.
std::string default_core_library();

// Binds the core (once for the process) and holds it for one engine: the functions, or null
// when the library cannot be loaded or lacks one of them. library empty: the default.
// The library of the first binding stands until the last holder has let go.
const CoreApi* load_qorel_library(const std::string& library = {});
// Lets go of one hold; the library is unloaded when no holder is left.
void unload_qorel_library();
// Engines that hold the binding.
int qorel_library_holders();
// Whether the library is bound, and how often it was loaded in this process.
bool qorel_library_bound();
int qorel_library_loads();

}  // namespace tonvex
