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

/* One evaluation core: made from a JSON configuration, freed with qorel_delete. */
typedef struct qorel_instance* qorel_handle;

/* Result callback of a request: usrdata as given to the start, the request id (24 hex
 * characters), type 1 (a UTF-8 JSON text) and the message bytes, valid only during the call.
 * Called on the core's own thread. */
typedef int32_t (*qorel_callback)(const void* usrdata, const char* id, int32_t type, const void* message,
                                  int32_t size);

/* Never null; a refused configuration is kept in the handle and reported by later calls. */
QOREL_API qorel_handle qorel_new(const char* cfg);
/* Starts a request; writes its id (24 characters and a zero) into id[64]. 0, or -1 refused. */
QOREL_API int32_t qorel_start(qorel_handle engine, const char* param, char id[64], qorel_callback cb,
                              const void* usrdata);
/* 16-bit 16 kHz mono PCM. 0, or -1 refused. */
QOREL_API int32_t qorel_feed(qorel_handle engine, const void* data, int32_t size);
QOREL_API int32_t qorel_stop(qorel_handle engine);
QOREL_API int32_t qorel_cancel(qorel_handle engine);
/* Joins the core's thread before freeing; never call it from the handle's own callback. */
QOREL_API int32_t qorel_delete(qorel_handle engine);
/* opt 1 writes {"version": "..."} into buf (at most size bytes with the zero). */
QOREL_API int32_t qorel_opt(qorel_handle engine, int32_t opt, char* buf, int32_t size);
/* Code of the last call the core refused (0 when none). */
QOREL_API int32_t qorel_get_last_error(void);
QOREL_API int32_t qorel_get_device_id(char buf[64]);
QOREL_API const char* qorel_inquire_oov(qorel_handle engine, const char* word);

#ifdef __cplusplus
}
#endif

#endif
