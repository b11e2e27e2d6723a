#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Sends uncaught application errors to the backend's monitoring endpoint. Registered in the
// service container by the deferred start-up; until then the entry's error hooks skip the
// backend report.
class ErrorReportService
{
public:
    virtual ~ErrorReportService() = default;
    // Completes once the report is scheduled; never fails towards the caller.
    virtual QCoro::Task<void> reportError(QString errorMessage, QString stackTrace) = 0;
};
