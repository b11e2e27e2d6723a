#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// How a day of the check-in calendar stands; the backend sends each as its code ("CHECKED").
enum class CheckInDayStatus { checked, missed, available, future, past };

// "CHECKED", "MISSED", "AVAILABLE", "FUTURE", "PAST".
QString checkInDayStatusCode(CheckInDayStatus status);
// The status whose code is exactly `code` (case matters); none for no match. A free function: an
// enum class has no members of its own.
std::optional<CheckInDayStatus> checkInDayStatusFromCode(const std::optional<QString> &code);

// One day of the check-in calendar.
struct CalendarDay
{
    QString date; // "yyyy-MM-dd"; empty when absent
    CheckInDayStatus status = CheckInDayStatus::future; // an absent, null or unknown code reads as future
    bool canMakeUp = false;
    bool isMakeUp = false;
    std::optional<int> learnedWords;    // any number, truncated
    std::optional<int> learningMinutes; // any number, truncated
    std::optional<QString> checkInTime;

    static CalendarDay fromJson(const Json &json);
    // The seven keys in declaration order, the status as its code.
    Json toJson() const;
    bool operator==(const CalendarDay &) const = default;
};

// One check-in of a challenge, as the challenge detail lists it.
struct CheckInRecordModel
{
    QString recordId;
    QString checkInDate; // "yyyy-MM-dd"
    QString checkInTime;
    bool isMakeUp = false;
    QString makeUpType = QStringLiteral("NORMAL");
    int learnedWords = 0;    // must be a JSON integer
    int learningMinutes = 0; // must be a JSON integer

    static CheckInRecordModel fromJson(const Json &json);
    Json toJson() const;
};

enum class ChallengeStatus { inProgress, completed, failed, cancelled };
// Null or any text but IN_PROGRESS, COMPLETED, FAILED and CANCELLED (upper-cased first) is
// inProgress. Without the leading underscore of its class-member siblings (_parsePartStatus,
// _parseDate): such a name is reserved at namespace scope.
ChallengeStatus parseChallengeStatus(const Json &value);

// The user's current challenge. The reply's dates and further counts are checked for their types
// and not kept.
struct ChallengeDetail
{
    QString challengeId;
    ChallengeStatus status = ChallengeStatus::inProgress;
    int totalCheckInDays = 0;
    int continuousDays = 0;
    int remainingDays = 0;
    QList<CheckInRecordModel> recentCheckIns;

    static ChallengeDetail fromJson(const Json &json);
    // Days checked in out of checked plus remaining, in per cent; 0 when both are 0.
    double calculatedProgress() const;
};

// The user's part in the activity. Only joinCompleted opens the check-in page's content.
enum class PartStatus { notJoin, joinNotCompleted, joinCompleted, failed, cancelled };
// "notJoin", "joinNotCompleted", ...
QString partStatusName(PartStatus status);

// Which of the two daily targets a target item or its explanation is about.
enum class TaskDataType { wordCount, learningDuration };

// The activity and the user's place in it.
struct ActivityInfo
{
    PartStatus partStatus = PartStatus::notJoin;
    QString activityId;
    std::optional<QString> challengeId;
    QString activityName;
    QString description;
    QString rulesLink;
    int dailyWordsRequired = 20;
    int dailyTimesRequired = 0; // minutes
    std::optional<QDateTime> activityStartTime; // a text that is no ISO 8601 time fails the record
    std::optional<QDateTime> joinStartTime;
    std::optional<QDateTime> joinEndTime;
    std::optional<QDateTime> activityEndTime;
    std::optional<QString> posterUrl; // any value, by its text form

    static ActivityInfo fromJson(const Json &json);
    // Null or any text but the five codes (upper-cased first) is notJoin.
    static PartStatus _parsePartStatus(const Json &value);
    // The keys in declaration order, the part status by its name, the times as ISO 8601 or null.
    Json toJson() const;
};

// The activity's status for the me tab's entry card.
struct ActivityStatus
{
    bool showEntry = false;
    bool hasParticipating = false;
    bool hasEligibleActivity = false;
    std::optional<QString> activityId;
    std::optional<QString> activityName;
    std::optional<QString> activityType;
    std::optional<QString> description;
    std::optional<QString> rulesLink;
    std::optional<QDateTime> joinStartTime;
    std::optional<QDateTime> joinEndTime;
    std::optional<QString> challengeId;
    std::optional<QString> challengeStatus; // as the backend sent it

    static ActivityStatus fromJson(const Json &json);
    Json toJson() const;
};

// One challenge of the history. A bad date leaves that date out and never fails the record.
struct PastActivityStatus
{
    QString activityName;
    QString activityType;
    ChallengeStatus challengeStatus = ChallengeStatus::inProgress;
    PartStatus partStatus = PartStatus::notJoin;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    int totalCheckInDays = 0;
    int continuousDays = 0;

    static PastActivityStatus fromJson(const Json &json);
    // None for null or an empty text form, else the text parsed leniently (none when no date).
    static std::optional<QDateTime> _parseDate(const Json &value);
};

// The reply decoders. The four with a fallback log a failure of the envelope itself under their
// own name and answer the reply's success, message and code with no data (an empty list for the
// calendar); the history's decoder lets such a failure reach the caller.
struct CalendarDayListModelFactory
{
    static ApiResponse<QList<CalendarDay>> fromJson(const Json &json);
};
struct ChallengeDetailModelFactory
{
    static ApiResponse<ChallengeDetail> fromJson(const Json &json);
};
struct ActivityInfoModelFactory
{
    static ApiResponse<ActivityInfo> fromJson(const Json &json);
};
struct ActivityStatusModelFactory
{
    static ApiResponse<ActivityStatus> fromJson(const Json &json);
};
struct PastActivityStatusListModelFactory
{
    static ApiResponse<QList<PastActivityStatus>> fromJson(const Json &json);
};

// The list form of the envelope: the items when "data" is a list (one failing item leaves no data
// at all), an empty list for anything else or a null reply.
template<typename E>
ApiResponse<QList<E>> strictListResponse(const Json &json)
{
    ApiResponse<QList<E>> response;
    response.readFrom(json);
    if (json.is_null()) {
        response.data = QList<E>();
        return response;
    }
    const auto member = json.find("data");
    if (member == json.end() || !member->is_array()) {
        response.data = QList<E>();
        return response;
    }
    QList<E> items;
    for (const Json &item : *member) {
        try {
            items.append(E::fromJson(item));
        } catch (const std::exception &error) {
            envelope_detail::logListItemFailure(QString::fromUtf8(error.what()), item);
            return response;
        }
    }
    response.data = std::move(items);
    return response;
}

// The client of the check-in endpoints, over the shared client. Every call is a POST; the two
// calendar calls share a request that is still running under the same key.
class CheckInApi
{
public:
    static inline const QString calendarPath = QStringLiteral("/api/check-in/calendar");
    static inline const QString calendarRangePath = QStringLiteral("/api/check-in/calendar/range");
    static inline const QString checkInPath = QStringLiteral("/api/check-in/check-in");
    static inline const QString challengeDetailPath = QStringLiteral("/api/check-in/challenge/detail");
    static inline const QString activityInfoPath = QStringLiteral("/api/check-in/activity/info");
    static inline const QString activityStatusPath = QStringLiteral("/api/check-in/activity/status");
    static inline const QString historiesPath = QStringLiteral("/api/check-in/activity/histories");
    static inline const QString inviteMakeUpPath = QStringLiteral("/api/check-in/invite-make-up/generate");
    static inline const QString updateLearningDataPath = QStringLiteral("/api/check-in/learning-data/update");

    using CalendarReply = HttpResponse<ApiResponse<QList<CalendarDay>>>;

    explicit CheckInApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // The month's days (month 1 to 12), under the key "check_in_calendar_<year>_<month>".
    QCoro::Task<CalendarReply> getCheckInCalendar(int year, int month);
    // The days from `startDate` to `endDate` as the caller writes them ("yyyy-MM-dd"), under the
    // key "check_in_calendar_range_<start>_<end>".
    QCoro::Task<CalendarReply> getCheckInCalendarRange(QString startDate, QString endDate);
    // The day's check-in; the raw reply, whose "code" and "message" the caller reads.
    QCoro::Task<HttpResponse<Json>> checkIn();
    QCoro::Task<HttpResponse<ApiResponse<ChallengeDetail>>> getChallengeDetail(QString challengeId);
    QCoro::Task<HttpResponse<ApiResponse<ActivityInfo>>> getActivityInfo();
    QCoro::Task<HttpResponse<ApiResponse<ActivityStatus>>> getActivityStatus();
    QCoro::Task<HttpResponse<ApiResponse<QList<PastActivityStatus>>>> getPastActivityStatusList();
    // An invite code that makes up `makeUpDate`; "challengeId" is left out without a challenge.
    // The raw reply: success, message and data {inviteUrl, inviteCode, expireTime}.
    QCoro::Task<HttpResponse<Json>> generateInviteMakeUp(std::optional<QString> challengeId, QString makeUpDate);
    // The words learned and whole minutes studied since the previous report, each key sent only
    // when given ({} with neither). The raw reply; code 2000 means recorded.
    QCoro::Task<HttpResponse<Json>> updateLearningData(std::optional<int> learnedWordsDelta,
                                                       std::optional<int> learningMinutesDelta);

    HttpUtils &httpUtils;
};
