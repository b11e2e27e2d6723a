/*
 * Converts the learning statistics, the leaderboard and the invitation ranking between JSON and
 * plain structs. Each struct here is described by one constant table that pairs a JSON key with a
 * member and, where the key is read, a rule for reading it. fromJson passes the table to
 * decodeFields and toJson passes the same table to encodeFields, so a key is spelled once for both
 * directions. The leaderboard page needs more than its table: fromJson fills in the page figures
 * after decoding, and mergeWith joins two pages by user id and sorts them by rank. The tables are
 * constants, so calls share no changing state.
 */
#include "statistics_beans.h"

#include "bean_fields.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace bean_json;

namespace {

// "inviteCount": any number, truncated toward zero; 0 when absent.
int truncatedCount(const Json &object, const char *key)
{
    // The number is read as a JsonNumber instead of an int so that a fraction is accepted here:
    // 3.9 gives 3 and -3.9 gives -3.
    const std::optional<JsonNumber> count = number(object, key);
    if (!count)
        return 0;
    // Truncation comes before the range check, so 2147483647.5 becomes 2147483647 and still fits.
    const double truncated = std::trunc(count->toDouble());
    // The limits are compared as doubles, before the cast below, because converting a double
    // outside the range of int is undefined behaviour.
    if (truncated < double(std::numeric_limits<int>::min()) || truncated > double(std::numeric_limits<int>::max()))
        typeError(key, "a number in range");
    return int(truncated);
}

// The fallbacks of these rules (empty text, 0, false) equal the member initialisers of the struct,
// so a record decoded from an object without these keys looks like a default-constructed one.
constexpr BeanFields dayRecordFields{
    "LearningDayRecordDto",
    field("date", &LearningDayRecordDto::date, rule::textOrEmpty),
    field("wordCount", &LearningDayRecordDto::wordCount, rule::integerOr0),
    field("durationMinutes", &LearningDayRecordDto::durationMinutes, rule::integerOr0),
    field("hasLearned", &LearningDayRecordDto::hasLearned, rule::flagOrFalse),
};

// The percentage is the one real number here; the stage and the word count use the integer rule.
constexpr BeanFields memoryCurveFields{
    "MemoryCurveDto",
    field("stage", &MemoryCurveDto::stage, rule::integerOr0),
    field("stageName", &MemoryCurveDto::stageName, rule::textOrEmpty),
    field("wordCount", &MemoryCurveDto::wordCount, rule::integerOr0),
    field("percentage", &MemoryCurveDto::percentage, rule::realOr0),
};

constexpr BeanFields timeSlotFields{
    "LearningTimeSlotDto",
    field("timeSlot", &LearningTimeSlotDto::timeSlot, rule::textOrEmpty),
    field("count", &LearningTimeSlotDto::count, rule::integerOr0),
    field("wordCount", &LearningTimeSlotDto::wordCount, rule::integerOr0),
    field("percentage", &LearningTimeSlotDto::percentage, rule::realOr0),
};

// recentSevenDays and learningCalendar hold the same element type, LearningDayRecordDto, so a
// change to how a day is read or written reaches both lists. The list members are plain QLists,
// not optionals, so the struct can't tell a missing list from an empty one.
constexpr BeanFields statisticsFields{
    "LearningStatisticsDto",
    field("totalLearnedWords", &LearningStatisticsDto::totalLearnedWords, rule::integerOr0),
    field("totalReviewWords", &LearningStatisticsDto::totalReviewWords, rule::integerOr0),
    field("totalMasteredWords", &LearningStatisticsDto::totalMasteredWords, rule::integerOr0),
    field("todayLearnedWords", &LearningStatisticsDto::todayLearnedWords, rule::integerOr0),
    field("totalLearningMinutes", &LearningStatisticsDto::totalLearningMinutes, rule::integerOr0),
    field("todayLearningMinutes", &LearningStatisticsDto::todayLearningMinutes, rule::integerOr0),
    field("recentSevenDays", &LearningStatisticsDto::recentSevenDays, rule::records),
    field("memoryCurve", &LearningStatisticsDto::memoryCurve, rule::records),
    field("timeSlotDistribution", &LearningStatisticsDto::timeSlotDistribution, rule::records),
    field("learningCalendar", &LearningStatisticsDto::learningCalendar, rule::records),
    field("continuousLearningDays", &LearningStatisticsDto::continuousLearningDays, rule::integerOr0),
};

// The id key is spelled "userid", all in lower case, unlike the "inviterUserId" of the invitation
// ranking. mergeWith identifies a user by this member and orders entries by rank.
constexpr BeanFields leaderboardUserFields{
    "LeaderboardUserDto",
    field("userid", &LeaderboardUserDto::userid, rule::textOrEmpty),
    field("nickname", &LeaderboardUserDto::nickname, rule::textOrEmpty),
    field("avatar", &LeaderboardUserDto::avatar, rule::textOrEmpty),
    field("rank", &LeaderboardUserDto::rank, rule::integerOr0),
    field("totalWordsLearned", &LeaderboardUserDto::totalWordsLearned, rule::integerOr0),
    field("continuousLearningDays", &LeaderboardUserDto::continuousLearningDays, rule::integerOr0),
    field("score", &LeaderboardUserDto::score, rule::realOr0),
    field("isCurrentUser", &LeaderboardUserDto::isCurrentUser, rule::flagOrFalse),
};

// The fallbacks 1 and 20 also stand in the member initialisers and in the early checks of
// LeaderboardResponseDto::fromJson; change all three together. currentUser is an optional record,
// which lets mergeWith see whether a page has one.
constexpr BeanFields leaderboardPageFields{
    "LeaderboardResponseDto",
    field("topUsers", &LeaderboardResponseDto::topUsers, rule::records),
    field("currentUser", &LeaderboardResponseDto::currentUser, rule::record),
    field("totalUsers", &LeaderboardResponseDto::totalUsers, rule::integerOr0),
    field("updateTime", &LeaderboardResponseDto::updateTime, rule::textOrEmpty),
    field("isInTopHundred", &LeaderboardResponseDto::isInTopHundred, rule::flagOrFalse),
    field("currentPage", &LeaderboardResponseDto::currentPage, rule::integerOr(1)),
    field("pageSize", &LeaderboardResponseDto::pageSize, rule::integerOr(20)),
    // Worked out in fromJson from what the reply has.
    field("totalPages", &LeaderboardResponseDto::totalPages),
    field("hasMore", &LeaderboardResponseDto::hasMore),
};

// inviteCount is the one number read through truncatedCount, so a fractional value is cut to an
// integer; rank keeps the ordinary integer rule.
constexpr BeanFields inviteRankingFields{
    "InviteRankingDto",
    field("inviterUserId", &InviteRankingDto::inviterUserId, rule::textOrEmpty),
    field("inviterNickname", &InviteRankingDto::inviterNickname, rule::textOrEmpty),
    field("inviterAvatar", &InviteRankingDto::inviterAvatar, rule::textOrEmpty),
    field("inviteCount", &InviteRankingDto::inviteCount, rule::Reader<&truncatedCount>{}),
    field("rank", &InviteRankingDto::rank, rule::integerOr0),
    field("inviteeNicknames", &InviteRankingDto::inviteeNicknames, rule::textOrEmpty),
    field("inviteeAvatars", &InviteRankingDto::inviteeAvatars, rule::textOrEmpty),
    field("inviteeUserIds", &InviteRankingDto::inviteeUserIds, rule::textOrEmpty),
    field("inviteeEmails", &InviteRankingDto::inviteeEmails, rule::textOrEmpty),
};

// The fields have no reading rules because this request is only ever encoded. Leaving timeRange
// unset drops its key, while type and limit are written in every request.
constexpr BeanFields inviteRankingRequestFields{
    "InviteRankingRequest",
    field("type", &InviteRankingRequest::type),
    field("timeRange", &InviteRankingRequest::timeRange).omitWhenNone(),
    field("limit", &InviteRankingRequest::limit),
};

} // namespace

LearningDayRecordDto LearningDayRecordDto::fromJson(const Json &json) { return decodeFields(json, dayRecordFields); }

Json LearningDayRecordDto::toJson() const { return encodeFields(*this, dayRecordFields); }

MemoryCurveDto MemoryCurveDto::fromJson(const Json &json) { return decodeFields(json, memoryCurveFields); }

Json MemoryCurveDto::toJson() const { return encodeFields(*this, memoryCurveFields); }

LearningTimeSlotDto LearningTimeSlotDto::fromJson(const Json &json) { return decodeFields(json, timeSlotFields); }

Json LearningTimeSlotDto::toJson() const { return encodeFields(*this, timeSlotFields); }

LearningStatisticsDto LearningStatisticsDto::fromJson(const Json &json) { return decodeFields(json, statisticsFields); }

Json LearningStatisticsDto::toJson() const { return encodeFields(*this, statisticsFields); }

LeaderboardUserDto LeaderboardUserDto::fromJson(const Json &json) { return decodeFields(json, leaderboardUserFields); }

Json LeaderboardUserDto::toJson() const { return encodeFields(*this, leaderboardUserFields); }

// Works in three steps: check the page figures, decode the whole table, then settle totalPages and
// hasMore, which the table can't derive because they depend on other members.
LeaderboardResponseDto LeaderboardResponseDto::fromJson(const Json &json)
{
    // The page figures the page count is worked out from come first, so a wrong type there is
    // the failure named ahead of one among the entries.
    requireObject(json, "LeaderboardResponseDto");
    // The results of these three calls are dropped; they are made for the failure they raise on a
    // wrong type. decodeFields reads the same keys again for their values.
    integerOr<int>(json, "totalUsers");
    integerOr<int>(json, "pageSize", 20);
    integerOr<int>(json, "currentPage", 1);
    LeaderboardResponseDto page = decodeFields(json, leaderboardPageFields);
    // Both are kept as optionals because the steps below must tell a figure the reply gave from
    // one that is missing; a plain 0 or false would blur the two.
    const std::optional<int> totalPages = integer<int>(json, "totalPages");
    const std::optional<bool> hasMore = flag(json, "hasMore");
    // A count in the reply wins over the derived one. Otherwise the division is done in doubles
    // and rounded up, so a partly filled last page counts: 41 users at 20 a page is 2.05, hence 3
    // pages, where integer division would give 2. The test for a page size of 0 keeps the division
    // from yielding a value that can't be cast to int.
    if (totalPages)
        page.totalPages = *totalPages;
    else if (page.pageSize != 0)
        page.totalPages = int(std::ceil(double(page.totalUsers) / double(page.pageSize)));
    else
        page.totalPages = 0;
    // The fallback looks at the count the reply gave, not at the derived page.totalPages. With a
    // given count of 3, page 2 has more and page 3 has not; with no given count the answer is
    // true.
    if (hasMore)
        page.hasMore = *hasMore;
    else
        page.hasMore = !totalPages || page.currentPage < *totalPages;
    return page;
}

Json LeaderboardResponseDto::toJson() const { return encodeFields(*this, leaderboardPageFields); }

// Neither page is changed; the result is a new one, so a caller must take the return value to see
// the merged list.
LeaderboardResponseDto LeaderboardResponseDto::mergeWith(const LeaderboardResponseDto &next) const
{
    QList<LeaderboardUserDto> users;
    // Maps a user id to its index in users. The indexes hold because entries are only appended or
    // replaced in place until the sort, after which the map is no longer used.
    QHash<QString, qsizetype> placeOf;
    for (const LeaderboardUserDto &user : topUsers) {
        // A user id repeated within this page keeps the position of its first entry but takes the
        // data of its last one.
        if (const auto it = placeOf.constFind(user.userid); it != placeOf.cend()) {
            users[*it] = user;
        } else {
            placeOf.insert(user.userid, users.size());
            users.append(user);
        }
    }
    // Entries of the next page only fill gaps. If this page holds ids A and B and the next one B
    // and C, the list becomes A, B, C with B as this page had it. A repeat inside the next page is
    // skipped as well.
    for (const LeaderboardUserDto &user : next.topUsers) {
        if (!placeOf.contains(user.userid)) {
            placeOf.insert(user.userid, users.size());
            users.append(user);
        }
    }
    // The sort must be stable: with equal ranks, this page's entries stay ahead of those appended
    // from the next page.
    std::stable_sort(users.begin(), users.end(),
                     [](const LeaderboardUserDto &a, const LeaderboardUserDto &b) { return a.rank < b.rank; });

    LeaderboardResponseDto merged;
    merged.topUsers = std::move(users);
    merged.currentUser = currentUser ? currentUser : next.currentUser;
    // The figures that describe how far loading has got are taken from the next page, so
    // currentPage and hasMore match the last page joined.
    merged.totalUsers = next.totalUsers;
    merged.updateTime = next.updateTime;
    merged.isInTopHundred = isInTopHundred;
    merged.currentPage = next.currentPage;
    merged.pageSize = pageSize;
    merged.totalPages = next.totalPages;
    merged.hasMore = next.hasMore;
    return merged;
}

InviteRankingDto InviteRankingDto::fromJson(const Json &json) { return decodeFields(json, inviteRankingFields); }

Json InviteRankingDto::toJson() const { return encodeFields(*this, inviteRankingFields); }

// Encodes one way only; the struct has no fromJson.
Json InviteRankingRequest::toJson() const { return encodeFields(*this, inviteRankingRequestFields); }
