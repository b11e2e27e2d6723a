#include "share_poster_data.h"

QString sharePosterTypeText(SharePosterType type)
{
    switch (type) {
    case SharePosterType::learningAchievement:
        return QStringLiteral("SharePosterType.learningAchievement");
    case SharePosterType::statistics:
        return QStringLiteral("SharePosterType.statistics");
    case SharePosterType::dailyCheckIn:
        return QStringLiteral("SharePosterType.dailyCheckIn");
    case SharePosterType::inviteFriend:
        return QStringLiteral("SharePosterType.inviteFriend");
    case SharePosterType::milestoneAchievement:
        return QStringLiteral("SharePosterType.milestoneAchievement");
    }
    return QString();
}

std::optional<QString> SharePosterData::stat(const QString &label) const
{
    for (const auto &row : stats)
        if (row.first == label)
            return row.second;
    return std::nullopt;
}
