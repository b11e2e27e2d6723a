#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zf {

Q_DECLARE_LOGGING_CATEGORY(lcSecrets)

// Named secrets of the current user (the session token). Implementations never log a value.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The stored text, or nothing when there is none (or it could not be read).
    virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
    // True when the secret was stored.
    virtual QCoro::Task<bool> write(QString name, QString value) = 0;
    // True when no secret of that name remains.
    virtual QCoro::Task<bool> remove(QString name) = 0;
    // True when the system keychain could not be reached, so that what is written now is kept
    // for this run only.
    virtual bool keychainMissing() const { return false; }

    // The process's store: the system keychain unless a test installed another.
    static SecretStore &instance();
    // Replaces the process's store (tests); nullptr restores the default.
    static void setInstance(SecretStore *store);
    // Replaces the default store, the system keychain (test programs, so that no test reaches
    // the developer's own keychain).
    static void setDefault(SecretStore *store);
};

// Keeps secrets in memory for the life of the object. In tests it stands in for a working
// keychain, or, once told so, for a keychain store that found no keychain.
class MemorySecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<bool> write(QString name, QString value) override;
    QCoro::Task<bool> remove(QString name) override;
    bool keychainMissing() const override { return m_keychainMissing; }
    void setKeychainMissing(bool missing) { m_keychainMissing = missing; }

private:
    QHash<QString, QString> m_secrets;
    bool m_keychainMissing = false;
};

// The system keychain (Secret Service / KWallet through QtKeychain) under the service name
// "Zorkamo". When no keychain answers (no session bus, no secret service running, access refused
// for want of one) it says so once in the log and keeps secrets in memory for the rest of the run,
// so the user stays signed in until the application ends but not across restarts.
class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Zorkamo"));

    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<bool> write(QString name, QString value) override;
    QCoro::Task<bool> remove(QString name) override;

    // True once the store has given up on the keychain for this run.
    bool usingMemory() const { return m_useMemory; }
    bool keychainMissing() const override { return m_useMemory; }

    // Whether a D-Bus session bus can be reached at all; without one no keychain can answer and
    // asking would only wait for time-outs.
    static bool sessionBusAvailable();

private:
    void fallBack(const QString &reason);

    QString m_service;
    bool m_useMemory = false;
    MemorySecretStore m_memory;
};

} // namespace zf
