/*
 * Sends the check-in requests and turns their JSON replies into typed records. An endpoint method
 * builds a query or body and passes it to one of two posting coroutines: postRaw hands back plain
 * JSON, postDecoded runs a model factory over the reply. The factories decode records through
 * constant field tables, in which each entry ties a JSON key to a member and a reading rule. When
 * a record does not decode, most factories log the error and answer with an envelope rebuilt from
 * the reply, while the past-activity list lets the exception out. The two calendar requests also
 * go through a de-duplicating throttle keyed by their parameters.
 */
#include "check_in_api.h"

#include "base/bean/bean_fields.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"

#include <array>

namespace {

// A code's position is its enum value: the index found here is cast to CheckInDayStatus, and the
// enum indexes the array on the way back. Reordering the codes or the enumerators alone would
// silently change meanings.
constexpr std::array<const char *, 5> kDayCodes{"CHECKED", "MISSED", "AVAILABLE", "FUTURE", "PAST"};
// Position equals the ChallengeStatus value, so "FAILED" at index 2 becomes ChallengeStatus(2).
constexpr std::array<const char *, 4> kChallengeCodes{"IN_PROGRESS", "COMPLETED", "FAILED", "CANCELLED"};
// Matched by position with PartStatus and with kPartNames below; the three must be extended
// together.
constexpr std::array<const char *, 5> kPartCodes{"NOT_JOIN", "JOIN_NOT_COMPLETED", "JOIN_COMPLETED", "FAILED", "CANCELLED"};
// Indexed by PartStatus: the status read from "JOIN_COMPLETED", index 2, is named "joinCompleted".
constexpr std::array<const char *, 5> kPartNames{"notJoin", "joinNotCompleted", "joinCompleted", "failed", "cancelled"};

// The value's text form upper-cased; none for null.
std::optional<QString> upperText(const Json &value)
{
    // Null is told apart from a value without a usable text form, which ends as the empty text and
    // then matches no code.
    if (value.is_null())
        return std::nullopt;
    // anyAsText looks a value up by key, so the bare value is wrapped as the object {"v": value}
    // first.
    const Json holder{{"v", value}};
    return bean_json::anyAsText(holder, "v").value_or(QString()).toUpper();
}

// The match is exact and case-sensitive. Callers that accept any case pass the text through
// upperText first; the day codes are compared as sent, so "checked" is not found.
template<std::size_t N>
int indexOf(const std::array<const char *, N> &codes, const QString &text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(codes[i]))
            return int(i);
    // Callers must test for -1 before casting the result to an enum.
    return -1;
}

// An absent key yields a null value, so the parsers that take the result need a single null check
// to cover both absent and null.
Json valueOf(const Json &json, const char *key)
{
    const Json *value = bean_json::member(json, key);
    return value ? *value : Json();
}

// A time that must parse when present: a text that is no ISO 8601 time fails the record.
std::optional<QDateTime> strictTime(const Json &json, const char *key)
{
    // No text gives none, but a malformed one throws, which fails the whole record instead of
    // quietly losing a deadline. PastActivityStatus::_parseDate takes the lenient way.
    const std::optional<QString> text = bean_json::text(json, key);
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> time = bean_json::parseIsoDate(*text);
    if (!time)
        throw DecodeError(std::string("not an ISO 8601 time: ") + key);
    return time;
}

// A missing number stays none instead of becoming 0, so a calendar day without figures differs
// from one with zero words. The result is narrowed to int after the truncation.
std::optional<int> truncated(const Json &json, const char *key)
{
    const std::optional<JsonNumber> number = bean_json::number(json, key);
    return number ? std::optional<int>(int(number->toInteger())) : std::nullopt;
}

// The envelope of a reply whose decoding failed: what the reply says of itself, leniently.
template<typename T>
ApiResponse<T> fallbackOf(const Json &json, const QString &tag, const QString &text, const std::exception &error)
{
    // The decoding error survives in the log alone; the response built below does not carry it.
    LogUtils::printLog(tag, text + QString::fromUtf8(error.what()));
    ApiResponse<T> response;
    // Members are looked up only in an object. For a reply that is an array or a text the three
    // pointers stay null and the defaults below apply.
    const Json *success = json.is_object() ? bean_json::member(json, "success") : nullptr;
    const Json *message = json.is_object() ? bean_json::member(json, "message") : nullptr;
    const Json *code = json.is_object() ? bean_json::member(json, "code") : nullptr;
    // This repeats what the server said, not whether decoding worked: {"success": true, "data": 5}
    // whose data failed to decode still answers true, with data not set here. A value of another
    // type counts as false.
    response.success = success && success->is_boolean() ? success->get<bool>() : false;
    response.message = message && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                        : QStringLiteral("数据解析失败");
    // A missing or non-numeric code becomes -1, so {"success": true} ends with code -1 and the
    // default message.
    response.code = code && code->is_number() ? code->get<double>() : -1.0;
    return response;
}

// Wraps the decoding of a single-object reply so that an exception derived from std::exception
// becomes a fallback envelope. The tag and text serve the log line only.
template<typename T>
ApiResponse<T> objectOrFallback(const Json &json, const QString &tag, const QString &text)
{
    try {
        // T::fromJson runs inside this call, so a malformed time thrown by strictTime is caught
        // below together with errors in the envelope itself.
        return ApiResponse<T>::object(json, [](const Json &value) { return T::fromJson(value); });
    } catch (const std::exception &error) {
        return fallbackOf<T>(json, tag, text, error);
    }
}

// The parameters are taken by value because the coroutine suspends: copies in its frame stay
// alive, where references to a caller's temporaries would dangle. The client is a bare pointer and
// must outlive the request.
template<typename T>
QCoro::Task<HttpResponse<T>> postDecoded(HttpUtils *client, QString path, QVariantMap query, std::function<T(const Json &)> decoder)
{
    PostArgs<T> args;
    args.query = std::move(query);
    args.decoder = std::move(decoder);
    // The inputs travel in the query, so the body is an empty JSON object. Both path and body are
    // held in the coroutine frame until the awaited call has finished.
    const PostBody body(Json::object());
    auto call = client->post(path, body, std::move(args));
    co_return co_await call;
}

// The counterpart of postDecoded for replies that need no model: no decoder is set and the caller
// gets Json. The body can be given here and is an empty object otherwise.
QCoro::Task<HttpResponse<Json>> postRaw(HttpUtils *client, QString path, QVariantMap query, Json json = Json::object())
{
    PostArgs<Json> args;
    args.query = std::move(query);
    const PostBody body(std::move(json));
    auto call = client->post(path, body, std::move(args));
    co_return co_await call;
}

// A coroutine of its own that owns its path and query, so the task it returns does not depend on
// the lambda that started it inside the throttle.
QCoro::Task<CheckInApi::CalendarReply> calendarCall(HttpUtils *client, QString path, QVariantMap query)
{
    co_return co_await postDecoded<ApiResponse<QList<CalendarDay>>>(client, std::move(path), std::move(query),
                                                                     &CalendarDayListModelFactory::fromJson);
}

} // namespace

QString checkInDayStatusCode(CheckInDayStatus status)
{
    // There is no range check, so the status must be one of the five values that have a code.
    return QLatin1String(kDayCodes[std::size_t(status)]);
}

// None covers both a missing and an unknown code; the choice of a default is left to the caller,
// and DayStatus picks future.
std::optional<CheckInDayStatus> checkInDayStatusFromCode(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    const int index = indexOf(kDayCodes, *code);
    return index < 0 ? std::nullopt : std::optional<CheckInDayStatus>(CheckInDayStatus(index));
}

namespace {

using bean_json::BeanFields;
using bean_json::field;
namespace rule = bean_json::rule;

// A day's status by its code; an absent, null or unknown code reads as future.
struct DayStatus
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        // The fallback hides unknown codes: a day sent as "HOLIDAY" is read as future and would be
        // written back as "FUTURE".
        return checkInDayStatusFromCode(bean_json::text(object, key)).value_or(CheckInDayStatus::future);
    }
    Json write(CheckInDayStatus status) const { return bean_json::write(checkInDayStatusCode(status)); }
};

// Any number, truncated to an integer.
constexpr rule::Reader<&truncated> truncatedNumber{};
constexpr rule::Reader<&strictTime> strictIsoTime{};

// Without a write method this rule serves tables that are only decoded, which holds for both
// tables using it. Adding it to an encoded table needs a write first.
struct ChallengeStatusCode
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return parseChallengeStatus(valueOf(object, key));
    }
};

// Read as _parsePartStatus reads it, written by its name.
struct PartStatusCode
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        // An absent key arrives as null and ends as notJoin, so this field has a value whatever
        // the server sent.
        return ActivityInfo::_parsePartStatus(valueOf(object, key));
    }
    Json write(PartStatus status) const { return bean_json::write(partStatusName(status)); }
};

// Reads a date that may be missing or malformed without failing the record, in contrast to
// strictIsoTime.
struct PastDate
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return PastActivityStatus::_parseDate(valueOf(object, key));
    }
};

// One table drives both fromJson and toJson, so changing a key or rule here changes reading and
// writing together. The two learning figures and checkInTime may be none, while the texts and
// flags before them fall back to a default.
constexpr BeanFields calendarDayFields{
    "calendar day",
    field("date", &CalendarDay::date, rule::textOrEmpty),
    field("status", &CalendarDay::status, DayStatus{}),
    field("canMakeUp", &CalendarDay::canMakeUp, rule::flagOrFalse),
    field("isMakeUp", &CalendarDay::isMakeUp, rule::flagOrFalse),
    field("learnedWords", &CalendarDay::learnedWords, truncatedNumber),
    field("learningMinutes", &CalendarDay::learningMinutes, truncatedNumber),
    field("checkInTime", &CalendarDay::checkInTime, rule::text),
};

// Unlike in a calendar day, missing figures become 0 here, and a record without makeUpType counts
// as "NORMAL".
constexpr BeanFields checkInRecordFields{
    "check-in record",
    field("recordId", &CheckInRecordModel::recordId, rule::textOrEmpty),
    field("checkInDate", &CheckInRecordModel::checkInDate, rule::textOrEmpty),
    field("checkInTime", &CheckInRecordModel::checkInTime, rule::textOrEmpty),
    field("isMakeUp", &CheckInRecordModel::isMakeUp, rule::flagOrFalse),
    field("makeUpType", &CheckInRecordModel::makeUpType, rule::textOr("NORMAL")),
    field("learnedWords", &CheckInRecordModel::learnedWords, rule::integerOr0),
    field("learningMinutes", &CheckInRecordModel::learningMinutes, rule::integerOr0),
};

// Only read; the last seven keys for their types only.
constexpr BeanFields challengeDetailFields{
    "challenge detail",
    field("challengeId", &ChallengeDetail::challengeId, rule::textOrEmpty),
    field("status", &ChallengeDetail::status, ChallengeStatusCode{}),
    field("totalCheckInDays", &ChallengeDetail::totalCheckInDays, rule::integerOr0),
    field("continuousDays", &ChallengeDetail::continuousDays, rule::integerOr0),
    field("remainingDays", &ChallengeDetail::remainingDays, rule::integerOr0),
    field("recentCheckIns", &ChallengeDetail::recentCheckIns, rule::records),
    bean_json::checked<std::optional<QString>>("startDate", rule::text),
    bean_json::checked<std::optional<QString>>("endDate", rule::text),
    bean_json::checked<std::optional<QString>>("actualEndDate", rule::text),
    bean_json::checked<std::optional<qint64>>("maxContinuousDays", rule::integer),
    bean_json::checked<std::optional<qint64>>("missedDays", rule::integer),
    bean_json::checked<std::optional<qint64>>("inviteMakeUpCount", rule::integer),
    bean_json::checked<std::optional<JsonNumber>>("progress", rule::number),
};

// The daily word goal falls back to 20 when it is not sent, while the daily times fall back to 0.
// The four times are strict: one malformed value fails the record, and ActivityInfoModelFactory
// then answers with the fallback envelope.
constexpr BeanFields activityInfoFields{
    "activity info",
    field("partStatus", &ActivityInfo::partStatus, PartStatusCode{}),
    field("activityId", &ActivityInfo::activityId, rule::textOrEmpty),
    field("challengeId", &ActivityInfo::challengeId, rule::text),
    field("activityName", &ActivityInfo::activityName, rule::textOrEmpty),
    field("description", &ActivityInfo::description, rule::textOrEmpty),
    field("rulesLink", &ActivityInfo::rulesLink, rule::textOrEmpty),
    field("dailyWordsRequired", &ActivityInfo::dailyWordsRequired, rule::integerOr(20)),
    field("dailyTimesRequired", &ActivityInfo::dailyTimesRequired, rule::integerOr0),
    field("activityStartTime", &ActivityInfo::activityStartTime, strictIsoTime),
    field("joinStartTime", &ActivityInfo::joinStartTime, strictIsoTime),
    field("joinEndTime", &ActivityInfo::joinEndTime, strictIsoTime),
    field("activityEndTime", &ActivityInfo::activityEndTime, strictIsoTime),
    field("posterUrl", &ActivityInfo::posterUrl, rule::anyAsText),
};

// The challenge status stays text here instead of going through parseChallengeStatus, so an absent
// or unfamiliar status is kept apart from one in progress.
constexpr BeanFields activityStatusFields{
    "activity status",
    field("showEntry", &ActivityStatus::showEntry, rule::flagOrFalse),
    field("hasParticipating", &ActivityStatus::hasParticipating, rule::flagOrFalse),
    field("hasEligibleActivity", &ActivityStatus::hasEligibleActivity, rule::flagOrFalse),
    field("activityId", &ActivityStatus::activityId, rule::text),
    field("activityName", &ActivityStatus::activityName, rule::text),
    field("activityType", &ActivityStatus::activityType, rule::text),
    field("description", &ActivityStatus::description, rule::text),
    field("rulesLink", &ActivityStatus::rulesLink, rule::text),
    field("joinStartTime", &ActivityStatus::joinStartTime, strictIsoTime),
    field("joinEndTime", &ActivityStatus::joinEndTime, strictIsoTime),
    field("challengeId", &ActivityStatus::challengeId, rule::text),
    field("challengeStatus", &ActivityStatus::challengeStatus, rule::text),
};

// Only read.
constexpr BeanFields pastActivityFields{
    "past activity",
    field("activityName", &PastActivityStatus::activityName, rule::anyAsTextOrEmpty),
    field("activityType", &PastActivityStatus::activityType, rule::anyAsTextOrEmpty),
    field("challengeStatus", &PastActivityStatus::challengeStatus, ChallengeStatusCode{}),
    field("partStatus", &PastActivityStatus::partStatus, PartStatusCode{}),
    field("startDate", &PastActivityStatus::startDate, PastDate{}),
    field("endDate", &PastActivityStatus::endDate, PastDate{}),
    field("totalCheckInDays", &PastActivityStatus::totalCheckInDays, rule::integerOr0),
    field("continuousDays", &PastActivityStatus::continuousDays, rule::integerOr0),
};

} // namespace

CalendarDay CalendarDay::fromJson(const Json &json) { return bean_json::decodeFields(json, calendarDayFields); }

Json CalendarDay::toJson() const { return bean_json::encodeFields(*this, calendarDayFields); }

CheckInRecordModel CheckInRecordModel::fromJson(const Json &json)
{
    return bean_json::decodeFields(json, checkInRecordFields);
}

Json CheckInRecordModel::toJson() const { return bean_json::encodeFields(*this, checkInRecordFields); }

// Accepts any letter case: "completed" is upper-cased, found at index 1 and cast. Null, absent and
// unknown values all read as inProgress, so this result alone does not prove that the server sent
// that status.
ChallengeStatus parseChallengeStatus(const Json &value)
{
    const std::optional<QString> text = upperText(value);
    const int index = text ? indexOf(kChallengeCodes, *text) : -1;
    return index < 0 ? ChallengeStatus::inProgress : ChallengeStatus(index);
}

ChallengeDetail ChallengeDetail::fromJson(const Json &json)
{
    return bean_json::decodeFields(json, challengeDetailFields);
}

// The share of checked-in days in checked-in plus remaining days, as a percentage: 7 done and 14
// left give 7 / 21 * 100, about 33.3. Missed days are not part of the sum.
double ChallengeDetail::calculatedProgress() const
{
    const int all = totalCheckInDays + remainingDays;
    // A detail without any days would divide by zero, so it answers 0. The cast keeps the division
    // from being cut to a whole number.
    return all == 0 ? 0.0 : double(totalCheckInDays) / all * 100.0;
}

// Gives the camel-case name, not the server's upper-case code; PartStatusCode writes this name to
// JSON.
QString partStatusName(PartStatus status)
{
    return QLatin1String(kPartNames[std::size_t(status)]);
}

// Works like parseChallengeStatus on the participation codes: "join_completed" gives index 2, and
// null or an unknown code gives notJoin.
PartStatus ActivityInfo::_parsePartStatus(const Json &value)
{
    const std::optional<QString> text = upperText(value);
    const int index = text ? indexOf(kPartCodes, *text) : -1;
    return index < 0 ? PartStatus::notJoin : PartStatus(index);
}

ActivityInfo ActivityInfo::fromJson(const Json &json) { return bean_json::decodeFields(json, activityInfoFields); }

Json ActivityInfo::toJson() const { return bean_json::encodeFields(*this, activityInfoFields); }

ActivityStatus ActivityStatus::fromJson(const Json &json)
{
    return bean_json::decodeFields(json, activityStatusFields);
}

Json ActivityStatus::toJson() const { return bean_json::encodeFields(*this, activityStatusFields); }

// Null, empty text and a text that does not parse all give none, so a bad date costs that date and
// not the whole record.
std::optional<QDateTime> PastActivityStatus::_parseDate(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    // Going through anyAsText lets a value that is not a string be tried by its text form as well.
    const Json holder{{"v", value}};
    const QString text = bean_json::anyAsText(holder, "v").value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    // Spaces around the date are removed before parsing. A text of spaces alone passes the check
    // above and reaches the parser as the empty text.
    return bean_json::parseIsoDate(text.trimmed());
}

PastActivityStatus PastActivityStatus::fromJson(const Json &json)
{
    return bean_json::decodeFields(json, pastActivityFields);
}

// Decodes the whole list strictly: one bad day drops every day of the reply, and the fallback
// envelope is returned instead of an exception.
ApiResponse<QList<CalendarDay>> CalendarDayListModelFactory::fromJson(const Json &json)
{
    try {
        return strictListResponse<CalendarDay>(json);
    } catch (const std::exception &error) {
        ApiResponse<QList<CalendarDay>> response =
            fallbackOf<QList<CalendarDay>>(json, QStringLiteral("CalendarDayListModelFactory"), QStringLiteral("日历数据解析失败: "), error);
        // fallbackOf leaves data alone, so an empty list is put in here and a caller can walk
        // through it after a failure too.
        response.data = QList<CalendarDay>();
        return response;
    }
}

// Does not throw for a malformed detail: the caller gets an envelope with the server's own
// message, or the default one, and has to look at data before using it.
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

// There is no fallback here, so a decoding error leaves as an exception through the decoder given
// to postDecoded. The record's dates and statuses are read leniently, so bad values in those
// fields do not cause one.
ApiResponse<QList<PastActivityStatus>> PastActivityStatusListModelFactory::fromJson(const Json &json)
{
    return strictListResponse<PastActivityStatus>(json);
}

// Asks for one month. Requests go through the throttle under a key made of year and month.
QCoro::Task<CheckInApi::CalendarReply> CheckInApi::getCheckInCalendar(int year, int month)
{
    // The lambda captures this pointer and the query by value, not the CheckInApi object, so the
    // HttpUtils is what has to stay alive.
    HttpUtils *client = &httpUtils;
    const QVariantMap query{{QStringLiteral("year"), QString::number(year)}, {QStringLiteral("month"), QString::number(month)}};
    // The key must hold every input that changes the reply, or different months could share one
    // call. Year 2024 and month 5 give "check_in_calendar_2024_5".
    const QString key = QStringLiteral("check_in_calendar_") + QString::number(year) + u'_' + QString::number(month);
    co_return co_await ApiThrottleUtils::deduplicateCall<CalendarReply>(key, [client, query] { return calendarCall(client, calendarPath, query); });
}

QCoro::Task<CheckInApi::CalendarReply> CheckInApi::getCheckInCalendarRange(QString startDate, QString endDate)
{
    HttpUtils *client = &httpUtils;
    const QVariantMap query{{QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}};
    // The separate prefix keeps range requests apart from month requests. Both dates are part of
    // the key, so two ranges with the same start stay distinct.
    const QString key = QStringLiteral("check_in_calendar_range_") + startDate + u'_' + endDate;
    co_return co_await ApiThrottleUtils::deduplicateCall<CalendarReply>(key, [client, query] { return calendarCall(client, calendarRangePath, query); });
}

// Sends no parameters and, unlike the calendar requests, does not go through the throttle: each
// call posts a check-in.
QCoro::Task<HttpResponse<Json>> CheckInApi::checkIn()
{
    co_return co_await postRaw(&httpUtils, checkInPath, {});
}

// The id goes out as a query parameter. A detail that does not decode comes back as a fallback
// envelope inside the response.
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

// The decoder may throw here, unlike those of the other typed requests.
QCoro::Task<HttpResponse<ApiResponse<QList<PastActivityStatus>>>> CheckInApi::getPastActivityStatusList()
{
    co_return co_await postDecoded<ApiResponse<QList<PastActivityStatus>>>(&httpUtils, historiesPath, {},
                                                                          &PastActivityStatusListModelFactory::fromJson);
}

QCoro::Task<HttpResponse<Json>> CheckInApi::generateInviteMakeUp(std::optional<QString> challengeId, QString makeUpDate)
{
    QVariantMap query{{QStringLiteral("makeUpDate"), makeUpDate}};
    // Without a challenge id the parameter is left out entirely instead of being sent empty, so
    // the server sees the date alone.
    if (challengeId)
        query.insert(QStringLiteral("challengeId"), *challengeId);
    co_return co_await postRaw(&httpUtils, inviteMakeUpPath, query);
}

QCoro::Task<HttpResponse<Json>> CheckInApi::updateLearningData(std::optional<int> learnedWordsDelta,
                                                               std::optional<int> learningMinutesDelta)
{
    // The changes travel in the body, not in the query. A none value leaves its key out, which
    // differs from sending 0: 5 words and no minutes post {"learnedWordsDelta": 5}, and two none
    // values post an empty object.
    Json body = Json::object();
    if (learnedWordsDelta)
        body["learnedWordsDelta"] = *learnedWordsDelta;
    if (learningMinutesDelta)
        body["learningMinutesDelta"] = *learningMinutesDelta;
    co_return co_await postRaw(&httpUtils, updateLearningDataPath, {}, std::move(body));
}
