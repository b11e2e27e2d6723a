#include "skeleton_style.h"

#include "design/design_tokens.h"

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF9E9E9E;
} // namespace

QColor SkeletonStyle::shimmerBase(bool dark)
{
    return dark ? argbWithOpacity(kWhite, 0.05) : argbWithOpacity(kGrey, 0.10);
}

QColor SkeletonStyle::shimmerHighlight(bool dark)
{
    return dark ? argbWithOpacity(kWhite, 0.10) : argbWithOpacity(kGrey, 0.20);
}

SkeletonStyle::Card SkeletonStyle::card(Kind kind, bool dark)
{
    const QColor none = Qt::transparent;
    switch (kind) {
    case favoriteWords:
        return {8, 12, 8, 12, 12, 12, dark ? argbWithOpacity(kWhite, 0.03) : argbWithOpacity(kWhite, 0.5),
                dark ? argbWithOpacity(kWhite, 0.08) : argbWithOpacity(kGrey, 0.10), none, 12, 8};
    case favoriteCategory:
        return {6, 16, 12, 16, 24, 20, QColor::fromRgba(dark ? 0xFF2C2C2E : kWhite), none,
                argbWithOpacity(0xFF000000, dark ? 0.30 : 0.04), 20, 12};
    case learningRecord:
        break;
    }
    return {8, 16, 8, 16, 8, 16, dark ? argbWithOpacity(kWhite, 0.05) : argbWithOpacity(kWhite, 0.9),
            dark ? argbWithOpacity(kWhite, 0.10) : argbWithOpacity(kGrey, 0.15), none, 16, 12};
}
