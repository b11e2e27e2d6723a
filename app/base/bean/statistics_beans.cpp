#include "statistics_beans.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace bean_json;

LearningDayRecordDto LearningDayRecordDto::fromJson(const Json &json)
{
    requireObject(json, "LearningDayRecordDto");
    LearningDayRecordDto day;
    day.date = textOr(json, "date");
    day.wordCount = integerOr<int>(json, "wordCount");
    day.durationMinutes = integerOr<int>(json, "durationMinutes");
    day.hasLearned = flagOrFalse(json, "hasLearned");
    return day;
}

Json LearningDayRecordDto::toJson() const
{
    Json json = Json::object();
    json["date"] = write(date);
    json["wordCount"] = wordCount;
    json["durationMinutes"] = durationMinutes;
    json["hasLearned"] = hasLearned;
    return json;
}

MemoryCurveDto MemoryCurveDto::fromJson(const Json &json)
{
    requireObject(json, "MemoryCurveDto");
    MemoryCurveDto stage;
    stage.stage = integerOr<int>(json, "stage");
    stage.stageName = textOr(json, "stageName");
    stage.wordCount = integerOr<int>(json, "wordCount");
    stage.percentage = realOr0(json, "percentage");
    return stage;
}

Json MemoryCurveDto::toJson() const
{
    Json json = Json::object();
    json["stage"] = stage;
    json["stageName"] = write(stageName);
    json["wordCount"] = wordCount;
    json["percentage"] = percentage;
    return json;
}

LearningTimeSlotDto LearningTimeSlotDto::fromJson(const Json &json)
{
    requireObject(json, "LearningTimeSlotDto");
    LearningTimeSlotDto slot;
    slot.timeSlot = textOr(json, "timeSlot");
    slot.count = integerOr<int>(json, "count");
    slot.wordCount = integerOr<int>(json, "wordCount");
    slot.percentage = realOr0(json, "percentage");
    return slot;
}

Json LearningTimeSlotDto::toJson() const
{
    Json json = Json::object();
    json["timeSlot"] = write(timeSlot);
    json["count"] = count;
    json["wordCount"] = wordCount;
    json["percentage"] = percentage;
    return json;
}

LearningStatisticsDto LearningStatisticsDto::fromJson(const Json &json)
{
    requireObject(json, "LearningStatisticsDto");
    LearningStatisticsDto statistics;
    statistics.totalLearnedWords = integerOr<int>(json, "totalLearnedWords");
    statistics.totalReviewWords = integerOr<int>(json, "totalReviewWords");
    statistics.totalMasteredWords = integerOr<int>(json, "totalMasteredWords");
    statistics.todayLearnedWords = integerOr<int>(json, "todayLearnedWords");
    statistics.totalLearningMinutes = integerOr<int>(json, "totalLearningMinutes");
    statistics.todayLearningMinutes = integerOr<int>(json, "todayLearningMinutes");
    statistics.recentSevenDays = recordList<LearningDayRecordDto>(json, "recentSevenDays");
    statistics.memoryCurve = recordList<MemoryCurveDto>(json, "memoryCurve");
    statistics.timeSlotDistribution = recordList<LearningTimeSlotDto>(json, "timeSlotDistribution");
    statistics.learningCalendar = recordList<LearningDayRecordDto>(json, "learningCalendar");
    statistics.continuousLearningDays = integerOr<int>(json, "continuousLearningDays");
    return statistics;
}

Json LearningStatisticsDto::toJson() const
{
    Json json = Json::object();
    json["totalLearnedWords"] = totalLearnedWords;
    json["totalReviewWords"] = totalReviewWords;
    json["totalMasteredWords"] = totalMasteredWords;
    json["todayLearnedWords"] = todayLearnedWords;
    json["totalLearningMinutes"] = totalLearningMinutes;
    json["todayLearningMinutes"] = todayLearningMinutes;
    json["recentSevenDays"] = write(recentSevenDays);
    json["memoryCurve"] = write(memoryCurve);
    json["timeSlotDistribution"] = write(timeSlotDistribution);
    json["learningCalendar"] = write(learningCalendar);
    json["continuousLearningDays"] = continuousLearningDays;
    return json;
}

LeaderboardUserDto LeaderboardUserDto::fromJson(const Json &json)
{
    requireObject(json, "LeaderboardUserDto");
    LeaderboardUserDto user;
    user.userid = textOr(json, "userid");
    user.nickname = textOr(json, "nickname");
    user.avatar = textOr(json, "avatar");
    user.rank = integerOr<int>(json, "rank");
    user.totalWordsLearned = integerOr<int>(json, "totalWordsLearned");
    user.continuousLearningDays = integerOr<int>(json, "continuousLearningDays");
    user.score = realOr0(json, "score");
    user.isCurrentUser = flagOrFalse(json, "isCurrentUser");
    return user;
}

Json LeaderboardUserDto::toJson() const
{
    Json json = Json::object();
    json["userid"] = write(userid);
    json["nickname"] = write(nickname);
    json["avatar"] = write(avatar);
    json["rank"] = rank;
    json["totalWordsLearned"] = totalWordsLearned;
    json["continuousLearningDays"] = continuousLearningDays;
    json["score"] = score;
    json["isCurrentUser"] = isCurrentUser;
    return json;
}

LeaderboardResponseDto LeaderboardResponseDto::fromJson(const Json &json)
{
    requireObject(json, "LeaderboardResponseDto");
    LeaderboardResponseDto page;
    page.totalUsers = integerOr<int>(json, "totalUsers");
    page.pageSize = integerOr<int>(json, "pageSize", 20);
    page.currentPage = integerOr<int>(json, "currentPage", 1);
    page.topUsers = recordList<LeaderboardUserDto>(json, "topUsers");
    page.currentUser = record<LeaderboardUserDto>(json, "currentUser");
    page.updateTime = textOr(json, "updateTime");
    page.isInTopHundred = flagOrFalse(json, "isInTopHundred");
    const std::optional<int> totalPages = integer<int>(json, "totalPages");
    const std::optional<bool> hasMore = flag(json, "hasMore");
    if (totalPages)
        page.totalPages = *totalPages;
    else if (page.pageSize != 0)
        page.totalPages = int(std::ceil(double(page.totalUsers) / double(page.pageSize)));
    else
        page.totalPages = 0;
    if (hasMore)
        page.hasMore = *hasMore;
    else
        page.hasMore = !totalPages || page.currentPage < *totalPages;
    return page;
}

Json LeaderboardResponseDto::toJson() const
{
    Json json = Json::object();
    json["topUsers"] = write(topUsers);
    json["currentUser"] = write(currentUser);
    json["totalUsers"] = totalUsers;
    json["updateTime"] = write(updateTime);
    json["isInTopHundred"] = isInTopHundred;
    json["currentPage"] = currentPage;
    json["pageSize"] = pageSize;
    json["totalPages"] = totalPages;
    json["hasMore"] = hasMore;
    return json;
}

LeaderboardResponseDto LeaderboardResponseDto::mergeWith(const LeaderboardResponseDto &next) const
{
    QList<LeaderboardUserDto> users;
    QHash<QString, qsizetype> placeOf;
    for (const LeaderboardUserDto &user : topUsers) {
        if (const auto it = placeOf.constFind(user.userid); it != placeOf.cend()) {
            users[*it] = user;
        } else {
            placeOf.insert(user.userid, users.size());
            users.append(user);
        }
    }
    for (const LeaderboardUserDto &user : next.topUsers) {
        if (!placeOf.contains(user.userid)) {
            placeOf.insert(user.userid, users.size());
            users.append(user);
        }
    }
    std::stable_sort(users.begin(), users.end(),
                     [](const LeaderboardUserDto &a, const LeaderboardUserDto &b) { return a.rank < b.rank; });

    LeaderboardResponseDto merged;
    merged.topUsers = std::move(users);
    merged.currentUser = currentUser ? currentUser : next.currentUser;
    merged.totalUsers = next.totalUsers;
    merged.updateTime = next.updateTime;
    merged.isInTopHundred = isInTopHundred;
    merged.currentPage = next.currentPage;
    merged.pageSize = pageSize;
    merged.totalPages = next.totalPages;
    merged.hasMore = next.hasMore;
    return merged;
}

InviteRankingDto InviteRankingDto::fromJson(const Json &json)
{
    requireObject(json, "InviteRankingDto");
    InviteRankingDto inviter;
    inviter.inviterUserId = textOr(json, "inviterUserId");
    inviter.inviterNickname = textOr(json, "inviterNickname");
    inviter.inviterAvatar = textOr(json, "inviterAvatar");
    if (const std::optional<JsonNumber> count = number(json, "inviteCount")) {
        const double truncated = std::trunc(count->toDouble());
        if (truncated < double(std::numeric_limits<int>::min()) || truncated > double(std::numeric_limits<int>::max()))
            typeError("inviteCount", "a number in range");
        inviter.inviteCount = int(truncated);
    }
    inviter.rank = integerOr<int>(json, "rank");
    inviter.inviteeNicknames = textOr(json, "inviteeNicknames");
    inviter.inviteeAvatars = textOr(json, "inviteeAvatars");
    inviter.inviteeUserIds = textOr(json, "inviteeUserIds");
    inviter.inviteeEmails = textOr(json, "inviteeEmails");
    return inviter;
}

Json InviteRankingDto::toJson() const
{
    Json json = Json::object();
    json["inviterUserId"] = write(inviterUserId);
    json["inviterNickname"] = write(inviterNickname);
    json["inviterAvatar"] = write(inviterAvatar);
    json["inviteCount"] = inviteCount;
    json["rank"] = rank;
    json["inviteeNicknames"] = write(inviteeNicknames);
    json["inviteeAvatars"] = write(inviteeAvatars);
    json["inviteeUserIds"] = write(inviteeUserIds);
    json["inviteeEmails"] = write(inviteeEmails);
    return json;
}

Json InviteRankingRequest::toJson() const
{
    Json json = Json::object();
    json["type"] = write(type);
    if (timeRange)
        json["timeRange"] = write(*timeRange);
    json["limit"] = limit;
    return json;
}
