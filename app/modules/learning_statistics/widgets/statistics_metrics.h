#pragma once

#include "base/bean/statistics_beans.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Figures the statistics cards derive from the statistics. Each is made afresh from the
// statistics of the moment; every division is guarded so that no card shows a non-number, an
// infinity or a negative bar.

struct GoalProgressMetrics
{
    double todayWordsPercent = 0;
    double todayMinutesPercent = 0;
    double weekWordsPercent = 0;
    double weekMinutesPercent = 0;
    int todayWordsTarget = 200;
    int todayMinutesTarget = 30;
    int weekWords = 0;
    int weekMinutes = 0;

    static GoalProgressMetrics zero() { return {}; }
};

// Percent growth of the newer window against the older one; absent where none can be given.
struct GrowthMetrics
{
    std::optional<double> words7Growth;
    std::optional<double> minutes7Growth;
    std::optional<double> words30Growth;
    std::optional<double> minutes30Growth;

    static GrowthMetrics empty() { return {}; }
};

struct WeakWordItem
{
    QString title;
    int count = 0;
    QString hint;
};

// Calendar days by their minutes: 1-9, 10-29, 30 or more, and all days with minutes.
struct DurationBuckets
{
    int shortDays = 0;
    int mediumDays = 0;
    int longDays = 0;
    int activeDays = 0;

    static DurationBuckets empty() { return {}; }
};

namespace statistics_metrics {

inline constexpr int dayWordsTarget = 200;
inline constexpr int dayMinutesTarget = 30;
inline constexpr int weekWordsTarget = 1400;
inline constexpr int weekMinutesTarget = 210;

// value / target × 100 within 0..200; 0 for a target of 0 or less and for a non-number.
double calcPercent(double value, double target);
GoalProgressMetrics goalProgress(const std::optional<LearningStatisticsDto> &statistics);
GrowthMetrics growthMetrics(const std::optional<LearningStatisticsDto> &statistics);
// (newer - older) / older × 100 when older is above 0 and the result is finite.
std::optional<double> growth(qint64 newer, qint64 older);
QList<WeakWordItem> weakWordSamples(const std::optional<LearningStatisticsDto> &statistics);
double masteryRate(const std::optional<LearningStatisticsDto> &statistics);
QString mostActiveTimeSlot(const std::optional<LearningStatisticsDto> &statistics);
DurationBuckets durationBuckets(const std::optional<LearningStatisticsDto> &statistics);
int totalLearningDays(const std::optional<LearningStatisticsDto> &statistics);

// A progress bar's fill from a percent of 0..200: bounded, over 100, and at most a full bar.
double goalFraction(double percent);
// A bucket's share of the active days (1 when there are none), within 0..1.
double bucketFraction(int days, int activeDays);

} // namespace statistics_metrics

// The chart and calendar pieces of the statistics tab.
namespace StatisticsCharts {

// The calendar's rows of seven, in list order: ceil(n / 7) rows, the last one possibly short.
QList<QList<LearningDayRecordDto>> calendarRows(const QList<LearningDayRecordDto> &days);
// The day of the month of a "yyyy-MM-dd" text, without a leading zero; empty when it does not parse.
QString _extractDay(const QString &date);
// The seven-day chart's label under a day's bar: "今天", "昨天", else month/day ("3/5"); the last
// five characters of a text that is not a date.
QString _formatDateLabel(const QString &date);
// A learned day's fill opacity: words / 50 within 0.3..1.0.
double learnedCellOpacity(int wordCount);
// A slot's colour from its label, each channel taken to its low 8 bits.
QColor slotColor(const QString &label);
// A slot's bar share: the percentage over 100 within 0..1 (0 for a non-number).
double slotFraction(double percentage);

} // namespace StatisticsCharts

namespace statistics_cards {

// The achievement grid's columns at an available width.
int achievementColumns(double width);

// Sizes of the large-screen layout from the window's shorter side.
struct TabletMetrics
{
    int maxWidth = 1200;
    int inset = 32;
    int gap = 24;
};
TabletMetrics tabletMetrics(double shortestSide);

// What the statistics tab shows: "loading", "error", "empty" or "content", in that precedence.
QString tabState(bool loading, bool hasError, bool hasStatistics);

// The header stat item's caption: the override (or the label), " (", the unit and ")".
QString headerCaption(const QString &label, const QString &unit, const QString &labelOverride = QString());

// Every figure of the cards as the views show them (see learning_statistics_controller.h).
QVariantMap cardsView(const std::optional<LearningStatisticsDto> &statistics);

} // namespace statistics_cards
