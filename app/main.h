#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QQmlEngine;

namespace zf {
class Engine;
}

// The application's entry: the start sequence under one guard, the error filter and the two
// hooks through which uncaught errors reach crash reporting and the backend.
class AppMain
{
public:
    // The whole start: crash reporting, the error hooks, the service start-up, then the root
    // application in the engine's view. Never throws; a failed step ends the sequence quietly.
    static QCoro::Task<void> main(zf::Engine *engine);

    // True when the error text contains one of the fragments of expected noise.
    static bool _shouldIgnoreError(const QString &text);

    // Hands an error to the backend's error-report service when one is registered.
    static QCoro::Task<void> _reportToBackend(QString message, QString stackTrace);

    // The two hooks (public so tests can drive them).
    static QCoro::Task<void> onUiFrameworkError(QString exceptionText, QString stack);
    static bool onPlatformError(const QString &error, const QString &stack);

    // The QML engine's warnings (a failed binding, a missing property) go to the log as warnings.
    // They are not crashes: nothing reaches crash reporting or the backend's error reports.
    static void logQmlWarnings(QQmlEngine &engine);
};
