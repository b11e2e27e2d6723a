#include "sdk/qorel.h"

#include "util/last_error.h"

extern "C" QOREL_API int32_t qorel_get_last_error(void) {
    try {
        return qorel::get_last_error();
    } catch (...) {
        return -1;
    }
}
