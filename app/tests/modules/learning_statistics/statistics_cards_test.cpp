#include <gtest/gtest.h>

#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "statistics_fixture.h"
#include "text_fit.h"
#include "toast_recorder.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/font_size_service.h"
#include "global/services/theme_service.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/record/learned_word_facts.h"
#include "modules/learning_statistics/record/learning_record_controller.h"
#include "modules/learning_statistics/record/word_detail_controller.h"
#include "modules/learning_statistics/widgets/ranking_layouts.h"
#include "modules/learning_statistics/widgets/statistics_metrics.h"
#include "modules/learning_statistics/widgets/statistics_style.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "palette_names.h"
#include "modules/share/fake_share_sheet.h"
#include "modules/share/share_utils.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "container.h"
#include "stand_in_store.h"
#include "reactive.h"
#include "router.h"

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

using namespace std::chrono_literals;

namespace {

using namespace statistics_metrics;

// The learned flag is passed apart from the figures, so a test can let them disagree, such as a
// learned day with 0 words and 0 minutes, or 25 minutes on a day not flagged.
LearningDayRecordDto day(const QString &date, int words, int minutes, bool learned)
{
    return {date, words, minutes, learned};
}

// Days newest first from 2026-05-10, with the given minutes (words = minutes).
QList<LearningDayRecordDto> daysWithMinutes(const QList<int> &minutes)
{
    QList<LearningDayRecordDto> list;
    // The index is the number of days before 2026-05-10: {0, 5} gives 05-10 with 0 and 05-09 with
    // 5. The flag follows the minutes, so a 0 or a negative entry makes an unlearned day.
    for (int i = 0; i < minutes.size(); ++i)
        list.append(day(QDate(2026, 5, 10).addDays(-i).toString("yyyy-MM-dd"), minutes[i], minutes[i], minutes[i] > 0));
    return list;
}

// Unlike daysWithMinutes, each day here is flagged as learned and has 0 minutes. The growth test
// needs this: the word rows get figures while the minute rows have nothing to compare with.
QList<LearningDayRecordDto> daysWithWords(const QList<int> &words)
{
    QList<LearningDayRecordDto> list;
    for (int i = 0; i < words.size(); ++i)
        list.append(day(QDate(2026, 5, 10).addDays(-i).toString("yyyy-MM-dd"), words[i], 0, true));
    return list;
}

// ---- The derived figures ---------------------------------------------------------------------

// Today's words against 200 (bounded at 200 %), the week's sums over whatever days the list
// holds, and the neutral values without statistics or with a target of 0.
TEST(StatisticsMetrics, GoalProgress)
{
    LearningStatisticsDto s;
    s.todayLearnedWords = 250;
    s.todayLearningMinutes = 12;
    // The sums are 30 + 20 + 0 = 50 words and 10 + 5 + 6 = 21 minutes. The last day is not flagged
    // as learned, yet its 6 minutes count towards the week.
    s.recentSevenDays = {day("2026-05-10", 30, 10, true), day("2026-05-09", 20, 5, true), day("2026-05-08", 0, 6, false)};
    GoalProgressMetrics g = goalProgress(s);
    // 250 of 200 words is 125 %. The percentage may pass 100, while goalFraction, which sets the
    // bar's length, stops at 1.
    EXPECT_DOUBLE_EQ(g.todayWordsPercent, 125);
    EXPECT_DOUBLE_EQ(goalFraction(g.todayWordsPercent), 1) << "over the target: a full bar";
    EXPECT_DOUBLE_EQ(g.todayMinutesPercent, 40);
    EXPECT_EQ(g.weekWords, 50) << "the three entries";
    EXPECT_EQ(g.weekMinutes, 21);
    // The week's target is 7 × 200 = 1400 however many days the list holds. Three entries are not
    // scaled up to a week, so 50 words give about 3.6 %.
    EXPECT_DOUBLE_EQ(g.weekWordsPercent, 50.0 / 1400 * 100);
    // 500 of 200 words would be 250 %, which is past the bound, so the result is 200.
    s.todayLearnedWords = 500;
    EXPECT_DOUBLE_EQ(goalProgress(s).todayWordsPercent, 200);

    // Without statistics the targets are still filled in and the percentages are 0, so a caller
    // can show the goals before any figures exist.
    const GoalProgressMetrics zero = goalProgress(std::nullopt);
    EXPECT_EQ(zero.todayWordsTarget, 200);
    EXPECT_EQ(zero.todayMinutesTarget, 30);
    EXPECT_DOUBLE_EQ(zero.weekMinutesPercent, 0);

    // Input that has no sensible percentage ends at 0: a zero target, which must not be divided
    // by, a negative value and NaN. NaN needs its own test, because every ordered comparison with
    // it is false and a plain clamp would let it through. Infinity is treated as a very large
    // value and stops at 200.
    EXPECT_DOUBLE_EQ(calcPercent(5, 0), 0);
    EXPECT_DOUBLE_EQ(calcPercent(-5, 10), 0);
    EXPECT_DOUBLE_EQ(calcPercent(std::numeric_limits<double>::quiet_NaN(), 10), 0);
    EXPECT_DOUBLE_EQ(calcPercent(std::numeric_limits<double>::infinity(), 10), 200);
    EXPECT_DOUBLE_EQ(goalFraction(-3), 0);
    EXPECT_DOUBLE_EQ(goalFraction(std::numeric_limits<double>::quiet_NaN()), 0);

    // The rows the card shows.
    s.todayLearnedWords = 35;
    // The rows come as today's words, today's minutes, the week's words and the week's minutes.
    // The 12 minutes and the three-day list are still those set at the top of the test. The last
    // target is 7 × 30 = 210 minutes.
    const QVariantList rows = statistics_cards::cardsView(s)["goal"].toList();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap()["valueText"].toString(), "35/200");
    EXPECT_EQ(rows[1].toMap()["valueText"].toString(), "12/30 分钟");
    EXPECT_EQ(rows[2].toMap()["valueText"].toString(), "50/1400");
    EXPECT_EQ(rows[3].toMap()["valueText"].toString(), "21/210 分钟");
}

// Growth of the newer window against the older one: absent over an empty older window (never
// infinite), with the 30-entry calendar for both 30-day rows too.
TEST(StatisticsMetrics, Growth)
{
    struct Case
    {
        qint64 newer;
        qint64 older;
        std::optional<double> growth;
    };
    // Growth is (newer - older) / older × 100: 15 against 10 gives 50, and 0 against 10 gives
    // -100. An older value of 0 gives no result even when the newer one is 0 too, so "no change"
    // (8 against 8) stays distinct from "nothing to compare with".
    for (const Case &c : {Case{5, 0, std::nullopt}, Case{0, 10, -100.0}, Case{8, 8, 0.0}, Case{15, 10, 50.0}, Case{0, 0, std::nullopt}}) {
        SCOPED_TRACE(c.newer);
        EXPECT_EQ(growth(c.newer, c.older), c.growth);
    }

    LearningStatisticsDto s;
    // The list runs newest first, so entries 0 to 6 are the newer week and 7 to 13 the older one.
    // With 2 words on each older day the sums are 0 against 14, which is a fall of 100 %.
    QList<int> words(30, 0);
    for (int i = 7; i < 14; ++i)
        words[i] = 2;
    s.learningCalendar = daysWithWords(words);
    const GrowthMetrics g = growthMetrics(s);
    ASSERT_TRUE(g.words7Growth);
    EXPECT_DOUBLE_EQ(*g.words7Growth, -100.0);
    EXPECT_FALSE(g.minutes7Growth) << "no minutes in the older week";
    // The older 30-day window would start at entry 30, past the end of this calendar, so it is
    // empty and the growth is absent.
    EXPECT_FALSE(g.words30Growth) << "the 30-entry calendar has no older window";
    EXPECT_FALSE(g.minutes30Growth);
    EXPECT_FALSE(growthMetrics(std::nullopt).words7Growth);

    const QVariantList rows = statistics_cards::cardsView(s)["growth"].toList();
    // An absent growth must reach the card as "--" with the trend "none". A real figure carries
    // its sign and one decimal.
    EXPECT_EQ(rows[0].toMap()["valueText"].toString(), "-100.0%");
    EXPECT_EQ(rows[0].toMap()["trend"].toString(), "down");
    EXPECT_EQ(rows[1].toMap()["valueText"].toString(), "--");
    EXPECT_EQ(rows[1].toMap()["trend"].toString(), "none");
    EXPECT_EQ(rows[2].toMap()["valueText"].toString(), "--");
    // Seven ones against seven ones give a growth of exactly 0, which is a result and not an
    // absent value. It reads "0.0%" and takes the trend "up", so zero belongs to the rising side.
    QList<int> even(14, 1);
    s.learningCalendar = daysWithMinutes(even);
    const QVariantMap equal = statistics_cards::cardsView(s)["growth"].toList()[0].toMap();
    EXPECT_EQ(equal["valueText"].toString(), "0.0%");
    EXPECT_EQ(equal["trend"].toString(), "up");
}

// The review examples, the mastery rate and the most active slot.
TEST(StatisticsMetrics, QualityAndInsight)
{
    struct Case
    {
        int review;
        int first;
        int second;
    };
    // The example counts have a floor of 2: totals of 1, 100 and even -5 all give 2 and 2. A total
    // of 400 is large enough to rise above the floor, and there the two examples differ, with 8
    // and 6.
    for (const Case &c : {Case{1, 2, 2}, Case{100, 2, 2}, Case{400, 8, 6}, Case{-5, 2, 2}}) {
        SCOPED_TRACE(c.review);
        LearningStatisticsDto s;
        s.totalReviewWords = c.review;
        const QList<WeakWordItem> items = weakWordSamples(s);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].count, c.first);
        EXPECT_EQ(items[1].count, c.second);
    }
    LearningStatisticsDto s;
    // A review total of 0 gives no examples at all, unlike the totals of 1 and -5 above, which
    // still give two.
    EXPECT_TRUE(weakWordSamples(s).isEmpty());
    s.totalReviewWords = 100;
    EXPECT_EQ(statistics_cards::cardsView(s)["quality"].toMap()["weakLines"].toStringList().first(),
              "高频错词示例 1 · 2 次 · 建议优先复习此类词汇");

    // With no learned words the rate is 0 whatever the mastered count says, so the division never
    // meets a zero divisor.
    s.totalLearnedWords = 0;
    s.totalMasteredWords = 5;
    EXPECT_DOUBLE_EQ(masteryRate(s), 0);
    EXPECT_EQ(statistics_cards::cardsView(s)["quality"].toMap()["masteryText"].toString(), "0.0%");
    // 5 mastered of 3 learned would be about 167 %, and the rate is held at 100. Further down, 2
    // of 7 is 28.571 %, which the card rounds to "28.6%".
    s.totalLearnedWords = 3;
    EXPECT_DOUBLE_EQ(masteryRate(s), 100) << "more mastered than learned";
    s.totalLearnedWords = 7;
    s.totalMasteredWords = 2;
    EXPECT_EQ(statistics_cards::cardsView(s)["quality"].toMap()["masteryText"].toString(), "28.6%");

    EXPECT_EQ(mostActiveTimeSlot(s), "暂无数据");
    // The last two slots tie on 9 and on 30 words, and the one that stands first in the list is
    // chosen. An empty list and absent statistics both give the placeholder text.
    s.timeSlotDistribution = {{"早晨", 1, 10, 20}, {"晚上", 9, 30, 50}, {"下午", 9, 30, 30}};
    EXPECT_EQ(mostActiveTimeSlot(s), "晚上") << "of two tied slots, the earlier";
    EXPECT_EQ(mostActiveTimeSlot(std::nullopt), "暂无数据");
}

// Calendar days by their minutes; each bar is the bucket's share of the active days.
TEST(StatisticsMetrics, DurationBuckets)
{
    LearningStatisticsDto s;
    // The values sit on both sides of each limit: 5 and 9 are short, 10 and 29 medium, 30 and 45
    // long. The day with 0 minutes falls in no bucket and is not active, so seven days give 6
    // active ones.
    s.learningCalendar = daysWithMinutes({0, 5, 9, 10, 29, 30, 45});
    const DurationBuckets b = durationBuckets(s);
    EXPECT_EQ(b.shortDays, 2);
    EXPECT_EQ(b.mediumDays, 2);
    EXPECT_EQ(b.longDays, 2);
    EXPECT_EQ(b.activeDays, 6);
    for (const QVariant &row : statistics_cards::cardsView(s)["insight"].toMap()["buckets"].toList()) {
        // The divisor is the 6 active days and not the 7 days of the calendar, so the three bars
        // add up to one whole.
        EXPECT_DOUBLE_EQ(row.toMap()["fraction"].toDouble(), 2.0 / 6);
        EXPECT_EQ(row.toMap()["daysText"].toString(), "2 天");
    }
    // A negative duration counts as no learning, just like 0. With no active day each bar must
    // read 0 and not the result of 0 / 0.
    s.learningCalendar = daysWithMinutes({0, 0, -4});
    EXPECT_EQ(durationBuckets(s).activeDays, 0);
    for (const QVariant &row : statistics_cards::cardsView(s)["insight"].toMap()["buckets"].toList())
        EXPECT_DOUBLE_EQ(row.toMap()["fraction"].toDouble(), 0);
    // With 0 active days the divisor becomes 1, so 3 / 1 = 3, which is then cut to 1.
    EXPECT_DOUBLE_EQ(bucketFraction(3, 0), 1) << "the divisor falls back to 1, the share stays within 1";
}

// A day counts as a learning day by its flag alone; today's share chip needs words or minutes;
// the header and tile captions.
TEST(StatisticsMetrics, DaysShareChipAndCaptions)
{
    LearningStatisticsDto s;
    // The first day has the flag but no activity, the second has 25 minutes but no flag, the third
    // has both. The count of 2 is the first and the third, which shows that the figures do not
    // matter here.
    s.learningCalendar = {day("2026-05-10", 0, 0, true), day("2026-05-09", 0, 25, false), day("2026-05-08", 3, 3, true)};
    EXPECT_EQ(totalLearningDays(s), 2);
    EXPECT_EQ(totalLearningDays(std::nullopt), 0);
    struct Case
    {
        int words;
        int minutes;
        bool chip;
    };
    // Words alone or minutes alone are enough to offer sharing; the chip is withheld only when
    // both are 0.
    for (const Case &c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        s.todayLearnedWords = c.words;
        s.todayLearningMinutes = c.minutes;
        EXPECT_EQ(statistics_cards::cardsView(s)["today"].toMap()["canShare"].toBool(), c.chip) << c.words << ' ' << c.minutes;
    }
    // A whole number of hours drops the minutes part, so 120 is "2小时", while 0 is written as "0分钟"
    // and does not become an empty text.
    for (const auto &[minutes, text] : {std::pair{0, "0分钟"}, std::pair{90, "1小时30分钟"}, std::pair{120, "2小时"}}) {
        s.todayLearningMinutes = minutes;
        EXPECT_EQ(statistics_cards::cardsView(s)["today"].toMap()["duration"].toString(), QString::fromUtf8(text));
    }
    // The caption puts the third argument first and the unit, which is the second, in brackets.
    // The first argument does not appear in the result here.
    EXPECT_EQ(statistics_cards::headerCaption("今日时长", "个单词", "已掌握"), "已掌握 (个单词)");
    EXPECT_EQ(statistics_cards::cardsView(s)["tiles"].toList()[1].toMap()["caption"].toString(), "待复习 (词)");
}

// ---- The calendar and the time slots ----------------------------------------------------------

TEST(StatisticsCharts, CalendarRowsCellsAndSlots)
{
    // Days are cut into rows of seven in their given order. The last row is left short and not
    // padded: 30 days give four full rows and one of 2, and 8 days give 7 and 1. An empty calendar
    // gives no row at all.
    for (const auto &[count, sizes] : {std::pair{30, QList<int>{7, 7, 7, 7, 2}}, std::pair{7, QList<int>{7}}, std::pair{8, QList<int>{7, 1}},
                                       std::pair{0, QList<int>{}}}) {
        QList<int> sizesSeen;
        for (const auto &row : StatisticsCharts::calendarRows(daysWithMinutes(QList<int>(count, 1))))
            sizesSeen << int(row.size());
        EXPECT_EQ(sizesSeen, sizes) << count;
    }
    // The opacity follows words / 50, so 25 gives 0.5. It is held at 1.0 from 50 words up and does
    // not sink below 0.3, so a learned day with 0 words can still be seen.
    for (const auto &[words, opacity] : {std::pair{0, 0.3}, std::pair{25, 0.5}, std::pair{50, 1.0}, std::pair{80, 1.0}})
        EXPECT_DOUBLE_EQ(StatisticsCharts::learnedCellOpacity(words), opacity) << words;
    // A day, or a day with its time (with a zone the day is the UTC one); anything else is blank.
    for (const auto &[text, shown] : {std::pair{"2024-03-05", "5"}, std::pair{"2024-03-05T10:00:00", "5"},
                                      std::pair{"2024-03-15 08:30:00.123", "15"}, std::pair{"2024-03-05T23:30:00Z", "5"},
                                      std::pair{"2024-03-05T01:00:00+08:00", "4"}, std::pair{"2024-13-05", ""},
                                      std::pair{"2024-03-05Tnoon", ""}, std::pair{"yesterday", ""}})
        EXPECT_EQ(StatisticsCharts::_extractDay(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;

    LearningStatisticsDto s;
    // The second date cannot be parsed. Its cell must still be there, with a blank day number and
    // the raw text in the tooltip, so that the other cells keep their places. Its 9 minutes do not
    // make it a learned day, since the flag is false.
    s.learningCalendar = {day("2026-05-10", 25, 0, true), day("bad", 4, 9, false)};
    const QVariantList cells = statistics_cards::cardsView(s)["calendar"].toList().first().toList();
    EXPECT_DOUBLE_EQ(cells[0].toMap()["opacity"].toDouble(), 0.5);
    EXPECT_EQ(cells[1].toMap()["dayText"].toString(), "") << "a blank day number";
    EXPECT_FALSE(cells[1].toMap()["learned"].toBool()) << "minutes without the flag: drawn as not learned";
    EXPECT_EQ(cells[1].toMap()["tooltip"].toString(), "bad\n学习: 4词\n时长: 9分钟") << "the date as received";

    struct Slot
    {
        const char *label;
        QColor color;
    };
    // The colour is found by the words in the label and not by an exact match, so "上午 9-12点" is
    // recognised with its hours attached. When a label names two slots, 上午 wins over 下午, so the
    // order of the tests inside slotColor matters.
    for (const Slot &slot : {Slot{"上午 9-12点", QColor(76, 175, 80)}, Slot{"早晨", QColor(255, 193, 7)}, Slot{"凌晨", QColor(158, 158, 158)},
                             Slot{"上午和下午", QColor(76, 175, 80)}})
        EXPECT_EQ(StatisticsCharts::slotColor(QString::fromUtf8(slot.label)), slot.color) << slot.label;
    // The last figure of each entry is its percentage. The bar's fraction is that figure / 100
    // held between 0 and 1: 35 gives 0.35, 140 gives 1 and -3 gives 0.
    s.timeSlotDistribution = {{"晚上", 3, 12, 35}, {"下午", 1, 1, 140}, {"深夜", 1, 1, -3}};
    const QVariantList slotRows = statistics_cards::cardsView(s)["slots"].toList();
    EXPECT_EQ(slotRows[0].toMap()["wordsText"].toString(), "12词");
    EXPECT_EQ(slotRows[0].toMap()["percentText"].toString(), "35.0%");
    EXPECT_DOUBLE_EQ(slotRows[0].toMap()["fraction"].toDouble(), 0.35);
    EXPECT_DOUBLE_EQ(slotRows[1].toMap()["fraction"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(slotRows[2].toMap()["fraction"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(StatisticsCharts::slotFraction(std::numeric_limits<double>::quiet_NaN()), 0);
}

// ---- Layouts and states -----------------------------------------------------------------------

TEST(StatisticsLayout, ColumnsTabletSizesAndStates)
{
    // Both sides of the limit are checked: 359 still gets one column and 360 is the first value
    // with two.
    EXPECT_EQ(statistics_cards::achievementColumns(359), 1);
    EXPECT_EQ(statistics_cards::achievementColumns(360), 2);
    // The larger set of sizes begins at 1200 exactly. All three values change together there, so
    // 1199 and 1200 pin down the whole step.
    const statistics_cards::TabletMetrics small = statistics_cards::tabletMetrics(1199);
    EXPECT_EQ(std::tuple(small.maxWidth, small.inset, small.gap), std::tuple(1200, 32, 24));
    const statistics_cards::TabletMetrics large = statistics_cards::tabletMetrics(1200);
    EXPECT_EQ(std::tuple(large.maxWidth, large.inset, large.gap), std::tuple(1400, 40, 32));
    struct Case
    {
        bool loading;
        bool error;
        bool statistics;
        const char *state;
    };
    // The order of precedence is loading, then error, then the presence of statistics. Loading
    // wins even with an error and old figures at hand, and an error hides figures that are still
    // there. Only without both does the choice fall between "empty" and "content".
    for (const Case &c : {Case{true, true, true, "loading"}, Case{false, true, false, "error"}, Case{false, true, true, "error"},
                          Case{false, false, false, "empty"}, Case{false, false, true, "content"}})
        EXPECT_EQ(statistics_cards::tabState(c.loading, c.error, c.statistics), c.state);
    // Known icon names pass through unchanged. An empty or unknown name becomes "emoji_events", so
    // a badge with an icon the app does not know still draws one.
    for (const auto &[name, icon] : {std::pair{"local_fire_department", "local_fire_department"}, std::pair{"track_changes", "track_changes"},
                                     std::pair{"verified", "verified"}, std::pair{"", "emoji_events"}, std::pair{"rocket", "emoji_events"}})
        EXPECT_EQ(StatisticsStyle::_getIconFromName(QString::fromUtf8(name)), QString::fromUtf8(icon)) << name;
}

// ---- The podiums and rows -----------------------------------------------------------------------

LeaderboardUserDto cardEntry(const QString &id, int rank, double score = 0, bool current = false)
{
    LeaderboardUserDto e;
    e.userid = id;
    e.nickname = id;
    e.rank = rank;
    e.score = score;
    e.isCurrentUser = current;
    return e;
}

TEST(Podium, PlacesFallBackToListPositions)
{
    using ranking_layouts::podiumPlaces;
    // Gives the list position that podiumPlaces puts on each of the three steps. Entries are named
    // by their position, and -1 marks an empty step, which cannot be mistaken for a position.
    const auto places = [](const QList<int> &ranks) {
        QList<LeaderboardUserDto> list;
        for (int i = 0; i < ranks.size(); ++i)
            list.append(cardEntry(QString::number(i), ranks[i]));
        QList<int> out;
        for (const std::optional<int> &place : podiumPlaces(list))
            out << place.value_or(-1);
        return out;
    };
    // Nobody holds rank 1, so the first step takes the entry at position 0. The other steps find
    // neither a matching rank nor an entry at their positions, so they stay empty.
    EXPECT_EQ(places({2}), (QList<int>{0, -1, -1})) << "a lone second is first, the others empty";
    // The first step takes the first entry ranked 1, position 0. The second step finds rank 2 at
    // position 2. No entry has rank 3, so the third step falls back to position 2 as well, and the
    // same entry appears twice.
    EXPECT_EQ(places({1, 1, 2}), (QList<int>{0, 2, 2}));
    // Where the ranks are complete they decide and the list order does not: rank 1 stands last
    // here and still takes the first step.
    EXPECT_EQ(places({3, 2, 1}), (QList<int>{2, 1, 0}));
    EXPECT_EQ(places({0, 0}), (QList<int>{0, 1, -1})) << "no ranks at all";
    EXPECT_EQ(places({}), (QList<int>{-1, -1, -1}));

    // The views: the place, not the rank, names the step.
    const QVariantList view = ranking_layouts::leaderboardPodiumView({cardEntry("a", 2, 87.26)}, "x");
    ASSERT_EQ(view.size(), 3);
    EXPECT_EQ(view[0].toMap()["place"].toInt(), 1);
    EXPECT_EQ(view[0].toMap()["placeColor"].value<QColor>(), QColor(0xFF, 0xD7, 0x00));
    EXPECT_EQ(view[0].toMap()["podiumCaption"].toString(), "87.3 分");
    EXPECT_TRUE(view[1].isNull());
    EXPECT_TRUE(view[2].isNull());
}

// The "我" mark needs the id and the flag both; a row's rank colour only for ranks 1 to 3, with
// rank 0 counted among the first three for spacing; one decimal for the score.
TEST(Podium, RowMarksAndScores)
{
    struct Case
    {
        QString signedIn;
        QString id;
        bool flag;
        bool self;
    };
    // The last case matters when nobody is signed in: two empty ids are equal and the flag is set,
    // yet the entry must not be marked as the learner's own.
    for (const Case &c : {Case{"7", "7", true, true}, Case{"7", "7", false, false}, Case{"7", "8", true, false}, Case{"", "", true, false}}) {
        const QVariantMap view = ranking_layouts::leaderboardEntryView(cardEntry(c.id, 5, 1, c.flag), c.signedIn);
        EXPECT_EQ(view["isSelf"].toBool(), c.self) << c.signedIn.toStdString() << '/' << c.id.toStdString() << '/' << c.flag;
    }
    // Rank 4 is the first one past the podium, so its colour is a null value and not some default
    // colour. A whole score still shows its decimal, as "87.0".
    const QVariantMap fourth = ranking_layouts::leaderboardEntryView(cardEntry("a", 4, 87), "x");
    EXPECT_EQ(fourth["scoreText"].toString(), "87.0");
    EXPECT_TRUE(fourth["rankColor"].isNull());
    EXPECT_FALSE(fourth["topThree"].toBool());
    const QVariantMap second = ranking_layouts::leaderboardEntryView(cardEntry("a", 2, 87.26), "x");
    EXPECT_EQ(second["scoreText"].toString(), "87.3");
    EXPECT_EQ(second["rankColor"].value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    const QVariantMap unranked = ranking_layouts::leaderboardEntryView(cardEntry("a", 0), "x");
    EXPECT_TRUE(unranked["topThree"].toBool());
    EXPECT_TRUE(unranked["rankColor"].isNull());
}

TEST(Podium, AvatarAddresses)
{
    const QString base = QStringLiteral("http://127.0.0.1:8080");
    struct Case
    {
        const char *path;
        QString address;
    };
    for (const Case &c : {Case{"", ""},
                          Case{"avatars/7.png", base + "/avatars/7.png"},
                          Case{"/avatars/7.png", base + "/avatars/7.png"},
                          Case{"file://avatars/7.png", base + "/avatars/7.png"},
                          Case{"file:///avatars/7.png", base + "/avatars/7.png"},
                          Case{"https://cdn.example.net/a.png", "https://cdn.example.net/a.png"},
                          Case{"HTTPS://cdn.example.net/a.png", base + "/HTTPS://cdn.example.net/a.png"},
                          Case{"javascript:alert(1)", ""},
                          Case{"ftp://host/a.png", ""},
                          Case{"data:image/png;base64,AAAA", ""},
                          Case{"http://", ""}})
        EXPECT_EQ(ranking_layouts::fullAvatarUrl(QString::fromUtf8(c.path), base), c.address) << c.path;
    // The result is checked after joining as well: the path itself is an ordinary one, but the
    // base has another scheme, so nothing is returned.
    EXPECT_EQ(ranking_layouts::fullAvatarUrl("/a.png", "ftp://files.example.net"), "") << "never any scheme but http(s)";
}

// ---- The milestone card -----------------------------------------------------------------------

TEST(MilestoneCard, LooksOfTheEightFlagCombinations)
{
    struct Case
    {
        bool reached, unlocked, shared;
        bool coloured;
        const char *trailing;
        bool tappable;
    };
    // Three flags give 2 × 2 × 2 = 8 cases, and all are listed. The colour follows the unlock mark
    // and the check mark follows the shared mark. A tap works when the milestone is unlocked and
    // not yet shared. The lock shows whenever it is not reached now, even if it was unlocked
    // earlier; the share sign needs reached, unlocked and unshared together.
    for (const Case &c : {Case{false, false, false, false, "lock", false}, Case{false, false, true, false, "lock", false},
                          Case{false, true, false, true, "lock", true}, Case{false, true, true, true, "lock", false},
                          Case{true, false, false, false, "", false}, Case{true, false, true, false, "", false},
                          Case{true, true, false, true, "share", true}, Case{true, true, true, true, "", false}}) {
        const QVariantMap look = LearningStatisticsController::milestoneItemLook(c.reached, c.unlocked, c.shared);
        SCOPED_TRACE(testing::Message() << c.reached << c.unlocked << c.shared);
        EXPECT_EQ(look["coloured"].toBool(), c.coloured);
        EXPECT_EQ(look["checkMark"].toBool(), c.shared);
        EXPECT_EQ(look["trailing"].toString(), c.trailing);
        EXPECT_EQ(look["tappable"].toBool(), c.tappable);
    }
}

// ---- The word detail sections ----------------------------------------------------------------

TEST(WordDetailSections, RussianWordsMasteryTagsAndDates)
{
    // Spaces around the text are ignored, and inside it spaces and hyphens are accepted between
    // Russian letters, Ё among them. One digit, punctuation mark or Latin letter rejects the whole
    // text, as does a text of blanks alone. "Ꙗ" is Cyrillic but not in the Russian alphabet, so
    // testing for the script alone would not be enough.
    for (const auto &[text, russian] : {std::pair{"книга", true}, std::pair{" Ёлка-палка ", true}, std::pair{"до свидания", true},
                                        std::pair{"", false}, std::pair{"   ", false}, std::pair{"book", false},
                                        std::pair{"книга1", false}, std::pair{"книга!", false}, std::pair{"Ꙗ", false},
                                        // A phrase written with a no-break or an ideographic space.
                                        std::pair{"до\u00A0свидания", true}, std::pair{"до\u3000свидания", true}})
        EXPECT_EQ(learned_word_facts::isRussianWord(QString::fromUtf8(text)), russian) << text;

    struct Level
    {
        bool mastered;
        int stage;
        const char *label;
        double progress;
        QColor color;
    };
    const QColor green = QColor::fromRgba(0xFF10B981);
    const QColor amber = QColor::fromRgba(0xFFF59E0B);
    // An unmastered word's progress is stage / 5, so stage 1 gives 0.2 and stage 4 gives 0.8.
    // Stages outside the named ones share the label "学习中" and are held within range: 7 gives 1.0
    // and -1 gives 0. The mastered flag overrides the stage, so stage 2 with the flag shows full
    // progress, and the flag alone picks the colour.
    for (const Level &l : {Level{true, 2, "已掌握", 1.0, green}, Level{false, 0, "新学习", 0.0, amber}, Level{false, 1, "初步认识", 0.2, amber},
                           Level{false, 2, "有印象", 0.4, amber}, Level{false, 3, "较熟悉", 0.6, amber}, Level{false, 4, "很熟悉", 0.8, amber},
                           Level{false, 7, "学习中", 1.0, amber}, Level{false, -1, "学习中", 0.0, amber}}) {
        LearnedWordDto word;
        word.isMastered = l.mastered;
        word.memoryStage = l.stage;
        const learned_word_facts::MasteryLevel level = learned_word_facts::masteryLevel(word);
        EXPECT_EQ(level.label, QString::fromUtf8(l.label)) << l.stage;
        EXPECT_DOUBLE_EQ(level.progress, l.progress) << l.stage;
        EXPECT_EQ(level.color, l.color) << l.stage;
    }

    // Tags that state a difficulty or a level are dropped, in Chinese or English and whatever
    // their case. "levelup" goes too, so a word that merely starts with "level" counts as one. The
    // tags that remain keep their order.
    EXPECT_EQ(learned_word_facts::visibleTags({"EASY", "Level 2", "四级", "travel", "中等", "levelup", "food"}), (QStringList{"travel", "food"}));
    EXPECT_TRUE(learned_word_facts::visibleTags({"hard", "level1", "六级"}).isEmpty());

    const QDateTime now(QDate(2026, 5, 10), QTime(7, 30));
    struct When
    {
        QDateTime time;
        const char *text;
    };
    // The calendar day decides, not the hours passed: 23:50 of the evening before is less than 8
    // hours back and still reads "昨天". From a few days back the text counts days, further back it
    // gives the date, so 10 days before May 10 is "4月30日". An invalid time gives an empty text.
    for (const When &w : {When{now.addSecs(-30 * 60), "今天 07:00"}, When{QDateTime(QDate(2026, 5, 9), QTime(23, 50)), "昨天"},
                          When{now.addSecs(-25 * 3600), "昨天"}, When{now.addDays(-3), "3天前"}, When{now.addDays(-10), "4月30日"},
                          When{QDateTime(), ""}})
        EXPECT_EQ(learning_record_dates::shortDate(w.time, now), QString::fromUtf8(w.text)) << w.text;
}

// The detail's dates are calendar dates in the learner's zone: the same two instants read
// differently in Shanghai and in New York, and the hour shown is the learner's.
TEST(WordDetailSections, DatesAreCalendarDaysInTheLearnersZone)
{
    const auto utc = [](int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC); };
    const QTimeZone shanghai("Asia/Shanghai");
    const QTimeZone newYork("America/New_York");
    // Both zones must be known to the system the test runs on. Stopping here tells a lack of zone
    // data apart from a wrong date further down.
    ASSERT_TRUE(shanghai.isValid() && newYork.isValid());
    const QDateTime now = utc(28, 2); // 10:00 on the 28th in Shanghai, 21:00 on the 27th in New York
    struct Case
    {
        QDateTime time;
        const QTimeZone *zone;
        const char *text;
    };
    // Shanghai is 8 hours ahead of UTC, so its midnight falls at 16:00 UTC: 15:59 on the 27th is
    // still yesterday there and 16:00 is already today at 00:00. Counting days has its limit here
    // as well. The 21st at 16:00 is the 22nd there, 6 days back, while the 20th at 17:00 is the
    // 21st there, 7 days back, and reads as a date.
    for (const Case &c : {Case{utc(27, 9), &shanghai, "昨天"}, // 17 hours back, but 17:00 of yesterday there
                          Case{utc(27, 9), &newYork, "今天 04:00"}, Case{utc(28, 0, 30), &shanghai, "今天 08:30"},
                          Case{utc(27, 15, 59), &shanghai, "昨天"}, Case{utc(27, 16, 0), &shanghai, "今天 00:00"},
                          Case{utc(21, 16, 0), &shanghai, "6天前"}, Case{utc(20, 17, 0), &shanghai, "12月21日"},
                          Case{utc(20, 17, 0), &newYork, "12月20日"}})
        EXPECT_EQ(learning_record_dates::shortDate(c.time, now, *c.zone), QString::fromUtf8(c.text))
            << c.time.toString(Qt::ISODate).toStdString() << " in " << c.zone->id().toStdString();
    // formatDateTime keeps the clock time for yesterday too, where shortDate says just "昨天" for
    // the same instant. Both take the hour from the zone passed in.
    EXPECT_EQ(learning_record_dates::formatDateTime(utc(27, 9), now, shanghai), "昨天 17:00");
    EXPECT_EQ(learning_record_dates::formatDateTime(utc(27, 9), now, newYork), "今天 04:00");
}

// ---- The tab against the stand-in -------------------------------------------------------------

class StatisticsCardsPageTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the steps below change the clock, the backend and the
        // record that come with it.
        StatisticsFixture::SetUp();
        time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
        // The store reads the test's clock on every call instead of taking a fixed time, so a test
        // that moves the clock later, as the seven-day one does, moves the backend's dates with
        // it.
        backend.store().setClock([this] { return time.clock.nowMs(); });
        // A streak of 8 lies between two milestones: "streak_7" is reached and "streak_30" is not.
        // The milestone tests below depend on that.
        setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 8});
        auto &c = zf::Container::instance();
        // The container is shared by the whole process, so each service is put in only when it is
        // not there yet.
        if (!c.tryFind<zf::Observable<bool>>("learning_completed"))
            c.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), "learning_completed");
        if (!LearningMilestoneService::to())
            c.put<LearningMilestoneService>(std::make_unique<LearningMilestoneService>());
        // The sheet is owned jointly: ShareUtils sends the requests to it, and the test keeps its
        // own pointer to read them afterwards.
        sheet = std::make_shared<FakeShareSheet>();
        ShareUtils::setShareSheet(sheet);
    }
    void TearDown() override
    {
        // ShareUtils keeps the sheet beyond one test, so it is taken out here; otherwise the next
        // test could share into this one's list.
        ShareUtils::setShareSheet(nullptr);
        StatisticsFixture::TearDown();
    }
    // The controller lives as long as its page, so it is looked up on each call and is null once
    // the page is gone. Do not keep the pointer across a navigation.
    LearningStatisticsController *controller() { return zf::Container::instance().tryFind<LearningStatisticsController>(); }
    // Opens the page, lets the load and the animations finish and renders once, so that sizes and
    // positions are up to date on return. The check inside is an EXPECT, because a fatal assertion
    // needs a function returning void; callers therefore wrap the call in ASSERT_TRUE.
    QQuickItem *open()
    {
        QQuickItem *page = openRoute(Routes::learningStatistics);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    // Searches all groups for the id in the controller's present rows, so it must be called again
    // after each reload. An unknown id gives an empty map, whose fields read as false or as an
    // empty text.
    QVariantMap milestone(const QString &id)
    {
        for (const QVariant &group : controller()->milestoneGroups())
            for (const QVariant &item : group.toMap()["items"].toList())
                if (item.toMap()["id"] == id)
                    return item.toMap();
        return {};
    }
    // Items named `name` under `root` (only those shown when `shown`).
    static int countNamed(QQuickItem *root, const QString &name, bool shown = false)
    {
        int count = 0;
        for (QQuickItem *child : root->childItems()) {
            // The root itself is not counted, only what lies below it. The search goes on beneath
            // matches and beneath hidden items, so with `shown` off it counts whatever has been
            // built.
            if (child->objectName() == name && (!shown || zt::isShown(child)))
                ++count;
            count += countNamed(child, name, shown);
        }
        return count;
    }
    // Scrolls the phone list so `item` is in view.
    void scrollTo(QQuickItem *item)
    {
        QQuickItem *list = find("statisticsList");
        QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
        // The position is taken relative to the list's content, so it does not depend on how far
        // the list is scrolled at the moment. The item ends 40 pixels below the top edge where the
        // content allows it. The render that follows brings scene positions up to date, which taps
        // need.
        list->setProperty("contentY", item->mapToItem(content, QPointF(0, 0)).y() - 40);
        pages().render();
    }
    std::shared_ptr<FakeShareSheet> sheet;
};

// The fixture learner's month: every card is there, with the calendar's five rows and the
// stand-in's five slots; the growth rows of 30 days read "--".
TEST_F(StatisticsCardsPageTest, TheFullMonthFillsEveryCard)
{
    ASSERT_TRUE(open());
    ASSERT_EQ(controller()->tabState(), "content");
    QQuickItem *list = find("statisticsList");
    ASSERT_TRUE(list && list->isVisible());
    for (const char *name : {"headerSummary", "todayCard", "reviewCard", "goalCard", "growthCard", "qualityCard", "insightCard", "coreCard",
                             "myAudioCard", "milestoneCard", "sevenDayCard", "timeSlotCard", "calendarCard"})
        EXPECT_TRUE(zt::findShownItem(list, name)) << name;
    // 30 days in rows of seven make 4 full rows and one of 2, hence five rows and 30 cells.
    EXPECT_EQ(countNamed(list, "calendarRow"), 5);
    EXPECT_EQ(countNamed(list, "calendarCell"), 30);
    EXPECT_EQ(countNamed(list, "timeSlotRow"), 5);
    // Each review example stands after its red bolt.
    EXPECT_EQ(countNamed(list, "weakLine", true), 2);
    EXPECT_EQ(countNamed(list, "weakIcon", true), 2);
    // ... beside its own line: the lines stand one below the other, each bolt centred on its line.
    QList<QQuickItem *> icons;
    QList<QQuickItem *> lines;
    // Walks the tree depth first, so bolts and lines are gathered in the same order and can be
    // paired by index below. Both sizes are asserted before the lists are indexed.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == "weakIcon")
                icons << child;
            else if (child->objectName() == "weakLine")
                lines << child;
            collect(child);
        }
    };
    collect(list);
    ASSERT_EQ(icons.size(), 2);
    ASSERT_EQ(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The line's implicit height is used because it is the height its text needs, so the bolt
        // is compared with the middle of the text even if the item is given more room. Both boxes
        // are mapped into the list to share one coordinate system.
        const QRectF line = lines[i]->mapRectToItem(list, QRectF(0, 0, lines[i]->width(), lines[i]->implicitHeight()));
        const QRectF icon = icons[i]->mapRectToItem(list, QRectF(0, 0, icons[i]->width(), icons[i]->height()));
        EXPECT_NEAR(icon.center().y(), line.center().y(), 1);
        if (i == 1)
            EXPECT_GE(line.top(), lines[0]->mapRectToItem(list, QRectF(0, 0, 1, lines[0]->height())).bottom());
    }
    const QVariantList growth = controller()->cardsView()["growth"].toList();
    EXPECT_EQ(growth[2].toMap()["valueText"].toString(), "--");
    EXPECT_EQ(controller()->cardsView()["slots"].toList().size(), 5);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The goal, growth and time cards draw in the theme's colours of the moment: a colour scheme
// chosen while the page is open recolours their bars and growth figures at once.
TEST_F(StatisticsCardsPageTest, TheCardsAccentsFollowAChangeOfColourScheme)
{
    ASSERT_TRUE(open());
    ThemeService *theme = zf::Container::instance().tryFind<ThemeService>();
    ASSERT_TRUE(theme);
    QQuickItem *list = find("statisticsList");
    ASSERT_TRUE(list);
    // Items named `name` under `root`, in the order they are laid out.
    const std::function<void(QQuickItem *, const QString &, QList<QQuickItem *> &)> collect = [&](QQuickItem *root, const QString &name,
                                                                                              QList<QQuickItem *> &out) {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                out << child;
            collect(child, name, out);
        }
    };
    struct Case
    {
        const char *name;
        const char *colour;
        QStringList accents;
    };
    // The accents are listed in the order of the rows, one for each item expected. Bars carry
    // their colour in the property "accent", while the growth figures are texts and carry it in
    // "color".
    const QList<Case> cases{{"goalBar", "accent", {"primary", "secondary", "green", "tertiary"}},
                            {"bucketBar", "accent", {"primary", "tertiary", "green"}},
                            {"growthValue", "color", {"primary", "secondary", "green", "tertiary"}}};
    // The page stays open through both schemes. The expected colours are read from the theme after
    // each change, except green, which comes from StatisticsStyle and is not asked of the theme.
    for (const QString scheme : {QStringLiteral("green"), QStringLiteral("orange")}) {
        theme->setThemeColorScheme(scheme);
        pages().render();
        const QHash<QString, QColor> expected{{"primary", theme->primaryColor()},
                                              {"secondary", theme->secondaryColor()},
                                              {"tertiary", theme->tertiaryColor()},
                                              {"green", StatisticsStyle::green()}};
        for (const Case &c : cases) {
            QList<QQuickItem *> items;
            collect(list, c.name, items);
            ASSERT_EQ(items.size(), c.accents.size()) << c.name;
            for (int i = 0; i < items.size(); ++i) {
                SCOPED_TRACE(testing::Message() << scheme.toStdString() << " " << c.name << " " << i);
                // A figure that reads "--" has no growth and does not take the row's accent, so it
                // is passed over. The name is compared as a std::string, since comparing two char
                // pointers would compare addresses.
                if (c.name == std::string("growthValue") && items[i]->property("text").toString() == "--")
                    continue;
                EXPECT_EQ(items[i]->property(c.colour).value<QColor>(), expected[c.accents[i]]);
            }
        }
    }
}

// "去复习" opens the learned-word list on its review filter; a quick second tap opens no second list.
TEST_F(StatisticsCardsPageTest, GoReviewOpensTheListOnItsReviewFilterOnce)
{
    ASSERT_TRUE(open());
    QQuickItem *button = zt::findShownItem(find("statisticsList"), QStringLiteral("goReviewButton"));
    ASSERT_NE(button, nullptr);
    // The click below goes to a point of the window and not to an item, so the button has to be
    // scrolled into view before its scene position is computed.
    scrollTo(button);
    const int depth = zf::Router::instance().depth();
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    // The second click follows after 60 ms, with no settling in between, so it comes as a quick
    // double tap would and not as a later visit to the button.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at, 60);
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::learningRecord);
    // The route alone would look the same with the list opened twice. The depth shows it: one
    // opening adds 1, two would add 2.
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
    EXPECT_EQ(zf::Router::instance().current()->argument(QStringLiteral("filter")).toString(), QStringLiteral("review"));
}

// A streak of 8 with no unlock mark: "streak_7" reached but grey, no share; after a broken
// streak an unlocked, unshared "streak_7" is coloured with the lock and a tap shares it once:
// the poster with the user's own figures, the shared mark, the day's first share and the toast.
TEST_F(StatisticsCardsPageTest, MilestonesAndTheirShare)
{
    ASSERT_TRUE(open());
    // The streak of 8 reaches the 7 days, but no unlock mark is stored. That is the look for
    // reached, not unlocked and not shared: grey, without a trailing sign and deaf to taps.
    QVariantMap streak7 = milestone("streak_7");
    EXPECT_FALSE(streak7["coloured"].toBool());
    EXPECT_EQ(streak7["trailing"].toString(), "");
    EXPECT_FALSE(streak7["tappable"].toBool());
    EXPECT_EQ(milestone("streak_30")["trailing"].toString(), "lock");
    EXPECT_EQ(milestone("mastery_60")["trailing"].toString(), "lock") << "no mastered words";

    zt::await(sp->setBool(LearningMilestoneService::unlockedPrefix + "streak_7", true));
    // The streak drops to 1 while the unlock mark stays, so the milestone is unlocked but no
    // longer reached. Its look is therefore coloured and tappable, but with the lock.
    setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 1});
    // The service would otherwise answer from its cache with the streak of 8, and the new record
    // would not show.
    LearningStatisticsService::instance().clearCache();
    driveVoid(controller()->loadStatistics());
    streak7 = milestone("streak_7");
    EXPECT_TRUE(streak7["coloured"].toBool());
    EXPECT_EQ(streak7["trailing"].toString(), "lock");
    ASSERT_TRUE(streak7["tappable"].toBool());

    // The recorder is made before the tap, so that it is listening when the toast comes.
    zt::ToastRecorder toasts;
    pages().render();
    QQuickItem *item = find("milestone_streak_7");
    ASSERT_TRUE(item);
    scrollTo(item);
    ASSERT_TRUE(pages().tap(item));
    // The poster renders on the test's clock.
    for (int i = 0; i < 60 && toasts.messages().isEmpty(); ++i)
        settle(500ms);
    EXPECT_EQ(toasts.messages(), QStringList{"分享成功！"});
    ASSERT_EQ(sheet->requests.size(), 1);
    EXPECT_EQ(sheet->requests.front().subject, "我的学习统计");
    // The share leaves two traces, the mark on this milestone and the note that something was
    // shared today. The reread row shows the first at once, with the check mark set and the tap
    // gone.
    EXPECT_TRUE(sp->getBool(LearningMilestoneService::sharedPrefix + "streak_7"));
    EXPECT_TRUE(LearningMilestoneService::to()->hasSharedToday());
    EXPECT_TRUE(milestone("streak_7")["checkMark"].toBool());
    EXPECT_FALSE(milestone("streak_7")["tappable"].toBool());
}

// A milestone tapped again while its poster is made: the second tap neither marks it shared nor
// says "分享成功！" before the poster has reached the share sheet; one share, one success.
TEST_F(StatisticsCardsPageTest, AMilestoneTappedAgainWhileItsPosterIsMadeSharesOnce)
{
    ASSERT_TRUE(open());
    zt::await(sp->setBool(LearningMilestoneService::unlockedPrefix + "streak_7", true));
    setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 1});
    LearningStatisticsService::instance().clearCache();
    driveVoid(controller()->loadStatistics());
    ASSERT_TRUE(milestone("streak_7")["tappable"].toBool());

    zt::ToastRecorder toasts;
    pages().render();
    QQuickItem *item = find("milestone_streak_7");
    ASSERT_TRUE(item);
    scrollTo(item);
    // Two taps with no settling between them, so the second comes while the first is still at work
    // on the poster.
    ASSERT_TRUE(pages().tap(item));
    ASSERT_TRUE(pages().tap(item));
    EXPECT_FALSE(sp->getBool(LearningMilestoneService::sharedPrefix + "streak_7")) << "not shared before the sheet";
    qsizetype sheetsAtTheToast = -1;
    for (int i = 0; i < 60 && toasts.messages().isEmpty(); ++i)
        settle(500ms);
    // The count is taken the moment the first toast is seen. A 0 here would mean that success was
    // announced before the sheet had received anything.
    sheetsAtTheToast = sheet->requests.size();
    // Three more seconds give a second share, if the second tap had started one, time to reach the
    // sheet and show its toast.
    settle(3s);
    EXPECT_EQ(toasts.messages(), QStringList{"分享成功！"});
    EXPECT_EQ(sheetsAtTheToast, 1) << "the success follows the share sheet";
    EXPECT_EQ(sheet->requests.size(), 1);
    EXPECT_TRUE(sp->getBool(LearningMilestoneService::sharedPrefix + "streak_7"));
}

// Milestones reached by a load are marked at the check 500 ms after it and shown a second later,
// also when the page was left meanwhile: after the check (they are marked already and would never
// show again) or before it (the check still runs).
TEST_F(StatisticsCardsPageTest, ReachedMilestonesShowASecondAfterTheCheck)
{
    QStringList shown;
    // Stands in for the dialog: it notes the id and reports itself closed at once, so the queue
    // can move on to the next milestone. The presenter outlives this test and refers to the local
    // list `shown`, which is why it is set back to null at the end.
    MilestoneUnlockDialog::presenter() = [&shown](const LearningMilestone &milestone, std::function<void()>, std::function<void()> closed) {
        shown << milestone.id;
        closed();
        return std::function<void()>([] {});
    };
    const QString streak7 = LearningMilestoneService::unlockedPrefix + "streak_7";
    const auto marked = [&] { return sp->getBool(streak7); };
    // A page below, so that the statistics page can be left.
    ASSERT_NE(openRoute(Routes::learningRecord), nullptr);
    for (const bool leaveBeforeTheCheck : {false, true}) {
        SCOPED_TRACE(leaveBeforeTheCheck ? "left before the check" : "left after the check");
        shown.clear();
        // The mark left by the first round has to go, because a milestone already marked is not
        // announced again and the second round would see no dialog.
        zt::await(sp->remove(streak7));
        ASSERT_NE(openRoute(Routes::learningStatistics), nullptr) << pages().errors().join(u'\n').toStdString();
        // Waits just for the load. The check comes 500 ms later, so at this point the second round
        // can still leave the page before it.
        ASSERT_TRUE(zt::runUntil([this] { return controller() && controller()->hasStatistics(); }));
        if (!leaveBeforeTheCheck) {
            // Steps of 50 ms stop the wait soon after the check, while the dialog is still to
            // come. A long settle here would run past the dialog, and the page would no longer be
            // left in between.
            for (int i = 0; i < 40 && !marked(); ++i)
                settle(50ms);
            ASSERT_TRUE(marked()) << "the check after the load marks the streak of 7 as reached";
            EXPECT_TRUE(shown.isEmpty()) << "no dialog at the check itself";
        }
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(controller(), nullptr) << "the page and its controller are gone";
        // The wait covers both delays in full, which the second round needs: it left before the
        // check, so the check and then the dialog's delay are still ahead.
        settle(500ms + LearningStatisticsController::milestoneDialogDelay);
        EXPECT_TRUE(marked());
        EXPECT_TRUE(shown.contains(QStringLiteral("streak_7"))) << shown.join(u',').toStdString();
    }
    MilestoneUnlockDialog::presenter() = nullptr;
}

// A new learner: no slots, an unlearned month, no review examples, every bar empty.
TEST_F(StatisticsCardsPageTest, ANewLearnersCards)
{
    answer("GET", LearningStatisticsService::statisticsPath,
           ok(QJsonObject{{"totalLearnedWords", 0}, {"totalReviewWords", 0}, {"totalMasteredWords", 0}, {"todayLearnedWords", 0},
                          {"totalLearningMinutes", 0}, {"todayLearningMinutes", 0}, {"recentSevenDays", QJsonArray()},
                          {"memoryCurve", QJsonArray()}, {"timeSlotDistribution", QJsonArray()}, {"learningCalendar", QJsonArray()},
                          {"continuousLearningDays", 0}}));
    // The check-in calendar is answered with an empty list as well, so that it brings no learned
    // day into the month.
    answer("POST", "/api/check-in/calendar/range", ok(QJsonArray()));
    ASSERT_TRUE(open());
    ASSERT_EQ(controller()->tabState(), "content");
    QQuickItem *list = find("statisticsList");
    EXPECT_FALSE(zt::findShownItem(list, "timeSlotCard"));
    EXPECT_TRUE(zt::findShownItem(list, "calendarCard")) << "30 unlearned days";
    EXPECT_EQ(zt::findShownItem(list, "weakLine")->property("text").toString(), "暂无示例，保持专注继续学习");
    EXPECT_EQ(zt::findShownItem(list, "mostActiveSlot")->property("text").toString(), "最活跃时段：暂无数据");
    // The fills must exist before their being hidden means anything; the next count would also be
    // 0 if there were no bars at all.
    EXPECT_GT(countNamed(list, "barFill"), 0);
    EXPECT_EQ(countNamed(list, "barFill", true), 0) << "every bar empty";
    EXPECT_FALSE(zt::isShown(find("todayStatisticsCard"))) << "today's card belongs to the tablet layout";
    // The window is made 3000 pixels high so that the picture shows far more of the list than a
    // phone's screen would.
    zt::resizeScreen(pages(), {420, 3000});
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath("statistics-cards-new-learner-phone-light.png")));
}

// A slow reply shows the loading view; a failing one the error view with the message and
// "重试", which loads again.
TEST_F(StatisticsCardsPageTest, SlowAndFailingReplies)
{
    // Holds back one reply, so the page stays in its loading state until releaseHeld. The wait
    // below makes sure the request has arrived before the state is read.
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(openRoute(Routes::learningStatistics));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    pages().render();
    EXPECT_EQ(controller()->tabState(), "loading");
    EXPECT_TRUE(find("statisticsLoading")->isVisible());
    EXPECT_FALSE(find("statisticsList")->isVisible());
    backend.releaseHeld();
    settle();
    EXPECT_EQ(controller()->tabState(), "content");

    // With the cached figures still there the reload would not need the backend, and the fault
    // would not be met.
    LearningStatisticsService::instance().clearCache();
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.status = 500});
    driveVoid(controller()->loadStatistics());
    pages().render();
    EXPECT_EQ(controller()->tabState(), "error");
    EXPECT_TRUE(find("statisticsError")->isVisible());
    EXPECT_EQ(find("statisticsErrorText")->property("text").toString(), controller()->errorMessage());
    EXPECT_FALSE(find("statisticsList")->isVisible());
    // The fault was set without a number of times, so it has to be cleared before the retry can
    // succeed.
    backend.clearFaults();
    pages().tap(find("retryButton"));
    settle();
    EXPECT_EQ(controller()->tabState(), "content");
}

// The tablet layout at 1300 wide: two columns, today's card and the achievements there.
TEST_F(StatisticsCardsPageTest, TabletLayout)
{
    zt::resizeScreen(pages(), {1300, 740});
    ASSERT_TRUE(open());
    QQuickItem *wide = find("statisticsTablet");
    ASSERT_TRUE(wide && wide->isVisible());
    EXPECT_FALSE(find("statisticsList")->isVisible());
    EXPECT_TRUE(zt::findShownItem(wide, "todayStatisticsCard"));
    EXPECT_TRUE(zt::findShownItem(wide, "achievementCard"));
    // The bound is 1136: the greatest width of 1200 less an inset of 32 on each side, which are
    // the values tabletMetrics gives below 1200.
    EXPECT_LE(find("tabletColumns")->width(), 1200 - 2 * 32);
}

// At a desktop window's width the badges are narrow: each value ("晚上 (18-23点)") keeps its whole
// text, beside its title or, where the line cannot hold both, on the line below it.
TEST_F(StatisticsCardsPageTest, AchievementValuesKeepTheirWholeTextInNarrowBadges)
{
    zt::resizeScreen(pages(), {1280, 720});
    ASSERT_TRUE(open());
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        zt::resizeScreen(pages(), size);
        settle();
        QQuickItem *card = zt::findShownItem(find("statisticsTablet"), "achievementCard");
        ASSERT_TRUE(card);
        auto *flick = find("statisticsTablet");
        // Scrolls the card to 20 pixels below the top. The position is kept at 0 or more, since a
        // card near the start would otherwise give a negative one.
        flick->setProperty("contentY", std::max(0.0, card->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF()).y() - 20));
        pages().render();
        EXPECT_EQ(zt::clippedTexts(card, zt::Previews::allowed), QStringList());
        for (QQuickItem *badge : zt::findItems(card, QStringLiteral("achievementBadge")))
            for (QQuickItem *text : zt::findItems(badge, QStringLiteral("achievementValue")) + zt::findItems(badge, QStringLiteral("achievementDescription")))
                EXPECT_LE(text->mapToItem(badge, QPointF(0, text->height())).y(), badge->height());
        int values = 0;
        for (QQuickItem *value : zt::findItems(card, QStringLiteral("achievementValue"))) {
            ++values;
            // The implicit width is what the text needs on one line, so an item at least that wide
            // shows it whole. The half pixel allows for rounding.
            EXPECT_GE(value->width() + 0.5, value->implicitWidth()) << value->property("text").toString().toStdString();
        }
        // Without this the checks in the loop would pass when no value was found at all.
        EXPECT_GT(values, 0);
        pages().screenshot(zt::screenshotPath(QStringLiteral("statistics-achievements-%1.png").arg(size.width())));
    }
}

// The badges, the milestone groups and the cards' rows show the controller's rows in their order:
// a badge's value text and description, a group's title, a row's label and figure, the calendar's
// days; a reload with other figures changes them in place.
TEST_F(StatisticsCardsPageTest, RepeatedRowsShowTheControllersRows)
{
    zt::resizeScreen(pages(), {1280, 720});
    ASSERT_TRUE(open());
    // Collects the texts in the order of the item tree. They are compared as lists with the
    // controller's rows, so a swapped or doubled row fails as well as a wrong text.
    auto shown = [&](const char *card, const char *name) {
        QStringList texts;
        for (QQuickItem *item : zt::findItems(zt::findShownItem(find("statisticsTablet"), card), name))
            texts << item->property("text").toString();
        return texts;
    };
    auto rows = [](const QVariantList &list, const char *field) {
        QStringList texts;
        for (const QVariant &row : list)
            texts << row.toMap().value(field).toString();
        return texts;
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The second pass raises the streak from 8 to 9 and reloads with the page open. The same
        // comparisons then show that the rows follow the new figures.
        if (pass == 1) {
            setRecord(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("小熊"), .continuousLearning = 9});
            LearningStatisticsService::instance().clearCache();
            driveVoid(controller()->loadStatistics());
        }
        pages().render();
        const QVariantList badges = controller()->achievementsView();
        ASSERT_FALSE(badges.isEmpty());
        EXPECT_EQ(shown("achievementCard", "achievementValue"), rows(badges, "valueText"));
        EXPECT_EQ(shown("achievementCard", "achievementDescription"), rows(badges, "description"));
        const QVariantList groups = controller()->milestoneGroups();
        ASSERT_FALSE(groups.isEmpty());
        EXPECT_EQ(shown("milestoneCard", "milestoneGroupTitle"), rows(groups, "title"));
        // The goal, growth, bucket and time slot rows: one row each, holding its label and its
        // figure.
        const QVariantMap cards = controller()->cardsView();
        // Each entry ties a card and its row items to the controller's rows and names the field
        // that holds the figure. A new kind of row can be covered by adding one line here.
        const struct
        {
            const char *card, *row;
            QVariantList expected;
            const char *figure;
        } cases[] = {{"goalCard", "goalRow", cards["goal"].toList(), "valueText"},
                     {"growthCard", "growthRow", cards["growth"].toList(), "valueText"},
                     {"insightCard", "bucketRow", cards["insight"].toMap()["buckets"].toList(), "daysText"},
                     {"timeSlotCard", "timeSlotRow", cards["slots"].toList(), "percentText"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.row);
            const QList<QQuickItem *> items = zt::findItems(zt::findShownItem(find("statisticsTablet"), c.card), c.row);
            ASSERT_EQ(items.size(), c.expected.size());
            for (int i = 0; i < items.size(); ++i) {
                const QStringList texts = zt::shownTexts(items[i]);
                // The texts are looked for within one row's item, so a label beside another row's
                // figure would be noticed.
                EXPECT_TRUE(texts.contains(c.expected[i].toMap()["label"].toString())) << i;
                EXPECT_TRUE(texts.contains(c.expected[i].toMap()[c.figure].toString())) << i;
            }
        }
        // The calendar's days, week by week.
        QStringList days;
        // The controller gives the days by week; they are joined into one list because the items
        // found in the card form one sequence.
        for (const QVariant &week : cards["calendar"].toList())
            days += rows(week.toList(), "dayText");
        ASSERT_FALSE(days.isEmpty());
        EXPECT_EQ(shown("calendarCard", "calendarDay"), days);
    }
    // The phone's header figures.
    zt::resizeScreen(pages(), {420, 900});
    settle();
    pages().render();
    QStringList captions;
    for (QQuickItem *caption : zt::findItems(find("statisticsList"), "headerCaption"))
        if (zt::isShown(caption))
            captions << caption->property("text").toString();
    EXPECT_EQ(captions, rows(controller()->cardsView()["header"].toList(), "caption"));
}

// The cards of a layout are made the first time it shows: none while the figures load, then
// the phone's alone; widened, the tablet's appear with their whole content (its calendar in reach
// of the scroll, its audio card opening the recordings), and the phone's stay built for the way
// back.
TEST_F(StatisticsCardsPageTest, EachLayoutsCardsAreMadeWhenItFirstShows)
{
    // Holding the first reply makes it possible to look at the page before any figures exist. Both
    // layouts are already there, but neither holds a card.
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.hold = true, .times = 1});
    ASSERT_TRUE(openRoute(Routes::learningStatistics));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    pages().render();
    QQuickItem *phone = find("statisticsList");
    QQuickItem *wide = find("statisticsTablet");
    ASSERT_TRUE(phone && wide);
    EXPECT_EQ(countNamed(phone, "goalCard"), 0) << "nothing is made behind the loading view";
    EXPECT_EQ(countNamed(wide, "goalCard"), 0);
    backend.releaseHeld();
    settle();
    pages().render();
    ASSERT_EQ(controller()->tabState(), "content");
    EXPECT_TRUE(zt::findShownItem(phone, "goalCard"));
    EXPECT_EQ(countNamed(wide, "goalCard"), 0) << "a phone never shows the tablet's columns";
    // A QPointer turns null when its item is destroyed. It later tells whether the very same
    // calendar survived the tablet layout, which a fresh search could not, as it would also find a
    // rebuilt one.
    QPointer<QQuickItem> phoneCalendar = zt::findShownItem(phone, "calendarCard");
    ASSERT_TRUE(phoneCalendar);

    zt::resizeScreen(pages(), {1300, 740});
    ASSERT_TRUE(wide->isVisible());
    for (const char *name : {"coreCard", "goalCard", "todayStatisticsCard", "achievementCard", "milestoneCard", "calendarCard"})
        EXPECT_TRUE(zt::findShownItem(wide, name)) << name;
    EXPECT_EQ(countNamed(wide, "calendarCell"), 30);
    // If the content were no taller than the view, the cards further down, the calendar among
    // them, could not be scrolled to.
    EXPECT_GT(wide->property("contentHeight").toDouble(), wide->height()) << "the column's height reaches the scroll";
    QQuickItem *audio = zt::findShownItem(wide, "myAudioCard");
    ASSERT_TRUE(audio);
    QQuickItem *content = wide->property("contentItem").value<QQuickItem *>();
    // scrollTo moves the phone's list, so the tablet's view is scrolled directly here.
    wide->setProperty("contentY", audio->mapToItem(content, QPointF(0, 0)).y() - 40);
    pages().render();
    ASSERT_TRUE(pages().tap(audio));
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::myAudio);
    zf::Router::instance().back();
    settle();

    zt::resizeScreen(pages(), {420, 760});
    EXPECT_TRUE(phone->isVisible());
    ASSERT_FALSE(phoneCalendar.isNull()) << "the phone's cards were kept";
    EXPECT_TRUE(zt::isShown(phoneCalendar));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The audio card's line is read whole on a narrow phone: it wraps inside the card, never cut
// short and never past the card's edge.
TEST_F(StatisticsCardsPageTest, AudioCardLineIsWholeOnNarrowPhones)
{
    zt::resizeScreen(pages(), {420, 900});
    ASSERT_TRUE(open());
    // The widths go down and then back to 420, so the line has to wrap again both when the card
    // narrows and when it widens.
    for (const int width : {360, 320, 420}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 900});
        settle();
        pages().render();
        QQuickItem *card = zt::findShownItem(find("statisticsList"), "myAudioCard");
        ASSERT_TRUE(card);
        QQuickItem *line = zt::findShownItem(card, "myAudioSubtitle");
        ASSERT_TRUE(line);
        EXPECT_FALSE(line->property("truncated").toBool());
        // The content size is that of the drawn text, which can be larger than its item. Measuring
        // the item alone would not notice text running past the card.
        const QRectF drawn = line->mapRectToItem(card, QRectF(0, 0, line->property("contentWidth").toDouble(),
                                                              line->property("contentHeight").toDouble()));
        EXPECT_LE(drawn.right(), card->width()) << "inside the card";
        EXPECT_LE(drawn.bottom(), card->height()) << "the card grows with its lines";
    }
}

// Pictures of the cards: the fixture learner's month, light and dark, phone and 1300 wide.
TEST_F(StatisticsCardsPageTest, Screenshots)
{
    struct Shot
    {
        const char *name;
        QSize size;
        bool dark;
    };
    for (const Shot &shot : {Shot{"statistics-cards-phone-light.png", {420, 4400}, false},
                             Shot{"statistics-cards-phone-dark.png", {420, 4400}, true},
                             Shot{"statistics-cards-1300-light.png", {1300, 2700}, false},
                             Shot{"statistics-cards-1300-dark.png", {1300, 2700}, true}}) {
        SCOPED_TRACE(shot.name);
        // toggleTheme switches to the other mode whichever is on, so it is called just when the
        // present mode is not the one wanted.
        if (theme->isDarkMode() != shot.dark)
            theme->toggleTheme();
        zt::resizeScreen(pages(), shot.size);
        // The page is opened anew for each picture and left afterwards, so it is built in the
        // right size and mode.
        ASSERT_TRUE(open());
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(shot.name))));
        zf::Router::instance().back();
        settle();
    }
}

} // namespace

namespace {

// Reloads rebuild every card of both layouts; the tab survives many in a row, in both sizes.
TEST_F(StatisticsCardsPageTest, RepeatedReloads)
{
    for (const QSize size : {QSize(1300, 740), QSize(420, 900)}) {
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(open());
        for (int i = 0; i < 6; ++i) {
            // With the cache cleared, each refresh has to fetch its figures again. Settling and
            // rendering between the rounds lets the new cards be laid out before the next reload
            // replaces them.
            LearningStatisticsService::instance().clearCache();
            controller()->refreshData();
            settle();
            pages().render();
        }
        EXPECT_EQ(controller()->tabState(), "content");
        zf::Router::instance().back();
        settle();
    }
}

} // namespace

// The check works in both directions, so a colour added to the style without an entry in the
// palette fails, and so does an entry that the style no longer asks for.
TEST(StatisticsPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/learning_statistics/palette.json"), StatisticsStyle::colorNames()));
}

namespace {

// The app's largest text step on every text of the window, as the root's text scale applies it.
void useLargestText(QQuickItem *root)
{
    const double scale = FontSizeScale::scale(FontSizeScale::huge);
    const std::function<void(QQuickItem *)> grow = [&](QQuickItem *item) {
        if (item->inherits("QQuickText")) {
            QFont font = item->property("font").value<QFont>();
            // Multiplies each text's present size and rounds it to whole pixels: 14 pixels at a
            // scale of 1.35 would be 18.9 and become 19. Because it builds on the present size, a
            // second call would enlarge the texts again, and texts created afterwards are not
            // reached.
            font.setPixelSize(qRound(font.pixelSize() * scale));
            item->setProperty("font", font);
        }
        for (QQuickItem *child : item->childItems())
            grow(child);
    };
    grow(root);
}

// What a text draws, in the coordinates of `box`.
QRectF drawnIn(QQuickItem *text, QQuickItem *box)
{
    // The item can be wider than what it draws, so the content's width is used where it is
    // smaller. A centred text starts after half of the rest: 60 pixels drawn in an item of 100
    // start at 20. Other alignments are measured from the item's left edge.
    const double width = std::min(text->width(), text->property("contentWidth").toDouble());
    const double left = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? (text->width() - width) / 2 : 0;
    return text->mapRectToItem(box, QRectF(left, 0, width, text->property("contentHeight").toDouble()));
}

// Compares just the left and right edges, with half a pixel of tolerance for rounding. Callers
// that care about the height compare the bottoms themselves.
bool inside(const QRectF &inner, const QRectF &outer)
{
    return inner.left() >= outer.left() - 0.5 && inner.right() <= outer.right() + 0.5;
}

// At the largest text size on a phone, the labels of the head of the statistics tab stay inside
// what holds them: each header caption in its own third of the summary card (none over its
// neighbour, none past the card), each tile's label within the tile's inset, and a failed load's
// message within the window.
TEST_F(StatisticsCardsPageTest, AtTheLargestTextSizeTheTabsLabelsStayInside)
{
    const int widths[] = {360, 420};
    zt::resizeScreen(pages(), {widths[0], 900});
    ASSERT_TRUE(open());
    // Called once, before the loop over the widths, since each call multiplies the sizes again.
    useLargestText(pages().window().contentItem());
    for (const int width : widths) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 900});
        settle();
        pages().render();

        QQuickItem *list = find("statisticsList");
        QQuickItem *header = zt::findShownItem(list, "headerSummary");
        ASSERT_TRUE(header);
        const QList<QQuickItem *> captions = zt::findItems(header, QStringLiteral("headerCaption"));
        ASSERT_EQ(captions.size(), 3);
        QList<QRectF> drawn;
        for (QQuickItem *caption : captions) {
            SCOPED_TRACE(caption->property("text").toString().toStdString());
            drawn << drawnIn(caption, header);
            // The summary card has an inset of 24 on both sides, so the permitted strip starts at
            // 24 and is 48 narrower than the card.
            EXPECT_TRUE(inside(drawn.last(), QRectF(24, 0, header->width() - 48, header->height()))) << "inside the card's inset";
            EXPECT_LE(drawn.last().bottom(), header->height()) << "the card grows with its lines";
        }
        // Compares each caption with the one before it, which relies on the captions being found
        // from left to right. Half a pixel of overlap is accepted as rounding.
        for (int i = 1; i < drawn.size(); ++i)
            EXPECT_LE(drawn[i - 1].right(), drawn[i].left() + 0.5) << "caption " << i << " clear of the one before";

        for (const char *name : {"todayCard", "reviewCard"}) {
            SCOPED_TRACE(name);
            QQuickItem *tile = zt::findShownItem(list, QString::fromLatin1(name));
            ASSERT_TRUE(tile);
            QQuickItem *caption = zt::findShownItem(tile, "metricCaption");
            ASSERT_TRUE(caption);
            const QRectF label = drawnIn(caption, tile);
            // The tile's inset is 16: the label may use the width less 32, and its last line has
            // to end 16 above the lower edge.
            EXPECT_TRUE(inside(label, QRectF(16, 0, tile->width() - 32, tile->height()))) << "within the tile's inset";
            EXPECT_LE(label.bottom(), tile->height() - 16);
        }

    }

    // The failed load comes last, because the error view takes the place of the list that the
    // checks above measure.
    LearningStatisticsService::instance().clearCache();
    backend.setFault(LearningStatisticsService::statisticsPath, zt::StandInFault{.status = 500});
    driveVoid(controller()->loadStatistics());
    ASSERT_EQ(controller()->tabState(), "error");
    QQuickItem *message = find("statisticsErrorText");
    // An empty message would fit in any window, so there has to be a text before its place is
    // checked.
    ASSERT_FALSE(message->property("text").toString().isEmpty());
    for (const int width : widths) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 900});
        settle();
        pages().render();
        EXPECT_TRUE(inside(drawnIn(message, pages().window().contentItem()), QRectF(0, 0, width, 900))) << "within the window";
    }
}

// The time slots' labels ("深夜 (23-6点)" and the like) with the text as large as the learner can
// make it on a phone: each label reads whole, wrapping in its column rather than ending in an
// ellipsis, and its lines stay inside the row; at the normal size each keeps to one line.
TEST_F(StatisticsCardsPageTest, TheTimeSlotLabelsReadWholeAtEveryTextSize)
{
    const struct
    {
        int width;
        double scale;
    } cases[] = {{360, 1.0}, {360, FontSizeScale::scale(FontSizeScale::huge)}, {320, 1.35}, {420, FontSizeScale::scale(FontSizeScale::huge)}};
    zt::resizeScreen(pages(), {360, 900});
    ASSERT_TRUE(open());
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 wide at %2").arg(c.width).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), {c.width, 900});
        // The scale is set anew for each case on the same open page, so the labels have to adapt
        // in both directions, to larger text and to another width.
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        pages().render();
        QQuickItem *card = zt::findShownItem(find("statisticsList"), "timeSlotCard");
        ASSERT_TRUE(card);
        scrollTo(card);
        const QList<QQuickItem *> labels = zt::findItems(card, QStringLiteral("timeSlotLabel"));
        ASSERT_EQ(labels.size(), 5);
        for (QQuickItem *label : labels) {
            const QString text = label->property("text").toString();
            SCOPED_TRACE(text.toStdString());
            EXPECT_FALSE(label->property("truncated").toBool()) << "cut with an ellipsis";
            // The content width is what the longest line needs. If it were wider than the label's
            // own column, the text would run into whatever stands beside it.
            EXPECT_LE(label->property("contentWidth").toDouble(), label->width() + 0.5) << "wider than its column";
            QQuickItem *row = label->parentItem();
            EXPECT_LE(label->mapRectToItem(row, QRectF(0, 0, 1, label->property("contentHeight").toDouble())).bottom(), row->height() + 0.5)
                << "the row grows with its lines";
            // At the normal size wrapping would be a fault in the layout; at the larger scales
            // more lines are expected and accepted.
            if (c.scale == 1.0)
                EXPECT_EQ(label->property("lineCount").toInt(), 1);
        }
        EXPECT_TRUE(zt::clippedTexts(card).isEmpty()) << zt::clippedTexts(card).join(u'|').toStdString();
    }
}

// With the text at its largest on a small phone (360 or 320 px) and the month's data in, every card
// of the tab keeps its texts whole and inside it: none cut with an ellipsis (the head card's motto,
// the most active time slot, the quality card's "高频错词示例" beside "去复习") and none drawn past
// the card's sides (the total learning time).
TEST_F(StatisticsCardsPageTest, EveryCardsTextsAreWholeAtTheLargestTextSize)
{
    zt::resizeScreen(pages(), {360, 640});
    // Set before the page opens, so the cards are built with the large text from the start.
    ASSERT_TRUE(zt::setTextScale(pages(), FontSizeScale::scale(FontSizeScale::huge)));
    ASSERT_TRUE(open());
    ASSERT_EQ(controller()->tabState(), "content");
    QQuickItem *list = find("statisticsList");
    for (const int width : {360, 320}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 640});
        settle();
        pages().render();
        for (const char *name : {"headerSummary", "todayCard", "reviewCard", "goalCard", "growthCard", "qualityCard", "insightCard", "coreCard",
                                 "myAudioCard", "milestoneCard", "sevenDayCard", "timeSlotCard", "calendarCard"}) {
            SCOPED_TRACE(name);
            QQuickItem *card = zt::findShownItem(list, QString::fromLatin1(name));
            ASSERT_TRUE(card);
            scrollTo(card);
            // The cut texts are joined into one string and compared with an empty one, so a
            // failure prints which texts they are.
            EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "") << "cut";
            for (QQuickItem *text : zt::visibleTextItems(card)) {
                // The cards' decorations are icons standing past their edges on purpose.
                if (text->property("font").value<QFont>().family() == QStringLiteral("Material Icons"))
                    continue;
                const QRectF drawn = drawnIn(text, card);
                EXPECT_TRUE(inside(drawn, QRectF(0, 0, card->width(), card->height()))) << text->property("text").toString().toStdString() << " past the card";
            }
        }
    }
}

// At the largest text size on a small phone the tab bar's three labels read whole inside their
// own tabs, beside their icons, none over its neighbour.
TEST_F(StatisticsCardsPageTest, TheTabBarsLabelsStayInTheirTabsAtTheLargestTextSize)
{
    zt::resizeScreen(pages(), {360, 640});
    ASSERT_TRUE(zt::setTextScale(pages(), FontSizeScale::scale(FontSizeScale::huge)));
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i) {
        QQuickItem *tab = find(QStringLiteral("tab%1").arg(i));
        ASSERT_TRUE(tab);
        QQuickItem *label = zt::findShownItem(tab, "tabLabel");
        ASSERT_TRUE(label);
        SCOPED_TRACE(label->property("text").toString().toStdString());
        EXPECT_FALSE(label->property("truncated").toBool());
        // Each label is held to its own tab's sides, and with the tabs side by side this also
        // rules out one label reaching into the next.
        EXPECT_TRUE(inside(drawnIn(label, tab), QRectF(0, 0, tab->width(), tab->height()))) << "inside its tab";
    }
}

// At the end of a month the seven-day chart's dates are long ("12/29"); with the text at its
// largest on a phone each still reads whole under its own bar, none running into its neighbour.
TEST_F(StatisticsCardsPageTest, TheSevenDayDatesReadApartAtTheLargestTextSize)
{
    // The clock moves before the page opens, and the store reads the same clock, so the seven days
    // end on 12/31 for the page and the backend alike.
    time.clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(15, 0)));
    zt::resizeScreen(pages(), {360, 640});
    ASSERT_TRUE(zt::setTextScale(pages(), FontSizeScale::scale(FontSizeScale::huge)));
    ASSERT_TRUE(open());
    for (const int width : {360, 320}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 640});
        settle();
        QQuickItem *card = zt::findShownItem(find("statisticsList"), QStringLiteral("sevenDayCard"));
        ASSERT_TRUE(card);
        scrollTo(card);
        QList<QQuickItem *> labels;
        for (QQuickItem *label : zt::findItems(card, QStringLiteral("barLabel")))
            if (zt::isShown(label))
                labels << label;
        // Labels that are not shown were left out above; the seven that remain stand for the seven
        // days.
        ASSERT_EQ(labels.size(), 7);
        // The labels are found newest first, 12/31, 12/30, 12/29, so the third one shows that the
        // moved clock took effect.
        ASSERT_EQ(labels[2]->property("text").toString(), QStringLiteral("12/29"));
        // Sorted by their left edge, because the comparison below is between neighbours on the
        // screen and the item tree need not follow that order.
        std::sort(labels.begin(), labels.end(), [card](QQuickItem *a, QQuickItem *b) { return drawnIn(a, card).left() < drawnIn(b, card).left(); });
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF drawn = drawnIn(labels[i], card);
            EXPECT_TRUE(inside(drawn, QRectF(0, 0, card->width(), card->height()))) << labels[i]->property("text").toString().toStdString() << " inside the card";
            if (i > 0)
                EXPECT_LE(drawnIn(labels[i - 1], card).right(), drawn.left())
                    << labels[i - 1]->property("text").toString().toStdString() << " runs into " << labels[i]->property("text").toString().toStdString();
        }
    }
}

// A learner who has mastered every word learned: at the largest text size on a narrow phone
// the quality card's "100.0%" and the mastered count read whole inside their tiles.
TEST_F(StatisticsCardsPageTest, TheQualityTilesHoldTheirFiguresAtTheLargestTextSize)
{
    // Equal counts of learned and mastered words give "100.0%", the longest text the rate can
    // have, and 12480 puts a five-digit figure in the other tile. The remaining figures are 0 or
    // empty, so they play no part.
    answer("GET", LearningStatisticsService::statisticsPath,
           ok(QJsonObject{{"totalLearnedWords", 12480}, {"totalReviewWords", 0}, {"totalMasteredWords", 12480}, {"todayLearnedWords", 0},
                          {"totalLearningMinutes", 0}, {"todayLearningMinutes", 0}, {"recentSevenDays", QJsonArray()},
                          {"memoryCurve", QJsonArray()}, {"timeSlotDistribution", QJsonArray()}, {"learningCalendar", QJsonArray()},
                          {"continuousLearningDays", 0}}));
    zt::resizeScreen(pages(), {360, 640});
    ASSERT_TRUE(zt::setTextScale(pages(), FontSizeScale::scale(FontSizeScale::huge)));
    ASSERT_TRUE(open());
    for (const int width : {360, 320}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), {width, 640});
        settle();
        QQuickItem *card = zt::findShownItem(find("statisticsList"), QStringLiteral("qualityCard"));
        ASSERT_TRUE(card);
        scrollTo(card);
        QStringList figures;
        for (QQuickItem *value : zt::findItems(card, QStringLiteral("qualityValue"))) {
            figures << value->property("text").toString();
            // The tile is found two levels above its figure. If the nesting in the card changes,
            // this step has to change with it, or another box will be measured.
            QQuickItem *tile = value->parentItem()->parentItem();
            const QRectF box(0, 0, tile->width(), tile->height());
            EXPECT_TRUE(inside(drawnIn(value, tile), box)) << value->property("text").toString().toStdString() << " inside its tile";
            for (QQuickItem *text : zt::visibleTextItems(tile))
                EXPECT_TRUE(inside(drawnIn(text, tile), box)) << text->property("text").toString().toStdString() << " inside its tile";
        }
        // The rate comes first and the mastered count second. Comparing the whole list also makes
        // sure that the loop above met both tiles.
        EXPECT_EQ(figures, QStringList({QStringLiteral("100.0%"), QStringLiteral("12480")}));
    }
}

} // namespace
