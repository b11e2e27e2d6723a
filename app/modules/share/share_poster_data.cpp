/*
 * Small lookups and fallbacks for poster content: type names, statistics by label, and a display
 * name and avatar letter that stay usable when the nickname is empty.
 */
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
    // Reached only by a value that matches no case.
    return QString();
}

// Scans in list order, so the first of duplicate labels wins; the match is exact.
std::optional<QString> SharePosterData::stat(const QString &label) const
{
    for (const auto &row : stats)
        if (row.first == label)
            return row.second;
    return std::nullopt;
}

QString posterNickname(const QString &nickname)
{
    return nickname.isEmpty() ? QStringLiteral("俄语学习者") : nickname;
}

// "anna" gives "A"; a leading emoji stored as two code units is taken whole.
QString posterAvatarLetter(const QString &nickname)
{
    if (nickname.isEmpty())
        return QStringLiteral("俄");
    // A whole character: a surrogate pair stays together.
    const int length = nickname.at(0).isHighSurrogate() && nickname.size() > 1 ? 2 : 1;
    return nickname.left(length).toUpper();
}
