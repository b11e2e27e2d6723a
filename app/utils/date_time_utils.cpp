/*
 * Turns dates and instants into fixed-width text and reads the current time from the process
 * clock. The QDateTime overloads print the value's own fields, whereas the epoch overload of
 * formatHms goes through localOffsetSeconds to reach local time. That offset is cached per thread,
 * so repeated calls within one minute need only integer arithmetic.
 */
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
    // Division truncates towards zero, so instants before 1970 need the extra step down: -1 ms
    // belongs to second -1, not 0.
    const qint64 local = epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0) + localOffsetSeconds(epochMs);
    // Adding a day lifts a negative remainder: at offset 0, second -1 becomes 86399, which prints
    // as 23:59:59.
    const auto second = int(((local % day) + day) % day);
    // Every log record carries this text: made in one piece.
    const int parts[3] = {second / 3600, second / 60 % 60, second % 60};
    // The text starts uninitialized, so the loop must write all 8 characters: three digit pairs
    // and two colons.
    QString text(8, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *out++ = u':';
        *out++ = QChar(u'0' + parts[i] / 10);
        *out++ = QChar(u'0' + parts[i] % 10);
    }
    return text;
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
    // Any other kind of clock is asked for its own time, so code running on a substitute clock
    // follows that one and not the machine's.
    if (dynamic_cast<const zf::SystemClock *>(&clock))
        return QDateTime::currentMSecsSinceEpoch();
    return clock.nowMs();
}

int DateTimeUtils::localOffsetSeconds(qint64 epochMs)
{
    struct Cache
    {
        // No instant's minute can equal this value, so the first call on each thread fills the
        // cache.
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
