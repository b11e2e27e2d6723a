#include "statistics_days.h"

#include "clock.h"

#include <QStringList>

#include <stdexcept>

namespace statistics_days {

QDate today() { return zf::Clock::instance().now().toLocalTime().date(); }

QString dayText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate parseDay(const QString &text)
{
    const QStringList parts = text.split(u'-');
    bool ok[3] = {false, false, false};
    if (parts.size() == 3) {
        const int year = parts[0].toInt(&ok[0]);
        const int month = parts[1].toInt(&ok[1]);
        const int day = parts[2].toInt(&ok[2]);
        const QDate date(year, month, day);
        if (ok[0] && ok[1] && ok[2] && date.isValid())
            return date;
    }
    throw std::invalid_argument(("Invalid date format: " + text).toStdString());
}

QString chartLabel(const QString &text)
{
    QDate date;
    // A date, or a date with a time ("2024-03-05T10:00:00"): the calendar day is what counts.
    const QString datePart = text.section(u'T', 0, 0).section(u' ', 0, 0);
    try {
        date = parseDay(datePart);
    } catch (const std::invalid_argument &) {
        return text.right(5);
    }
    const qint64 back = date.daysTo(today());
    if (back == 0)
        return QStringLiteral("今天");
    if (back == 1)
        return QStringLiteral("昨天");
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}

QString localStamp(const QDateTime &time) { return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

QDateTime parseStamp(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (time.isValid() && time.timeSpec() == Qt::LocalTime)
        return time;
    return time.isValid() ? time.toLocalTime() : QDateTime();
}

} // namespace statistics_days
