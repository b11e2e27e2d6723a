#pragma once

#include "base/bean/statistics_beans.h"
#include "base/model/api_response.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The ranking of users by the people they invited, per ranking type and time range, kept an
// hour in memory and in the preferences store, per user. One instance for the process.
class InviteRankingService
{
public:
    static inline const QString rankingPath = QStringLiteral("/api/invite/ranking");
    static inline const QString defaultTimeRange = QStringLiteral("current_month");
    static constexpr qint64 cacheSeconds = 60 * 60;

    static InviteRankingService &instance();

    static QString cacheKey(const QString &userId, const QString &type, const std::optional<QString> &timeRange);
    static QString cacheTimestampKey(const QString &userId, const QString &type, const std::optional<QString> &timeRange);

    // Null while signed out and on any failure; an empty list is an answer like any other.
    QCoro::Task<std::optional<QList<InviteRankingDto>>> getInviteRanking(bool forceRefresh, std::optional<QString> timeRange,
                                                                         QString type);
    // Empties the memory cache only: the stored entries serve again while fresh.
    void clearAllCache();
    // Drops every kept ranking of `userId` (the current user when empty), in memory and stored:
    // the user's own row shows a new name or picture from the next load on.
    QCoro::Task<void> clearUserCache(QString userId = QString());

    // The reply's envelope in any of its forms: a bare array of rows, an object whose "data" is
    // an array, one row or nothing, or any other envelope.
    static ApiResponse<QList<InviteRankingDto>> decodeReply(const Json &json);

private:
    std::optional<QList<InviteRankingDto>> fromCache(const QString &key, const QString &stampKey);

    QHash<QString, QList<InviteRankingDto>> m_memory;
};
