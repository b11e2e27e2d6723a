#include "loading_box_style.h"

#include "design/design_tokens.h"

#include <algorithm>

namespace {
constexpr QRgb kGrey100 = 0xFFF5F5F5;
constexpr QRgb kGrey300 = 0xFFE0E0E0;
constexpr QRgb kGrey700 = 0xFF616161;
constexpr QRgb kGrey800 = 0xFF424242;
} // namespace

QColor LoadingBoxStyle::searchFill(bool dark)
{
    return dark ? argbWithOpacity(kGrey800, 0.3) : argbWithOpacity(kGrey100, 0.8);
}

QColor LoadingBoxStyle::searchBorder(bool dark)
{
    return dark ? argbWithOpacity(kGrey700, 0.3) : argbWithOpacity(kGrey300, 0.5);
}

QColor LoadingBoxStyle::searchText(bool dark)
{
    return QColor::fromRgba(dark ? kGrey300 : kGrey700);
}

QColor LoadingBoxStyle::searchSpinner(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF6C5CE7 : 0xFF2196F3);
}

double adaptiveContentWidth(double available, double maxWidth, bool largeScreen)
{
    return largeScreen ? std::min(available, maxWidth) : available;
}

QColor LoadingBoxStyle::indicatorCard(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF1E293B : 0xFFFFFFFF);
}

QColor LoadingBoxStyle::indicatorMessage(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF94A3B8 : 0xFF64748B);
}

QList<QColor> LoadingBoxStyle::pictureColors()
{
    // Eight dots: indigo to violet over the first half of the ring, violet to pink over the rest.
    const QColor stops[] = {QColor::fromRgba(0xFF6366F1), QColor::fromRgba(0xFF8B5CF6), QColor::fromRgba(0xFFEC4899)};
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
