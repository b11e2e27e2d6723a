/*
 * Runs ScreenSaverKeepAwake against a fake screen saver on a private D-Bus daemon. Fake and client
 * sit in this process on two separate connections, so calls and answers travel through the daemon
 * and arrive only while the event loop turns; hence the runUntil() waits between a request and its
 * check. The fake's `held` and `calls` show what reached the other side, while isEnabled() and
 * inhibiting() show the client's view. The last test swaps the process-wide facility without any
 * bus.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace {

// A screen saver on a private bus that hands out cookies and remembers which are held.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> held;
    QStringList calls;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        Q_UNUSED(reason);
        calls << QStringLiteral("Inhibit ") + application;
        // Incremented before use, so the first cookie is 1, the next 2, and none is handed out
        // twice by one fake.
        held << ++m_next;
        return m_next;
    }
    void UnInhibit(uint cookie)
    {
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
        held.removeAll(cookie);
    }

private:
    uint m_next = 0;
};

// A bus daemon of the test's own, so nothing reaches the desktop the tests run on.
class PrivateBus
{
public:
    // Leaves `address` empty when the daemon is not installed, does not start or prints nothing in
    // time; users of the bus test for that before connecting.
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                 QStringLiteral("--print-address=1")});
        if (!m_process.waitForStarted(5000))
            return;
        // The daemon prints its address once it is up, so waiting for a whole line also waits
        // until it can be reached.
        zt::runUntil([&] { return m_process.canReadLine(); }, std::chrono::seconds(5));
        address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Qt keeps connections by name for the whole process. Left open, "client" would be handed
        // to the next test still tied to this daemon.
        for (const QString &name : std::as_const(m_names))
            QDBusConnection::disconnectFromBus(name);
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QDBusConnection connect(const QString &name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(address, name);
    }
    QString address;

private:
    QProcess m_process;
    QStringList m_names;
};

class ScreenSaverKeepAwakeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the tests may rely on a
        // connected client.
        if (bus.address.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not available";
        QDBusConnection server = bus.connect(QStringLiteral("screensaver"));
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(server.registerService(zf::ScreenSaverKeepAwake::service));
        // Exporting the slots is what makes Inhibit and UnInhibit callable over the bus.
        ASSERT_TRUE(server.registerObject(zf::ScreenSaverKeepAwake::path, &screenSaver, QDBusConnection::ExportAllSlots));
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(client.isConnected());
    }

    // Waits out a fixed 150 ms, because a surplus call can only be ruled out by giving it time to
    // arrive.
    void settle() { zt::runUntil([] { return false; }, std::chrono::milliseconds(150)); }

    // First of the members, so it is destroyed last and the daemon outlives the client connection.
    PrivateBus bus;
    FakeScreenSaver screenSaver;
    QDBusConnection client{QString()};
};

TEST_F(ScreenSaverKeepAwakeTest, InhibitsOnceAndHandsTheCookieBack)
{
    zf::ScreenSaverKeepAwake keepAwake(client);
    keepAwake.enable();
    keepAwake.enable();
    EXPECT_TRUE(keepAwake.isEnabled());
    ASSERT_TRUE(zt::runUntil([&] { return keepAwake.inhibiting(); }));
    settle();
    // Two enable() calls yield one Inhibit and thus the single cookie 1: requests are not counted,
    // so one disable() is enough to release.
    EXPECT_EQ(screenSaver.held, QList<uint>{1});
    EXPECT_EQ(screenSaver.calls.size(), 1);

    keepAwake.disable();
    keepAwake.disable();
    EXPECT_FALSE(keepAwake.isEnabled());
    // False at once, before the screen saver has heard of the release; its side is awaited
    // separately below.
    EXPECT_FALSE(keepAwake.inhibiting());
    ASSERT_TRUE(zt::runUntil([&] { return screenSaver.held.isEmpty(); }));
    settle();
    EXPECT_EQ(screenSaver.calls.size(), 2);
}

// Released (and asked again) before the first answer came: no cookie may stay with the screen
// saver except the one for the request that still stands.
TEST_F(ScreenSaverKeepAwakeTest, AReleaseBeforeTheAnswerIsNotLost)
{
    zf::ScreenSaverKeepAwake keepAwake(client);
    keepAwake.enable();
    keepAwake.disable();
    // The two calls are the Inhibit and the UnInhibit that follows once its cookie is known, as a
    // release cannot be sent without one.
    ASSERT_TRUE(zt::runUntil([&] { return screenSaver.calls.size() == 2; }));
    EXPECT_TRUE(screenSaver.held.isEmpty());
    EXPECT_FALSE(keepAwake.inhibiting());

    keepAwake.enable();
    keepAwake.disable();
    // The last word is enable, so exactly one cookie must remain held after everything has
    // settled.
    keepAwake.enable();
    ASSERT_TRUE(zt::runUntil([&] { return keepAwake.inhibiting(); }));
    settle();
    EXPECT_EQ(screenSaver.held.size(), 1);
}

TEST_F(ScreenSaverKeepAwakeTest, DestroyedWhileInhibitingReleases)
{
    {
        zf::ScreenSaverKeepAwake keepAwake(client);
        keepAwake.enable();
        ASSERT_TRUE(zt::runUntil([&] { return keepAwake.inhibiting(); }));
    }
    // The destructor must send the release itself, as nobody called disable(); otherwise the
    // cookie would stay held.
    EXPECT_TRUE(zt::runUntil([&] { return screenSaver.held.isEmpty(); }));
}

TEST(ScreenSaverKeepAwake, WithoutTheServiceOnlyRecordsTheState)
{
    // A bus on which nobody serves the screen saver, and no bus at all.
    PrivateBus bus;
    // Declared after the bus, so the facilities go before the daemon they are connected to.
    std::vector<std::unique_ptr<zf::ScreenSaverKeepAwake>> facilities;
    if (!bus.address.isEmpty())
        facilities.push_back(std::make_unique<zf::ScreenSaverKeepAwake>(bus.connect(QStringLiteral("lonely"))));
    // No connection was opened under this name, so the object stands for being disconnected.
    facilities.push_back(std::make_unique<zf::ScreenSaverKeepAwake>(QDBusConnection(QStringLiteral("none"))));
    for (auto &keepAwake : facilities) {
        keepAwake->enable();
        EXPECT_TRUE(keepAwake->isEnabled());
        zt::runUntil([] { return false; }, std::chrono::milliseconds(100));
        // The wish is recorded, yet no cookie ever came, so enabled and inhibiting differ here.
        EXPECT_FALSE(keepAwake->inhibiting());
        keepAwake->disable();
        EXPECT_FALSE(keepAwake->isEnabled());
    }
}

TEST(KeepAwake, AScopeReplacesTheProcessFacility)
{
    zf::KeepAwake *before = &zf::KeepAwake::instance();
    {
        zf::FakeKeepAwake fake;
        // Declared after the fake, so it ends first and the earlier facility is back in place
        // before the fake is destroyed.
        zf::KeepAwakeScope scope(fake);
        zf::KeepAwake::instance().enable();
        EXPECT_EQ(fake.calls, QStringList{QStringLiteral("enable")});
        EXPECT_TRUE(fake.isEnabled());
    }
    EXPECT_EQ(&zf::KeepAwake::instance(), before);
}

} // namespace

#include "keep_awake_test.moc"
