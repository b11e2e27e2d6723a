#pragma once

#include <QDateTime>
#include <QString>

// Fixed-width date and time texts, each in the time zone of the given value.
class DateTimeUtils
{
public:
    // "HH:mm:ss"
    static QString formatHms(const QDateTime &dateTime);
    // "HH:mm:ss" of an instant in local time.
    static QString formatHms(qint64 epochMs);
    // "MM-dd HH:mm"
    static QString formatMonthDayHm(const QDateTime &dateTime);
    // "yyyy-MM-dd", the year padded to four digits
    static QString formatYmd(const QDateTime &dateTime);
    // "yyyy-MM-dd HH:mm:ss"
    static QString formatYmdHms(const QDateTime &dateTime);

    // Milliseconds since the epoch on the process clock. The system clock's now() is a local date
    // and time, which costs a conversion through the C library's time-zone rules; its epoch
    // milliseconds need none, so they are read directly.
    static qint64 nowMs();
    // The local time zone's offset from UTC at an instant, in seconds. Offsets change only on
    // whole minutes, so the zone rules are consulted once per minute of the instants asked about.
    static int localOffsetSeconds(qint64 epochMs);
};
