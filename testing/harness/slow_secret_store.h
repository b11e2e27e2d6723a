#pragma once

#include "clock.h"
#include "secret_store.h"

#include <chrono>

namespace zt {

// A secret store that answers reads only after a while on the framework clock, as the system
// keychain does.
class SlowSecretStore final : public zf::SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString name) override
    {
        co_await zf::delay(std::chrono::milliseconds(50));
        co_return co_await memory.read(name);
    }
    QCoro::Task<bool> write(QString name, QString value) override { return memory.write(name, value); }
    QCoro::Task<bool> remove(QString name) override { return memory.remove(name); }

    zf::MemorySecretStore memory;
};

} // namespace zt
