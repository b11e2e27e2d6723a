/*
 * Holds the days plus a pressed and a tooltip position, and computes scale, heights and bar maps
 * from them on demand. New days, a new height and a press or release end in updateBars, which
 * refreshes the row model and signals barsChanged; the tooltip has its own signal. A press sets
 * both positions together, while a release clears the pressed one and leaves the tooltip to a
 * timer. Both are indexes into m_days, with -1 for none.
 */
#include "seven_day_chart_model.h"

#include "statistics_metrics.h"

#include <algorithm>

SevenDayChartModel::SevenDayChartModel(QObject *parent) : QObject(parent) {}

QVariantMap SevenDayChartModel::dayMap(const LearningDayRecordDto &day)
{
    return {{QStringLiteral("date"), day.date},
            {QStringLiteral("wordCount"), day.wordCount},
            {QStringLiteral("durationMinutes"), day.durationMinutes},
            {QStringLiteral("hasLearned"), day.hasLearned},
            // The day dialog's values.
            {QStringLiteral("wordsText"), QString::number(day.wordCount) + QStringLiteral(" 词")},
            {QStringLiteral("minutesText"), QString::number(day.durationMinutes) + QStringLiteral(" 分钟")},
            {QStringLiteral("statusText"), day.hasLearned ? QStringLiteral("已学习") : QStringLiteral("未学习")}};
}

void SevenDayChartModel::setDays(QList<LearningDayRecordDto> days)
{
    // The days are stored before the checks and signals, so handlers read the new list. Positions
    // past its end are dropped; one still in range stays and now refers to whatever day sits
    // there.
    m_days = std::move(days);
    if (m_pressed >= m_days.size())
        m_pressed = -1;
    if (m_tooltip >= m_days.size())
        removeTooltip();
    emit daysChanged();
    updateBars();
}

QVariantList SevenDayChartModel::daysVariant() const
{
    QVariantList list;
    for (const LearningDayRecordDto &day : m_days)
        list.append(dayMap(day));
    return list;
}

void SevenDayChartModel::setDaysVariant(const QVariantList &days)
{
    QList<LearningDayRecordDto> records;
    for (const QVariant &value : days) {
        const QVariantMap map = value.toMap();
        // The braces fill the record by position, so this order must follow the record's fields. A
        // missing key becomes an empty date, 0 or false.
        records.append({map.value(QStringLiteral("date")).toString(), map.value(QStringLiteral("wordCount")).toInt(),
                        map.value(QStringLiteral("durationMinutes")).toInt(), map.value(QStringLiteral("hasLearned")).toBool()});
    }
    setDays(std::move(records));
}

void SevenDayChartModel::setChartHeight(double height)
{
    if (height == m_chartHeight)
        return;
    m_chartHeight = height;
    emit layoutChanged();
    updateBars();
}

// A height of 150 gives 118, 300 gives the cap of 200, and the initial 0 gives 40.
double SevenDayChartModel::barAreaHeight() const { return std::clamp(m_chartHeight - labelsHeight, minBarArea, maxBarArea); }

double SevenDayChartModel::scaleTop() const
{
    int largest = 0;
    for (const LearningDayRecordDto &day : m_days)
        largest = std::max(largest, day.wordCount);
    // Never below 10, even without days, so barHeight can divide by it. A largest count of 10
    // gives 10, and 11 gives 13.2.
    return largest > 10 ? 1.2 * largest : 10.0;
}

double SevenDayChartModel::barHeight(int index) const
{
    if (index < 0 || index >= m_days.size())
        return 0;
    // Negative counts draw as 0. With a largest count of 50 the scale top is 60, so in an area of
    // 120 that day's bar is 100 high.
    const double height = std::max(0, m_days[index].wordCount) / scaleTop() * barAreaHeight();
    return std::min(height, barAreaHeight());
}

QVariantList SevenDayChartModel::bars() const
{
    QVariantList list;
    for (int i = 0; i < m_days.size(); ++i) {
        const LearningDayRecordDto &day = m_days[i];
        QVariantMap bar = dayMap(day);
        bar.insert(QStringLiteral("label"), StatisticsCharts::_formatDateLabel(day.date));
        bar.insert(QStringLiteral("showCount"), day.wordCount > 0);
        bar.insert(QStringLiteral("barHeight"), barHeight(i));
        bar.insert(QStringLiteral("pressed"), i == m_pressed);
        bar.insert(QStringLiteral("barWidth"), i == m_pressed ? pressedBarWidth : barWidth);
        list.append(bar);
    }
    return list;
}

void SevenDayChartModel::updateBars()
{
    // The rows change before the signal, so a listener to barsChanged finds the model already up
    // to date.
    m_barRows.setRows(bars());
    emit barsChanged();
}

QVariantMap SevenDayChartModel::tooltipDay() const
{
    if (m_tooltip < 0 || m_tooltip >= m_days.size())
        return {};
    return dayMap(m_days[m_tooltip]);
}

void SevenDayChartModel::pressDay(int index, double x, double y)
{
    if (index < 0 || index >= m_days.size())
        return;
    // A release less than 100 ms ago may have left a timer running, which would take away the new
    // tooltip.
    m_tooltipTimer.cancel();
    m_pressed = index;
    m_tooltip = index;
    m_tooltipX = x - tooltipLeft;
    m_tooltipY = y - tooltipUp;
    updateBars();
    emit tooltipChanged();
}

void SevenDayChartModel::release()
{
    if (m_pressed >= 0) {
        m_pressed = -1;
        updateBars();
    }
    // Cancelling before rearming leaves one pending hide, counted from the latest release. If no
    // tooltip shows when it fires, removeTooltip returns without a signal.
    m_tooltipTimer.cancel();
    m_tooltipTimer = zf::Clock::instance().singleShot(tooltipLinger, this, [this] { removeTooltip(); });
}

void SevenDayChartModel::removeTooltip()
{
    m_tooltipTimer.cancel();
    if (m_tooltip < 0)
        return;
    m_tooltip = -1;
    emit tooltipChanged();
}
