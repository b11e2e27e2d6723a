#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The grade an overall follow-reading score falls in, with the colour it is drawn in: 90 and more
// "优秀", 80 "良好", 70 "中等", 60 "及格", below that "需改进", no score "未评分". Every view that
// grades a score (the word card, the follow-reading dialog) takes it from here.
struct FollowReadingBand
{
    QString label;
    QColor color;

    static FollowReadingBand of(std::optional<double> overall);
    // A score cut toward zero to a whole number ("0" for a value that is not finite).
    static QString wholeScore(double score);
};
