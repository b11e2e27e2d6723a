#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <ctime>

// Runs a test in a time zone of its choice (the TZ variable) and restores the one before.
class ZoneScope
{
public:
    explicit ZoneScope(const char *zone) : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~ZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope &) = delete;
    ZoneScope &operator=(const ZoneScope &) = delete;

    // The instant of a wall-clock time in `zone`.
    static QDateTime at(const char *zone, QDate date, QTime time)
    {
        return QDateTime(date, time, QTimeZone(QByteArray(zone))).toUTC();
    }

private:
    QByteArray m_saved;
    bool m_hadZone;
};
