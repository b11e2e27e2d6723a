/*
 * Turns one optional LearningStatisticsDto into the figures and display strings of the statistics
 * cards. The functions keep no state: cardsView() calls the calculators in statistics_metrics and
 * the helpers in StatisticsCharts, wraps their results in small row maps and returns one nested
 * QVariantMap. An absent DTO is accepted by every function that takes one and yields zeros, empty
 * lists or placeholder text. Growth figures and calendar rows go by list position, not by the
 * dates in the records, so the order of learningCalendar matters.
 */
#include "statistics_metrics.h"

#include "services/user_statistics/learning_statistics_service.h"
#include "services/user_statistics/statistics_days.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <climits>

#include <algorithm>
#include <cmath>

namespace statistics_metrics {

double calcPercent(double value, double target)
{
    // Written as a negation so that a NaN target is caught too; `target <= 0` would let it
    // through.
    if (!(target > 0))
        return 0;
    const double p = value / target * 100.0;
    // std::clamp hands a NaN back unchanged, so it has to be caught before the bounds apply. An
    // infinite quotient needs no check, as it clamps to 200.
    if (std::isnan(p))
        return 0;
    // 150 of 200 gives 75; 500 of 200 gives 250 and is cut to 200.
    return std::clamp(p, 0.0, 200.0);
}

GoalProgressMetrics goalProgress(const std::optional<LearningStatisticsDto> &statistics)
{
    if (!statistics)
        return GoalProgressMetrics::zero();
    GoalProgressMetrics m;
    // Summed in 64 bits so that large int counts cannot overflow before the clamp below.
    qint64 words = 0;
    qint64 minutes = 0;
    for (const LearningDayRecordDto &day : statistics->recentSevenDays) {
        words += day.wordCount;
        minutes += day.durationMinutes;
    }
    // Only the displayed totals are narrowed to int; the week percentages further down use the
    // full 64-bit sums.
    m.weekWords = int(std::clamp<qint64>(words, INT_MIN, INT_MAX));
    m.weekMinutes = int(std::clamp<qint64>(minutes, INT_MIN, INT_MAX));
    m.todayWordsPercent = calcPercent(statistics->todayLearnedWords, dayWordsTarget);
    m.todayMinutesPercent = calcPercent(statistics->todayLearningMinutes, dayMinutesTarget);
    m.weekWordsPercent = calcPercent(double(words), weekWordsTarget);
    m.weekMinutesPercent = calcPercent(double(minutes), weekMinutesTarget);
    // The daily targets travel with the result for the "done/target" texts. The struct's defaults
    // hold the same 200 and 30, so zero() shows the same targets; change both together.
    m.todayWordsTarget = dayWordsTarget;
    m.todayMinutesTarget = dayMinutesTarget;
    return m;
}

std::optional<double> growth(qint64 newer, qint64 older)
{
    // Without a positive base there is no meaningful percentage, and zero would divide by zero.
    // The empty result is later shown as "--", which keeps it apart from a real growth of 0.
    if (older <= 0)
        return std::nullopt;
    // 150 against 120 gives 25, 90 against 120 gives -25, and 0 against 120 gives -100. Unlike
    // calcPercent(), nothing caps the upper end.
    const double g = double(newer - older) / double(older) * 100.0;
    if (!std::isfinite(g))
        return std::nullopt;
    return g;
}

namespace {

// The sum over positions [from, to) of the list, positions past its end adding nothing.
template<typename Field>
qint64 windowSum(const QList<LearningDayRecordDto> &days, int from, int to, Field field)
{
    qint64 sum = 0;
    // The end is cut to the list's size, so a window that starts past the end never enters the
    // loop and sums to 0. `field` is a pointer to member, which lets one loop serve both words and
    // minutes.
    for (int i = from; i < std::min<int>(to, int(days.size())); ++i)
        sum += days[i].*field;
    return sum;
}

} // namespace

GrowthMetrics growthMetrics(const std::optional<LearningStatisticsDto> &statistics)
{
    if (!statistics)
        return GrowthMetrics::empty();
    // The front of the list is taken as the newer window, so the figures hold only if the calendar
    // runs newest first with one record per day.
    const QList<LearningDayRecordDto> &l = statistics->learningCalendar;
    const auto &w = &LearningDayRecordDto::wordCount;
    const auto &m = &LearningDayRecordDto::durationMinutes;
    GrowthMetrics g;
    // Positions 0-6 are compared with 7-13. With 14 records both 7-day windows are full, while the
    // window from 30 is empty, sums to 0 and leaves the 30-day growths absent.
    g.words7Growth = growth(windowSum(l, 0, 7, w), windowSum(l, 7, 14, w));
    g.minutes7Growth = growth(windowSum(l, 0, 7, m), windowSum(l, 7, 14, m));
    g.words30Growth = growth(windowSum(l, 0, 30, w), windowSum(l, 30, 60, w));
    g.minutes30Growth = growth(windowSum(l, 0, 30, m), windowSum(l, 30, 60, m));
    return g;
}

// The titles and hints are fixed sample texts, not words taken from the statistics; only the
// counts depend on the number of words to review.
QList<WeakWordItem> weakWordSamples(const std::optional<LearningStatisticsDto> &statistics)
{
    if (!statistics || statistics->totalReviewWords == 0)
        return {};
    const int r = statistics->totalReviewWords;
    // Integer division in C++ truncates toward zero, as the counts need.
    const int c1 = std::clamp(r / 40, 2, 8);
    const int c2 = std::clamp(r / 55, 2, 6);
    return {{QStringLiteral("高频错词示例 1"), c1, QStringLiteral("建议优先复习此类词汇")},
            {QStringLiteral("高频错词示例 2"), c2, QStringLiteral("发音与拼写需同步巩固")}};
}

double masteryRate(const std::optional<LearningStatisticsDto> &statistics)
{
    // The zero check keeps the division below defined; a learner without learned words has a rate
    // of 0.
    if (!statistics || statistics->totalLearnedWords == 0)
        return 0;
    const double rate = double(statistics->totalMasteredWords) / double(statistics->totalLearnedWords) * 100.0;
    if (std::isnan(rate))
        return 0;
    // 45 mastered of 60 learned gives 75. A mastered count above the learned count still shows
    // 100.
    return std::clamp(rate, 0.0, 100.0);
}

QString mostActiveTimeSlot(const std::optional<LearningStatisticsDto> &statistics)
{
    // The empty check is also what allows first() below, which needs at least one element.
    if (!statistics || statistics->timeSlotDistribution.isEmpty())
        return QStringLiteral("暂无数据");
    // Sorts a copy, because the statistics are const and the slot rows in cardsView() keep the
    // original order.
    QList<LearningTimeSlotDto> ordered = statistics->timeSlotDistribution;
    // Stability decides ties: with word counts 30, 50, 50 the second slot wins, as the earlier of
    // the two equals.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LearningTimeSlotDto &a, const LearningTimeSlotDto &b) { return a.wordCount > b.wordCount; });
    return ordered.first().timeSlot;
}

DurationBuckets durationBuckets(const std::optional<LearningStatisticsDto> &statistics)
{
    if (!statistics)
        return DurationBuckets::empty();
    DurationBuckets b;
    for (const LearningDayRecordDto &day : statistics->learningCalendar) {
        const int m = day.durationMinutes;
        // Days without minutes fall in no bucket and do not count as active, so they do not dilute
        // the shares.
        if (m <= 0)
            continue;
        if (m <= 9)
            ++b.shortDays;
        else if (m <= 29)
            ++b.mediumDays;
        else
            ++b.longDays;
        // Reached once for each day put in a bucket, so activeDays equals the sum of the three
        // buckets and their shares add up to 1. Minutes of 5, 12, 45 and 0 give one day in each
        // bucket and 3 active days.
        ++b.activeDays;
    }
    return b;
}

// Counts by the hasLearned flag, whereas durationBuckets() goes by minutes, so the two day counts
// can differ. Only days in the calendar list are counted.
int totalLearningDays(const std::optional<LearningStatisticsDto> &statistics)
{
    if (!statistics)
        return 0;
    return int(std::count_if(statistics->learningCalendar.begin(), statistics->learningCalendar.end(),
                             [](const LearningDayRecordDto &day) { return day.hasLearned; }));
}

double goalFraction(double percent)
{
    if (std::isnan(percent))
        return 0;
    const double fraction = std::clamp(percent, 0.0, 200.0) / 100.0;
    // Percentages over 100 are allowed in, but the bar stops at full: 75 gives 0.75, and both 100
    // and 150 give 1.
    return fraction > 0 ? std::min(fraction, 1.0) : 0;
}

double bucketFraction(int days, int activeDays)
{
    if (days <= 0)
        return 0;
    // Avoids a division by zero when no day is active. Otherwise 2 of 5 active days gives 0.4.
    const int divisor = activeDays == 0 ? 1 : activeDays;
    return std::clamp(double(days) / double(divisor), 0.0, 1.0);
}

} // namespace statistics_metrics

namespace StatisticsCharts {

QList<QList<LearningDayRecordDto>> calendarRows(const QList<LearningDayRecordDto> &days)
{
    QList<QList<LearningDayRecordDto>> rows;
    // mid() returns what is left when fewer than seven remain: 30 days make rows of 7, 7, 7, 7 and
    // 2, and an empty list makes no rows. Columns are plain positions, not weekdays.
    for (qsizetype start = 0; start < days.size(); start += 7)
        rows.append(days.mid(start, 7));
    return rows;
}

QString _extractDay(const QString &date)
{
    // A day ("2024-03-05") or a day with its time, after a "T" or a space; a time with a zone
    // counts in UTC, one without as written.
    const QString text = date.trimmed();
    const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    const QDate day = QDate::fromString(split < 0 ? text : text.left(split), QStringLiteral("yyyy-MM-dd"));
    // Rejects a date that does not exist, such as "2024-02-30", before any time part is looked at.
    if (!day.isValid())
        return QString();
    if (split < 0)
        return QString::number(day.day());
    // Rejoined with "T" whichever separator was found, so that the space form goes through the
    // same ISO parser.
    const QDateTime time = QDateTime::fromString(text.left(split) + u'T' + text.mid(split + 1), Qt::ISODateWithMs);
    if (!time.isValid())
        return QString();
    // Qt gives a text without a zone the local time spec, and its day is kept as written:
    // "2024-03-05 23:30:00" gives "5". "2024-03-05T23:30:00-02:00" is 01:30 UTC on the next day
    // and gives "6".
    return QString::number(time.timeSpec() == Qt::LocalTime ? time.date().day() : time.toUTC().date().day());
}

QString _formatDateLabel(const QString &date) { return statistics_days::chartLabel(date); }

// Up to 15 words stay at 0.3, 25 words give 0.5, and 50 or more are fully opaque.
double learnedCellOpacity(int wordCount) { return std::clamp(double(wordCount) / 50.0, 0.3, 1.0); }

QColor slotColor(const QString &label)
{
    const std::array<int, 4> c = LearningStatisticsService::getTimeSlotColor(label);
    // The mask keeps each channel within the 0-255 that QColor accepts; the array is read in the
    // order red, green, blue, alpha.
    return QColor(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF, c[3] & 0xFF);
}

double slotFraction(double percentage)
{
    // Checked first because std::clamp would pass a NaN on to the bar.
    if (std::isnan(percentage))
        return 0;
    return std::clamp(percentage / 100.0, 0.0, 1.0);
}

} // namespace StatisticsCharts

namespace statistics_cards {

using namespace statistics_metrics;

int achievementColumns(double width) { return width >= 360 ? 2 : 1; }

// The braces fill maxWidth, inset and gap by position, so reordering the struct's fields would
// silently swap the sizes. A side of exactly 1200 already takes the larger set.
TabletMetrics tabletMetrics(double shortestSide)
{
    if (shortestSide >= 1200)
        return {1400, 40, 32};
    return {1200, 32, 24};
}

QString tabState(bool loading, bool hasError, bool hasStatistics)
{
    // Tested first, so a reload shows the loading state even when statistics or an error are
    // present.
    if (loading)
        return QStringLiteral("loading");
    if (hasError)
        return QStringLiteral("error");
    if (!hasStatistics)
        return QStringLiteral("empty");
    return QStringLiteral("content");
}

QString headerCaption(const QString &label, const QString &unit, const QString &labelOverride)
{
    // A null override, the default argument, counts as empty too and leaves the label in use.
    return (labelOverride.isEmpty() ? label : labelOverride) + QStringLiteral(" (") + unit + u')';
}

namespace {

// A non-finite value prints as "0.0" rather than "nan" or "inf".
QString oneDecimal(double value) { return QString::number(std::isfinite(value) ? value : 0.0, 'f', 1); }

// `percent` may reach 200 while `fraction` stops at 1, so a row at 150 percent carries the real
// figure beside a full bar.
QVariantMap goalRow(const QString &label, const QString &value, double percent, const char *accent)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("valueText"), value},
            {QStringLiteral("percent"), percent},
            {QStringLiteral("fraction"), goalFraction(percent)},
            {QStringLiteral("accent"), QString::fromLatin1(accent)}};
}

// An absent growth gives "--" and the trend "none". A growth of exactly 0 counts as "up"; -25
// gives "-25.0%" and "down".
QVariantMap growthRow(const QString &label, const std::optional<double> &value, const char *accent)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("valueText"), value ? oneDecimal(*value) + u'%' : QStringLiteral("--")},
            {QStringLiteral("trend"), !value ? QStringLiteral("none") : *value >= 0 ? QStringLiteral("up") : QStringLiteral("down")},
            {QStringLiteral("accent"), QString::fromLatin1(accent)}};
}

QVariantMap bucketRow(const QString &label, int days, int activeDays, const char *accent)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("daysText"), QString::number(days) + QStringLiteral(" 天")},
            {QStringLiteral("fraction"), bucketFraction(days, activeDays)},
            {QStringLiteral("accent"), QString::fromLatin1(accent)}};
}

// Passes the day's raw values on, where the other rows carry finished texts.
QVariantMap dayView(const LearningDayRecordDto &day)
{
    return {{QStringLiteral("date"), day.date},
            {QStringLiteral("wordCount"), day.wordCount},
            {QStringLiteral("durationMinutes"), day.durationMinutes},
            {QStringLiteral("hasLearned"), day.hasLearned}};
}

} // namespace

QVariantMap cardsView(const std::optional<LearningStatisticsDto> &statistics)
{
    // A default DTO stands in for absent statistics, so fields can be read without checks. The
    // calculators still get the optional itself, since they answer differently when it is empty.
    const LearningStatisticsDto s = statistics.value_or(LearningStatisticsDto());
    const auto duration = [](int minutes) { return LearningStatisticsService::formatLearningDuration(minutes); };

    const GoalProgressMetrics goal = goalProgress(statistics);
    // Today's counts come straight from the DTO, the week's from the sums in goalProgress().
    const QVariantList goalRows{
        goalRow(QStringLiteral("今日单词"), QStringLiteral("%1/%2").arg(s.todayLearnedWords).arg(goal.todayWordsTarget), goal.todayWordsPercent, "primary"),
        goalRow(QStringLiteral("今日时长"), QStringLiteral("%1/%2 分钟").arg(s.todayLearningMinutes).arg(goal.todayMinutesTarget),
                goal.todayMinutesPercent, "secondary"),
        goalRow(QStringLiteral("本周单词"), QStringLiteral("%1/%2").arg(goal.weekWords).arg(weekWordsTarget), goal.weekWordsPercent, "green"),
        goalRow(QStringLiteral("本周时长"), QStringLiteral("%1/%2 分钟").arg(goal.weekMinutes).arg(weekMinutesTarget), goal.weekMinutesPercent,
                "tertiary")};

    const GrowthMetrics g = growthMetrics(statistics);
    const QVariantList growthRows{growthRow(QStringLiteral("7天单词"), g.words7Growth, "primary"),
                                  growthRow(QStringLiteral("7天时长"), g.minutes7Growth, "secondary"),
                                  growthRow(QStringLiteral("30天单词"), g.words30Growth, "green"),
                                  growthRow(QStringLiteral("30天时长"), g.minutes30Growth, "tertiary")};

    // Stays empty when there is nothing to review, since weakWordSamples() then returns no items.
    QStringList weakLines;
    for (const WeakWordItem &item : weakWordSamples(statistics))
        weakLines << item.title + QStringLiteral(" · ") + QString::number(item.count) + QStringLiteral(" 次 · ") + item.hint;

    // All three rows divide by the same activeDays, which makes their bars shares of one whole.
    const DurationBuckets b = durationBuckets(statistics);
    const QVariantList buckets{bucketRow(QStringLiteral("短时 <10m"), b.shortDays, b.activeDays, "primary"),
                               bucketRow(QStringLiteral("中时 10-30m"), b.mediumDays, b.activeDays, "tertiary"),
                               bucketRow(QStringLiteral("长时 30m+"), b.longDays, b.activeDays, "green")};

    // Keeps the order of the DTO; only mostActiveTimeSlot() ranks the slots.
    QVariantList slotRows;
    for (const LearningTimeSlotDto &slot : s.timeSlotDistribution)
        slotRows.append(QVariantMap{{QStringLiteral("label"), slot.timeSlot},
                                 {QStringLiteral("color"), StatisticsCharts::slotColor(slot.timeSlot)},
                                 {QStringLiteral("fraction"), StatisticsCharts::slotFraction(slot.percentage)},
                                 {QStringLiteral("wordsText"), QString::number(slot.wordCount) + u'词'},
                                 {QStringLiteral("percentText"), oneDecimal(slot.percentage) + u'%'}});

    QVariantList calendar;
    for (const QList<LearningDayRecordDto> &row : StatisticsCharts::calendarRows(s.learningCalendar)) {
        QVariantList cells;
        // A day without learning gets a fixed opacity of 0.5; the word count sets it only for
        // learned days.
        for (const LearningDayRecordDto &day : row)
            cells.append(QVariantMap{{QStringLiteral("dayText"), StatisticsCharts::_extractDay(day.date)},
                                     {QStringLiteral("learned"), day.hasLearned},
                                     {QStringLiteral("opacity"), day.hasLearned ? StatisticsCharts::learnedCellOpacity(day.wordCount) : 0.5},
                                     {QStringLiteral("tooltip"), day.date + QStringLiteral("\n学习: ") + QString::number(day.wordCount) +
                                                                     QStringLiteral("词\n时长: ") + QString::number(day.durationMinutes) +
                                                                     QStringLiteral("分钟")}});
        // The QVariant wrapper keeps the row nested. Appending the bare list would pick QList's
        // list overload and flatten all cells into one sequence.
        calendar.append(QVariant(cells));
    }

    QVariantList seven;
    for (const LearningDayRecordDto &day : s.recentSevenDays)
        seven.append(dayView(day));

    // The key strings are the contract with the views: a renamed key still compiles but reads as
    // undefined in QML. Every key is present without statistics too, which
    // StatisticsStyle::noCards() relies on.
    return {
        {QStringLiteral("header"),
         QVariantList{QVariantMap{{QStringLiteral("value"), QString::number(s.totalLearnedWords)},
                                  {QStringLiteral("caption"), headerCaption(QStringLiteral("累计学习"), QStringLiteral("个单词"))},
                                  {QStringLiteral("icon"), QStringLiteral("school")}},
                      QVariantMap{{QStringLiteral("value"), QString::number(s.continuousLearningDays)},
                                  {QStringLiteral("caption"), headerCaption(QStringLiteral("连续学习"), QStringLiteral("天"))},
                                  {QStringLiteral("icon"), QStringLiteral("local_fire_department")}},
                      QVariantMap{{QStringLiteral("value"), QString::number(s.totalMasteredWords)},
                                  {QStringLiteral("caption"), headerCaption(QStringLiteral("今日时长"), QStringLiteral("个单词"), QStringLiteral("已掌握"))},
                                  {QStringLiteral("icon"), QStringLiteral("check_circle")}}}},
        {QStringLiteral("tiles"),
         QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("todayCard")},
                                  {QStringLiteral("value"), QString::number(s.todayLearnedWords)},
                                  {QStringLiteral("caption"), QStringLiteral("今日学习 (词次)")},
                                  {QStringLiteral("review"), false}},
                      QVariantMap{{QStringLiteral("name"), QStringLiteral("reviewCard")},
                                  {QStringLiteral("value"), QString::number(s.totalReviewWords)},
                                  {QStringLiteral("caption"), QStringLiteral("待复习 (词)")},
                                  {QStringLiteral("review"), true}}}},
        {QStringLiteral("today"),
         QVariantMap{{QStringLiteral("words"), QString::number(s.todayLearnedWords)},
                     {QStringLiteral("duration"), duration(s.todayLearningMinutes)},
                     {QStringLiteral("canShare"), s.todayLearnedWords > 0 || s.todayLearningMinutes > 0}}},
        {QStringLiteral("core"),
         QVariantMap{{QStringLiteral("learningDays"), QString::number(totalLearningDays(statistics))},
                     {QStringLiteral("duration"), duration(s.totalLearningMinutes)}}},
        {QStringLiteral("goal"), goalRows},
        {QStringLiteral("growth"), growthRows},
        {QStringLiteral("quality"),
         QVariantMap{{QStringLiteral("masteryText"), oneDecimal(masteryRate(statistics)) + u'%'},
                     {QStringLiteral("masteredText"), QString::number(s.totalMasteredWords)},
                     {QStringLiteral("weakLines"), weakLines}}},
        {QStringLiteral("insight"),
         QVariantMap{{QStringLiteral("mostActive"), QStringLiteral("最活跃时段：") + mostActiveTimeSlot(statistics)},
                     {QStringLiteral("buckets"), buckets}}},
        {QStringLiteral("slots"), slotRows},
        {QStringLiteral("calendar"), calendar},
        {QStringLiteral("sevenDays"), seven},
    };
}

} // namespace statistics_cards
