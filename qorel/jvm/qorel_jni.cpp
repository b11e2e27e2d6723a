// Java binding: natives of com/tonvex/Qorel forwarding to the C exports.
#include <jni.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "jvm/jni_support.h"
#include "sdk/qorel.h"

namespace {

using qorel::jni::copy_text_into;
using qorel::jni::global_ref;
using qorel::jni::Utf;

JavaVM* g_vm = nullptr;

constexpr int kOptBuffer = 4096;

int32_t bridge(const void* usrdata, const char* id, int32_t type, const void* message, int32_t size) {
    return qorel::jni::call_run(g_vm, usrdata, id, type, message, size);
}

qorel_handle handle(jlong h) { return reinterpret_cast<qorel_handle>(static_cast<intptr_t>(h)); }

jint JNICALL j_get_device_id(JNIEnv* env, jclass, jbyteArray out, jobject) {
    char buf[64];
    const int32_t rc = qorel_get_device_id(buf);
    if (rc == 0) copy_text_into(env, out, buf, sizeof buf);
    return rc;
}

jlong JNICALL j_new(JNIEnv* env, jclass, jstring cfg, jobject) {
    Utf text(env, cfg);
    return static_cast<jlong>(reinterpret_cast<intptr_t>(qorel_new(text.get())));
}

jint JNICALL j_delete(JNIEnv*, jclass, jlong h) { return qorel_delete(handle(h)); }
jint JNICALL j_cancel(JNIEnv*, jclass, jlong h) { return qorel_cancel(handle(h)); }
jint JNICALL j_stop(JNIEnv*, jclass, jlong h) { return qorel_stop(handle(h)); }
jint JNICALL j_get_last_error(JNIEnv*, jclass) { return qorel_get_last_error(); }

jint JNICALL j_start(JNIEnv* env, jclass, jlong h, jstring param, jbyteArray id, jobject callback, jobject) {
    // The reference stays valid for the rest of the process: the core may call back for a start
    // until the next one replaces it or the handle goes, and neither is reported here.
    jobject global = global_ref(env, callback);
    Utf text(env, param);
    char buf[64] = {0};
    const int32_t rc = qorel_start(handle(h), text.get(), buf, global ? bridge : nullptr, global);
    if (rc == 0) copy_text_into(env, id, buf, sizeof buf);
    return rc;
}

jint JNICALL j_feed(JNIEnv* env, jclass, jlong h, jbyteArray data, jint size) {
    // A null array has no bytes to pin: refused like a failed pin, without reaching the core.
    if (!data) return -1;
    // A size beyond the array would read past it.
    size = std::min<jint>(size, env->GetArrayLength(data));
    jbyte* bytes = env->GetByteArrayElements(data, nullptr);
    if (!bytes) return -1;
    const int32_t rc = qorel_feed(handle(h), bytes, size);
    env->ReleaseByteArrayElements(data, bytes, JNI_ABORT);
    return rc;
}

jint JNICALL j_opt(JNIEnv* env, jclass, jlong h, jint opt, jbyteArray array, jint size) {
    if (!array) return qorel_opt(handle(h), opt, nullptr, size);
    size = std::min<jint>(size, env->GetArrayLength(array));
    std::vector<char> buf(kOptBuffer, 0);
    env->GetByteArrayRegion(array, 0, std::min(size, kOptBuffer), reinterpret_cast<jbyte*>(buf.data()));
    int32_t rc = qorel_opt(handle(h), opt, buf.data(), kOptBuffer);
    if (rc == kOptBuffer && size > kOptBuffer) {
        buf.assign(static_cast<std::size_t>(size), 0);
        env->GetByteArrayRegion(array, 0, size, reinterpret_cast<jbyte*>(buf.data()));
        rc = qorel_opt(handle(h), opt, buf.data(), size);
    }
    if (rc > 0) env->SetByteArrayRegion(array, 0, std::min(size, rc), reinterpret_cast<const jbyte*>(buf.data()));
    return rc;
}

jstring JNICALL j_inquire_oov(JNIEnv* env, jclass, jlong h, jstring word) {
    Utf text(env, word);
    if (word && !text.get()) return nullptr;
    const char* out = qorel_inquire_oov(handle(h), text.get());
    return out ? env->NewStringUTF(out) : nullptr;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    jclass cls = qorel::jni::find_binding_class(vm, "com/tonvex/Qorel", &env);
    if (!cls) return -1;
    const JNINativeMethod required[] = {
        {const_cast<char*>("qorel_get_device_id"), const_cast<char*>("([BLjava/lang/Object;)I"), reinterpret_cast<void*>(j_get_device_id)},
        {const_cast<char*>("qorel_new"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/Object;)J"), reinterpret_cast<void*>(j_new)},
        {const_cast<char*>("qorel_delete"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_delete)},
        {const_cast<char*>("qorel_start"),
         const_cast<char*>("(JLjava/lang/String;[BLcom/tonvex/Qorel$qorel_callback;Ljava/lang/Object;)I"),
         reinterpret_cast<void*>(j_start)},
        {const_cast<char*>("qorel_feed"), const_cast<char*>("(J[BI)I"), reinterpret_cast<void*>(j_feed)},
        {const_cast<char*>("qorel_cancel"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_cancel)},
        {const_cast<char*>("qorel_opt"), const_cast<char*>("(JI[BI)I"), reinterpret_cast<void*>(j_opt)},
        {const_cast<char*>("qorel_stop"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_stop)},
    };
    if (env->RegisterNatives(cls, required, sizeof required / sizeof required[0]) != 0) return -1;
    const JNINativeMethod optional[] = {
        {const_cast<char*>("qorel_get_last_error"), const_cast<char*>("()I"), reinterpret_cast<void*>(j_get_last_error)},
        {const_cast<char*>("qorel_inquire_oov"), const_cast<char*>("(JLjava/lang/String;)Ljava/lang/String;"), reinterpret_cast<void*>(j_inquire_oov)},
    };
    for (const auto& m : optional) {
        if (!env->GetStaticMethodID(cls, m.name, m.signature)) {
            env->ExceptionClear();
            continue;
        }
        if (env->RegisterNatives(cls, &m, 1) != 0) return -1;
    }
    return JNI_VERSION_1_6;
}
