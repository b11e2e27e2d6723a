#include "check_in_api.h"

#include "base/bean/bean_json.h"

#include <QHash>

namespace {

CheckInDayStatus statusOf(const QString &name)
{
    static const QHash<QString, CheckInDayStatus> names{
        {QStringLiteral("checked"), CheckInDayStatus::checked}, {QStringLiteral("missed"), CheckInDayStatus::missed},
        {QStringLiteral("available"), CheckInDayStatus::available}, {QStringLiteral("future"), CheckInDayStatus::future},
        {QStringLiteral("past"), CheckInDayStatus::past}};
    return names.value(name, CheckInDayStatus::future);
}

} // namespace

CalendarDay CalendarDay::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("expected a calendar day");
    CalendarDay day;
    day.date = bean_json::text(json, "date").value_or(QString());
    day.status = statusOf(bean_json::text(json, "status").value_or(QString()));
    day.learnedWords = bean_json::integer<int>(json, "learnedWords");
    day.learningMinutes = bean_json::integer<int>(json, "learningMinutes");
    day.canMakeUp = bean_json::flagOrFalse(json, "canMakeUp");
    day.isMakeUp = bean_json::flagOrFalse(json, "isMakeUp");
    day.checkInTime = bean_json::text(json, "checkInTime").value_or(QString());
    return day;
}

QCoro::Task<HttpResponse<Json>> CheckInApi::updateLearningData(std::optional<int> learnedWordsDelta,
                                                               std::optional<int> learningMinutesDelta)
{
    Json body = Json::object();
    if (learnedWordsDelta)
        body["learnedWordsDelta"] = *learnedWordsDelta;
    if (learningMinutesDelta)
        body["learningMinutesDelta"] = *learningMinutesDelta;
    const PostBody post(std::move(body));
    auto call = httpUtils.post<Json>(updateLearningDataPath, post);
    co_return co_await call;
}

QCoro::Task<HttpResponse<ApiResponse<QList<CalendarDay>>>> CheckInApi::getCheckInCalendarRange(QString startDate, QString endDate)
{
    PostArgs<ApiResponse<QList<CalendarDay>>> args;
    args.query = QVariantMap{{QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}};
    args.decoder = [](const Json &json) {
        return listResponse<CalendarDay>(json, [](const Json &item) { return std::optional<CalendarDay>(CalendarDay::fromJson(item)); });
    };
    const PostBody post(Json::object());
    auto call = httpUtils.post(calendarRangePath, post, std::move(args));
    co_return co_await call;
}
