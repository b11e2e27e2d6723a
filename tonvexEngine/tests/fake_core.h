#pragma once

#include <dlfcn.h>

#include <string>

// Control of the fake core library (tests/fake_core), reached in the same loaded module that
// the engine binds.
namespace tonvex::testing {

class FakeCore {
public:
    explicit FakeCore(const char* path) : module_(dlopen(path, RTLD_NOW)) {
        if (!module_) return;
        reset_ = reinterpret_cast<void (*)()>(dlsym(module_, "fake_qorel_reset"));
        set_ = reinterpret_cast<void (*)(const char*, int)>(dlsym(module_, "fake_qorel_set"));
        count_ = reinterpret_cast<int (*)(const char*)>(dlsym(module_, "fake_qorel_count"));
        param_ = reinterpret_cast<int (*)(char*, int)>(dlsym(module_, "fake_qorel_param"));
        emit_ = reinterpret_cast<void (*)(int, const char*, int)>(dlsym(module_, "fake_qorel_emit"));
        reset_();
    }
    ~FakeCore() {
        if (module_) dlclose(module_);
    }
    FakeCore(const FakeCore&) = delete;
    FakeCore& operator=(const FakeCore&) = delete;

    bool ok() const { return module_ != nullptr; }
    void Reset() { reset_(); }
    void Set(const char* key, int value) { set_(key, value); }
    int Count(const char* key) { return count_(key); }
    std::string Param() {
        char buf[4096];
        param_(buf, sizeof buf);
        return buf;
    }
    void Emit(int type, const std::string& bytes) { emit_(type, bytes.data(), static_cast<int>(bytes.size())); }

private:
    void* module_;
    void (*reset_)() = nullptr;
    void (*set_)(const char*, int) = nullptr;
    int (*count_)(const char*) = nullptr;
    int (*param_)(char*, int) = nullptr;
    void (*emit_)(int, const char*, int) = nullptr;
};

}  // namespace tonvex::testing
