#pragma once

#include "base/api/check_in_api.h"
#include "base/bean/statistics_beans.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

// The signed-in user's learning statistics for every page: fetched from the backend, kept in
// memory for 300 seconds, the day figures taken from the user's check-in calendar (or, when that
// cannot be had, from the local day store with today's figures of the reply), the streak from
// the user record. After each fetch today's figures go into the local day store. One instance for
// the process.
class LearningStatisticsService
{
public:
    static inline const QString statisticsPath = QStringLiteral("/api/learning/statistics");
    static constexpr int cacheSeconds = 300;
    static constexpr int dailyWordTarget = 200;

    static LearningStatisticsService &instance();

    LearningStatisticsService();

    // Null while signed out, or when nothing was ever fetched and this fetch failed; a failure
    // answers the last statistics fetched for this user.
    QCoro::Task<std::optional<LearningStatisticsDto>> getLearningStatistics();

    // The last statistics fetched for the signed-in user, without a request.
    std::optional<LearningStatisticsDto> cachedStatistics() const;

    static QList<LearningAchievement> buildAchievements(const LearningStatisticsDto &statistics);
    // Today's words against 200, in percent, 0..100.
    static double getTodayProgressPercentage(const LearningStatisticsDto &statistics);
    // "59分钟", "1小时", "1小时30分钟".
    static QString formatLearningDuration(int minutes);
    // Red, green, blue and alpha of a time slot's colour.
    static std::array<int, 4> getTimeSlotColor(const QString &label);
    // Rounds halves away from zero.
    static int roundHalfAway(double value);

    // Drops the memory cache and lets the next fetch send a request.
    void clearCache();
    // Clears the local day records of `userId` (the current user when empty).
    QCoro::Task<void> clearLocalStorage(QString userId = QString());

    CheckInApi &checkInApi() { return m_checkIn; }

private:
    QCoro::Task<std::optional<LearningStatisticsDto>> fetch();
    QCoro::Task<std::optional<LearningStatisticsDto>> overridePanelFieldsFromCheckIn(LearningStatisticsDto statistics);
    QCoro::Task<std::optional<QHash<QString, CalendarDay>>> fetchCheckInDayMap(QDate start, QDate end);
    static QList<LearningDayRecordDto> buildRecordsFromCheckIn(const QHash<QString, CalendarDay> &days, const QDate &start,
                                                               const QDate &end);
    LearningStatisticsDto mergeWithLocalData(const LearningStatisticsDto &statistics) const;
    QCoro::Task<void> saveTodayDataToLocal(LearningStatisticsDto statistics);

    CheckInApi m_checkIn;
    std::optional<LearningStatisticsDto> m_cached;
    QString m_cachedUserId; // whose statistics the cache holds
    std::optional<QDateTime> m_fetchedAt;
    // The fetch on its way; only that fetch clears it. A caller answered from the cache while it is
    // out leaves it set, so a further caller in the same wait does not send the request again.
    quint64 m_inFlight = 0;
    quint64 m_nextFetch = 0;
};
