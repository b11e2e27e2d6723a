/*
 * Runs named-secret requests as coroutines over QtKeychain jobs and moves to an in-memory hash
 * when no keychain can be used. A keychain request first checks for a session bus, then starts one
 * job, suspends until it finishes and sorts its error into success, no keychain or plain failure.
 * A missing bus and a no-keychain error both set the same flag, which stays set, so later requests
 * go straight to memory.
 */
#include "secret_store.h"

#include <QFileInfo>
#include <QObject>

#include <qt6keychain/keychain.h>

#include <coroutine>

namespace zf {

Q_LOGGING_CATEGORY(lcSecrets, "zorkamo.secrets")

namespace {

// Both pointers are borrowed: nothing here deletes them, so an installed store must outlive its
// use. g_store wins over g_default, and null in either passes the choice on.
SecretStore *g_store = nullptr;
SecretStore *g_default = nullptr;

// Starts the job and resumes the coroutine when it finishes. The job deletes itself after its
// finished signal, so its results are read right after resuming, before any further suspension.
struct JobAwaiter
{
    QKeychain::Job *job;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // Connected before start() so that a job finishing at once is not missed. The single-shot
        // connection matters because resuming a coroutine handle twice at the same suspension is
        // undefined behaviour.
        QObject::connect(job, &QKeychain::Job::finished, job, [handle] { handle.resume(); }, Qt::SingleShotConnection);
        job->start();
    }
    void await_resume() const noexcept {}
};

// Errors that mean no keychain is there to ask, as opposed to a refusal or a missing entry.
bool meansNoKeychain(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::OtherError || error == QKeychain::AccessDenied
        || error == QKeychain::NotImplemented;
}

} // namespace

SecretStore &SecretStore::instance()
{
    if (g_store)
        return *g_store;
    if (g_default)
        return *g_default;
    // Built on the first call that finds neither pointer set, so a program that installs its own
    // store early never constructs this one.
    static KeychainSecretStore keychain;
    return keychain;
}

void SecretStore::setInstance(SecretStore *store) { g_store = store; }

void SecretStore::setDefault(SecretStore *store) { g_default = store; }

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString name)
{
    const auto it = m_secrets.constFind(name);
    if (it == m_secrets.constEnd())
        co_return std::nullopt;
    co_return it.value();
}

QCoro::Task<bool> MemorySecretStore::write(QString name, QString value)
{
    m_secrets.insert(name, value);
    co_return true;
}

QCoro::Task<bool> MemorySecretStore::remove(QString name)
{
    m_secrets.remove(name);
    co_return true;
}

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

bool KeychainSecretStore::sessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // libdbus's default when the variable is unset: the per-user bus socket.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

void KeychainSecretStore::fallBack(const QString &reason)
{
    // The flag doubles as the guard for the warning: requests that were already suspended when
    // another one switched to memory end up here too, and stay silent.
    if (m_useMemory)
        return;
    m_useMemory = true;
    qCWarning(lcSecrets).noquote() << "no keychain available (" + reason + "); secrets are kept in memory for this run only";
}

// The store is process-wide and outlives every request, so member coroutines may keep using it.
QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString name)
{
    if (!m_useMemory && !sessionBusAvailable())
        fallBack(QStringLiteral("no D-Bus session bus"));
    if (m_useMemory)
        co_return co_await m_memory.read(name);

    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(name);
    co_await JobAwaiter{job};
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError)
        co_return job->textData();
    if (meansNoKeychain(error)) {
        // The error text is taken before the next co_await, while the job still exists. Memory
        // holds only what was written since the switch, so a secret saved earlier in the keychain
        // reads as absent.
        fallBack(job->errorString());
        co_return co_await m_memory.read(name);
    }
    // A missing entry is an ordinary answer and is not logged; other errors are, though the caller
    // gets nullopt for both.
    if (error != QKeychain::EntryNotFound)
        qCWarning(lcSecrets).noquote() << "reading secret" << name << "failed:" << job->errorString();
    co_return std::nullopt;
}

QCoro::Task<bool> KeychainSecretStore::write(QString name, QString value)
{
    if (!m_useMemory && !sessionBusAvailable())
        fallBack(QStringLiteral("no D-Bus session bus"));
    if (m_useMemory)
        co_return co_await m_memory.write(name, value);

    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(name);
    job->setTextData(value);
    co_await JobAwaiter{job};
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError)
        co_return true;
    // The value is stored again in memory, so the caller gets true although the keychain did not
    // take it; keychainMissing() tells the two cases apart.
    if (meansNoKeychain(error)) {
        fallBack(job->errorString());
        co_return co_await m_memory.write(name, value);
    }
    qCWarning(lcSecrets).noquote() << "storing secret" << name << "failed:" << job->errorString();
    co_return false;
}

QCoro::Task<bool> KeychainSecretStore::remove(QString name)
{
    if (!m_useMemory && !sessionBusAvailable())
        fallBack(QStringLiteral("no D-Bus session bus"));
    if (m_useMemory)
        co_return co_await m_memory.remove(name);

    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(name);
    co_await JobAwaiter{job};
    const QKeychain::Error error = job->error();
    // Removing a name that was never stored counts as success, since the caller only needs it
    // gone.
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return true;
    if (meansNoKeychain(error)) {
        fallBack(job->errorString());
        co_return co_await m_memory.remove(name);
    }
    qCWarning(lcSecrets).noquote() << "removing secret" << name << "failed:" << job->errorString();
    co_return false;
}

} // namespace zf
