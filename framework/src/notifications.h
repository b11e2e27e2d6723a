#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QString>
#include <QTime>

#include <qcoro/qcorotask.h>

#include <functional>

#include "clock.h"

namespace zf {

// What the system says about the application's permission to show notifications.
enum class PermissionStatus { denied, granted, restricted, limited, permanentlyDenied, provisional };

// The notification permission. On the desktop there is nothing to grant, so the default layer
// answers granted; it counts what it is asked so start-up checks can be followed.
class NotificationPermission
{
public:
    virtual ~NotificationPermission() = default;
    virtual QCoro::Task<PermissionStatus> status() = 0;
    virtual QCoro::Task<PermissionStatus> request() = 0;

    static NotificationPermission &instance();
    // Replaces the process layer (tests); nullptr restores the desktop layer.
    static void setInstance(NotificationPermission *layer);
};

class DesktopNotificationPermission final : public NotificationPermission
{
public:
    QCoro::Task<PermissionStatus> status() override;
    QCoro::Task<PermissionStatus> request() override;
    int statusCalls = 0;
    int requestCalls = 0;
};

// Local notifications: shown now, or every day at a local time, by identifier. Failures are
// raised as std::runtime_error.
class LocalNotifications
{
public:
    using TextSource = std::function<QString()>;

    virtual ~LocalNotifications() = default;
    virtual QCoro::Task<void> initialize() = 0;
    virtual QCoro::Task<void> show(int id, QString title, QString body) = 0;
    // Shows the notification every day at `at` (local time) until cancelled; the body is asked
    // for at each showing, so a text that depends on the day is current.
    virtual QCoro::Task<void> showDaily(int id, QString title, TextSource body, QTime at) = 0;
    virtual QCoro::Task<void> cancel(int id) = 0;

    static LocalNotifications &instance();
    // Replaces the process layer (tests); nullptr restores the D-Bus layer on the session bus.
    static void setInstance(LocalNotifications *layer);
};

// org.freedesktop.Notifications on a D-Bus connection. The daily schedule runs in this process on
// the process clock: a notification is only shown while the application runs.
class DBusNotifications final : public LocalNotifications
{
public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    explicit DBusNotifications(QDBusConnection connection = QDBusConnection::sessionBus(),
                               QString appName = QStringLiteral("Zorkamo"));
    ~DBusNotifications() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<void> show(int id, QString title, QString body) override;
    QCoro::Task<void> showDaily(int id, QString title, TextSource body, QTime at) override;
    QCoro::Task<void> cancel(int id) override;

    // The next moment at or after `from` whose local time is `at` (from itself excluded).
    static QDateTime nextOccurrence(const QDateTime &from, QTime at);

private:
    struct Daily
    {
        QString title;
        TextSource body;
        QTime at;
        TimerHandle timer;
    };
    void arm(int id);
    QCoro::Task<void> notify(int id, const QString &title, const QString &body);

    QDBusConnection m_connection;
    QString m_appName;
    QHash<int, uint> m_serverIds; // our identifier -> the server's, for replacing and closing
    QHash<int, Daily> m_daily;
};

} // namespace zf
