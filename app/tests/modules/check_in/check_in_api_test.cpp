/*
 * Checks how check-in replies become records and JSON again, and which requests CheckInApi sends
 * for its calls. The record tests need no backend: they pass JSON text through parse into a
 * model's or factory's fromJson, then compare fields, a thrown exception or the dumped text of
 * toJson. The API tests run on CheckInFixture: where a reply matters it is set for its path first,
 * then the call is driven to its end, and the backend's request count and last query show what was
 * sent.
 */
#include <gtest/gtest.h>

#include "check_in_fixture.h"

#include "base/api/check_in_api.h"
#include "utils/api_throttle_utils.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

Json parse(const char *text) { return Json::parse(text); }

// A day's status is its exact upper-case code: an absent, null, lower-case or unknown code reads
// as future; a code that is no text fails the day.
TEST(CheckInRecords, CalendarDayStatusesAndFigures)
{
    struct Case
    {
        const char *json;
        CheckInDayStatus status;
    };
    for (const Case &c : {Case{R"({"status":"CHECKED"})", CheckInDayStatus::checked}, Case{R"({"status":"MISSED"})", CheckInDayStatus::missed},
                          Case{R"({"status":"AVAILABLE"})", CheckInDayStatus::available}, Case{R"({"status":"PAST"})", CheckInDayStatus::past},
                          Case{R"({})", CheckInDayStatus::future}, Case{R"({"status":null})", CheckInDayStatus::future},
                          Case{R"({"status":"checked"})", CheckInDayStatus::future}, Case{R"({"status":"DONE"})", CheckInDayStatus::future}}) {
        // Names the failing case by its JSON, since the cases share one expectation.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CalendarDay::fromJson(parse(c.json)).status, c.status);
    }
    EXPECT_THROW(CalendarDay::fromJson(parse(R"({"status":1})")), std::exception);

    // The day leaves out canMakeUp and checkInTime on purpose, so that their defaults show up in
    // the written text below.
    const CalendarDay day = CalendarDay::fromJson(parse(R"({"date":"2025-03-09","status":"CHECKED","learnedWords":3.9,"learningMinutes":15,"isMakeUp":true})"));
    EXPECT_EQ(day.learnedWords, 3) << "any number, truncated";
    EXPECT_EQ(day.learningMinutes, 15);
    EXPECT_TRUE(day.isMakeUp);
    EXPECT_FALSE(day.checkInTime);
    // Comparing the dumped text also pins the key order, and shows that the truncated 3 is written
    // back, not 3.9, and that a missing time is written as null rather than dropped.
    EXPECT_EQ(day.toJson().dump(),
              R"({"date":"2025-03-09","status":"CHECKED","canMakeUp":false,"isMakeUp":true,"learnedWords":3,"learningMinutes":15,"checkInTime":null})");
}

// Envelopes: a list fails whole on one bad day, null data gives an empty list or a record of
// defaults, a failing record leaves no data, and the factories catch a broken envelope.
TEST(CheckInRecords, EnvelopesOfTheFactories)
{
    // The second day's status is a number, which makes CalendarDay throw. The factory keeps
    // success true and drops the list, so a caller has to test data as well as success.
    const auto calendar = CalendarDayListModelFactory::fromJson(
        parse(R"({"success":true,"code":2000,"message":"ok","data":[{"date":"2025-03-01","status":"CHECKED"},{"date":"2025-03-02","status":1}]})"));
    EXPECT_TRUE(calendar.success == true);
    EXPECT_FALSE(calendar.data) << "one bad day: no list at all";

    // Null data is not a failure: the list is there but empty, which a caller can tell from the
    // absent list above.
    const auto empty = CalendarDayListModelFactory::fromJson(parse(R"({"success":true,"code":2000,"data":null})"));
    ASSERT_TRUE(empty.data);
    EXPECT_TRUE(empty.data->isEmpty());
    // With no envelope at all there is no code to pass on, so the factory supplies -1 and its own
    // message.
    const auto nothing = CalendarDayListModelFactory::fromJson(Json());
    EXPECT_EQ(nothing.message, QStringLiteral("响应数据为空"));
    EXPECT_EQ(nothing.code, -1);

    // An activity with null data still asks for 20 words a day but for 0 minutes. The two defaults
    // differ, and the controller's targets depend on them.
    const auto activity = ActivityInfoModelFactory::fromJson(parse(R"({"success":true,"code":2000,"data":null})"));
    ASSERT_TRUE(activity.data);
    EXPECT_EQ(activity.data->partStatus, PartStatus::notJoin);
    EXPECT_EQ(activity.data->dailyWordsRequired, 20);
    EXPECT_EQ(activity.data->dailyTimesRequired, 0);

    // The same 3.9 that a calendar day truncates to 3 makes a recent check-in record fail, and
    // with it the whole detail.
    const auto detail = ChallengeDetailModelFactory::fromJson(
        parse(R"({"success":true,"code":2000,"data":{"challengeId":"c1","recentCheckIns":[{"checkInDate":"2025-03-01","learnedWords":3.9}]}})"));
    EXPECT_TRUE(detail.success == true);
    EXPECT_FALSE(detail.data) << "a record's words must be an integer";

    // A success that is no boolean breaks the envelope itself. The factory then reports failure
    // with its own message but still passes on the code it could read, here 2000.
    const auto broken = ActivityStatusModelFactory::fromJson(parse(R"({"success":"yes","code":2000})"));
    EXPECT_TRUE(broken.success == false);
    EXPECT_EQ(broken.message, QStringLiteral("数据解析失败"));
    EXPECT_EQ(broken.code, 2000);
    EXPECT_FALSE(broken.data);
    // The calendar factory is more lenient with a broken envelope: the numeric message costs
    // neither the success flag nor the list, which is present and empty.
    const auto brokenCalendar = CalendarDayListModelFactory::fromJson(parse(R"({"success":true,"message":7})"));
    EXPECT_TRUE(brokenCalendar.success == true);
    ASSERT_TRUE(brokenCalendar.data);
    EXPECT_TRUE(brokenCalendar.data->isEmpty());
    EXPECT_THROW(PastActivityStatusListModelFactory::fromJson(parse(R"({"success":"yes"})")), std::exception) << "no fallback";
}

// Status texts are read leniently and fall back to a default, while dates and numbers are strict
// in some records and lenient in others. Each expectation pins which of the two applies, so a
// shared helper must not level them.
TEST(CheckInRecords, StatusesAndDates)
{
    // Unlike a calendar day's status, the part status is accepted in lower case as well as in
    // upper case.
    EXPECT_EQ(ActivityInfo::_parsePartStatus(Json("join_completed")), PartStatus::joinCompleted);
    EXPECT_EQ(ActivityInfo::_parsePartStatus(Json("JOIN_NOT_COMPLETED")), PartStatus::joinNotCompleted);
    EXPECT_EQ(ActivityInfo::_parsePartStatus(Json()), PartStatus::notJoin);
    // A status that is no text falls back to inProgress here instead of throwing.
    EXPECT_EQ(parseChallengeStatus(Json(7)), ChallengeStatus::inProgress);
    EXPECT_EQ(parseChallengeStatus(Json("failed")), ChallengeStatus::failed);

    // 30 February has the right form but does not exist, so it is rejected just like the word in
    // the next check.
    EXPECT_THROW(ActivityInfo::fromJson(parse(R"({"activityStartTime":"2025-02-30"})")), std::exception);
    EXPECT_THROW(ActivityInfo::fromJson(parse(R"({"joinEndTime":"soon"})")), std::exception);
    // PastActivityStatus meets the same impossible date without throwing: only startDate is lost
    // and the other fields are still read. The numeric name is turned into the text 12.
    const PastActivityStatus past = PastActivityStatus::fromJson(
        parse(R"({"activityName":12,"startDate":"2025-02-30","endDate":"2025-03-07","totalCheckInDays":5,"challengeStatus":"completed"})"));
    EXPECT_FALSE(past.startDate) << "a bad date leaves the date out";
    ASSERT_TRUE(past.endDate);
    EXPECT_EQ(past.endDate->date(), QDate(2025, 3, 7));
    EXPECT_EQ(past.activityName, QStringLiteral("12"));
    EXPECT_EQ(past.totalCheckInDays, 5);
    EXPECT_EQ(past.challengeStatus, ChallengeStatus::completed);

    const ActivityInfo info = ActivityInfo::fromJson(parse(R"({"partStatus":"JOIN_COMPLETED","posterUrl":5,"dailyTimesRequired":15})"));
    EXPECT_EQ(info.posterUrl, QStringLiteral("5"));
    // The part status is written as joinCompleted, not in the JOIN_COMPLETED form it was read
    // from.
    EXPECT_EQ(info.toJson()["partStatus"], "joinCompleted");

    // A fresh detail has 0 days done and 0 left, and must give 0 rather than divide by zero. With
    // 3 done and 7 left the progress is 3 / (3 + 7) * 100 = 30.
    ChallengeDetail detail;
    EXPECT_DOUBLE_EQ(detail.calculatedProgress(), 0);
    detail.totalCheckInDays = 3;
    detail.remainingDays = 7;
    EXPECT_DOUBLE_EQ(detail.calculatedProgress(), 30.0);
    EXPECT_THROW(ChallengeDetail::fromJson(parse(R"({"maxContinuousDays":"many"})")), std::exception) << "checked, not kept";
}

// The records the calendar does not cover write every key in their order, none as null, with the
// defaults of what the reply left out.
TEST(CheckInRecords, RecordsWriteEveryKeyInOrder)
{
    struct Case
    {
        Json written;
        const char *expected;
    };
    // Each reply gives only one to two fields, so the rest of the expected text is defaults.
    // Optional values that are absent appear as null, plain texts as empty strings. The join end
    // gains milliseconds on the way, from 00:00:00Z to 00:00:00.000Z.
    const Case cases[] = {
        {CheckInRecordModel::fromJson(parse(R"({"recordId":"r1","learnedWords":4})")).toJson(),
         R"({"recordId":"r1","checkInDate":"","checkInTime":"","isMakeUp":false,"makeUpType":"NORMAL",)"
         R"("learnedWords":4,"learningMinutes":0})"},
        {ActivityInfo::fromJson(parse(R"({"activityId":"a1","joinEndTime":"2025-03-07T00:00:00Z"})")).toJson(),
         R"({"partStatus":"notJoin","activityId":"a1","challengeId":null,"activityName":"","description":"",)"
         R"("rulesLink":"","dailyWordsRequired":20,"dailyTimesRequired":0,"activityStartTime":null,)"
         R"("joinStartTime":null,"joinEndTime":"2025-03-07T00:00:00.000Z","activityEndTime":null,"posterUrl":null})"},
        {ActivityStatus::fromJson(parse(R"({"showEntry":true,"challengeStatus":"IN_PROGRESS"})")).toJson(),
         R"({"showEntry":true,"hasParticipating":false,"hasEligibleActivity":false,"activityId":null,)"
         R"("activityName":null,"activityType":null,"description":null,"rulesLink":null,"joinStartTime":null,)"
         R"("joinEndTime":null,"challengeId":null,"challengeStatus":"IN_PROGRESS"})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written.dump(), c.expected);
}

using CheckInApiTest = CheckInFixture;

// Two loads of one month while the first is in flight share its request; one after it ends asks
// again. The range merges the same way under its own key.
TEST_F(CheckInApiTest, IdenticalCalendarLoadsShareARequest)
{
    answer(CheckInApi::calendarPath, ok(QJsonArray{QJsonObject{{"date", "2025-03-01"}, {"status", "CHECKED"}}}));
    // The delay keeps the first March request open while the other loads start; without it the
    // calls might not overlap and there would be nothing to merge.
    backend.setReplyDelay(CheckInApi::calendarPath, 200ms);
    CheckInApi api;
    // The loads are started without waiting for them, March twice and April once, so two requests
    // are expected for three calls.
    auto first = zt::start(api.getCheckInCalendar(2025, 3));
    auto second = zt::start(api.getCheckInCalendar(2025, 3));
    auto other = zt::start(api.getCheckInCalendar(2025, 4));
    ASSERT_TRUE(zt::runUntil([&] { return first->done && second->done && other->done; }));
    EXPECT_EQ(backend.countFor(CheckInApi::calendarPath), 2);
    // The call that joined a running request must receive the full reply too, not just a finished
    // state.
    ASSERT_TRUE(second->value && second->value->data && second->value->data->data);
    EXPECT_EQ(second->value->data->data->size(), 1);
    // April was asked for last, so the backend's last query carries month 4.
    const auto query = backend.lastFor(CheckInApi::calendarPath)->query;
    EXPECT_EQ(query.queryItemValue("year"), "2025");
    EXPECT_EQ(query.queryItemValue("month"), "4");
    EXPECT_TRUE(zt::await(api.getCheckInCalendar(2025, 3)));
    EXPECT_EQ(backend.countFor(CheckInApi::calendarPath), 3) << "the merge ends with its request";
    // A leftover entry would let a later identical load join a request that has already ended.
    EXPECT_EQ(ApiThrottleUtils::pendingCount(), 0);
}

// Only the queries matter here, so a bare unsuccessful reply will do for the invitation.
TEST_F(CheckInApiTest, InviteQueryLeavesOutAMissingChallenge)
{
    answer(CheckInApi::inviteMakeUpPath, QJsonObject{{"success", false}});
    CheckInApi api;
    ASSERT_TRUE(zt::await(api.generateInviteMakeUp(std::nullopt, "2025-03-04")));
    auto request = backend.lastFor(CheckInApi::inviteMakeUpPath);
    ASSERT_TRUE(request);
    // The whole query is compared, which proves that the challengeId key is absent and not merely
    // empty.
    EXPECT_EQ(request->query.toString(), "makeUpDate=2025-03-04");
    ASSERT_TRUE(zt::await(api.generateInviteMakeUp(QStringLiteral("c9"), "2025-03-04")));
    EXPECT_EQ(backend.lastFor(CheckInApi::inviteMakeUpPath)->query.queryItemValue("challengeId"), "c9");
    ASSERT_TRUE(zt::await(api.getChallengeDetail(QStringLiteral("c9"))));
    EXPECT_EQ(backend.lastFor(CheckInApi::challengeDetailPath)->query.queryItemValue("challengeId"), "c9");
}

} // namespace
