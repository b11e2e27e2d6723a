#include "leaderboard_service.h"

#include "base/bean/bean_fields.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "global/services/auth_service.h"
#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "service_replies.h"
#include "statistics_days.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

namespace {

using service_replies::parsedJson;
using service_replies::signedIn;
using service_replies::sp;

const QString kTag = QStringLiteral("LeaderboardService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A local time stamp, as the rank history stores it.
struct Stamp
{
    Json write(const QDateTime &time) const { return bean_json::write(statistics_days::localStamp(time)); }
};

using bean_json::field;

// Written here; read in code, since the two keys are required together.
constexpr bean_json::BeanFields rankHistoryFields{
    "RankHistory",
    field("rank", &RankHistory::rank),
    field("date", &RankHistory::date, Stamp{}),
};

} // namespace

RankHistory RankHistory::fromJson(const Json &json)
{
    bean_json::requireObject(json, "RankHistory");
    const std::optional<int> rank = bean_json::integer<int>(json, "rank");
    const std::optional<QString> date = bean_json::text(json, "date");
    if (!rank || !date)
        throw DecodeError("RankHistory needs rank and date");
    const QDateTime time = statistics_days::parseStamp(*date);
    if (!time.isValid())
        throw DecodeError("RankHistory date is no time");
    return {*rank, time};
}

Json RankHistory::toJson() const { return bean_json::encodeFields(*this, rankHistoryFields); }

LeaderboardService &LeaderboardService::instance() { return zf::Container::instance().service<LeaderboardService>(); }

QString LeaderboardService::cacheKey(const QString &userId) { return QStringLiteral("leaderboard_cache_") + userId; }
QString LeaderboardService::cacheTimestampKey(const QString &userId) { return QStringLiteral("leaderboard_cache_timestamp_") + userId; }
QString LeaderboardService::rankHistoryKey(const QString &userId) { return QStringLiteral("rank_history_") + userId; }

QCoro::Task<std::optional<LeaderboardResponseDto>> LeaderboardService::getLeaderboard(bool forceRefresh, int page, int pageSize)
{
    if (!signedIn()) {
        log(QStringLiteral("用户未登录，无法获取排行榜"));
        co_return std::nullopt;
    }
    const QString userId = UserManager::_instance().getUserid();
    if (!forceRefresh && page == 1) {
        if (std::optional<LeaderboardResponseDto> cached = fromCache(userId)) {
            log(QStringLiteral("从缓存加载排行榜数据（第1页）"));
            co_return cached;
        }
    }
    std::exception_ptr failure;
    try {
        const QString path = leaderboardPath + QStringLiteral("?page=") + QString::number(page) + QStringLiteral("&pageSize=") +
                             QString::number(pageSize);
        GetArgs<ApiResponse<LeaderboardResponseDto>> args;
        args.decoder = [](const Json &json) {
            return ApiResponse<LeaderboardResponseDto>::object(json, &LeaderboardResponseDto::fromJson);
        };
        auto call = ::httpUtils().get(path, std::move(args));
        const HttpResponse<ApiResponse<LeaderboardResponseDto>> response = co_await call;
        const std::optional<LeaderboardResponseDto> data =
            service_replies::acceptedData(response, kTag, QStringLiteral("排行榜API业务错误"));
        if (!data)
            co_return std::nullopt;
        const LeaderboardResponseDto result = *data;
        // The page belongs to the user who asked; one who signed out meanwhile gets nothing kept.
        if (page == 1 && signedIn() && UserManager::_instance().getUserid() == userId) {
            co_await saveToCache(userId, result);
            co_await saveRankHistory(userId, result);
        }
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("获取排行榜失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

std::optional<LeaderboardResponseDto> LeaderboardService::fromCache(const QString &userId)
{
    try {
        const QString text = sp().getString(cacheKey(userId));
        const QString stamp = sp().getString(cacheTimestampKey(userId));
        if (text.isEmpty() || stamp.isEmpty())
            return std::nullopt;
        const QDateTime savedAt = statistics_days::parseStamp(stamp);
        if (!savedAt.isValid())
            throw DecodeError("unreadable cache time");
        // Counted to the millisecond: a page saved a day and half a second ago is past its day.
        if (savedAt.msecsTo(zf::Clock::instance().now()) > cacheSeconds * 1000) {
            log(QStringLiteral("缓存已过期"));
            clearCache(userId); // not awaited
            return std::nullopt;
        }
        return LeaderboardResponseDto::fromJson(parsedJson(text));
    } catch (...) {
        log(QStringLiteral("读取缓存失败: ") + zf::errorText(std::current_exception()));
        clearCache(userId); // not awaited
        return std::nullopt;
    }
}

QCoro::Task<void> LeaderboardService::saveToCache(QString userId, LeaderboardResponseDto page)
{
    std::exception_ptr failure;
    try {
        const QString key = cacheKey(userId);
        const QString text = QString::fromStdString(page.toJson().dump());
        co_await sp().setString(key, text);
        const QString stampKey = cacheTimestampKey(userId);
        const QString stamp = statistics_days::localStamp(zf::Clock::instance().now());
        co_await sp().setString(stampKey, stamp);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("保存缓存失败: ") + zf::errorText(failure));
}

QCoro::Task<void> LeaderboardService::saveRankHistory(QString userId, LeaderboardResponseDto page)
{
    if (userId.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        std::optional<int> current;
        for (const LeaderboardUserDto &row : page.topUsers)
            if (row.isCurrentUser) {
                current = row.rank;
                break;
            }
        if (!current && page.currentUser)
            current = page.currentUser->rank;
        if (!current) {
            log(QStringLiteral("无法获取当前用户排名"));
            co_return;
        }
        std::optional<RankHistory> stored;
        try {
            const QString text = sp().getString(rankHistoryKey(userId));
            if (!text.isEmpty())
                stored = RankHistory::fromJson(parsedJson(text));
        } catch (...) {
            log(QStringLiteral("解析历史排名失败: ") + zf::errorText(std::current_exception()));
        }
        const QDateTime now = zf::Clock::instance().now();
        const bool sameDay = stored && stored->date.toLocalTime().date() == now.toLocalTime().date();
        const std::optional<int> previous = stored ? std::optional<int>(stored->rank) : std::nullopt;
        if (!sameDay) {
            const QString key = rankHistoryKey(userId);
            const QString text = QString::fromStdString(RankHistory{*current, now}.toJson().dump());
            co_await sp().setString(key, text);
        }
        if (!previous || *previous == *current) {
            m_rankChange.reset();
        } else {
            m_rankChange = RankChange{*previous - *current};
            log(QStringLiteral("排名变化: ") + (m_rankChange->isUp() ? QStringLiteral("上升") : QStringLiteral("下降")) +
                QString::number(m_rankChange->absoluteChange()) + QStringLiteral(" 名 (") + QString::number(*previous) +
                QStringLiteral(" -> ") + QString::number(*current) + u')');
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("保存排名历史失败: ") + zf::errorText(failure));
}

QCoro::Task<void> LeaderboardService::clearCache(QString userId)
{
    std::exception_ptr failure;
    try {
        const QString key = cacheKey(userId);
        co_await sp().remove(key);
        const QString stampKey = cacheTimestampKey(userId);
        co_await sp().remove(stampKey);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("清除缓存失败: ") + zf::errorText(failure));
}

QCoro::Task<void> LeaderboardService::clearFirstPageCache(QString userId)
{
    if (userId.isEmpty())
        userId = UserManager::_instance().getUserid();
    co_await clearCache(userId);
}

QCoro::Task<void> LeaderboardService::clearAllCache(QString userId)
{
    if (userId.isEmpty())
        userId = UserManager::_instance().getUserid();
    co_await clearCache(userId);
    std::exception_ptr failure;
    try {
        const QString key = rankHistoryKey(userId);
        co_await sp().remove(key);
    } catch (...) {
        failure = std::current_exception();
    }
    m_rankChange.reset();
    if (failure)
        log(QStringLiteral("清除排名历史失败: ") + zf::errorText(failure));
}
