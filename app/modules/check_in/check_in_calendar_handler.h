#pragma once

#include "base/api/check_in_api.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

// Builds the month grids of the check-in calendar: whole weeks from Monday to Sunday, the days
// of the neighbouring months as `future` cells, each day of the month with a base status from
// today and the activity's start, then the days the backend reports laid over them. Only the
// backend grants make-up: no base cell can be made up until a reported day says so.
class CheckInCalendarHandler
{
public:
    explicit CheckInCalendarHandler(CheckInApi api) : m_api(api) {}

    // The month's grid (month 1 to 12) with the backend's days merged in; never fails: an
    // exception shows the snackbar "错误" and answers a fresh base grid.
    QCoro::Task<QList<CalendarDay>> loadCalendar(int year, int month, std::optional<QDateTime> activityStartTime);

    // The base grid, today being the local date of `now`.
    static QList<CalendarDay> _generateMonthCalendar(int year, int month, const std::optional<QDateTime> &activityStartTime,
                                                     const QDateTime &now);
    // The grid with the reported days put in place of their cells; an unsuccessful reply leaves it
    // as it is. A reported day keeps a `past` base cell `past` (with the reported figures).
    QCoro::Task<QList<CalendarDay>> _updateCalendarWithCheckInStatus(int year, int month, QList<CalendarDay> grid);
    // The merge step alone.
    static void mergeReportedDays(QList<CalendarDay> &grid, const QList<CalendarDay> &reported);

    // "yyyy-MM-dd" with a plain decimal year.
    static QString dateText(const QDate &date);

private:
    CheckInApi m_api;
};
