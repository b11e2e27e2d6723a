#include "check_in_api.h"

#include "base/bean/bean_json.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"

#include <array>

namespace {

constexpr std::array<const char *, 5> kDayCodes{"CHECKED", "MISSED", "AVAILABLE", "FUTURE", "PAST"};
constexpr std::array<const char *, 4> kChallengeCodes{"IN_PROGRESS", "COMPLETED", "FAILED", "CANCELLED"};
constexpr std::array<const char *, 5> kPartCodes{"NOT_JOIN", "JOIN_NOT_COMPLETED", "JOIN_COMPLETED", "FAILED", "CANCELLED"};
constexpr std::array<const char *, 5> kPartNames{"notJoin", "joinNotCompleted", "joinCompleted", "failed", "cancelled"};

// The value's text form upper-cased; none for null.
std::optional<QString> upperText(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const Json holder{{"v", value}};
    return bean_json::anyAsText(holder, "v").value_or(QString()).toUpper();
}

template<std::size_t N>
int indexOf(const std::array<const char *, N> &codes, const QString &text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(codes[i]))
            return int(i);
    return -1;
}

Json valueOf(const Json &json, const char *key)
{
    const Json *value = bean_json::member(json, key);
    return value ? *value : Json();
}

// A time that must parse when present: a text that is no ISO 8601 time fails the record.
std::optional<QDateTime> strictTime(const Json &json, const char *key)
{
    const std::optional<QString> text = bean_json::text(json, key);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> time = bean_json::parseIsoDate(*text);
    if (!time)
        throw DecodeError(std::string("not an ISO 8601 time: ") + key);
    return time;
}

std::optional<int> truncated(const Json &json, const char *key)
{
    const std::optional<JsonNumber> number = bean_json::number(json, key);
    return number ? std::optional<int>(int(number->toInteger())) : std::nullopt;
}

// The envelope of a reply whose decoding failed: what the reply says of itself, leniently.
template<typename T>
ApiResponse<T> fallbackOf(const Json &json, const QString &tag, const QString &text, const std::exception &error)
{
    LogUtils::printLog(tag, text + QString::fromUtf8(error.what()));
    ApiResponse<T> response;
    const Json *success = json.is_object() ? bean_json::member(json, "success") : nullptr;
    const Json *message = json.is_object() ? bean_json::member(json, "message") : nullptr;
    const Json *code = json.is_object() ? bean_json::member(json, "code") : nullptr;
    response.success = success && success->is_boolean() ? success->get<bool>() : false;
    response.message = message && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                        : QStringLiteral("数据解析失败");
    response.code = code && code->is_number() ? code->get<double>() : -1.0;
    return response;
}

template<typename T>
ApiResponse<T> objectOrFallback(const Json &json, const QString &tag, const QString &text)
{
    try {
        return ApiResponse<T>::object(json, [](const Json &value) { return T::fromJson(value); });
    } catch (const std::exception &error) {
        return fallbackOf<T>(json, tag, text, error);
    }
}

template<typename T>
QCoro::Task<HttpResponse<T>> postDecoded(HttpUtils *client, QString path, QVariantMap query, std::function<T(const Json &)> decoder)
{
    PostArgs<T> args;
    args.query = std::move(query);
    args.decoder = std::move(decoder);
    const PostBody body(Json::object());
    auto call = client->post(path, body, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<Json>> postRaw(HttpUtils *client, QString path, QVariantMap query, Json json = Json::object())
{
    PostArgs<Json> args;
    args.query = std::move(query);
    const PostBody body(std::move(json));
    auto call = client->post(path, body, std::move(args));
    co_return co_await call;
}

QCoro::Task<CheckInApi::CalendarReply> calendarCall(HttpUtils *client, QString path, QVariantMap query)
{
    co_return co_await postDecoded<ApiResponse<QList<CalendarDay>>>(client, std::move(path), std::move(query),
                                                                     &CalendarDayListModelFactory::fromJson);
}

} // namespace

QString checkInDayStatusCode(CheckInDayStatus status)
{
    return QLatin1String(kDayCodes[std::size_t(status)]);
}

std::optional<CheckInDayStatus> checkInDayStatusFromCode(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    const int index = indexOf(kDayCodes, *code);
    return index < 0 ? std::nullopt : std::optional<CheckInDayStatus>(CheckInDayStatus(index));
}

CalendarDay CalendarDay::fromJson(const Json &json)
{
    bean_json::requireObject(json, "calendar day");
    CalendarDay day;
    day.date = bean_json::textOr(json, "date");
    day.status = checkInDayStatusFromCode(bean_json::text(json, "status")).value_or(CheckInDayStatus::future);
    day.canMakeUp = bean_json::flagOrFalse(json, "canMakeUp");
    day.isMakeUp = bean_json::flagOrFalse(json, "isMakeUp");
    day.learnedWords = truncated(json, "learnedWords");
    day.learningMinutes = truncated(json, "learningMinutes");
    day.checkInTime = bean_json::text(json, "checkInTime");
    return day;
}

Json CalendarDay::toJson() const
{
    Json json = Json::object();
    json["date"] = bean_json::write(date);
    json["status"] = bean_json::write(checkInDayStatusCode(status));
    json["canMakeUp"] = canMakeUp;
    json["isMakeUp"] = isMakeUp;
    json["learnedWords"] = bean_json::write(learnedWords);
    json["learningMinutes"] = bean_json::write(learningMinutes);
    json["checkInTime"] = bean_json::write(checkInTime);
    return json;
}

CheckInRecordModel CheckInRecordModel::fromJson(const Json &json)
{
    bean_json::requireObject(json, "check-in record");
    CheckInRecordModel record;
    record.recordId = bean_json::textOr(json, "recordId");
    record.checkInDate = bean_json::textOr(json, "checkInDate");
    record.checkInTime = bean_json::textOr(json, "checkInTime");
    record.isMakeUp = bean_json::flagOrFalse(json, "isMakeUp");
    record.makeUpType = bean_json::textOr(json, "makeUpType", QStringLiteral("NORMAL"));
    record.learnedWords = bean_json::integerOr<int>(json, "learnedWords");
    record.learningMinutes = bean_json::integerOr<int>(json, "learningMinutes");
    return record;
}

Json CheckInRecordModel::toJson() const
{
    Json json = Json::object();
    json["recordId"] = bean_json::write(recordId);
    json["checkInDate"] = bean_json::write(checkInDate);
    json["checkInTime"] = bean_json::write(checkInTime);
    json["isMakeUp"] = isMakeUp;
    json["makeUpType"] = bean_json::write(makeUpType);
    json["learnedWords"] = learnedWords;
    json["learningMinutes"] = learningMinutes;
    return json;
}

ChallengeStatus parseChallengeStatus(const Json &value)
{
    const std::optional<QString> text = upperText(value);
    const int index = text ? indexOf(kChallengeCodes, *text) : -1;
    return index < 0 ? ChallengeStatus::inProgress : ChallengeStatus(index);
}

ChallengeDetail ChallengeDetail::fromJson(const Json &json)
{
    bean_json::requireObject(json, "challenge detail");
    ChallengeDetail detail;
    detail.challengeId = bean_json::textOr(json, "challengeId");
    detail.status = parseChallengeStatus(valueOf(json, "status"));
    detail.totalCheckInDays = bean_json::integerOr<int>(json, "totalCheckInDays");
    detail.continuousDays = bean_json::integerOr<int>(json, "continuousDays");
    detail.remainingDays = bean_json::integerOr<int>(json, "remainingDays");
    detail.recentCheckIns = bean_json::recordList<CheckInRecordModel>(json, "recentCheckIns");
    // Read for their types only.
    bean_json::text(json, "startDate");
    bean_json::text(json, "endDate");
    bean_json::text(json, "actualEndDate");
    bean_json::integer<qint64>(json, "maxContinuousDays");
    bean_json::integer<qint64>(json, "missedDays");
    bean_json::integer<qint64>(json, "inviteMakeUpCount");
    bean_json::number(json, "progress");
    return detail;
}

double ChallengeDetail::calculatedProgress() const
{
    const int all = totalCheckInDays + remainingDays;
    return all == 0 ? 0.0 : double(totalCheckInDays) / all * 100.0;
}

QString partStatusName(PartStatus status)
{
    return QLatin1String(kPartNames[std::size_t(status)]);
}

PartStatus ActivityInfo::_parsePartStatus(const Json &value)
{
    const std::optional<QString> text = upperText(value);
    const int index = text ? indexOf(kPartCodes, *text) : -1;
    return index < 0 ? PartStatus::notJoin : PartStatus(index);
}

ActivityInfo ActivityInfo::fromJson(const Json &json)
{
    bean_json::requireObject(json, "activity info");
    ActivityInfo info;
    info.partStatus = _parsePartStatus(valueOf(json, "partStatus"));
    info.activityId = bean_json::textOr(json, "activityId");
    info.challengeId = bean_json::text(json, "challengeId");
    info.activityName = bean_json::textOr(json, "activityName");
    info.description = bean_json::textOr(json, "description");
    info.rulesLink = bean_json::textOr(json, "rulesLink");
    info.dailyWordsRequired = bean_json::integerOr<int>(json, "dailyWordsRequired", 20);
    info.dailyTimesRequired = bean_json::integerOr<int>(json, "dailyTimesRequired", 0);
    info.activityStartTime = strictTime(json, "activityStartTime");
    info.joinStartTime = strictTime(json, "joinStartTime");
    info.joinEndTime = strictTime(json, "joinEndTime");
    info.activityEndTime = strictTime(json, "activityEndTime");
    info.posterUrl = bean_json::anyAsText(json, "posterUrl");
    return info;
}

Json ActivityInfo::toJson() const
{
    Json json = Json::object();
    json["partStatus"] = bean_json::write(partStatusName(partStatus));
    json["activityId"] = bean_json::write(activityId);
    json["challengeId"] = bean_json::write(challengeId);
    json["activityName"] = bean_json::write(activityName);
    json["description"] = bean_json::write(description);
    json["rulesLink"] = bean_json::write(rulesLink);
    json["dailyWordsRequired"] = dailyWordsRequired;
    json["dailyTimesRequired"] = dailyTimesRequired;
    json["activityStartTime"] = bean_json::write(activityStartTime);
    json["joinStartTime"] = bean_json::write(joinStartTime);
    json["joinEndTime"] = bean_json::write(joinEndTime);
    json["activityEndTime"] = bean_json::write(activityEndTime);
    json["posterUrl"] = bean_json::write(posterUrl);
    return json;
}

ActivityStatus ActivityStatus::fromJson(const Json &json)
{
    bean_json::requireObject(json, "activity status");
    ActivityStatus status;
    status.showEntry = bean_json::flagOrFalse(json, "showEntry");
    status.hasParticipating = bean_json::flagOrFalse(json, "hasParticipating");
    status.hasEligibleActivity = bean_json::flagOrFalse(json, "hasEligibleActivity");
    status.activityId = bean_json::text(json, "activityId");
    status.activityName = bean_json::text(json, "activityName");
    status.activityType = bean_json::text(json, "activityType");
    status.description = bean_json::text(json, "description");
    status.rulesLink = bean_json::text(json, "rulesLink");
    status.joinStartTime = strictTime(json, "joinStartTime");
    status.joinEndTime = strictTime(json, "joinEndTime");
    status.challengeId = bean_json::text(json, "challengeId");
    status.challengeStatus = bean_json::text(json, "challengeStatus");
    return status;
}

Json ActivityStatus::toJson() const
{
    Json json = Json::object();
    json["showEntry"] = showEntry;
    json["hasParticipating"] = hasParticipating;
    json["hasEligibleActivity"] = hasEligibleActivity;
    json["activityId"] = bean_json::write(activityId);
    json["activityName"] = bean_json::write(activityName);
    json["activityType"] = bean_json::write(activityType);
    json["description"] = bean_json::write(description);
    json["rulesLink"] = bean_json::write(rulesLink);
    json["joinStartTime"] = bean_json::write(joinStartTime);
    json["joinEndTime"] = bean_json::write(joinEndTime);
    json["challengeId"] = bean_json::write(challengeId);
    json["challengeStatus"] = bean_json::write(challengeStatus);
    return json;
}

std::optional<QDateTime> PastActivityStatus::_parseDate(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const Json holder{{"v", value}};
    const QString text = bean_json::anyAsText(holder, "v").value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    return bean_json::parseIsoDate(text.trimmed());
}

PastActivityStatus PastActivityStatus::fromJson(const Json &json)
{
    bean_json::requireObject(json, "past activity");
    PastActivityStatus past;
    past.activityName = bean_json::anyAsText(json, "activityName").value_or(QString());
    past.activityType = bean_json::anyAsText(json, "activityType").value_or(QString());
    past.challengeStatus = parseChallengeStatus(valueOf(json, "challengeStatus"));
    past.partStatus = ActivityInfo::_parsePartStatus(valueOf(json, "partStatus"));
    past.startDate = _parseDate(valueOf(json, "startDate"));
    past.endDate = _parseDate(valueOf(json, "endDate"));
    past.totalCheckInDays = bean_json::integerOr<int>(json, "totalCheckInDays");
    past.continuousDays = bean_json::integerOr<int>(json, "continuousDays");
    return past;
}

ApiResponse<QList<CalendarDay>> CalendarDayListModelFactory::fromJson(const Json &json)
{
    try {
        return strictListResponse<CalendarDay>(json);
    } catch (const std::exception &error) {
        ApiResponse<QList<CalendarDay>> response =
            fallbackOf<QList<CalendarDay>>(json, QStringLiteral("CalendarDayListModelFactory"), QStringLiteral("日历数据解析失败: "), error);
        response.data = QList<CalendarDay>();
        return response;
    }
}

ApiResponse<ChallengeDetail> ChallengeDetailModelFactory::fromJson(const Json &json)
{
    return objectOrFallback<ChallengeDetail>(json, QStringLiteral("ChallengeDetailModelFactory"), QStringLiteral("挑战详情解析失败: "));
}

ApiResponse<ActivityInfo> ActivityInfoModelFactory::fromJson(const Json &json)
{
    return objectOrFallback<ActivityInfo>(json, QStringLiteral("ActivityInfoModelFactory"), QStringLiteral("活动信息解析失败: "));
}

ApiResponse<ActivityStatus> ActivityStatusModelFactory::fromJson(const Json &json)
{
    return objectOrFallback<ActivityStatus>(json, QStringLiteral("ActivityStatusModelFactory"), QStringLiteral("活动状态解析失败: "));
}

ApiResponse<QList<PastActivityStatus>> PastActivityStatusListModelFactory::fromJson(const Json &json)
{
    return strictListResponse<PastActivityStatus>(json);
}

QCoro::Task<CheckInApi::CalendarReply> CheckInApi::getCheckInCalendar(int year, int month)
{
    HttpUtils *client = &httpUtils;
    const QVariantMap query{{QStringLiteral("year"), QString::number(year)}, {QStringLiteral("month"), QString::number(month)}};
    const QString key = QStringLiteral("check_in_calendar_") + QString::number(year) + u'_' + QString::number(month);
    co_return co_await ApiThrottleUtils::deduplicateCall<CalendarReply>(key, [client, query] { return calendarCall(client, calendarPath, query); });
}

QCoro::Task<CheckInApi::CalendarReply> CheckInApi::getCheckInCalendarRange(QString startDate, QString endDate)
{
    HttpUtils *client = &httpUtils;
    const QVariantMap query{{QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}};
    const QString key = QStringLiteral("check_in_calendar_range_") + startDate + u'_' + endDate;
    co_return co_await ApiThrottleUtils::deduplicateCall<CalendarReply>(key, [client, query] { return calendarCall(client, calendarRangePath, query); });
}

QCoro::Task<HttpResponse<Json>> CheckInApi::checkIn()
{
    co_return co_await postRaw(&httpUtils, checkInPath, {});
}

QCoro::Task<HttpResponse<ApiResponse<ChallengeDetail>>> CheckInApi::getChallengeDetail(QString challengeId)
{
    co_return co_await postDecoded<ApiResponse<ChallengeDetail>>(&httpUtils, challengeDetailPath,
                                                                {{QStringLiteral("challengeId"), challengeId}},
                                                                &ChallengeDetailModelFactory::fromJson);
}

QCoro::Task<HttpResponse<ApiResponse<ActivityInfo>>> CheckInApi::getActivityInfo()
{
    co_return co_await postDecoded<ApiResponse<ActivityInfo>>(&httpUtils, activityInfoPath, {}, &ActivityInfoModelFactory::fromJson);
}

QCoro::Task<HttpResponse<ApiResponse<ActivityStatus>>> CheckInApi::getActivityStatus()
{
    co_return co_await postDecoded<ApiResponse<ActivityStatus>>(&httpUtils, activityStatusPath, {}, &ActivityStatusModelFactory::fromJson);
}

QCoro::Task<HttpResponse<ApiResponse<QList<PastActivityStatus>>>> CheckInApi::getPastActivityStatusList()
{
    co_return co_await postDecoded<ApiResponse<QList<PastActivityStatus>>>(&httpUtils, historiesPath, {},
                                                                          &PastActivityStatusListModelFactory::fromJson);
}

QCoro::Task<HttpResponse<Json>> CheckInApi::generateInviteMakeUp(std::optional<QString> challengeId, QString makeUpDate)
{
    QVariantMap query{{QStringLiteral("makeUpDate"), makeUpDate}};
    if (challengeId)
        query.insert(QStringLiteral("challengeId"), *challengeId);
    co_return co_await postRaw(&httpUtils, inviteMakeUpPath, query);
}

QCoro::Task<HttpResponse<Json>> CheckInApi::updateLearningData(std::optional<int> learnedWordsDelta,
                                                               std::optional<int> learningMinutesDelta)
{
    Json body = Json::object();
    if (learnedWordsDelta)
        body["learnedWordsDelta"] = *learnedWordsDelta;
    if (learningMinutesDelta)
        body["learningMinutesDelta"] = *learningMinutesDelta;
    co_return co_await postRaw(&httpUtils, updateLearningDataPath, {}, std::move(body));
}
