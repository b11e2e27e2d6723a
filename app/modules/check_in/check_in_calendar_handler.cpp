/*
 * Builds a month's grid locally, then lays the backend's days over it, so a failed request still
 * leaves a calendar to show. loadCalendar generates the base grid and hands it to
 * _updateCalendarWithCheckInStatus, which awaits the reply and merges it by date text. That step
 * handles its own exceptions with a notice; the catch in loadCalendar covers whatever fails around
 * it.
 */
#include "check_in_calendar_handler.h"

#include "snackbar.h"

#include "clock.h"
#include "error_text.h"

#include <QHash>

namespace {

// These cells carry real dates, so a reported day of a neighbouring month can still replace one in
// the merge.
CalendarDay outsideCell(const QDate &date)
{
    return CalendarDay{.date = CheckInCalendarHandler::dateText(date), .status = CheckInDayStatus::future};
}

} // namespace

// Also the key of the merge: a reported date matches only in this zero-padded form, so "5-3" would
// miss the cell ending in "05-03".
QString CheckInCalendarHandler::dateText(const QDate &date)
{
    return QString::number(date.year()) + u'-' + QString::number(date.month()).rightJustified(2, u'0') + u'-'
           + QString::number(date.day()).rightJustified(2, u'0');
}

QList<CalendarDay> CheckInCalendarHandler::_generateMonthCalendar(int year, int month, const std::optional<QDateTime> &activityStartTime,
                                                                  const QDateTime &now)
{
    // Today and the start are both reduced to local dates, so the time of day plays no part and
    // the start day itself is not past.
    const QDate today = now.toLocalTime().date();
    const std::optional<QDate> start =
        activityStartTime && activityStartTime->isValid() ? std::optional<QDate>(activityStartTime->toLocalTime().date()) : std::nullopt;
    const QDate first(year, month, 1);
    QList<CalendarDay> grid;
    // Monday is 1 and needs no filler; a month starting on Wednesday (3) gets the two days before
    // it.
    for (int i = first.dayOfWeek() - 1; i > 0; --i)
        grid.append(outsideCell(first.addDays(-i)));
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
        CalendarDay day{.date = dateText(d)};
        // Tested before today, because days before the start usually also satisfy d <= today and
        // would become available.
        if (start && d < *start)
            day.status = CheckInDayStatus::past;
        else if (d <= today)
            day.status = CheckInDayStatus::available;
        else
            day.status = CheckInDayStatus::future;
        grid.append(day);
    }
    const QDate next = first.addMonths(1);
    // 2 leading cells and 31 days make 33; 33 % 7 is 5, so 2 cells follow. The outer % 7 turns 7
    // into 0 for a grid that is already full.
    for (int i = 0, rest = (7 - int(grid.size() % 7)) % 7; i < rest; ++i)
        grid.append(outsideCell(next.addDays(i)));
    return grid;
}

void CheckInCalendarHandler::mergeReportedDays(QList<CalendarDay> &grid, const QList<CalendarDay> &reported)
{
    QHash<QString, CalendarDay> byDate;
    // If a date is reported twice, the later entry wins.
    for (const CalendarDay &day : reported)
        byDate.insert(day.date, day);
    for (CalendarDay &cell : grid) {
        const auto found = byDate.constFind(cell.date);
        if (found == byDate.cend())
            continue;
        // Days before the activity's start can never be made up, whatever the backend reports for
        // them.
        const bool past = cell.status == CheckInDayStatus::past;
        CalendarDay merged{.date = cell.date,
                           .status = past ? CheckInDayStatus::past : found->status,
                           .canMakeUp = past ? false : found->canMakeUp,
                           .isMakeUp = found->isMakeUp,
                           .learnedWords = found->learnedWords,
                           .learningMinutes = found->learningMinutes,
                           .checkInTime = found->checkInTime};
        cell = merged;
    }
}

QCoro::Task<QList<CalendarDay>> CheckInCalendarHandler::_updateCalendarWithCheckInStatus(int year, int month, QList<CalendarDay> grid)
{
    try {
        auto call = m_api.getCheckInCalendar(year, month);
        const CheckInApi::CalendarReply reply = co_await call;
        // A reply without usable data returns the base grid silently; only an exception shows the
        // notice.
        if (!reply.data || reply.data->success != true || !reply.data->data)
            co_return grid;
        mergeReportedDays(grid, *reply.data->data);
    } catch (...) {
        Snackbar::show(QStringLiteral("提示"), QStringLiteral("加载打卡状态失败，显示基础日历"));
    }
    co_return grid;
}

QCoro::Task<QList<CalendarDay>> CheckInCalendarHandler::loadCalendar(int year, int month, std::optional<QDateTime> activityStartTime)
{
    std::exception_ptr failure;
    try {
        QList<CalendarDay> grid = _generateMonthCalendar(year, month, activityStartTime, zf::Clock::instance().now());
        co_return co_await _updateCalendarWithCheckInStatus(year, month, std::move(grid));
    } catch (...) {
        failure = std::current_exception();
    }
    Snackbar::show(QStringLiteral("错误"), QStringLiteral("加载日历失败: ") + zf::errorText(failure));
    // The first grid was moved into the other coroutine, so it is generated again.
    co_return _generateMonthCalendar(year, month, activityStartTime, zf::Clock::instance().now());
}
