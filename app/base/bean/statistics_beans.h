#pragma once

#include "bean_json.h"

#include <QList>
#include <QString>

#include <optional>

// One day of learning.
struct LearningDayRecordDto
{
    QString date; // the day as text
    int wordCount = 0;
    int durationMinutes = 0;
    bool hasLearned = false;

    static LearningDayRecordDto fromJson(const Json &json);
    Json toJson() const;
};

// One stage of the memory curve.
struct MemoryCurveDto
{
    int stage = 0;
    QString stageName;
    int wordCount = 0;
    double percentage = 0.0;

    static MemoryCurveDto fromJson(const Json &json);
    Json toJson() const;
};

// One time slot of the day.
struct LearningTimeSlotDto
{
    QString timeSlot; // the slot's label
    int count = 0;
    int wordCount = 0;
    double percentage = 0.0;

    static LearningTimeSlotDto fromJson(const Json &json);
    Json toJson() const;
};

// The user's learning statistics.
struct LearningStatisticsDto
{
    int totalLearnedWords = 0;
    int totalReviewWords = 0;
    int totalMasteredWords = 0;
    int todayLearnedWords = 0;
    int totalLearningMinutes = 0;
    int todayLearningMinutes = 0;
    QList<LearningDayRecordDto> recentSevenDays;
    QList<MemoryCurveDto> memoryCurve;
    QList<LearningTimeSlotDto> timeSlotDistribution;
    QList<LearningDayRecordDto> learningCalendar;
    int continuousLearningDays = 0;

    static LearningStatisticsDto fromJson(const Json &json);
    Json toJson() const;
};

// One entry of the leaderboard.
struct LeaderboardUserDto
{
    QString userid;
    QString nickname;
    QString avatar; // picture address
    int rank = 0;
    int totalWordsLearned = 0;
    int continuousLearningDays = 0;
    double score = 0.0;
    bool isCurrentUser = false;

    static LeaderboardUserDto fromJson(const Json &json);
    Json toJson() const;
};

// One page of the leaderboard.
struct LeaderboardResponseDto
{
    QList<LeaderboardUserDto> topUsers;
    std::optional<LeaderboardUserDto> currentUser;
    int totalUsers = 0;
    QString updateTime;
    bool isInTopHundred = false;
    int currentPage = 1;
    int pageSize = 20;
    int totalPages = 0;
    bool hasMore = false;

    // Without "totalPages" the count is worked out from "totalUsers" and "pageSize" (0 for a page
    // size of 0); without "hasMore" there is more when the reply gave no page count either, or
    // when this is not the last page.
    static LeaderboardResponseDto fromJson(const Json &json);
    Json toJson() const;

    // This page (loaded so far) joined with `next`: this page's entries win over the other's for
    // the same user id, the entries sorted by rank (equal ranks keep their order). The page
    // position, totals and update time come from `next`; `isInTopHundred` and `pageSize` from
    // this page; `currentUser` from this page unless it has none.
    LeaderboardResponseDto mergeWith(const LeaderboardResponseDto &next) const;
};

// One inviter of the invitation ranking.
struct InviteRankingDto
{
    QString inviterUserId;
    QString inviterNickname;
    QString inviterAvatar;
    int inviteCount = 0;
    int rank = 0;
    // One text each for all of the inviter's invitees, as the server joined them.
    QString inviteeNicknames;
    QString inviteeAvatars;
    QString inviteeUserIds;
    QString inviteeEmails;

    // "inviteCount" takes any number, truncated toward zero.
    static InviteRankingDto fromJson(const Json &json);
    Json toJson() const;
};

// The query of the invitation ranking.
struct InviteRankingRequest
{
    QString type;
    std::optional<QString> timeRange;
    int limit = 100;

    // "timeRange" only when present.
    Json toJson() const;
};

// One achievement card of the statistics page, built in code.
struct LearningAchievement
{
    QString id;
    QString title;
    QString description;
    QString iconName; // an icon of the toolkit's icon set
    quint32 color = 0; // ARGB
    quint32 secondaryColor = 0; // ARGB, the lighter companion of `color`
    bool achieved = false;
    QString valueText; // the figure shown on the card
};
