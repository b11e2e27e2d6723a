/*
 * Sends desktop notifications over D-Bus and repeats daily ones from timers in this process. Each
 * request builds a method call, awaits its reply through PendingCallAwaiter and passes it to
 * checked(), which turns an error reply into an exception. Immediate and daily showings both go
 * through notify(), so they share the table of server ids that cancel() later uses to close them.
 * A daily entry lives in m_daily, and arm() sets its timer again after each firing until the entry
 * is removed.
 */
#include "notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <coroutine>
#include <stdexcept>

namespace zf {

namespace {
// Not owned: setInstance() only stores the pointer, so an installed object must outlive its use
// here.
NotificationPermission *g_permission = nullptr;
LocalNotifications *g_notifications = nullptr;

// Resumes the awaiting coroutine when the call's reply (or error) has arrived.
struct PendingCallAwaiter
{
    QDBusPendingCall call;
    bool await_ready() const noexcept { return call.isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto *watcher = new QDBusPendingCallWatcher(call);
        // The watcher is deleted later because it is still emitting its own signal here.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, handle] {
            watcher->deleteLater();
            handle.resume();
        });
    }
    QDBusMessage await_resume() const { return call.reply(); }
};

QDBusMessage checked(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error((reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    return reply;
}
} // namespace

NotificationPermission &NotificationPermission::instance()
{
    static DesktopNotificationPermission desktop;
    return g_permission ? *g_permission : desktop;
}

void NotificationPermission::setInstance(NotificationPermission *layer) { g_permission = layer; }

QCoro::Task<PermissionStatus> DesktopNotificationPermission::status()
{
    ++statusCalls;
    co_return PermissionStatus::granted;
}

QCoro::Task<PermissionStatus> DesktopNotificationPermission::request()
{
    ++requestCalls;
    co_return PermissionStatus::granted;
}

LocalNotifications &LocalNotifications::instance()
{
    // Kept to the end of the process: the bus connection must not be torn down after the
    // application object during static destruction.
    static auto *session = new DBusNotifications;
    return g_notifications ? *g_notifications : *session;
}

void LocalNotifications::setInstance(LocalNotifications *layer) { g_notifications = layer; }

DBusNotifications::DBusNotifications(QDBusConnection connection, QString appName)
    : m_connection(std::move(connection)), m_appName(std::move(appName))
{
}

DBusNotifications::~DBusNotifications()
{
    // The timer callbacks capture this, so none may fire once the object is gone.
    for (auto &daily : m_daily)
        daily.timer.cancel();
}

QCoro::Task<void> DBusNotifications::initialize()
{
    // Nothing in the server's answer is used; the call only proves that one responds within 5
    // seconds.
    if (!m_connection.isConnected())
        throw std::runtime_error("no D-Bus session bus");
    auto message = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetServerInformation"));
    PendingCallAwaiter call{m_connection.asyncCall(message, 5000)};
    const QDBusMessage reply = co_await call;
    checked(reply);
}

QCoro::Task<void> DBusNotifications::notify(int id, const QString &title, const QString &body)
{
    auto message = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // A server id of 0 asks for a new notification, while a known one replaces what is still
    // showing under it. The final -1 leaves the display time to the server.
    message << m_appName << m_serverIds.value(id, 0u) << QString() << title << body << QStringList() << QVariantMap()
            << int(-1);
    PendingCallAwaiter call{m_connection.asyncCall(message, 5000)};
    const QDBusMessage reply = co_await call;
    checked(reply);
    if (!reply.arguments().isEmpty())
        m_serverIds.insert(id, reply.arguments().constFirst().toUInt());
}

QCoro::Task<void> DBusNotifications::show(int id, QString title, QString body)
{
    co_await notify(id, title, body);
}

QCoro::Task<void> DBusNotifications::showDaily(int id, QString title, TextSource body, QTime at)
{
    // Checked before anything changes, so an invalid time leaves an existing schedule for this id
    // running.
    if (!at.isValid())
        throw std::runtime_error("invalid time of day");
    // A timer's callback knows only the id, so one left running would find the new entry and show
    // it at the old time.
    if (auto it = m_daily.find(id); it != m_daily.end())
        it->timer.cancel();
    m_daily.insert(id, Daily{std::move(title), std::move(body), at, {}});
    arm(id);
    co_return;
}

void DBusNotifications::arm(int id)
{
    auto it = m_daily.find(id);
    if (it == m_daily.end())
        return;
    const QDateTime now = Clock::instance().now();
    const auto wait = std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(nextOccurrence(now, it->at))));
    // The callback looks the entry up again by id, since it may have been replaced or removed
    // during the wait.
    it->timer = Clock::instance().singleShot(wait, [this, id] {
        auto entry = m_daily.find(id);
        if (entry == m_daily.end())
            return;
        const QString text = entry->body ? entry->body() : QString();
        // The values go in as parameters, not captures: the coroutine keeps its own copies, while
        // the lambda object is gone after this statement.
        [](DBusNotifications *self, int id, QString title, QString text) -> QCoro::Task<void> {
            try {
                co_await self->notify(id, title, text);
            } catch (const std::exception &) {
                // A missing notification server only costs this showing; the next day tries again.
            }
        }(this, id, entry->title, text);
        // Arms the next day without waiting for the server's reply.
        arm(id);
    });
}

QDateTime DBusNotifications::nextOccurrence(const QDateTime &from, QTime at)
{
    const QDateTime local = from.toLocalTime();
    QDateTime candidate(local.date(), at);
    // An exact match moves on a day, so re-arming at the moment of firing cannot repeat it. For
    // 09:00, a start at 08:00 gives today and a start at 09:00 gives tomorrow.
    if (candidate <= from)
        candidate = QDateTime(local.date().addDays(1), at);
    return candidate;
}

QCoro::Task<void> DBusNotifications::cancel(int id)
{
    if (auto it = m_daily.find(id); it != m_daily.end()) {
        it->timer.cancel();
        m_daily.erase(it);
    }
    // take() forgets the id before the server is asked, so a second cancel sends nothing; 0 means
    // no showing was recorded.
    const auto serverId = m_serverIds.take(id);
    if (serverId == 0)
        co_return;
    auto message = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("CloseNotification"));
    message << serverId;
    PendingCallAwaiter call{m_connection.asyncCall(message, 5000)};
    const QDBusMessage reply = co_await call;
    checked(reply);
}

} // namespace zf
