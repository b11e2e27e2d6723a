/*
 * Keeps the screen awake by asking the desktop's screen saver service over D-Bus. enable() sends
 * an asynchronous Inhibit whose reply carries a cookie, and disable() returns that cookie through
 * release(). As the reply can arrive after the state has changed again, m_enabled and m_request
 * decide whether its cookie is kept or returned at once.
 */
#include "keep_awake.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zf {

Q_LOGGING_CATEGORY(lcKeepAwake, "zorkamo.keepawake")

namespace {
KeepAwake *g_instance = nullptr;

// Built only when instance() is called with no other instance set.
KeepAwake &defaultKeepAwake()
{
    static ScreenSaverKeepAwake keepAwake;
    return keepAwake;
}
} // namespace

KeepAwake &KeepAwake::instance() { return g_instance ? *g_instance : defaultKeepAwake(); }

// The pointer is not owned: it must stay valid until replaced, and null brings the default back.
void KeepAwake::setInstance(KeepAwake *keepAwake) { g_instance = keepAwake; }

ScreenSaverKeepAwake::ScreenSaverKeepAwake(QDBusConnection bus) : m_bus(std::move(bus)) {}

ScreenSaverKeepAwake::~ScreenSaverKeepAwake()
{
    // The screen saver drops the inhibits of a client that leaves the bus, so at exit nothing is
    // owed; an object that goes earlier hands its cookie back.
    if (m_cookie != 0 && QCoreApplication::instance() && m_bus.isConnected())
        release(m_cookie);
}

bool ScreenSaverKeepAwake::serviceAvailable() const
{
    if (!m_bus.isConnected())
        return false;
    const QDBusConnectionInterface *bus = m_bus.interface();
    return bus && bus->isServiceRegistered(service).value();
}

void ScreenSaverKeepAwake::enable()
{
    // Calls are not counted: however often enable() ran, a single disable() ends it.
    if (m_enabled)
        return;
    m_enabled = true;
    const quint64 request = ++m_request;
    // m_enabled stays true without a service, so a new attempt is made only after disable().
    if (!serviceAvailable()) {
        qCDebug(lcKeepAwake) << "no screen saver service; the keep-awake request is only recorded";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName();
    call << (application.isEmpty() ? QStringLiteral("Zorkamo") : application) << QStringLiteral("正在播放音频");
    // m_context is both the watcher's parent and the receiver, so once it is destroyed the
    // handler, which uses this, can no longer run.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), &m_context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context, [this, request](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCWarning(lcKeepAwake).noquote() << "screen saver inhibit failed:" << reply.error().message();
            return;
        }
        const uint cookie = reply.value();
        // After enable, disable, enable, the first reply carries request 1 while m_request is 2,
        // so its cookie is released and only the second is kept.
        if (m_enabled && request == m_request && m_cookie == 0)
            m_cookie = cookie;
        else
            release(cookie);
    });
}

void ScreenSaverKeepAwake::disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    // Zero means no cookie is held; if a reply is still on its way, its handler sees m_enabled
    // false and releases the cookie itself.
    if (m_cookie != 0) {
        release(m_cookie);
        m_cookie = 0;
    }
}

void ScreenSaverKeepAwake::release(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("UnInhibit"));
    call << cookie;
    // Sent without waiting for an answer, so only a failure to send is logged.
    if (!m_bus.send(call))
        qCWarning(lcKeepAwake).noquote() << "screen saver release could not be sent:" << m_bus.lastError().message();
}

} // namespace zf
