#pragma once

#include "base/bean/statistics_beans.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

// The learning figures of single days, per user, on this installation only: today's record, the
// last seven days and a 30-day calendar, under "learning_statistics_<user id>_<suffix>". Every
// list it writes or gives has one record per calendar day of its window, newest first.
class LearningStatisticsStorageService
{
public:
    static inline const QString todaySuffix = QStringLiteral("today");
    static inline const QString sevenDaysSuffix = QStringLiteral("recent_seven_days");
    static inline const QString calendarSuffix = QStringLiteral("learning_calendar");

    static LearningStatisticsStorageService &instance();

    static QString storageKey(const QString &userId, const QString &suffix);

    // Stores `record` as today's entry and folds it into both lists of the current user; a
    // record of a day replaces the stored one (figures are never added up).
    QCoro::Task<void> saveTodayData(LearningDayRecordDto record);
    // Today back to six days ago (empty while the user id is empty).
    QList<LearningDayRecordDto> getRecentSevenDays() const;
    // Today back to 29 days ago.
    QList<LearningDayRecordDto> getLearningCalendar() const;
    // Removes the three entries of the current user, or of `userId` when one is given (the user
    // who has just signed out).
    QCoro::Task<void> clearUserData(QString userId = QString());

    // `days` records from today back: the stored one of each day, else an empty one.
    static QList<LearningDayRecordDto> completeWindow(const QList<LearningDayRecordDto> &stored, int days);

private:
    QList<LearningDayRecordDto> read(const QString &suffix, int days, const QString &failure) const;
    QCoro::Task<void> updateRecentSevenDays(QString userId, LearningDayRecordDto record);
    QCoro::Task<void> updateLearningCalendar(QString userId, LearningDayRecordDto record);
};
