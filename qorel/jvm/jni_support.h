#pragma once

// What the Java bindings of both native libraries share. Header only: each library keeps its
// own copy (and its own VM pointer) behind its hidden symbols.
#include <jni.h>

#include <cstring>

namespace qorel::jni {

// A Java string's modified UTF-8 for the length of a call; null for a null string (or when the
// VM cannot give it).
class Utf {
public:
    Utf(JNIEnv* env, jstring s) : env_(env), s_(s), p_(s ? env->GetStringUTFChars(s, nullptr) : nullptr) {}
    ~Utf() {
        if (p_) env_->ReleaseStringUTFChars(s_, p_);
    }
    Utf(const Utf&) = delete;
    Utf& operator=(const Utf&) = delete;
    const char* get() const { return p_; }

private:
    JNIEnv* env_;
    jstring s_;
    const char* p_;
};

// Copies n bytes to the start of the array, never beyond its end; nothing for a null array or
// null bytes.
inline void copy_into(JNIEnv* env, jbyteArray out, const char* bytes, jsize n) {
    if (!out || !bytes || n <= 0) return;
    const jsize room = env->GetArrayLength(out);
    env->SetByteArrayRegion(out, 0, n < room ? n : room, reinterpret_cast<const jbyte*>(bytes));
}

// The same for a NUL-terminated text of at most max bytes.
inline void copy_text_into(JNIEnv* env, jbyteArray out, const char* text, std::size_t max) {
    if (text) copy_into(env, out, text, static_cast<jsize>(strnlen(text, max)));
}

// A reference that outlives the call: the libraries call back after the call has returned (and
// may still after a handle was deleted), so it stays for the life of the process. Null for null.
inline jobject global_ref(JNIEnv* env, jobject obj) { return obj ? env->NewGlobalRef(obj) : nullptr; }

// Calls the callback object's run(byte[] id, int type, byte[] message, int size) from any thread
// of the library; a thread the VM does not know is attached for the call. A null id or message
// (or a negative size) reaches Java as a null array. -1 when nothing could be called; else run's
// result. A Java exception thrown by run is cleared.
inline int call_run(JavaVM* vm, const void* usrdata, const char* id, int type, const void* message, int size) {
    if (!vm || !usrdata) return -1;
    JNIEnv* env = nullptr;
    bool attached = false;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return -1;
        attached = true;
    } else if (state != JNI_OK || !env) {
        return -1;
    }
    int result = -1;
    auto callback = static_cast<jobject>(const_cast<void*>(usrdata));
    jclass cls = env->GetObjectClass(callback);
    jmethodID run = cls ? env->GetMethodID(cls, "run", "([BI[BI)I") : nullptr;
    if (!run) {
        env->ExceptionClear();
    } else {
        jbyteArray id_bytes = nullptr;
        jbyteArray msg_bytes = nullptr;
        bool ok = true;
        if (id) {
            const auto n = static_cast<jsize>(std::strlen(id));
            if ((id_bytes = env->NewByteArray(n))) env->SetByteArrayRegion(id_bytes, 0, n, reinterpret_cast<const jbyte*>(id));
            else ok = false;
        }
        if (message && size >= 0) {
            if ((msg_bytes = env->NewByteArray(size))) env->SetByteArrayRegion(msg_bytes, 0, size, static_cast<const jbyte*>(message));
            else ok = false;
        }
        if (ok) {
            result = env->CallIntMethod(callback, run, id_bytes, type, msg_bytes, size);
            if (env->ExceptionCheck()) env->ExceptionClear();
        } else {
            env->ExceptionClear();
        }
        if (id_bytes) env->DeleteLocalRef(id_bytes);
        if (msg_bytes) env->DeleteLocalRef(msg_bytes);
    }
    if (cls) env->DeleteLocalRef(cls);
    if (attached) vm->DetachCurrentThread();
    return result;
}

// The class whose natives a library registers, for JNI_OnLoad; null (the pending exception
// cleared) when the VM has no environment or the class is missing.
inline jclass find_binding_class(JavaVM* vm, const char* name, JNIEnv** env_out) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return nullptr;
    jclass cls = env->FindClass(name);
    if (!cls) env->ExceptionClear();
    *env_out = env;
    return cls;
}

}  // namespace qorel::jni
