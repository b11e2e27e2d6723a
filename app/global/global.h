#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

class HttpUtils;

// Creates the long-lived services before the root application starts: a core sequence awaited by
// the entry, then a deferred list nobody waits for. The package information it reads goes to the
// client settings (`Api::settings().package`), where request headers, error reports and version
// displays find it.
class Global
{
public:
    Global() = delete;

    // Never fails towards its caller: failures are logged and skip the rest.
    static QCoro::Task<void> init();

    static QCoro::Task<void> _initCoreServices();
    static QCoro::Task<void> _initPackageInfo();
    static void _initNonCriticalServices();
    static void _startNonCriticalServices();
    // The last entry of the deferred list: performance monitoring stays off in release builds.
    static void _initPerformanceMonitoring();

    // The start-up steps of this process that have finished, by name and in the order they ran:
    // the core sequence, then the deferred list. `init` starts the record afresh.
    static const QStringList &startedSteps();

    // Registers the study settings store (unless one is), in its place of the deferred list; the
    // study settings module puts it in at start-up (nothing is registered until then).
    static std::function<void()> &studySettingsStarter();

    // Plugs the session into the client: identity headers from the user manager, sign-out
    // through the authentication state on a session-over reply, then the sign-in page.
    static void connectSession(HttpUtils &client);
};
