#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The calendar days the learning statistics are kept in: local dates on the application's clock,
// midnight to midnight. "The day i days back" is the calendar date minus i days, so a day with a
// daylight-saving change (23 or 25 hours) never drops or doubles a day.
namespace statistics_days {

// The current local date on zf::Clock.
QDate today();
// "yyyy-MM-dd", zero-padded.
QString dayText(const QDate &date);
// The date of "yyyy-MM-dd" (exactly three integer parts at "-"); throws std::invalid_argument
// "Invalid date format: <text>" for anything else.
QDate parseDay(const QString &text);
// "今天", "昨天" or "M/D" (no leading zeros) for the date part of `text` against today's local
// date; a text that is no date gives its last five characters.
QString chartLabel(const QString &text);
// The local time as ISO-8601 text without a zone ("2025-03-07T14:05:09.123"), as caches stamp it.
QString localStamp(const QDateTime &time);
// The time of such a stamp (read as local time); invalid when it does not parse.
QDateTime parseStamp(const QString &text);

} // namespace statistics_days
