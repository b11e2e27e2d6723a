#pragma once

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zf {

Q_DECLARE_LOGGING_CATEGORY(lcKeepAwake)

// The platform's keep-screen-awake facility: while enabled, the screen saver and display sleep
// are held off. Enabling or disabling twice in a row changes nothing.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;

    virtual void enable() = 0;
    virtual void disable() = 0;
    // Whether the application has asked for the screen to stay awake (and not released it since),
    // whether or not the desktop offers a way to honour that.
    virtual bool isEnabled() const = 0;

    // The process's facility: the desktop screen saver unless a test installed another.
    static KeepAwake &instance();
    // Replaces the process's facility (tests); nullptr restores the default.
    static void setInstance(KeepAwake *keepAwake);
};

// The freedesktop screen saver interface (org.freedesktop.ScreenSaver Inhibit / UnInhibit) on
// the session bus. Where no bus or no such service is there it only records the state. Calls go
// out without waiting for the answer; a release asked for while the inhibit is still on its way
// is sent as soon as the cookie arrives.
class ScreenSaverKeepAwake final : public KeepAwake
{
public:
    explicit ScreenSaverKeepAwake(QDBusConnection bus = QDBusConnection::sessionBus());
    ~ScreenSaverKeepAwake() override;

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return m_enabled; }

    // True while the screen saver holds an inhibit cookie of ours.
    bool inhibiting() const { return m_cookie != 0; }

    static inline const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

private:
    bool serviceAvailable() const;
    void release(uint cookie);

    QDBusConnection m_bus;
    QObject m_context;
    bool m_enabled = false;
    uint m_cookie = 0;
    // Counts enable requests, so that an answer to an earlier one that was released meanwhile
    // is handed straight back.
    quint64 m_request = 0;
};

// Records what it is asked (tests).
class FakeKeepAwake final : public KeepAwake
{
public:
    void enable() override
    {
        calls << QStringLiteral("enable");
        m_enabled = true;
    }
    void disable() override
    {
        calls << QStringLiteral("disable");
        m_enabled = false;
    }
    bool isEnabled() const override { return m_enabled; }

    QStringList calls;

private:
    bool m_enabled = false;
};

// Installs a keep-awake facility for the lifetime of the scope and restores the previous one.
class KeepAwakeScope
{
public:
    explicit KeepAwakeScope(KeepAwake &keepAwake) : m_previous(&KeepAwake::instance()) { KeepAwake::setInstance(&keepAwake); }
    ~KeepAwakeScope() { KeepAwake::setInstance(m_previous); }
    KeepAwakeScope(const KeepAwakeScope &) = delete;
    KeepAwakeScope &operator=(const KeepAwakeScope &) = delete;

private:
    KeepAwake *m_previous;
};

} // namespace zf
