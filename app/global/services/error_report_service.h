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

class HttpUtils;

// The report goes to the backend's monitoring endpoint through the shared client, on the next
// microtask; a failed report is logged to the file only and dropped, so it never leads to another.
class BackendErrorReportService final : public ErrorReportService
{
public:
    // The shared client (looked up when each report goes out) unless another is given (tests).
    explicit BackendErrorReportService(HttpUtils *client = nullptr);

    QCoro::Task<void> reportError(QString errorMessage, QString stackTrace) override;

    static constexpr auto path = "/api/monitoring/frontend-errors/report";

private:
    static QCoro::Task<void> send(HttpUtils *client, QString errorMessage, QString stackTrace);
    HttpUtils *m_client;
};
