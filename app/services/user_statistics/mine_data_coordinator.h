#pragma once

#include "base/bean/statistics_beans.h"
#include "base/bean/user_beans.h"
#include "leaderboard_service.h"
#include "user_profile_service.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// What one load of the me tab asks for.
struct MineLoadOptions
{
    bool loadUserProfile = false;
    bool loadStatistics = false; // the profile's learning figures (0 without)
    bool loadFeatureServices = false;
    bool checkUnreadAnnouncements = false;
    bool loadUserRanking = false;
    bool silent = false; // for the me tab: no error toast
    bool loadInBackground = false; // announcements and ranking without waiting for them
};

struct MineLoadResult
{
    std::optional<UserProfile> userProfile;
    QList<FeatureService> featureServices;
    std::optional<LeaderboardUserDto> userRanking;
    bool success = false;
    std::optional<QString> errorMessage;
};

// Loads, in one call, what the me tab shows: the profile, the feature grid, the unread
// announcements and the user's own leaderboard row. Keeps nothing between calls.
class MineDataCoordinator
{
public:
    explicit MineDataCoordinator(UserProfileService &profiles = UserProfileService::instance(),
                                 LeaderboardService &leaderboard = LeaderboardService::instance());

    QCoro::Task<MineLoadResult> loadData(MineLoadOptions options);
    std::optional<RankChange> getRankChange() const { return m_leaderboard.rankChange(); }

    // The user's row of a leaderboard page: in the top list while `isInTopHundred`, else the
    // page's own `currentUser`.
    static std::optional<LeaderboardUserDto> userRowOf(const LeaderboardResponseDto &page);

private:
    QCoro::Task<std::optional<UserProfile>> _loadUserProfileInternal(bool withStatistics);
    // The feature grid's entries; a failure gives none.
    static QList<FeatureService> _loadFeatureServicesInternal();
    QCoro::Task<void> _checkUnreadAnnouncementsInternal();
    QCoro::Task<std::optional<LeaderboardUserDto>> _loadUserRankingInternal();
    QCoro::Task<std::optional<LeaderboardUserDto>> _loadBackgroundData(MineLoadOptions options);

    UserProfileService &m_profiles;
    LeaderboardService &m_leaderboard;
};
