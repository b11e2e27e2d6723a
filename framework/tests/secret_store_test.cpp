#include <gtest/gtest.h>

#include "harness.h"
#include "secret_store.h"

#include <QTemporaryDir>

namespace {

QStringList s_messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages << message; }

// No session bus for the duration of a test, whatever the developer's machine has.
class NoSessionBus
{
public:
    NoSessionBus()
        : m_address(qgetenv("DBUS_SESSION_BUS_ADDRESS")), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", m_emptyRuntime.path().toUtf8());
    }
    ~NoSessionBus()
    {
        restore("DBUS_SESSION_BUS_ADDRESS", m_address);
        restore("XDG_RUNTIME_DIR", m_runtime);
    }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_address;
    QByteArray m_runtime;
    QTemporaryDir m_emptyRuntime;
};

const std::optional<std::optional<QString>> kNoSecret{std::in_place, std::nullopt};

// The call's answer, which it must have had when it returned, before the event loop ran: a
// keychain job answers only from the event loop, however quick the machine.
template<typename T>
std::optional<T> answeredAtOnce(QCoro::Task<T> task)
{
    EXPECT_TRUE(task.isReady()) << "the call waited for the event loop";
    return zt::await(std::move(task));
}

} // namespace

TEST(MemorySecretStore, ReadsWritesAndRemoves)
{
    zf::MemorySecretStore store;
    EXPECT_EQ(zt::await(store.read(QStringLiteral("sessionToken"))), kNoSecret);
    EXPECT_EQ(zt::await(store.write(QStringLiteral("sessionToken"), QStringLiteral("t1"))), std::optional(true));
    EXPECT_EQ(zt::await(store.read(QStringLiteral("sessionToken"))), std::optional(std::optional(QStringLiteral("t1"))));
    EXPECT_EQ(zt::await(store.remove(QStringLiteral("sessionToken"))), std::optional(true));
    EXPECT_EQ(zt::await(store.read(QStringLiteral("sessionToken"))), kNoSecret);
}

TEST(KeychainSecretStore, WithoutASessionBusKeepsSecretsInMemoryAtOnceAndNeverLogsThem)
{
    NoSessionBus noBus;
    ASSERT_FALSE(zf::KeychainSecretStore::sessionBusAvailable());
    s_messages.clear();
    const auto previous = qInstallMessageHandler(collect);

    zf::KeychainSecretStore store;
    const QString secret = QStringLiteral("s3cr3t-token-value");
    EXPECT_EQ(answeredAtOnce(store.write(QStringLiteral("sessionToken"), secret)), std::optional(true));
    EXPECT_EQ(answeredAtOnce(store.read(QStringLiteral("sessionToken"))), std::optional(std::optional(secret)));
    EXPECT_EQ(answeredAtOnce(store.remove(QStringLiteral("sessionToken"))), std::optional(true));
    EXPECT_EQ(answeredAtOnce(store.read(QStringLiteral("sessionToken"))), kNoSecret);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(store.usingMemory());
    EXPECT_TRUE(store.keychainMissing()) << "the sign-in tells the learner it ends with the run";
    EXPECT_EQ(s_messages.size(), 1) << s_messages.join(QLatin1Char('\n')).toStdString();
    for (const QString &message : s_messages)
        EXPECT_FALSE(message.contains(secret));
}

TEST(SecretStore, InstanceCanBeReplacedForTests)
{
    zf::MemorySecretStore memory;
    zf::SecretStore::setInstance(&memory);
    EXPECT_EQ(&zf::SecretStore::instance(), &memory);
    zf::SecretStore::setInstance(nullptr);
    // Without a replacement the default answers: the test program's memory store here, the
    // system keychain in the application.
    EXPECT_NE(&zf::SecretStore::instance(), &memory);
    zf::SecretStore::setDefault(nullptr);
    EXPECT_NE(dynamic_cast<zf::KeychainSecretStore *>(&zf::SecretStore::instance()), nullptr);
}
