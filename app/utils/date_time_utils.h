#pragma once

#include <QDateTime>
#include <QString>

// Fixed-width date and time texts, each in the time zone of the given value.
class DateTimeUtils
{
public:
    // "HH:mm:ss"
    static QString formatHms(const QDateTime &dateTime);
    // "MM-dd HH:mm"
    static QString formatMonthDayHm(const QDateTime &dateTime);
    // "yyyy-MM-dd", the year padded to four digits
    static QString formatYmd(const QDateTime &dateTime);
    // "yyyy-MM-dd HH:mm:ss"
    static QString formatYmdHms(const QDateTime &dateTime);
};
