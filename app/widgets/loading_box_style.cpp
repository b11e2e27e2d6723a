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
