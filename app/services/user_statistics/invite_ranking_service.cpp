/*
 * Fetches the invite ranking for the signed-in user and caches the rows twice, in m_memory and as
 * JSON text in the preferences. Both copies are judged by one stored time stamp. getInviteRanking
 * tries fromCache unless a refresh is forced, then posts the request, has decodeReply read the
 * answer and writes both copies. The keys are built from user, type and time range, which lets
 * clearUserCache find a user's entries by prefix. A failed fetch is logged and gives an empty
 * optional.
 */
#include "invite_ranking_service.h"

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

const QString kTag = QStringLiteral("InviteRankingService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A list gives one row per element and a lone object a list of one. Other JSON, such as a number,
// gives an empty list rather than an error.
QList<InviteRankingDto> rowsOf(const Json &data)
{
    QList<InviteRankingDto> rows;
    if (data.is_array())
        for (const Json &row : data)
            rows.append(InviteRankingDto::fromJson(row));
    else if (data.is_object())
        rows.append(InviteRankingDto::fromJson(data));
    return rows;
}

// Throws for an unreadable stamp instead of answering false, so that the caller can log it. The
// age must be below cacheSeconds; an entry exactly that old is stale.
bool fresh(const QString &stamp)
{
    const QDateTime savedAt = statistics_days::parseStamp(stamp);
    if (!savedAt.isValid())
        throw DecodeError("unreadable cache time");
    return savedAt.secsTo(zf::Clock::instance().now()) < InviteRankingService::cacheSeconds;
}

} // namespace

InviteRankingService &InviteRankingService::instance() { return zf::Container::instance().service<InviteRankingService>(); }

// A missing time range and the default one written out give the same key, so they share an entry.
// clearUserCache repeats this prefix and the order of the parts, so change them together.
QString InviteRankingService::cacheKey(const QString &userId, const QString &type, const std::optional<QString> &timeRange)
{
    return QStringLiteral("invite_ranking_cache_") + userId + u'_' + type + u'_' + timeRange.value_or(defaultTimeRange);
}

QString InviteRankingService::cacheTimestampKey(const QString &userId, const QString &type, const std::optional<QString> &timeRange)
{
    return QStringLiteral("invite_ranking_cache_timestamp_") + userId + u'_' + type + u'_' + timeRange.value_or(defaultTimeRange);
}

// Accepts several shapes of reply: null becomes a failure with code -1, a bare list becomes a
// success with its rows, and an object is read as an envelope.
ApiResponse<QList<InviteRankingDto>> InviteRankingService::decodeReply(const Json &json)
{
    ApiResponse<QList<InviteRankingDto>> response;
    if (json.is_null()) {
        response.success = false;
        response.message = QStringLiteral("响应数据为空");
        response.code = -1;
        response.data = QList<InviteRankingDto>();
        return response;
    }
    if (json.is_array()) {
        response.success = true;
        response.message = QStringLiteral("查询成功");
        response.code = 2000;
        response.data = rowsOf(json);
        return response;
    }
    if (json.is_object()) {
        const auto data = json.find("data");
        // Envelopes whose "data" is absent, null, a list or an object are read leniently here;
        // other kinds of "data", such as a string, go to the general decoder below.
        if (data == json.end() || data->is_null() || data->is_array() || data->is_object()) {
            const auto success = json.find("success");
            const auto message = json.find("message");
            const auto code = json.find("code");
            // Members that are missing or of the wrong type fall back on success: {"data": [a, b]}
            // gives true, code 2000 and two rows. An explicit false is kept, so {"success": false}
            // stays a failure with an empty list.
            response.success = success != json.end() && success->is_boolean() ? success->get<bool>() : true;
            response.message = message != json.end() && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                                               : QStringLiteral("查询成功");
            response.code = code != json.end() && code->is_number() ? code->get<double>() : 2000.0;
            response.data = data == json.end() || data->is_null() ? QList<InviteRankingDto>() : rowsOf(*data);
            return response;
        }
    }
    return ApiResponse<QList<InviteRankingDto>>::fromJson(json, [](const Json &data) { return rowsOf(data); });
}

std::optional<QList<InviteRankingDto>> InviteRankingService::fromCache(const QString &key, const QString &stampKey)
{
    try {
        // The stamp is read before the memory copy is looked up, because that copy carries no age
        // of its own.
        const QString stamp = sp().getString(stampKey);
        const auto memory = m_memory.constFind(key);
        if (memory != m_memory.cend()) {
            try {
                if (fresh(stamp))
                    return *memory;
            } catch (...) {
                log(QStringLiteral("解析内存缓存时间戳失败: ") + zf::errorText(std::current_exception()));
            }
        }
        // Without a stamp the age of the stored rows is unknown, so they are not used.
        if (stamp.isEmpty())
            return std::nullopt;
        // Stays false when the stamp cannot be read, which makes the stored rows a miss.
        bool isFresh = false;
        try {
            isFresh = fresh(stamp);
        } catch (...) {
            log(QStringLiteral("解析缓存时间戳失败: ") + zf::errorText(std::current_exception()));
        }
        const QString text = sp().getString(key);
        if (!isFresh || text.isEmpty())
            return std::nullopt;
        try {
            const Json json = parsedJson(text);
            // rowsOf would also take a lone object, but the cache is written as a list, so another
            // shape is rejected as damaged.
            if (!json.is_array())
                throw DecodeError("expected a list of rows");
            QList<InviteRankingDto> rows = rowsOf(json);
            // Refills the memory copy, so the next call with this key needs no parsing while the
            // stamp is fresh.
            m_memory.insert(key, rows);
            return rows;
        } catch (...) {
            log(QStringLiteral("解析缓存数据失败: ") + zf::errorText(std::current_exception()));
        }
    } catch (...) {
        log(QStringLiteral("读取缓存失败: ") + zf::errorText(std::current_exception()));
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QList<InviteRankingDto>>> InviteRankingService::getInviteRanking(bool forceRefresh,
                                                                                            std::optional<QString> timeRange,
                                                                                            QString type)
{
    if (!signedIn()) {
        log(QStringLiteral("用户未登录，无法获取邀请排行榜"));
        co_return std::nullopt;
    }
    const QString userId = UserManager::_instance().getUserid();
    const QString key = cacheKey(userId, type, timeRange);
    const QString stampKey = cacheTimestampKey(userId, type, timeRange);
    // A forced refresh skips only the reading; its rows still replace the cached ones.
    if (!forceRefresh)
        if (std::optional<QList<InviteRankingDto>> cached = fromCache(key, stampKey))
            co_return cached;
    std::exception_ptr failure;
    try {
        const InviteRankingRequest request{.type = type, .timeRange = timeRange};
        PostArgs<ApiResponse<QList<InviteRankingDto>>> args;
        args.decoder = &InviteRankingService::decodeReply;
        const PostBody body(request.toJson());
        auto call = ::httpUtils().post(rankingPath, body, std::move(args));
        HttpResponse<ApiResponse<QList<InviteRankingDto>>> response = co_await call;
        // An answer without a body reaches no decoder; it reads as the empty reply's envelope.
        if (response.statusCode && !response.data && response.bodyText.isEmpty())
            response.data = decodeReply(Json());
        const std::optional<QList<InviteRankingDto>> data =
            service_replies::acceptedData(response, kTag, QStringLiteral("邀请排行榜API业务错误"));
        // Returns before the cache is touched, so a refused reply leaves the earlier rows and
        // stamp in place.
        if (!data)
            co_return std::nullopt;
        const QList<InviteRankingDto> rows = *data;
        // Kept under the keys of the user who asked, also when the reply comes after a sign-out:
        // every key carries that user's id.
        m_memory.insert(key, rows);
        // A failed save is handled apart from the request: it is logged, and the fetched rows are
        // still returned.
        try {
            Json list = Json::array();
            for (const InviteRankingDto &row : rows)
                list.push_back(row.toJson());
            const QString text = QString::fromStdString(list.dump());
            // The rows go first and the stamp last. If writing the rows throws, the stamp is not
            // renewed, so old stored rows are not passed off as new.
            co_await sp().setString(key, text);
            const QString stamp = statistics_days::localStamp(zf::Clock::instance().now());
            co_await sp().setString(stampKey, stamp);
        } catch (...) {
            log(QStringLiteral("保存缓存失败: ") + zf::errorText(std::current_exception()));
        }
        co_return rows;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("获取邀请排行榜失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

// An empty id means the current user. The memory copies go first, so they are dropped even if the
// store fails afterwards; such a failure is logged and ends the removal.
QCoro::Task<void> InviteRankingService::clearUserCache(QString userId)
{
    if (userId.isEmpty())
        userId = UserManager::_instance().getUserid();
    // Every key of the user: the user id is followed by the type and the time range.
    const QString rows = QStringLiteral("invite_ranking_cache_") + userId + u'_';
    const QString stamps = QStringLiteral("invite_ranking_cache_timestamp_") + userId + u'_';
    for (auto it = m_memory.begin(); it != m_memory.end();)
        it = it.key().startsWith(rows) ? m_memory.erase(it) : std::next(it);
    std::exception_ptr failure;
    try {
        for (const QString &key : sp().keys())
            if (key.startsWith(rows) || key.startsWith(stamps))
                co_await sp().remove(key);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("清除缓存失败: ") + zf::errorText(failure));
}

// Empties the memory copies of all users but leaves the preferences alone, so fromCache can load
// stored rows again while their stamp is fresh.
void InviteRankingService::clearAllCache()
{
    m_memory.clear();
    log(QStringLiteral("内存缓存已清除"));
}
