// Java binding: natives of com/tonvex/TonvexEngine forwarding to the C exports, and a bridge
// that turns every event into a call of the callback object's run(byte[], int, byte[], int).
#include <jni.h>

#include <cstdint>
#include <cstring>

#include "jvm/jni_support.h"
#include "tonvexEngine.h"

namespace {

using qorel::jni::copy_into;
using qorel::jni::copy_text_into;
using qorel::jni::global_ref;
using qorel::jni::Utf;

JavaVM* g_vm = nullptr;

constexpr const char* kClass = "com/tonvex/TonvexEngine";

int bridge(const void* usrdata, const char* id, int type, const void* message, int size) {
    return qorel::jni::call_run(g_vm, usrdata, id, type, message, size);
}

const void* global_callback(JNIEnv* env, jobject cb) { return global_ref(env, cb); }
tonvexEngine_callback bridge_for(jobject cb) { return cb ? bridge : nullptr; }

tonvexEngine* engine(jlong h) { return reinterpret_cast<tonvexEngine*>(static_cast<intptr_t>(h)); }

jlong JNICALL j_new(JNIEnv* env, jclass, jstring cfg, jobject cb, jobject) {
    Utf text(env, cfg);
    return static_cast<jlong>(reinterpret_cast<intptr_t>(tonvexEngine_new(text.get(), bridge_for(cb), global_callback(env, cb))));
}

jint JNICALL j_delete(JNIEnv*, jclass, jlong h) { return tonvexEngine_delete(engine(h)); }

jint JNICALL j_start(JNIEnv* env, jclass, jlong h, jstring param, jbyteArray id, jobject cb, jobject) {
    Utf text(env, param);
    char buf[64] = {};
    const jint rc = tonvexEngine_start(engine(h), text.get(), buf, bridge_for(cb), global_callback(env, cb));
    if (rc == 0) copy_text_into(env, id, buf, sizeof buf);
    return rc;
}

jint JNICALL j_cancel(JNIEnv*, jclass, jlong h) { return tonvexEngine_cancel(engine(h)); }
jint JNICALL j_stop(JNIEnv*, jclass, jlong h) { return tonvexEngine_stop(engine(h)); }

jint JNICALL j_last_record_path(JNIEnv* env, jclass, jlong h, jbyteArray out) {
    const char* path = nullptr;
    int len = 0;
    // A null engine gives -1: there is no length to return.
    if (tonvexEngine_get_last_record_path(engine(h), &path, &len) != 0) return -1;
    copy_into(env, out, path, len);
    return len;
}

jint JNICALL j_status(JNIEnv*, jclass, jlong h) { return tonvexEngine_get_engine_status(engine(h)); }

jint JNICALL j_playback(JNIEnv* env, jclass, jlong h, jobject cb, jobject) {
    return tonvexEngine_playback(engine(h), bridge_for(cb), global_callback(env, cb));
}

jint JNICALL j_play_with_path(JNIEnv* env, jclass, jlong h, jstring path, jobject cb, jobject) {
    Utf text(env, path);
    return tonvexEngine_playWithPath(engine(h), text.get(), bridge_for(cb), global_callback(env, cb));
}

jint JNICALL j_stop_play(JNIEnv*, jclass, jlong h) { return tonvexEngine_stopPlay(engine(h)); }

jstring JNICALL j_inquire_oov(JNIEnv* env, jclass, jlong h, jstring word) {
    Utf text(env, word);
    if (word && !text.get()) return nullptr;
    return env->NewStringUTF(tonvexEngine_inquire_oov(engine(h), text.get()));
}

#define CB "Lcom/tonvex/TonvexEngine$tonvexEngine_callback;"
const JNINativeMethod kMethods[] = {
    {const_cast<char*>("tonvexEngine_new"), const_cast<char*>("(Ljava/lang/String;" CB "Ljava/lang/Object;)J"), reinterpret_cast<void*>(j_new)},
    {const_cast<char*>("tonvexEngine_delete"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_delete)},
    {const_cast<char*>("tonvexEngine_start"), const_cast<char*>("(JLjava/lang/String;[B" CB "Ljava/lang/Object;)I"), reinterpret_cast<void*>(j_start)},
    {const_cast<char*>("tonvexEngine_cancel"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_cancel)},
    {const_cast<char*>("tonvexEngine_stop"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_stop)},
    {const_cast<char*>("tonvexEngine_get_last_record_path"), const_cast<char*>("(J[B)I"), reinterpret_cast<void*>(j_last_record_path)},
    {const_cast<char*>("tonvexEngine_get_engine_status"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_status)},
    {const_cast<char*>("tonvexEngine_playback"), const_cast<char*>("(J" CB "Ljava/lang/Object;)I"), reinterpret_cast<void*>(j_playback)},
    {const_cast<char*>("tonvexEngine_playWithPath"), const_cast<char*>("(JLjava/lang/String;" CB "Ljava/lang/Object;)I"), reinterpret_cast<void*>(j_play_with_path)},
    {const_cast<char*>("tonvexEngine_stopPlay"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(j_stop_play)},
    {const_cast<char*>("tonvexEngine_inquire_oov"), const_cast<char*>("(JLjava/lang/String;)Ljava/lang/String;"), reinterpret_cast<void*>(j_inquire_oov)},
};
#undef CB

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    jclass cls = qorel::jni::find_binding_class(vm, kClass, &env);
    if (!cls) return -1;
    const jint rc = env->RegisterNatives(cls, kMethods, sizeof kMethods / sizeof kMethods[0]);
    env->DeleteLocalRef(cls);
    return rc == 0 ? JNI_VERSION_1_6 : -1;
}
