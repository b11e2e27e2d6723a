#pragma once

#include "base/bean/statistics_beans.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// How the user's rank moved since the first rank recorded on an earlier day: previous minus
// current, so positive is up. Never 0 (an unchanged rank gives no change at all).
struct RankChange
{
    int change = 0;
    int absoluteChange() const { return change < 0 ? -change : change; }
    bool isUp() const { return change > 0; }
};

// The user's rank on a day, as kept between runs.
struct RankHistory
{
    int rank = 0;
    QDateTime date;

    // Both keys required.
    static RankHistory fromJson(const Json &json);
    Json toJson() const;
};

// The learning leaderboard, page by page; page 1 kept for 24 hours per user, and the user's own
// rank once a day so that its movement can be told. One instance for the process.
class LeaderboardService
{
public:
    static inline const QString leaderboardPath = QStringLiteral("/api/leaderboard");
    static constexpr qint64 cacheSeconds = 24 * 60 * 60;

    static LeaderboardService &instance();

    static QString cacheKey(const QString &userId);
    static QString cacheTimestampKey(const QString &userId);
    static QString rankHistoryKey(const QString &userId);

    // Null while signed out and on any failure. Page 1 without forcing comes from the cache
    // while it is fresh; a page 1 from the network refreshes the cache and the rank history.
    QCoro::Task<std::optional<LeaderboardResponseDto>> getLeaderboard(bool forceRefresh, int page, int pageSize);

    // Removes page 1's cache and the rank history of `userId` (the current user when empty) and
    // forgets the rank change.
    QCoro::Task<void> clearAllCache(QString userId = QString());

    // Removes page 1's cache of `userId` (the current user when empty), keeping the rank history:
    // the user's own rows show a new name or picture from the next load on.
    QCoro::Task<void> clearFirstPageCache(QString userId = QString());

    std::optional<RankChange> rankChange() const { return m_rankChange; }

private:
    std::optional<LeaderboardResponseDto> fromCache(const QString &userId);
    QCoro::Task<void> clearCache(QString userId);
    QCoro::Task<void> saveToCache(QString userId, LeaderboardResponseDto page);
    QCoro::Task<void> saveRankHistory(QString userId, LeaderboardResponseDto page);

    std::optional<RankChange> m_rankChange;
};
