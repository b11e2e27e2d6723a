#pragma once

#include "base/http_utils.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// How one year's annual report is set up on the backend.
struct AnnualReportConfig
{
    int year = 0;
    bool enabled = false;
    QString reportUrl;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> description;
    // "announcement" or "both" put the report's card on the announcement page.
    std::optional<QString> displayLocation;

    // Throws DecodeError when a required key is missing or any key has the wrong type.
    static AnnualReportConfig fromJson(const Json &json);
    bool showsOnAnnouncementPage() const;
};

// Whether the signed-in user's annual report of a year is open, and its configuration. Keeps
// nothing; every call asks the backend. Without a signed-in user it sends nothing.
class AnnualReportService
{
public:
    static QString availablePath(int year) { return QStringLiteral("/api/annual-report/available/") + QString::number(year); }
    static QString configPath(int year) { return QStringLiteral("/api/annual-report/config/") + QString::number(year); }

    explicit AnnualReportService(HttpUtils &client = ::httpUtils()) : m_http(client) {}

    // False for no user, a failure or any envelope code but 2000.
    QCoro::Task<bool> isAnnualReportAvailable(int year);
    // None for no user, a status other than 200, an empty body or a failure.
    QCoro::Task<std::optional<AnnualReportConfig>> getAnnualReportConfig(int year);

private:
    HttpUtils &m_http;
};
