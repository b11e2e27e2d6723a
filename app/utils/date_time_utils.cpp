#include "utils/date_time_utils.h"

#include "clock.h"

#include <limits>

namespace {

// 0 to 99, zero-padded.
QString twoDigits(int n)
{
    const QChar digits[2] = {QChar(u'0' + n / 10 % 10), QChar(u'0' + n % 10)};
    return QString(digits, 2);
}

} // namespace

QString DateTimeUtils::formatHms(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') + twoDigits(t.second());
}

QString DateTimeUtils::formatHms(qint64 epochMs)
{
    constexpr qint64 day = 24 * 3600;
    const qint64 local = epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0) + localOffsetSeconds(epochMs);
    const qint64 second = ((local % day) + day) % day;
    return twoDigits(int(second / 3600)) + QLatin1Char(':') + twoDigits(int(second / 60 % 60)) + QLatin1Char(':')
        + twoDigits(int(second % 60));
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

qint64 DateTimeUtils::nowMs()
{
    const zf::Clock &clock = zf::Clock::instance();
    if (dynamic_cast<const zf::SystemClock *>(&clock))
        return QDateTime::currentMSecsSinceEpoch();
    return clock.nowMs();
}

int DateTimeUtils::localOffsetSeconds(qint64 epochMs)
{
    struct Cache
    {
        qint64 minute = std::numeric_limits<qint64>::min();
        int offset = 0;
    };
    thread_local Cache cache;
    const qint64 minute = epochMs / 60000 - (epochMs % 60000 < 0 ? 1 : 0);
    if (minute != cache.minute) {
        cache.offset = QDateTime::fromMSecsSinceEpoch(minute * 60000, Qt::LocalTime).offsetFromUtc();
        cache.minute = minute;
    }
    return cache.offset;
}
