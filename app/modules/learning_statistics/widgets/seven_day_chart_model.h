#pragma once

#include "base/bean/statistics_beans.h"
#include "base/model/variant_list_model.h"

#include "clock.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the seven-day bar chart draws: the scale, each day's bar height, count and date label,
// the pressed day and the tooltip of a long press. The view only lays these out.
//
// Scale: the top is 1.2 × the largest count when that exceeds 10 (the largest bar fills five
// sixths of the bar area), else 10. The bar area is the chart's height minus 32, kept in
// 40..200. A release clears the pressed day at once and hides the tooltip 100 ms later.
class SevenDayChartModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{date, wordCount, durationMinutes, hasLearned}], newest first as the statistics give them.
    Q_PROPERTY(QVariantList days READ daysVariant WRITE setDaysVariant NOTIFY daysChanged)
    Q_PROPERTY(double chartHeight READ chartHeight WRITE setChartHeight NOTIFY layoutChanged)
    Q_PROPERTY(double barAreaHeight READ barAreaHeight NOTIFY layoutChanged)
    Q_PROPERTY(double scaleTop READ scaleTop NOTIFY daysChanged)
    // One map a day: {date, label, wordCount, durationMinutes, hasLearned, showCount, barHeight,
    // pressed, barWidth}.
    Q_PROPERTY(QVariantList bars READ bars NOTIFY barsChanged)
    // The same rows as a model (role "row"): a press or a release changes the rows in place, so
    // the view keeps its delegates and the finger's press area hears the release.
    Q_PROPERTY(QAbstractItemModel *barRows READ barRows CONSTANT)
    Q_PROPERTY(int pressedIndex READ pressedIndex NOTIFY barsChanged)
    Q_PROPERTY(int tooltipIndex READ tooltipIndex NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipX READ tooltipX NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipY READ tooltipY NOTIFY tooltipChanged)
    Q_PROPERTY(QVariantMap tooltipDay READ tooltipDay NOTIFY tooltipChanged)
    Q_PROPERTY(double columnWidth MEMBER m_columnWidth CONSTANT)
    Q_PROPERTY(double cornerRadius MEMBER m_cornerRadius CONSTANT)
    // Width to height of the chart's box.
    Q_PROPERTY(double aspectRatio MEMBER m_aspectRatio CONSTANT)

public:
    static constexpr double barWidth = 16;
    static constexpr double pressedBarWidth = 20;
    static constexpr double columnWidth = 24;
    static constexpr double cornerRadius = 6;
    static constexpr double aspectRatio = 1.7;
    static constexpr double labelsHeight = 32;
    static constexpr double minBarArea = 40;
    static constexpr double maxBarArea = 200;
    static constexpr double tooltipLeft = 50;
    static constexpr double tooltipUp = 80;
    static constexpr std::chrono::milliseconds tooltipLinger{100};

    explicit SevenDayChartModel(QObject *parent = nullptr);

    void setDays(QList<LearningDayRecordDto> days);
    const QList<LearningDayRecordDto> &days() const { return m_days; }
    QVariantList daysVariant() const;
    void setDaysVariant(const QVariantList &days);

    double chartHeight() const { return m_chartHeight; }
    void setChartHeight(double height);
    double barAreaHeight() const;
    double scaleTop() const;
    double barHeight(int index) const;
    QVariantList bars() const;
    QAbstractItemModel *barRows() { return &m_barRows; }

    int pressedIndex() const { return m_pressed; }
    int tooltipIndex() const { return m_tooltip; }
    double tooltipX() const { return m_tooltipX; }
    double tooltipY() const { return m_tooltipY; }
    QVariantMap tooltipDay() const;

    // A long press on day `index` at (x, y) of the overlay: the bar widens, the tooltip shows
    // 50 left of and 80 above the point (replacing one that shows).
    Q_INVOKABLE void pressDay(int index, double x, double y);
    // The press ended: the bar narrows at once, the tooltip goes 100 ms later.
    Q_INVOKABLE void release();
    // A tap on the tooltip, or the chart going away.
    Q_INVOKABLE void removeTooltip();

    static QVariantMap dayMap(const LearningDayRecordDto &day);

signals:
    void daysChanged();
    void layoutChanged();
    void barsChanged();
    void tooltipChanged();

private:
    void updateBars();

    QList<LearningDayRecordDto> m_days;
    VariantListModel m_barRows{{}};
    double m_chartHeight = 0;
    int m_pressed = -1;
    int m_tooltip = -1;
    double m_tooltipX = 0;
    double m_tooltipY = 0;
    zf::TimerHandle m_tooltipTimer;
    double m_columnWidth = columnWidth;
    double m_cornerRadius = cornerRadius;
    double m_aspectRatio = aspectRatio;
};
