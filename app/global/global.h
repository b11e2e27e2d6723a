#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Creates the long-lived services before the root application starts: a core sequence awaited by
// the entry, then a deferred list nobody waits for. Also keeps the package information that the
// request headers, error reports and version displays read.
class Global
{
public:
    Global() = delete;

    static inline QString packageName;
    static inline QString versionName;
    static inline QString buildNumber;
    static inline QString installerStore;
    static inline QString buildSignature;

    // Never fails towards its caller: failures are logged and skip the rest.
    static QCoro::Task<void> init();

    static QCoro::Task<void> _initCoreServices();
    static QCoro::Task<void> _initPackageInfo();
    static void _initNonCriticalServices();
};
