#pragma once

#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

// The crash-reporting facility, served by the host program's crash-reporting core plugin.
class CrashReporting
{
public:
    // Initialises the facility's core with the build's project options; throws when the core
    // refuses or is missing.
    static QCoro::Task<void> initializeCore(QVariantMap options);
    // Records an error, fatal or not. Never throws.
    static QCoro::Task<void> recordError(QString error, QString stack, bool fatal);
    // Records an error the UI toolkit raised while building a view, and prints its details to the
    // console first, where the developer running the program sees them. Never throws.
    static QCoro::Task<void> recordUiFrameworkError(QString error, QString stack, bool fatal);
    // The build's project options (from the build configuration; none are secret).
    static QVariantMap projectOptions();
};
