/*
 * Grades an overall score by descending thresholds and cuts scores to whole-number text.
 */
#include "modules/follow_reading/models/follow_reading_band.h"

#include "modules/follow_reading/follow_reading_palette.h"

#include <cmath>
#include <cstdint>

FollowReadingBand FollowReadingBand::of(std::optional<double> overall)
{
    // NaN fails every comparison below and would be graded as the weakest score.
    if (!overall || !std::isfinite(*overall))
        return {QStringLiteral("未评分"), follow_reading_palette::color(QStringLiteral("bandNone"))};
    // The first match wins, so the tests must stay in descending order. Nothing is rounded: 89.9
    // is still "良好".
    if (*overall >= 90)
        return {QStringLiteral("优秀"), follow_reading_palette::color(QStringLiteral("bandExcellent"))};
    if (*overall >= 80)
        return {QStringLiteral("良好"), follow_reading_palette::color(QStringLiteral("bandGood"))};
    if (*overall >= 70)
        return {QStringLiteral("中等"), follow_reading_palette::color(QStringLiteral("bandFair"))};
    if (*overall >= 60)
        return {QStringLiteral("及格"), follow_reading_palette::color(QStringLiteral("bandPass"))};
    return {QStringLiteral("需改进"), follow_reading_palette::color(QStringLiteral("bandWeak"))};
}

QString FollowReadingBand::wholeScore(double score)
{
    // Casting NaN or infinity to an integer is undefined behaviour.
    if (!std::isfinite(score))
        return QStringLiteral("0");
    // 89.9 gives "89" and -0.5 gives "0".
    return QString::number(static_cast<std::int64_t>(std::trunc(score)));
}
