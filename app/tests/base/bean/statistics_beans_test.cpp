/*
 * Pins the JSON forms of the learning statistics, leaderboard and invite ranking types. The
 * decoding tests parse a literal, hand it to a type's fromJson and check fields, or expect
 * DecodeError when a value has the wrong type. The encoding tests compare the text of
 * toJson().dump(), so key names, key order and number formatting all count, and Json has to keep
 * keys in insertion order. The merge tests build leaderboard pages by hand instead, since they
 * concern how two decoded pages combine. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include "base/bean/statistics_beans.h"

namespace {

// Parsing happens before fromJson sees anything, so a literal in the failure tables has to be
// well-formed JSON: the DecodeError expected there is about types, not syntax.
Json statisticsJson(const char *text) { return Json::parse(text); }

TEST(LearningStatisticsDtoTest, DefaultsListsAndReals)
{
    // A null list and the lists that are absent altogether both decode to empty ones, and they are
    // written back as [] rather than null.
    const LearningStatisticsDto empty = LearningStatisticsDto::fromJson(statisticsJson(R"({"memoryCurve":null})"));
    EXPECT_TRUE(empty.memoryCurve.isEmpty());
    EXPECT_EQ(empty.toJson().dump(),
              R"({"totalLearnedWords":0,"totalReviewWords":0,"totalMasteredWords":0,"todayLearnedWords":0,)"
              R"("totalLearningMinutes":0,"todayLearningMinutes":0,"recentSevenDays":[],"memoryCurve":[],)"
              R"("timeSlotDistribution":[],"learningCalendar":[],"continuousLearningDays":0})");

    // The second day is an empty object on purpose: it must still take its place in the list, with
    // each field at its default. The percentage 12 is a JSON integer for a field held as a real.
    const LearningStatisticsDto statistics = LearningStatisticsDto::fromJson(statisticsJson(R"({
        "totalLearnedWords":320,"continuousLearningDays":6,
        "recentSevenDays":[{"date":"2024-05-01","wordCount":20,"durationMinutes":15,"hasLearned":true},{}],
        "memoryCurve":[{"stage":1,"stageName":"20分钟","wordCount":30,"percentage":12}],
        "timeSlotDistribution":[{"timeSlot":"晚上","count":4,"wordCount":80,"percentage":66.5}],
        "learningCalendar":[{"date":"2024-05-02"}]})"));
    ASSERT_EQ(statistics.recentSevenDays.size(), 2);
    EXPECT_TRUE(statistics.recentSevenDays[0].hasLearned);
    EXPECT_FALSE(statistics.recentSevenDays[1].hasLearned);
    EXPECT_TRUE(statistics.recentSevenDays[1].date.isEmpty());
    ASSERT_EQ(statistics.memoryCurve.size(), 1);
    EXPECT_EQ(statistics.memoryCurve[0].percentage, 12.0);
    EXPECT_EQ(statistics.learningCalendar[0].date, QStringLiteral("2024-05-02"));

    const Json written = statistics.toJson();
    // The integer 12 comes back as 12.0 because the field is a real, so the written text need not
    // equal the text that was read.
    EXPECT_EQ(written["memoryCurve"][0].dump(), R"({"stage":1,"stageName":"20分钟","wordCount":30,"percentage":12.0})");
    EXPECT_EQ(written["timeSlotDistribution"][0].dump(),
              R"({"timeSlot":"晚上","count":4,"wordCount":80,"percentage":66.5})");
    EXPECT_EQ(written["recentSevenDays"][1].dump(), R"({"date":"","wordCount":0,"durationMinutes":0,"hasLearned":false})");
    // The round trip starts from the written form, where defaults are filled in and reals already
    // have their decimal point; from there a further decode and encode must change nothing.
    EXPECT_EQ(LearningStatisticsDto::fromJson(written).toJson(), written);
}

TEST(LearningStatisticsDtoTest, WrongTypesFail)
{
    // Integer fields refuse 2.0 even though its value is whole, and text holding digits is not
    // converted. A wrong value inside a list entry fails the whole decode instead of dropping that
    // entry.
    for (const char *bad : {R"({"totalLearnedWords":2.0})", R"({"continuousLearningDays":"6"})",
                            R"({"memoryCurve":{}})", R"({"memoryCurve":[1]})",
                            R"({"memoryCurve":[{"percentage":"12"}]})", R"({"memoryCurve":[{"stage":1.0}]})",
                            R"({"recentSevenDays":[{"hasLearned":1}]})", R"({"learningCalendar":[{"date":20240501}]})",
                            R"({"timeSlotDistribution":[{"timeSlot":null,"count":true}]})"})
        EXPECT_THROW(LearningStatisticsDto::fromJson(statisticsJson(bad)), DecodeError) << bad;
}

TEST(LeaderboardResponseDtoTest, PageCountAndMoreWhenTheReplyLeavesThemOut)
{
    // The expected page count is totalUsers divided by pageSize, rounded up: 45 at 20 gives 3, 41
    // at 10 gives 5, 40 at 10 gives exactly 4. A page size of 0 gives 0 pages rather than a
    // division by zero. An explicit hasMore wins; failing that, a page count from the reply is
    // compared with the current page, so page 2 of 3 has more and page 3 of 3 has not. Null counts
    // as left out.
    const struct
    {
        const char *json;
        int currentPage, pageSize, totalPages;
        bool hasMore;
    } cases[] = {
        {R"({"totalUsers":45})", 1, 20, 3, true},
        {R"({"totalUsers":45,"currentPage":3,"totalPages":3})", 3, 20, 3, false},
        {R"({"totalUsers":45,"currentPage":2,"totalPages":3})", 2, 20, 3, true},
        {R"({"totalUsers":45,"hasMore":false})", 1, 20, 3, false},
        // Without a page count there is always more, whatever the page.
        {R"({"totalUsers":45,"currentPage":9})", 9, 20, 3, true},
        {R"({"totalUsers":40,"pageSize":10})", 1, 10, 4, true},
        {R"({"totalUsers":41,"pageSize":10,"totalPages":null,"hasMore":null})", 1, 10, 5, true},
        {R"({"totalUsers":0})", 1, 20, 0, true},
        {R"({"totalUsers":45,"pageSize":0})", 1, 0, 0, true},
    };
    for (const auto &c : cases) {
        const LeaderboardResponseDto page = LeaderboardResponseDto::fromJson(statisticsJson(c.json));
        EXPECT_EQ(page.currentPage, c.currentPage) << c.json;
        EXPECT_EQ(page.pageSize, c.pageSize) << c.json;
        EXPECT_EQ(page.totalPages, c.totalPages) << c.json;
        EXPECT_EQ(page.hasMore, c.hasMore) << c.json;
    }
}

TEST(LeaderboardResponseDtoTest, EntriesAndWrongTypes)
{
    const LeaderboardResponseDto page = LeaderboardResponseDto::fromJson(statisticsJson(R"({
        "topUsers":[{"userid":"u1","nickname":"小熊","rank":1,"score":98,"totalWordsLearned":900}],
        "currentUser":{"userid":"u7","rank":7,"isCurrentUser":true},"updateTime":"2024-05-01 08:00",
        "isInTopHundred":true,"totalUsers":1})"));
    ASSERT_EQ(page.topUsers.size(), 1);
    EXPECT_EQ(page.topUsers[0].score, 98.0);
    // Must be an ASSERT: the next line dereferences the optional, which would be undefined if it
    // were empty.
    ASSERT_TRUE(page.currentUser);
    EXPECT_TRUE(page.currentUser->isCurrentUser);
    EXPECT_EQ(page.topUsers[0].toJson().dump(),
              R"({"userid":"u1","nickname":"小熊","avatar":"","rank":1,"totalWordsLearned":900,)"
              R"("continuousLearningDays":0,"score":98.0,"isCurrentUser":false})");
    // Only the names and order of the keys are compared here, so the values of the nested entries
    // do not have to be spelled out again.
    std::vector<std::string> keys;
    const Json written = page.toJson();
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"topUsers", "currentUser", "totalUsers", "updateTime", "isInTopHundred",
                                              "currentPage", "pageSize", "totalPages", "hasMore"}));
    EXPECT_TRUE(LeaderboardResponseDto::fromJson(statisticsJson("{}")).toJson()["currentUser"].is_null());

    for (const char *bad : {R"({"topUsers":[{"rank":2.0}]})", R"({"topUsers":[{"userid":5}]})",
                            R"({"topUsers":[{"score":"98"}]})", R"({"topUsers":{}})", R"({"currentUser":"u7"})",
                            R"({"totalPages":3.0})", R"({"hasMore":1})", R"({"pageSize":"20"})",
                            R"({"isInTopHundred":"false"})"})
        EXPECT_THROW(LeaderboardResponseDto::fromJson(statisticsJson(bad)), DecodeError) << bad;

    // Two wrong values: the page figures are read before the entries, so theirs is the one named.
    try {
        // A plain EXPECT_THROW would not show which field was blamed, so the exception is caught
        // by hand and its message searched. Reaching the line after this call means nothing was
        // thrown.
        LeaderboardResponseDto::fromJson(statisticsJson(R"({"topUsers":{},"totalUsers":"45"})"));
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError &error) {
        EXPECT_NE(std::string(error.what()).find("totalUsers"), std::string::npos) << error.what();
    }
}

// The id comes from n while the rank is given separately, so one user can appear with different
// ranks on two pages. The nickname serves as a mark of which copy survived a merge.
LeaderboardUserDto user(int n, int rank, const char *nickname = "")
{
    LeaderboardUserDto entry;
    entry.userid = QStringLiteral("u%1").arg(n);
    entry.rank = rank;
    entry.nickname = QString::fromUtf8(nickname);
    return entry;
}

TEST(LeaderboardResponseDtoTest, MergeKeepsTheFirstPagesEntriesAndSortsByRank)
{
    LeaderboardResponseDto first;
    for (int n = 1; n <= 20; ++n)
        first.topUsers << user(n, n, "first");
    first.isInTopHundred = true;
    first.pageSize = 20;
    first.currentPage = 1;
    first.totalUsers = 45;
    first.updateTime = QStringLiteral("08:00");

    LeaderboardResponseDto next;
    // u20 appears again on the next page, with a rank that moved in between.
    next.topUsers << user(20, 21, "second");
    // Added in descending order with ranks 40 down to 22, so simply appending this page to the
    // first would leave the result unsorted.
    for (int n = 39; n >= 21; --n)
        next.topUsers << user(n, n + 1, "second");
    next.currentUser = user(99, 99);
    // This flag and the page size differ from the first page's values so that the checks below can
    // tell which side each was taken from.
    next.isInTopHundred = false;
    next.pageSize = 19;
    next.currentPage = 2;
    next.totalPages = 3;
    next.hasMore = true;
    next.totalUsers = 46;
    next.updateTime = QStringLiteral("08:05");

    const LeaderboardResponseDto merged = first.mergeWith(next);
    // Twenty entries from each page, less the repeated u20, leave 39.
    ASSERT_EQ(merged.topUsers.size(), 39);
    for (qsizetype i = 1; i < merged.topUsers.size(); ++i)
        EXPECT_LE(merged.topUsers[i - 1].rank, merged.topUsers[i].rank);
    // Had the second copy of u20 won, its rank would be 21 and its nickname "second"; the order
    // alone would not reveal that, as index 19 would still be u20.
    EXPECT_EQ(merged.topUsers[19].userid, QStringLiteral("u20"));
    EXPECT_EQ(merged.topUsers[19].nickname, QStringLiteral("first"));
    EXPECT_EQ(merged.topUsers[19].rank, 20);
    EXPECT_EQ(merged.topUsers.last().userid, QStringLiteral("u39"));

    // The first page has no current user, so the one from the next page fills the gap.
    ASSERT_TRUE(merged.currentUser);
    EXPECT_EQ(merged.currentUser->userid, QStringLiteral("u99"));
    EXPECT_EQ(merged.totalUsers, 46);
    EXPECT_EQ(merged.updateTime, QStringLiteral("08:05"));
    EXPECT_EQ(merged.currentPage, 2);
    EXPECT_EQ(merged.totalPages, 3);
    EXPECT_TRUE(merged.hasMore);
    // The flag and the page size stay as the first page had them, while the totals, update time
    // and paging position above come from the newer page.
    EXPECT_TRUE(merged.isInTopHundred);
    EXPECT_EQ(merged.pageSize, 20);
    // Neither input changes.
    EXPECT_EQ(first.topUsers.size(), 20);
    EXPECT_FALSE(first.currentUser);
    EXPECT_EQ(next.topUsers.size(), 20);
}

TEST(LeaderboardResponseDtoTest, MergeRepeatsWithinAPageAndCurrentUser)
{
    LeaderboardResponseDto first;
    // u1 stands twice on the first page with the same rank, so only the nickname tells which copy
    // was kept.
    first.topUsers << user(1, 5, "old") << user(2, 1) << user(1, 5, "new");
    first.currentUser = user(2, 1);
    LeaderboardResponseDto next;
    // u1 returns with rank 3. If this copy were taken, it would still sort between u2 and u3,
    // which is why the nickname is checked as well as the id.
    next.topUsers << user(3, 5) << user(1, 3);
    next.currentUser = user(3, 5);

    const LeaderboardResponseDto merged = first.mergeWith(next);
    ASSERT_EQ(merged.topUsers.size(), 3);
    // A repeat on this page replaces the entry but keeps its place: u1 stays ahead of u3 at rank 5.
    EXPECT_EQ(merged.topUsers[0].userid, QStringLiteral("u2"));
    EXPECT_EQ(merged.topUsers[1].userid, QStringLiteral("u1"));
    EXPECT_EQ(merged.topUsers[1].nickname, QStringLiteral("new"));
    EXPECT_EQ(merged.topUsers[2].userid, QStringLiteral("u3"));
    // Both pages name a current user here, and the first page's is kept.
    EXPECT_EQ(merged.currentUser->userid, QStringLiteral("u2"));
}

TEST(InviteRankingDtoTest, CountTruncatesAndOtherFieldsAreStrict)
{
    // The fraction is cut off toward zero, not rounded or floored: 3.9 gives 3, and -2.7 gives -2
    // where flooring would give -3.
    const struct
    {
        const char *json;
        int inviteCount;
    } counts[] = {
        {R"({"inviteCount":3.9})", 3}, {R"({"inviteCount":-2.7})", -2}, {R"({"inviteCount":4})", 4}, {R"({})", 0},
        {R"({"inviteCount":null})", 0},
    };
    for (const auto &c : counts)
        EXPECT_EQ(InviteRankingDto::fromJson(statisticsJson(c.json)).inviteCount, c.inviteCount) << c.json;

    // The leniency is for numbers in inviteCount alone: rank refuses 2.0, and inviteCount itself
    // refuses text. The invitee ids are one string, so an array is refused.
    for (const char *bad : {R"({"rank":2.0})", R"({"inviteCount":"3"})", R"({"inviterNickname":1})",
                            R"({"inviteeUserIds":["u1","u2"]})"})
        EXPECT_THROW(InviteRankingDto::fromJson(statisticsJson(bad)), DecodeError) << bad;

    EXPECT_EQ(InviteRankingDto::fromJson(statisticsJson(R"({"inviterUserId":"u1","inviteCount":2.5,"rank":1,
                  "inviteeNicknames":"甲,乙"})"))
                  .toJson()
                  .dump(),
              R"({"inviterUserId":"u1","inviterNickname":"","inviterAvatar":"","inviteCount":2,"rank":1,)"
              R"("inviteeNicknames":"甲,乙","inviteeAvatars":"","inviteeUserIds":"","inviteeEmails":""})");
}

TEST(InviteRankingRequestTest, TimeRangeOnlyWhenPresent)
{
    InviteRankingRequest request;
    request.type = QStringLiteral("total");
    // An unset time range leaves its key out instead of writing null, while the limit is written
    // with its default of 100.
    EXPECT_EQ(request.toJson().dump(), R"({"type":"total","limit":100})");
    request.timeRange = QStringLiteral("week");
    EXPECT_EQ(request.toJson().dump(), R"({"type":"total","timeRange":"week","limit":100})");
}

} // namespace
