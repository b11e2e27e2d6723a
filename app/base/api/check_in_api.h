#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// How a day of the check-in calendar stands.
enum class CheckInDayStatus { checked, missed, available, future, past };

// One day of the check-in calendar.
struct CalendarDay
{
    QString date; // "yyyy-MM-dd"; empty when absent
    CheckInDayStatus status = CheckInDayStatus::future; // an absent or unknown status reads as future
    std::optional<int> learnedWords;
    std::optional<int> learningMinutes;
    bool canMakeUp = false;
    bool isMakeUp = false;
    QString checkInTime;

    static CalendarDay fromJson(const Json &json);
};

// The client of the check-in endpoints, over the shared client.
class CheckInApi
{
public:
    static inline const QString updateLearningDataPath = QStringLiteral("/api/check-in/learning-data/update");

    static inline const QString calendarRangePath = QStringLiteral("/api/check-in/calendar/range");

    explicit CheckInApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // The words learned and whole minutes studied since the previous report, each key sent only
    // when given ({} with neither). The raw reply; code 2000 means recorded.
    QCoro::Task<HttpResponse<Json>> updateLearningData(std::optional<int> learnedWordsDelta,
                                                       std::optional<int> learningMinutesDelta);

    // The check-in days from `startDate` to `endDate` ("yyyy-MM-dd", both included), sent as
    // query parameters of a POST with an empty body.
    QCoro::Task<HttpResponse<ApiResponse<QList<CalendarDay>>>> getCheckInCalendarRange(QString startDate, QString endDate);

    HttpUtils &httpUtils;
};
