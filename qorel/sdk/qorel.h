#ifndef QOREL_SDK_QOREL_H
#define QOREL_SDK_QOREL_H

#include <stdint.h>

#if defined(_WIN32)
#define QOREL_API __declspec(dllexport)
#else
#define QOREL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result callback of a request: usrdata as given to the start, the request id (24 hex
 * characters), type 1 (a UTF-8 JSON text) and the message bytes, valid only during the call. */
typedef int32_t (*qorel_callback)(const void* usrdata, const char* id, int32_t type, const void* message,
                                  int32_t size);

/* Code of the last call the core refused (0 when none). */
QOREL_API int32_t qorel_get_last_error(void);

#ifdef __cplusplus
}
#endif

#endif
