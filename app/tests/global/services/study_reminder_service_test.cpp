/*
 * Checks the daily study reminder twice over: with fakes, for its settings, permission and
 * scheduling, and over a real D-Bus session bus, for what a notification server receives. The
 * first part follows a setting from the store through the service to the fake's daily list, with
 * restarts in between. The second starts a dbus-daemon for the test, puts a recording server on it
 * and drives DBusNotifications by a fake clock. Server and client share one thread, so the event
 * loop has to run before either sees a message, hence the waits with runUntil().
 */
#include "fake_notifications.h"
#include "service_fixture.h"

#include "global/services/study_reminder_service.h"

#include "notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {

const QString kEnabled = QString::fromLatin1(StudyReminderService::enabledKey);
const QString kHour = QString::fromLatin1(StudyReminderService::hourKey);
const QString kMinute = QString::fromLatin1(StudyReminderService::minuteKey);

TEST(StudyReminderMessageTest, TheDayPicksTheMessage)
{
    ASSERT_EQ(StudyReminderService::messages().size(), 25);
    // The date is read as the number yyyymmdd and taken modulo 25. As 100 is a multiple of 25,
    // year and month drop out and the day of the month decides: 24 gives 24, 25 gives 0, 31 gives
    // 6.
    const QList<std::pair<QDate, int>> cases{
        {QDate(2025, 3, 1), 1},   // 20250301 % 25
        {QDate(2025, 3, 2), 2},
        {QDate(2025, 1, 24), 24}, // 20250124 % 25
        {QDate(2025, 1, 25), 0},
        {QDate(2024, 12, 31), 6}, // 20241231 % 25
        {QDate(2025, 1, 1), 1},   // the new year does not continue from 31 December
    };
    for (const auto &[day, index] : cases)
        EXPECT_EQ(StudyReminderService::messageFor(day), StudyReminderService::messages().at(index)) << day.toString().toStdString();
    EXPECT_EQ(StudyReminderService::messages().at(9), QStringLiteral("🎪 您的俄语单词正在举办\"复习派对\"，快来参加吧！"));
}

class StudyReminderServiceTest : public ServiceFixture
{
protected:
    // settle() lets the service load its settings and, when switched on, ask for permission and
    // schedule before the test looks at the fakes.
    StudyReminderService *start()
    {
        auto *service = zf::Container::instance().put<StudyReminderService>(std::make_unique<StudyReminderService>());
        settle();
        return service;
    }

    FakePermission permission;
    FakeNotifications notifications;
};

TEST_F(StudyReminderServiceTest, FirstRunIsOffAtEightAndSchedulesNothing)
{
    auto *service = start();
    EXPECT_FALSE(service->reminderEnabled());
    EXPECT_EQ(service->reminderHour(), 20);
    EXPECT_EQ(service->reminderMinute(), 0);
    EXPECT_EQ(notifications.initializeCalls, 1);
    EXPECT_TRUE(notifications.daily.isEmpty());
}

TEST_F(StudyReminderServiceTest, TimeChangesWhileOffAreStoredAndUsedWhenSwitchedOn)
{
    auto *service = start();
    // A bad half refuses the whole pair: with 7:60 the valid hour 7 is not stored either, and the
    // default 20:00 stays.
    for (const auto &[hour, minute] : QList<std::pair<int, int>>{{24, 0}, {7, 60}, {-1, 30}}) {
        zt::awaitVoid(service->setReminderTime(hour, minute));
        EXPECT_EQ(service->reminderHour(), 20) << hour << ":" << minute;
        EXPECT_FALSE(sp->containsKey(kHour));
    }
    zt::awaitVoid(service->setReminderTime(7, 45));
    EXPECT_EQ(sp->getInt(kHour, -1), 7);
    EXPECT_EQ(sp->getInt(kMinute, -1), 45);
    EXPECT_TRUE(notifications.daily.isEmpty());

    zt::awaitVoid(service->setReminderEnabled(true));
    ASSERT_EQ(notifications.daily.size(), 1);
    EXPECT_EQ(notifications.daily[0].at, QTime(7, 45));
    EXPECT_EQ(notifications.daily[0].id, StudyReminderService::notificationId);
    // The text is asked for at each showing: the day's message.
    time.clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(7, 45)));
    EXPECT_EQ(notifications.daily[0].body(), StudyReminderService::messages().at(1));

    // Next run: loaded and scheduled again; switching off cancels.
    restart();
    // The fake outlives the restart; without clearing, the schedule of the run before would be
    // counted too.
    notifications.daily.clear();
    service = start();
    EXPECT_TRUE(service->reminderEnabled());
    ASSERT_EQ(notifications.daily.size(), 1);
    EXPECT_EQ(notifications.daily[0].at, QTime(7, 45));
    notifications.cancelled.clear();
    zt::awaitVoid(service->setReminderEnabled(false));
    EXPECT_EQ(notifications.cancelled, QList<int>{StudyReminderService::notificationId});
    EXPECT_FALSE(sp->getBool(kEnabled, true));
}

TEST_F(StudyReminderServiceTest, DeniedPermissionOrBrokenFacilityStopsEverySend)
{
    zt::await(sp->setBool(kEnabled, true));
    restart();
    // Set before start(), because the service already asks for permission while starting: that is
    // the first of the two requests, sendTestReminder() makes the second.
    permission.current = zf::PermissionStatus::denied;
    permission.answer = zf::PermissionStatus::denied;
    auto *service = start();
    zt::awaitVoid(service->sendTestReminder());
    EXPECT_TRUE(notifications.daily.isEmpty());
    EXPECT_TRUE(notifications.shown.isEmpty());
    // This service asks again every time the status is denied.
    EXPECT_EQ(permission.requestCalls, 2);

    permission.current = zf::PermissionStatus::granted;
    notifications.failInitialize = true;
    // Only the service goes; the store with the enabled flag stays, so the new one starts switched
    // on.
    zf::Container::instance().remove<StudyReminderService>();
    notifications.initializeCalls = 0;
    service = start();
    zt::awaitVoid(service->sendTestReminder());
    EXPECT_TRUE(notifications.shown.isEmpty());
    EXPECT_GE(notifications.initializeCalls, 2);

    // The same service instance goes on: a failed initialise must not be remembered as final.
    notifications.failInitialize = false;
    time.clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    zt::awaitVoid(service->sendTestReminder());
    ASSERT_EQ(notifications.shown.size(), 1);
    EXPECT_EQ(notifications.shown[0].body, StudyReminderService::messages().at(1));
}

TEST(DailyScheduleTest, NextOccurrence)
{
    // The next occurrence lies strictly after the given moment. At exactly 20:00 the answer for
    // 20:00 is tomorrow, so a reminder that has just fired is not due again at once.
    const QDateTime from(QDate(2025, 3, 1), QTime(20, 0));
    EXPECT_EQ(zf::DBusNotifications::nextOccurrence(from, QTime(21, 30)), QDateTime(QDate(2025, 3, 1), QTime(21, 30)));
    EXPECT_EQ(zf::DBusNotifications::nextOccurrence(from, QTime(20, 0)), QDateTime(QDate(2025, 3, 2), QTime(20, 0)));
    EXPECT_EQ(zf::DBusNotifications::nextOccurrence(from, QTime(7, 0)), QDateTime(QDate(2025, 3, 2), QTime(7, 0)));
}

// A stand-in notification server: records what it is sent.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received
    {
        QString app;
        uint replaces;
        QString summary;
        QString body;
    };
    QList<Received> received;
    QList<uint> closed;

public slots:
    QString GetServerInformation() { return QStringLiteral("test-server"); }
    // The unnamed arguments, icon, actions, hints and timeout, must stay, since D-Bus calls are
    // matched to a slot by their argument types.
    uint Notify(const QString &app, uint replaces, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        received.append({app, replaces, summary, body});
        // A replacing call keeps its identifier; a new one gets the count after appending plus 40,
        // so 41 for the first and 42 for the second.
        return replaces ? replaces : uint(received.size() + 40);
    }
    void CloseNotification(uint id) { closed.append(id); }
};

// A session bus of the test's own, gone with the fixture.
class PrivateBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "no dbus-daemon binary: the notification round trip needs a private session bus";
        // --nofork keeps the daemon the direct child of this process, so terminate() reaches it;
        // --print-address writes the address to standard output, from where it is read below.
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        ASSERT_TRUE(bus.waitForStarted(5000));
        ASSERT_TRUE(zt::runUntil([this] { return bus.canReadLine(); }, 5s));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        // Qt keeps named connections process-wide: each test gets names of its own.
        static int run = 0;
        ++run;
        serverName = QStringLiteral("zt-server-%1").arg(run);
        clientName = QStringLiteral("zt-client-%1").arg(run);
        serverBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, serverName));
        ASSERT_TRUE(serverBus->isConnected());
        // The object is registered before the service name, so whoever sees the name on the bus
        // finds the object there.
        ASSERT_TRUE(serverBus->registerObject(zf::DBusNotifications::path, &server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverBus->registerService(zf::DBusNotifications::service));
    }
    void TearDown() override
    {
        // Also runs after a skipped SetUp(), when serverBus is still null. The connection object
        // goes first, because Qt closes a named connection once no object refers to it.
        if (serverBus) {
            serverBus.reset();
            QDBusConnection::disconnectFromBus(serverName);
            QDBusConnection::disconnectFromBus(clientName);
        }
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(3000);
        }
    }
    QDBusConnection clientBus() { return QDBusConnection::connectToBus(address, clientName); }

    QProcess bus;
    QString address;
    QString serverName;
    QString clientName;
    NotificationServer server;
    std::unique_ptr<QDBusConnection> serverBus;
};

TEST_F(PrivateBusTest, NotificationReachesTheServerAndDailyOneFiresOnTheClock)
{
    zt::FakeTime time;
    // Half a minute before the reminder time: 29 s lead to 19:59:59, where nothing may fire, and
    // one more second to 20:00.
    time.clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(19, 59, 30)));
    zf::DBusNotifications layer(clientBus());
    EXPECT_TRUE(zt::awaitVoid(layer.initialize()));

    zt::awaitVoid(layer.show(StudyReminderService::testNotificationId, QStringLiteral("学习提醒"), QStringLiteral("正文")));
    ASSERT_TRUE(zt::runUntil([this] { return server.received.size() == 1; }, 5s));
    EXPECT_EQ(server.received[0].app, QStringLiteral("Zorkamo"));
    EXPECT_EQ(server.received[0].summary, QStringLiteral("学习提醒"));
    EXPECT_EQ(server.received[0].body, QStringLiteral("正文"));

    int asked = 0;
    zt::awaitVoid(layer.showDaily(StudyReminderService::notificationId, QStringLiteral("学习提醒"),
                                  [&asked] { return QStringLiteral("第%1次").arg(++asked); }, QTime(20, 0)));
    time.advance(29s);
    zt::processEvents();
    EXPECT_EQ(server.received.size(), 1);
    time.advance(1s);
    ASSERT_TRUE(zt::runUntil([this] { return server.received.size() == 2; }, 5s));
    EXPECT_EQ(server.received[1].body, QStringLiteral("第1次"));
    // Let the server's answer (its identifier) come back before the next day.
    zt::runUntil([] { return false; }, 200ms);
    time.advance(24h);
    ASSERT_TRUE(zt::runUntil([this] { return server.received.size() == 3; }, 5s));
    EXPECT_EQ(server.received[2].body, QStringLiteral("第2次"));
    // The repeat replaces the day before's notification rather than piling up.
    EXPECT_EQ(server.received[2].replaces, 42u);

    // Cancelling closes the notification on display and also ends the schedule, as the further day
    // below shows.
    zt::awaitVoid(layer.cancel(StudyReminderService::notificationId));
    ASSERT_TRUE(zt::runUntil([this] { return server.closed.size() == 1; }, 5s));
    time.advance(24h);
    zt::processEvents();
    EXPECT_EQ(server.received.size(), 3);
}

TEST_F(PrivateBusTest, NoServerOnTheBusFailsInitialisation)
{
    // The bus keeps running and just the name is given up, so the client connects but finds no
    // server.
    serverBus->unregisterService(zf::DBusNotifications::service);
    zf::DBusNotifications layer(clientBus());
    bool failed = false;
    // The error surfaces at co_await, so it is caught within a coroutine. References are passed as
    // parameters, not captured, since captures live in the lambda object and not in the coroutine
    // frame; both referents outlive the awaited call.
    zt::awaitVoid([](zf::DBusNotifications &layer, bool &failed) -> QCoro::Task<void> {
        try {
            co_await layer.initialize();
        } catch (const std::exception &) {
            failed = true;
        }
    }(layer, failed));
    EXPECT_TRUE(failed);
}

} // namespace

#include "study_reminder_service_test.moc"
