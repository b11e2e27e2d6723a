/*
 * Checks the month grid of CheckInCalendarHandler in its two stages and then as a whole.
 * _generateMonthCalendar builds the base grid from a month, an optional activity start and the
 * current time, mergeReportedDays lays the backend's days over it in place, and loadCalendar
 * yields the result for a backend reply. Since the border between two days depends on the local
 * time zone, most grid tests set it with ZoneScope and pass the time in. Many checks address cells
 * by index: March 2025 begins on a Saturday, so its day d sits at 5 + d - 1.
 */
#include <gtest/gtest.h>

#include "check_in_fixture.h"
#include "zone_scope.h"

#include "modules/check_in/check_in_calendar_handler.h"

#include <QJsonArray>

namespace {

// Reduces a grid to its dates so that a run of cells can be compared in one expectation.
QStringList dates(const QList<CalendarDay> &grid)
{
    QStringList list;
    for (const CalendarDay &day : grid)
        list << day.date;
    return list;
}

// Whole weeks from Monday: the month's shape in the zones the tests run in.
TEST(CheckInGrid, MonthsInWholeWeeks)
{
    struct Case
    {
        int year;
        int month;
        int cells;
        const char *first;
        const char *last;
    };
    for (const char *zone : {"Asia/Shanghai", "Europe/Berlin"}) {
        ZoneScope scope(zone);
        const QDateTime now = ZoneScope::at(zone, QDate(2025, 6, 15), QTime(12, 0));
        // The cell count is the leading days plus the month's length, rounded up to whole weeks.
        // February 2021 starts on a Monday and fills 28 cells exactly; June 2025 starts on a
        // Sunday, so 6 + 30 = 36 becomes 42; March 2025 gives 5 + 31 = 36, also 42; January 2026
        // gives 3 + 31 = 34, so 35. March also holds Berlin's 23-hour day, on which stepping by
        // hours instead of dates could repeat or skip a cell.
        for (const Case &c : {Case{2021, 2, 28, "2021-02-01", "2021-02-28"}, Case{2025, 6, 42, "2025-05-26", "2025-07-06"},
                              Case{2025, 3, 42, "2025-02-24", "2025-04-06"}, Case{2026, 1, 35, "2025-12-29", "2026-02-01"}}) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
            const QList<CalendarDay> grid = CheckInCalendarHandler::_generateMonthCalendar(c.year, c.month, std::nullopt, now);
            // Stops here on a wrong size, because first and last below must not be called on an
            // empty list.
            ASSERT_EQ(grid.size(), c.cells);
            EXPECT_EQ(grid.first().date, c.first);
            EXPECT_EQ(grid.last().date, c.last);
            EXPECT_EQ(QDate::fromString(grid.first().date, Qt::ISODate).dayOfWeek(), 1);
        }
    }
    const QList<CalendarDay> january = CheckInCalendarHandler::_generateMonthCalendar(2026, 1, std::nullopt, QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    EXPECT_EQ(dates(january).mid(0, 4), QStringList({"2025-12-29", "2025-12-30", "2025-12-31", "2026-01-01"}));
    // 29 December lies before today, 15 January, and no start is given, yet the cell is future:
    // the rule for neighbouring months goes before the comparison with today.
    EXPECT_EQ(january[0].status, CheckInDayStatus::future) << "the neighbouring month's days";
    EXPECT_EQ(CheckInCalendarHandler::dateText(QDate(2025, 3, 9)), "2025-03-09");
}

// Base statuses: before the activity's start past, before today available but not to be made up
// (only the backend grants that), today available, later future.
TEST(CheckInGrid, BaseStatusesFromTodayAndTheStart)
{
    ZoneScope scope("Asia/Shanghai");
    const QDateTime now = ZoneScope::at("Asia/Shanghai", QDate(2025, 3, 15), QTime(9, 0));
    // The start is the 10th at midnight, so the 9th is the last past day and the 10th itself
    // already counts as available.
    const QDateTime start = ZoneScope::at("Asia/Shanghai", QDate(2025, 3, 10), QTime(0, 0));
    const QList<CalendarDay> grid = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, start, now);
    // The five cells in front are 24 to 28 February, so day(1) reads index 5 and day(15) index 19.
    const auto day = [&grid](int d) { return grid[5 + d - 1]; }; // 1 March is a Saturday
    ASSERT_EQ(day(1).date, "2025-03-01");
    EXPECT_EQ(day(9).status, CheckInDayStatus::past);
    EXPECT_EQ(day(10).status, CheckInDayStatus::available);
    EXPECT_FALSE(day(10).canMakeUp);
    EXPECT_EQ(day(14).status, CheckInDayStatus::available);
    EXPECT_EQ(day(15).status, CheckInDayStatus::available);
    EXPECT_EQ(day(16).status, CheckInDayStatus::future);
    // The base grid knows dates and statuses only; make-up rights, figures and times come in with
    // the merge.
    for (const CalendarDay &cell : grid)
        EXPECT_FALSE(cell.canMakeUp || cell.isMakeUp || cell.learnedWords || cell.checkInTime) << cell.date.toStdString();

    // A start at 22:30 UTC on the 9th is 06:30 on the 10th in Shanghai and 23:30 on the 9th in
    // Berlin (an hour ahead of UTC in March).
    const QDateTime utcStart(QDate(2025, 3, 9), QTime(22, 30), Qt::UTC);
    // The start is compared as a local date, not as a moment or a UTC date: in UTC it would still
    // be the 9th.
    const QList<CalendarDay> shifted = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, utcStart, now);
    EXPECT_EQ(shifted[5 + 9 - 1].status, CheckInDayStatus::past);
    EXPECT_EQ(shifted[5 + 10 - 1].status, CheckInDayStatus::available);
    {
        // In Berlin the same now is 02:00 on the 15th, so today does not move and only the start's
        // local date makes the difference.
        ZoneScope berlin("Europe/Berlin");
        const QList<CalendarDay> there = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, utcStart, now);
        EXPECT_EQ(there[5 + 9 - 1].status, CheckInDayStatus::available) << "still the 9th in Berlin";
    }
    // Without a start there is no lower border, so the days from the 1st to the 14th stay
    // available.
    const QList<CalendarDay> none = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, std::nullopt, now);
    EXPECT_TRUE(std::none_of(none.cbegin(), none.cend(), [](const CalendarDay &d) { return d.status == CheckInDayStatus::past; }));
}

// Today moves at local midnight, also on the night summer time begins.
TEST(CheckInGrid, TodayTurnsAtLocalMidnight)
{
    struct Case
    {
        const char *zone;
        QDate date;
    };
    // In Berlin the clocks go forward at 02:00 on 30 March, a few hours after the midnight tested
    // here.
    for (const Case &c : {Case{"Asia/Shanghai", QDate(2025, 3, 14)}, Case{"Europe/Berlin", QDate(2025, 3, 29)}}) {
        SCOPED_TRACE(c.zone);
        ZoneScope scope(c.zone);
        const QDateTime before = ZoneScope::at(c.zone, c.date, QTime(23, 59, 59));
        const QDateTime after = ZoneScope::at(c.zone, c.date.addDays(1), QTime(0, 0));
        const QString today = CheckInCalendarHandler::dateText(c.date);
        const QString tomorrow = CheckInCalendarHandler::dateText(c.date.addDays(1));
        // A date that is not in the grid gives past. These grids have no start and so no past
        // cells, which means a missing date fails the expectations instead of slipping through.
        const auto status = [](const QList<CalendarDay> &grid, const QString &date) {
            for (const CalendarDay &day : grid)
                if (day.date == date)
                    return day.status;
            return CheckInDayStatus::past;
        };
        // The two grids differ by one second of now, which is enough to turn the next day from
        // future to available.
        const QList<CalendarDay> late = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, std::nullopt, before);
        const QList<CalendarDay> early = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, std::nullopt, after);
        EXPECT_EQ(status(late, tomorrow), CheckInDayStatus::future);
        EXPECT_EQ(status(early, tomorrow), CheckInDayStatus::available);
        EXPECT_EQ(status(early, today), CheckInDayStatus::available);
    }
}

// The backend's days replace their cells; a past cell stays past with the reported figures; days
// that match no cell are ignored; of two reports for one date the later counts.
TEST(CheckInGrid, ReportedDaysAreMergedIn)
{
    ZoneScope scope("Asia/Shanghai");
    const QDateTime now = ZoneScope::at("Asia/Shanghai", QDate(2025, 3, 15), QTime(9, 0));
    QList<CalendarDay> grid = CheckInCalendarHandler::_generateMonthCalendar(2025, 3, ZoneScope::at("Asia/Shanghai", QDate(2025, 3, 10), QTime(0, 0)), now);
    // The 5th lies before the start on the 10th, so its cell keeps past and no make-up right but
    // takes the 30 words. The 13th is reported twice, first missed and then checked. The day in
    // 2031 has no cell and must not add one, so the size stays 42.
    CheckInCalendarHandler::mergeReportedDays(
        grid, {CalendarDay{.date = "2025-03-05", .status = CheckInDayStatus::checked, .canMakeUp = true, .learnedWords = 30},
               CalendarDay{.date = "2025-03-12", .status = CheckInDayStatus::missed, .canMakeUp = true},
               CalendarDay{.date = "2025-03-13", .status = CheckInDayStatus::missed},
               CalendarDay{.date = "2025-03-13", .status = CheckInDayStatus::checked, .isMakeUp = true, .checkInTime = "t"},
               CalendarDay{.date = "2031-01-01", .status = CheckInDayStatus::checked}});
    const auto day = [&grid](int d) { return grid[5 + d - 1]; };
    EXPECT_EQ(day(5).status, CheckInDayStatus::past);
    EXPECT_FALSE(day(5).canMakeUp);
    EXPECT_EQ(day(5).learnedWords, 30);
    EXPECT_EQ(day(12).status, CheckInDayStatus::missed);
    EXPECT_TRUE(day(12).canMakeUp);
    EXPECT_EQ(day(13).status, CheckInDayStatus::checked);
    EXPECT_TRUE(day(13).isMakeUp);
    // The time is carried over as plain text; nothing on the way tries to read it as a time.
    EXPECT_EQ(day(13).checkInTime, "t");
    EXPECT_EQ(grid.size(), 42);
}

using CheckInCalendarLoadTest = CheckInFixture;

// A failed or unsuccessful reply, or one whose data is no list, leaves the base grid without a
// word; a good one is merged.
TEST_F(CheckInCalendarLoadTest, FailuresGiveTheBaseGridQuietly)
{
    // Puts 4 March before today, so that the base grid would show it as an ordinary available day.
    time.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    CheckInCalendarHandler handler{CheckInApi()};
    // The four failures are an HTTP error, a reply without success, an empty body, and a success
    // whose data is a single object where a list is expected.
    for (const zt::StandInFault &fault : {zt::StandInFault{.status = 500}, zt::StandInFault{.body = QByteArray(R"({"success":false,"code":5000})")},
                                          zt::StandInFault{.body = QByteArray()},
                                          zt::StandInFault{.body = QByteArray(R"({"success":true,"code":2000,"data":{"date":"2025-03-04"}})")}}) {
        backend.setFault(CheckInApi::calendarPath, fault);
        const auto grid = drive(handler.loadCalendar(2025, 3, std::nullopt));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->size(), 42);
        // Index 5 + 3 is 4 March, the day the last fault names; a right to make it up here would
        // mean that the malformed data got through.
        EXPECT_FALSE(grid->at(5 + 3).canMakeUp);
        // The fault has to go before the good reply below, which would otherwise stay hidden
        // behind it.
        backend.clearFaults();
    }
    // Checked once after the loop, so it covers the four failures together.
    EXPECT_EQ(Snackbar::instance().shownCount(), 0);
    // The same day as in the malformed reply, now inside a list, and this time it is merged.
    answer(CheckInApi::calendarPath, ok(QJsonArray{QJsonObject{{"date", "2025-03-04"}, {"status", "MISSED"}, {"canMakeUp", true}}}));
    const auto grid = drive(handler.loadCalendar(2025, 3, std::nullopt));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->at(5 + 3).status, CheckInDayStatus::missed);
    EXPECT_TRUE(grid->at(5 + 3).canMakeUp);
}

} // namespace
