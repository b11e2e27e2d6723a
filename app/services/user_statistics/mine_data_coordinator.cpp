#include "mine_data_coordinator.h"

#include "global/services/announcement_service.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "service_replies.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

using service_replies::parsedJson;
using service_replies::signedIn;
using service_replies::sp;

const QString kTag = QStringLiteral("MineDataCoordinator");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

MineDataCoordinator::MineDataCoordinator(UserProfileService &profiles, LeaderboardService &leaderboard)
    : m_profiles(profiles), m_leaderboard(leaderboard)
{
}

std::optional<LeaderboardUserDto> MineDataCoordinator::userRowOf(const LeaderboardResponseDto &page)
{
    if (page.isInTopHundred) {
        for (const LeaderboardUserDto &row : page.topUsers)
            if (row.isCurrentUser)
                return row;
        log(QStringLiteral("在排行榜前100名中未找到当前用户"));
        return std::nullopt;
    }
    return page.currentUser;
}

QCoro::Task<MineLoadResult> MineDataCoordinator::loadData(MineLoadOptions options)
{
    std::exception_ptr failure;
    try {
        if (!signedIn()) {
            MineLoadResult result{.success = true};
            if (options.loadFeatureServices)
                result.featureServices = _loadFeatureServicesInternal();
            co_return result;
        }
        const std::optional<QString> userId = UserManager::_instance().userInfo.value().userId;
        if (!userId || userId->isEmpty())
            co_return MineLoadResult{.success = false, .errorMessage = QStringLiteral("用户信息为空")};

        MineLoadResult result{.success = true};
        // The first group: the profile and the feature entries (the entries are at hand at once).
        if (options.loadFeatureServices)
            result.featureServices = _loadFeatureServicesInternal();
        if (options.loadUserProfile) {
            auto profile = _loadUserProfileInternal(options.loadStatistics);
            result.userProfile = co_await profile;
        }
        // The second group.
        if (options.loadInBackground) {
            _loadBackgroundData(options); // not awaited; it logs its own failure
        } else {
            auto announcements = options.checkUnreadAnnouncements ? std::optional(_checkUnreadAnnouncementsInternal()) : std::nullopt;
            auto ranking = options.loadUserRanking ? std::optional(_loadUserRankingInternal()) : std::nullopt;
            if (announcements)
                co_await *announcements;
            if (ranking)
                result.userRanking = co_await *ranking;
        }
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printErrorStack(QStringLiteral("加载数据失败: ") + zf::errorText(failure), QString(), kTag);
    co_return MineLoadResult{.success = false, .errorMessage = zf::errorText(failure)};
}

QList<FeatureService> MineDataCoordinator::_loadFeatureServicesInternal()
{
    try {
        return UserProfileService::getFeatureServices();
    } catch (...) {
        log(QStringLiteral("加载功能服务失败: ") + zf::errorText(std::current_exception()));
    }
    return {};
}

QCoro::Task<std::optional<UserProfile>> MineDataCoordinator::_loadUserProfileInternal(bool withStatistics)
{
    std::exception_ptr failure;
    try {
        auto call = m_profiles.getUserProfile(!withStatistics);
        co_return co_await call;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("加载用户资料失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<void> MineDataCoordinator::_checkUnreadAnnouncementsInternal()
{
    if (!signedIn())
        co_return;
    std::exception_ptr failure;
    try {
        if (auto *announcements = zf::Container::instance().tryFind<AnnouncementService>()) {
            auto call = announcements->checkUnreadAnnouncements();
            co_await call;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("检查未读公告失败: ") + zf::errorText(failure));
}

QCoro::Task<std::optional<LeaderboardUserDto>> MineDataCoordinator::_loadUserRankingInternal()
{
    if (!signedIn())
        co_return std::nullopt;
    std::exception_ptr failure;
    try {
        auto call = m_leaderboard.getLeaderboard(false, 1, 20);
        const std::optional<LeaderboardResponseDto> page = co_await call;
        if (!page)
            co_return std::nullopt;
        co_return userRowOf(*page);
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("加载用户排名信息失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<std::optional<LeaderboardUserDto>> MineDataCoordinator::_loadBackgroundData(MineLoadOptions options)
{
    std::exception_ptr failure;
    try {
        auto announcements = options.checkUnreadAnnouncements ? std::optional(_checkUnreadAnnouncementsInternal()) : std::nullopt;
        auto ranking = options.loadUserRanking ? std::optional(_loadUserRankingInternal()) : std::nullopt;
        if (announcements)
            co_await *announcements;
        std::optional<LeaderboardUserDto> row;
        if (ranking)
            row = co_await *ranking;
        co_return row;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("后台数据加载失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}
