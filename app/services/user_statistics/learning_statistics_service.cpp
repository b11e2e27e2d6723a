#include "learning_statistics_service.h"

#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "learning_statistics_storage_service.h"
#include "service_replies.h"
#include "statistics_days.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <algorithm>
#include <cmath>

namespace {

using service_replies::parsedJson;
using service_replies::signedIn;
using service_replies::sp;

const QString kTag = QStringLiteral("LearningStatisticsService");

void log(const QString &message, const QString &tag = kTag) { LogUtils::printLog(tag, message); }

} // namespace

LearningStatisticsService &LearningStatisticsService::instance()
{
    return zf::Container::instance().service<LearningStatisticsService>();
}

LearningStatisticsService::LearningStatisticsService() : m_checkIn(::httpUtils()) {}

std::optional<LearningStatisticsDto> LearningStatisticsService::cachedStatistics() const
{
    if (m_cachedUserId != UserManager::_instance().getUserid())
        return std::nullopt;
    return m_cached;
}

void LearningStatisticsService::clearCache()
{
    m_cached.reset();
    m_cachedUserId.clear();
    m_fetchedAt.reset();
    m_inFlight = 0;
}

QCoro::Task<std::optional<LearningStatisticsDto>> LearningStatisticsService::getLearningStatistics()
{
    if (!signedIn())
        co_return std::nullopt;
    const QString userId = UserManager::_instance().getUserid();
    // The cache holds one user's figures: another user's are never answered.
    if (m_cachedUserId != userId) {
        m_cached.reset();
        m_fetchedAt.reset();
    }
    if (m_inFlight != 0) {
        log(QStringLiteral("正在请求中，返回缓存数据避免重复调用"));
        co_return cachedStatistics();
    }
    if (m_cached && m_fetchedAt) {
        const qint64 age = m_fetchedAt->secsTo(zf::Clock::instance().now());
        if (age < cacheSeconds) {
            log(QStringLiteral("使用缓存数据（缓存时间: ") + QString::number(age) + QStringLiteral("秒前）"));
            co_return cachedStatistics();
        }
    }
    const quint64 fetchId = ++m_nextFetch;
    m_inFlight = fetchId;
    std::optional<LearningStatisticsDto> result;
    std::exception_ptr failure;
    try {
        result = co_await fetch();
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_inFlight == fetchId)
        m_inFlight = 0;
    if (failure)
        log(QStringLiteral("获取学习统计失败: ") + zf::errorText(failure));
    // A user who changed while the request was out does not get the figures of the one before.
    if (UserManager::_instance().getUserid() != userId)
        co_return std::nullopt;
    if (result) {
        m_cached = result;
        m_cachedUserId = userId;
        m_fetchedAt = zf::Clock::instance().now();
        co_return result;
    }
    co_return m_cachedUserId == userId ? m_cached : std::nullopt;
}

QCoro::Task<std::optional<LearningStatisticsDto>> LearningStatisticsService::fetch()
{
    GetArgs<ApiResponse<LearningStatisticsDto>> args;
    args.decoder = [](const Json &json) { return ApiResponse<LearningStatisticsDto>::object(json, &LearningStatisticsDto::fromJson); };
    auto call = ::httpUtils().get(statisticsPath, std::move(args));
    const HttpResponse<ApiResponse<LearningStatisticsDto>> response = co_await call;
    const std::optional<LearningStatisticsDto> data =
        service_replies::acceptedData(response, kTag, QStringLiteral("学习统计API业务错误"));
    if (!data)
        co_return std::nullopt;
    const LearningStatisticsDto received = *data;
    auto override = overridePanelFieldsFromCheckIn(received);
    std::optional<LearningStatisticsDto> result = co_await override;
    if (!result)
        result = mergeWithLocalData(received);
    const LearningStatisticsDto merged = *result;
    co_await saveTodayDataToLocal(merged);
    co_return result;
}

QCoro::Task<std::optional<LearningStatisticsDto>> LearningStatisticsService::overridePanelFieldsFromCheckIn(LearningStatisticsDto statistics)
{
    const QString tag = QStringLiteral("LearningStatisticsService._overridePanelFieldsFromCheckIn");
    std::exception_ptr failure;
    try {
        const QDate today = statistics_days::today();
        const QDate start30 = today.addDays(-29);
        const QDate start7 = today.addDays(-6);
        const std::optional<QHash<QString, CalendarDay>> days = co_await fetchCheckInDayMap(start30, today);
        if (!days)
            co_return std::nullopt;
        const auto todayDay = days->constFind(statistics_days::dayText(today));
        const int todayMinutes = todayDay != days->cend() ? todayDay->learningMinutes.value_or(0) : 0;
        const QList<LearningDayRecordDto> seven = buildRecordsFromCheckIn(*days, start7, today);
        const QList<LearningDayRecordDto> thirty = buildRecordsFromCheckIn(*days, start30, today);
        int totalMinutes = 0;
        for (const LearningDayRecordDto &record : thirty)
            totalMinutes += record.durationMinutes;
        LearningStatisticsDto result = statistics;
        result.totalLearningMinutes = totalMinutes;
        result.todayLearningMinutes = todayMinutes;
        result.recentSevenDays = seven;
        result.learningCalendar = thirty;
        result.continuousLearningDays = UserManager::_instance().userInfo.value().continuousLearning.value_or(0);
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("使用打卡数据覆盖面板字段失败: ") + zf::errorText(failure), tag);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QHash<QString, CalendarDay>>> LearningStatisticsService::fetchCheckInDayMap(QDate start, QDate end)
{
    if (end < start)
        co_return QHash<QString, CalendarDay>();
    std::exception_ptr failure;
    try {
        const QString startText = statistics_days::dayText(start);
        const QString endText = statistics_days::dayText(end);
        auto call = m_checkIn.getCheckInCalendarRange(startText, endText);
        const auto response = co_await call;
        if (!response.isOk() || !response.data || response.data->success != true || !response.data->data)
            co_return std::nullopt;
        QHash<QString, CalendarDay> days;
        for (const CalendarDay &day : *response.data->data)
            if (!day.date.isEmpty())
                days.insert(day.date, day);
        co_return days;
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("拉取打卡日历失败: ") + zf::errorText(failure), QStringLiteral("LearningStatisticsService._fetchCheckInDayMap"));
    co_return std::nullopt;
}

QList<LearningDayRecordDto> LearningStatisticsService::buildRecordsFromCheckIn(const QHash<QString, CalendarDay> &days,
                                                                               const QDate &start, const QDate &end)
{
    QList<LearningDayRecordDto> records;
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        const QString text = statistics_days::dayText(date);
        const auto day = days.constFind(text);
        LearningDayRecordDto record{.date = text};
        if (day != days.cend()) {
            record.wordCount = day->learnedWords.value_or(0);
            record.durationMinutes = day->learningMinutes.value_or(0);
        }
        record.hasLearned = (day != days.cend() && day->status == CheckInDayStatus::checked) || record.wordCount > 0 ||
                            record.durationMinutes > 0;
        records.append(record);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const LearningDayRecordDto &a, const LearningDayRecordDto &b) { return a.date > b.date; });
    return records;
}

LearningStatisticsDto LearningStatisticsService::mergeWithLocalData(const LearningStatisticsDto &statistics) const
{
    try {
        const QString today = statistics_days::dayText(statistics_days::today());
        const LearningDayRecordDto todayRecord{.date = today,
                                               .wordCount = statistics.todayLearnedWords,
                                               .durationMinutes = statistics.todayLearningMinutes,
                                               .hasLearned = statistics.todayLearnedWords >= 1 || statistics.todayLearningMinutes >= 1};
        const auto withToday = [&](QList<LearningDayRecordDto> records) {
            for (LearningDayRecordDto &record : records)
                if (record.date == today)
                    record = todayRecord;
            return records;
        };
        const LearningStatisticsStorageService &store = LearningStatisticsStorageService::instance();
        LearningStatisticsDto result = statistics;
        result.recentSevenDays = withToday(store.getRecentSevenDays());
        result.learningCalendar = withToday(store.getLearningCalendar());
        return result;
    } catch (...) {
        log(QStringLiteral("合并本地数据失败: ") + zf::errorText(std::current_exception()));
        return statistics;
    }
}

QCoro::Task<void> LearningStatisticsService::saveTodayDataToLocal(LearningStatisticsDto statistics)
{
    std::exception_ptr failure;
    try {
        const LearningDayRecordDto record{.date = statistics_days::dayText(statistics_days::today()),
                                          .wordCount = statistics.todayLearnedWords,
                                          .durationMinutes = statistics.todayLearningMinutes,
                                          .hasLearned = statistics.todayLearnedWords >= 1 || statistics.todayLearningMinutes > 0};
        co_await LearningStatisticsStorageService::instance().saveTodayData(record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("保存今日数据到本地失败: ") + zf::errorText(failure));
}

QCoro::Task<void> LearningStatisticsService::clearLocalStorage(QString userId)
{
    std::exception_ptr failure;
    try {
        co_await LearningStatisticsStorageService::instance().clearUserData(userId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("清除本地存储数据失败: ") + zf::errorText(failure));
    else
        log(QStringLiteral("本地存储数据已清除"));
}

int LearningStatisticsService::roundHalfAway(double value) { return int(std::round(value)); }

double LearningStatisticsService::getTodayProgressPercentage(const LearningStatisticsDto &statistics)
{
    return std::clamp(statistics.todayLearnedWords / double(dailyWordTarget) * 100.0, 0.0, 100.0);
}

QList<LearningAchievement> LearningStatisticsService::buildAchievements(const LearningStatisticsDto &s)
{
    const int words = s.totalLearnedWords;
    const int days = s.continuousLearningDays;
    const int mastery = words == 0 ? 0 : roundHalfAway(s.totalMasteredWords / double(words) * 100.0);
    const int progress = roundHalfAway(getTodayProgressPercentage(s));
    QList<LearningAchievement> cards;
    cards.append({QStringLiteral("streak"), QStringLiteral("连续学习"), QStringLiteral("你已连续学习 %1 天").arg(days),
                  QStringLiteral("local_fire_department"), 0xFFFF7043, 0xFFFFA270, days > 0, QString::number(days) + u'天'});
    cards.append({QStringLiteral("total_words"), QStringLiteral("累计单词"), QStringLiteral("累计学习 %1 个单词").arg(words),
                  QStringLiteral("library_books"), 0xFF42A5F5, 0xFF90CAF9, words > 99, QString::number(words)});
    cards.append({QStringLiteral("mastery_rate"), QStringLiteral("掌握达人"), QStringLiteral("掌握率达到 %1%（已掌握/累计学习）").arg(mastery),
                  QStringLiteral("star"), 0xFFFFD54F, 0xFFFFF59D, mastery > 59, QString::number(mastery) + u'%'});
    cards.append({QStringLiteral("today_goal"), QStringLiteral("今日进度"), QStringLiteral("今日目标完成度 %1%").arg(progress),
                  QStringLiteral("track_changes"), 0xFF66BB6A, 0xFFA5D6A7, progress > 99, QString::number(progress) + u'%'});
    if (!s.timeSlotDistribution.isEmpty()) {
        QList<LearningTimeSlotDto> slotList = s.timeSlotDistribution;
        std::stable_sort(slotList.begin(), slotList.end(),
                         [](const LearningTimeSlotDto &a, const LearningTimeSlotDto &b) { return a.wordCount > b.wordCount; });
        const QString slot = slotList.first().timeSlot;
        cards.append({QStringLiteral("active_slot"), QStringLiteral("最佳时段"), QStringLiteral("你最常在「%1」高效学习").arg(slot),
                      QStringLiteral("schedule"), 0xFF7E57C2, 0xFFB39DDB, true, slot});
    }
    const auto learned = std::count_if(s.recentSevenDays.cbegin(), s.recentSevenDays.cend(),
                                       [](const LearningDayRecordDto &d) { return d.hasLearned; });
    const bool steady = s.recentSevenDays.size() >= 7 && learned == s.recentSevenDays.size();
    cards.append({QStringLiteral("seven_day_consistency"), QStringLiteral("七日稳步"),
                  steady ? QStringLiteral("过去7天坚持每天学习") : QStringLiteral("保持每日学习更稳！"), QStringLiteral("verified"),
                  0xFF26C6DA, 0xFF80DEEA, steady, steady ? QStringLiteral("7/7") : QString::number(learned) + QStringLiteral("/7")});
    return cards;
}

QString LearningStatisticsService::formatLearningDuration(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟");
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral("小时");
    return QString::number(hours) + QStringLiteral("小时") + QString::number(rest) + QStringLiteral("分钟");
}

std::array<int, 4> LearningStatisticsService::getTimeSlotColor(const QString &label)
{
    if (label.contains(QStringLiteral("早晨")))
        return {255, 193, 7, 255};
    if (label.contains(QStringLiteral("上午")))
        return {76, 175, 80, 255};
    if (label.contains(QStringLiteral("下午")))
        return {33, 150, 243, 255};
    if (label.contains(QStringLiteral("晚上")))
        return {156, 39, 176, 255};
    if (label.contains(QStringLiteral("深夜")))
        return {63, 81, 181, 255};
    return {158, 158, 158, 255};
}
