#include "learning_statistics_storage_service.h"

#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "statistics_days.h"
#include "service_replies.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace {

using service_replies::parsedJson;
using service_replies::signedIn;
using service_replies::sp;

const QString kTag = QStringLiteral("LearningStatisticsStorageService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

QString currentUserId() { return UserManager::_instance().getUserid(); }

LearningDayRecordDto emptyRecord(const QDate &date) { return LearningDayRecordDto{.date = statistics_days::dayText(date)}; }

QList<LearningDayRecordDto> decodeList(const QString &text)
{
    const Json json = parsedJson(text);
    if (!json.is_array())
        throw DecodeError("expected a list of day records");
    QList<LearningDayRecordDto> records;
    for (const Json &element : json) {
        if (!element.is_object())
            throw DecodeError("expected a day record");
        records.append(LearningDayRecordDto::fromJson(element));
    }
    return records;
}

QString encodeList(const QList<LearningDayRecordDto> &records)
{
    Json json = Json::array();
    for (const LearningDayRecordDto &record : records)
        json.push_back(record.toJson());
    return QString::fromStdString(json.dump());
}

void sortNewestFirst(QList<LearningDayRecordDto> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const LearningDayRecordDto &a, const LearningDayRecordDto &b) { return a.date > b.date; });
}

} // namespace

LearningStatisticsStorageService &LearningStatisticsStorageService::instance()
{
    return zf::Container::instance().service<LearningStatisticsStorageService>();
}

QString LearningStatisticsStorageService::storageKey(const QString &userId, const QString &suffix)
{
    return QStringLiteral("learning_statistics_") + userId + u'_' + suffix;
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::completeWindow(const QList<LearningDayRecordDto> &stored, int days)
{
    QHash<QString, LearningDayRecordDto> byDate;
    for (const LearningDayRecordDto &record : stored)
        byDate.insert(record.date, record); // a later duplicate wins
    const QDate today = statistics_days::today();
    QList<LearningDayRecordDto> window;
    for (int i = 0; i < days; ++i) {
        const QDate date = today.addDays(-i);
        window.append(byDate.value(statistics_days::dayText(date), emptyRecord(date)));
    }
    sortNewestFirst(window);
    return window;
}

QCoro::Task<void> LearningStatisticsStorageService::saveTodayData(LearningDayRecordDto record)
{
    const QString userId = currentUserId();
    if (userId.isEmpty()) {
        log(QStringLiteral("用户未登录，无法保存数据"));
        co_return;
    }
    std::exception_ptr failure;
    try {
        const QString key = storageKey(userId, todaySuffix);
        const QString text = QString::fromStdString(record.toJson().dump());
        co_await sp().setString(key, text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log(QStringLiteral("保存今日数据失败: ") + zf::errorText(failure));
        co_return;
    }
    co_await updateRecentSevenDays(userId, record);
    co_await updateLearningCalendar(userId, record);
}

QCoro::Task<void> LearningStatisticsStorageService::updateRecentSevenDays(QString userId, LearningDayRecordDto record)
{
    std::exception_ptr failure;
    try {
        const QString key = storageKey(userId, sevenDaysSuffix);
        const QString stored = sp().getString(key);
        QList<LearningDayRecordDto> records = stored.isEmpty() ? QList<LearningDayRecordDto>() : decodeList(stored);
        records.removeIf([&](const LearningDayRecordDto &r) { return r.date == record.date; });
        records.prepend(record);
        // Not cut to seven before the days are picked: a record dated outside the window would
        // then push out the stored record of the sixth day back.
        const QString text = encodeList(completeWindow(records, 7));
        co_await sp().setString(key, text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("更新最近7天数据失败: ") + zf::errorText(failure));
}

QCoro::Task<void> LearningStatisticsStorageService::updateLearningCalendar(QString userId, LearningDayRecordDto record)
{
    std::exception_ptr failure;
    try {
        const QString key = storageKey(userId, calendarSuffix);
        const QString stored = sp().getString(key);
        QList<LearningDayRecordDto> records = stored.isEmpty() ? QList<LearningDayRecordDto>() : decodeList(stored);
        records.append(record); // the new record of its day replaces the stored one
        // Days that left the window, and dates that do not read back, go.
        const QDate oldest = statistics_days::today().addDays(-29);
        records.removeIf([&](const LearningDayRecordDto &r) {
            try {
                return statistics_days::parseDay(r.date) < oldest;
            } catch (const std::invalid_argument &) {
                return true;
            }
        });
        const QString text = encodeList(completeWindow(records, 30));
        co_await sp().setString(key, text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("更新学习日历数据失败: ") + zf::errorText(failure));
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::read(const QString &suffix, int days, const QString &failure) const
{
    const QString userId = currentUserId();
    if (userId.isEmpty())
        return {};
    try {
        const QString stored = sp().getString(storageKey(userId, suffix));
        return completeWindow(stored.isEmpty() ? QList<LearningDayRecordDto>() : decodeList(stored), days);
    } catch (...) {
        log(failure + zf::errorText(std::current_exception()));
        return completeWindow({}, days);
    }
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::getRecentSevenDays() const
{
    return read(sevenDaysSuffix, 7, QStringLiteral("获取最近7天数据失败: "));
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::getLearningCalendar() const
{
    return read(calendarSuffix, 30, QStringLiteral("获取学习日历数据失败: "));
}

QCoro::Task<void> LearningStatisticsStorageService::clearUserData(QString userId)
{
    if (userId.isEmpty())
        userId = currentUserId();
    if (userId.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        for (const QString &suffix : {todaySuffix, sevenDaysSuffix, calendarSuffix}) {
            const QString key = storageKey(userId, suffix);
            co_await sp().remove(key);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("清除用户数据失败: ") + zf::errorText(failure));
}
