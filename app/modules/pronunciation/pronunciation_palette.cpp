/*
 * Turns palette entries into "#RRGGBB" strings and darkens an ink until it contrasts enough with a
 * fill, judged by the luminance of both colours. The strings are built from the RGB bits alone, so
 * alpha never reaches them.
 */
#include "pronunciation_palette.h"

#include "design/palette.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace pronunciation_palette {

QString hex(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/pronunciation/palette.json"));
    // The mask drops alpha and the padding keeps six digits: 0x000A1B gives "#000A1B".
    return QStringLiteral("#%1").arg(palette.color(name, dark).rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

namespace {

double luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Symmetric in its arguments: 1 for equal colours, 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QString deepEnough(const QString &ink, const QString &fill, double least)
{
    const QColor behind(fill);
    QColor deeper(ink);
    // Each step divides the HSV value by 1.05; the cap ends the loop where no shade reaches
    // `least`.
    for (int step = 0; step < 60 && contrast(deeper, behind) < least; ++step)
        deeper = deeper.darker(105);
    return QStringLiteral("#%1").arg(deeper.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

const QStringList &names()
{
    static const QStringList list = [] {
        // Builds 3 * 6 category names ("basicAccent") and 4 * 2 chip names ("chipAllFrom"), 26 in
        // all.
        QStringList names;
        for (const char *category : {"basic", "advanced", "special"})
            for (const char *part : {"Accent", "ListFrom", "ListTo", "ListText", "DetailBackground", "DetailText"})
                names << QLatin1String(category) + QLatin1String(part);
        for (const char *chip : {"All", "Basic", "Advanced", "Special"})
            names << QStringLiteral("chip%1From").arg(QLatin1String(chip)) << QStringLiteral("chip%1To").arg(QLatin1String(chip));
        return names;
    }();
    return list;
}

} // namespace pronunciation_palette
