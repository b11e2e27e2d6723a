#include "loading_box_style.h"

#include "widgets_palette.h"

#include "design/design_tokens.h"

#include <algorithm>

QColor LoadingBoxStyle::searchFill(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingSearchFill"), dark);
}

QColor LoadingBoxStyle::searchBorder(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingSearchBorder"), dark);
}

QColor LoadingBoxStyle::searchText(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingSearchText"), dark);
}

QColor LoadingBoxStyle::searchSpinner(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingSearchSpinner"), dark);
}

double adaptiveContentWidth(double available, double maxWidth, bool largeScreen)
{
    return largeScreen ? std::min(available, maxWidth) : available;
}

QColor LoadingBoxStyle::indicatorCard(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingCard"), dark);
}

QColor LoadingBoxStyle::indicatorMessage(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("loadingMessage"), dark);
}

QList<QColor> LoadingBoxStyle::pictureColors()
{
    // Eight dots: indigo to violet over the first half of the ring, violet to pink over the rest.
    const QColor stops[] = {WidgetsPalette::color(QStringLiteral("loadingDotsStart")), WidgetsPalette::color(QStringLiteral("loadingDotsMiddle")),
                            WidgetsPalette::color(QStringLiteral("loadingDotsEnd"))};
    constexpr int count = 8;
    QList<QColor> colors;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / (count - 1) * 2;
        const int segment = std::min(int(t), 1);
        const double f = t - segment;
        const QColor &a = stops[segment];
        const QColor &b = stops[segment + 1];
        colors << QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                                   float(a.blueF() + (b.blueF() - a.blueF()) * f));
    }
    return colors;
}

QColor LoadingBoxStyle::modalFill() { return WidgetsPalette::color(QStringLiteral("loadingModal")); }
