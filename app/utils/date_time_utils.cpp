#include "utils/date_time_utils.h"

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QString DateTimeUtils::formatHms(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') + twoDigits(t.second());
}

QString DateTimeUtils::formatMonthDayHm(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return twoDigits(d.month()) + QLatin1Char('-') + twoDigits(d.day()) + QLatin1Char(' ') + twoDigits(t.hour())
        + QLatin1Char(':') + twoDigits(t.minute());
}

QString DateTimeUtils::formatYmd(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char('-') + twoDigits(d.month())
        + QLatin1Char('-') + twoDigits(d.day());
}

QString DateTimeUtils::formatYmdHms(const QDateTime &dateTime)
{
    return formatYmd(dateTime) + QLatin1Char(' ') + formatHms(dateTime);
}
