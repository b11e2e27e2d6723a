#include "modules/follow_reading/models/follow_reading_band.h"

#include <cmath>
#include <cstdint>

FollowReadingBand FollowReadingBand::of(std::optional<double> overall)
{
    if (!overall || !std::isfinite(*overall))
        return {QStringLiteral("未评分"), QColor(0x9E9E9E)};
    if (*overall >= 90)
        return {QStringLiteral("优秀"), QColor(0x4CAF50)};
    if (*overall >= 80)
        return {QStringLiteral("良好"), QColor(0x8BC34A)};
    if (*overall >= 70)
        return {QStringLiteral("中等"), QColor(0xFFC107)};
    if (*overall >= 60)
        return {QStringLiteral("及格"), QColor(0xFF9800)};
    return {QStringLiteral("需改进"), QColor(0xF44336)};
}

QString FollowReadingBand::wholeScore(double score)
{
    if (!std::isfinite(score))
        return QStringLiteral("0");
    return QString::number(static_cast<std::int64_t>(std::trunc(score)));
}
