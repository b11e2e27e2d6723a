#include "frosted_glass_style.h"

QColor FrostedGlassStyle::fill(bool dark)
{
    return dark ? argbWithOpacity(0xFF2A2A3E, 0.6) : argbWithOpacity(0xFFFFFFFF, 0.6);
}

QList<QColor> FrostedGlassStyle::diagonalFill(bool dark)
{
    if (dark)
        return {argbWithOpacity(0xFF2A2A3E, 0.72), argbWithOpacity(0xFF2A2A3E, 0.48)};
    return {argbWithOpacity(0xFFFFFFFF, 0.78), argbWithOpacity(0xFFFFFFFF, 0.52)};
}

QColor FrostedGlassStyle::border(bool dark)
{
    return argbWithOpacity(0xFFFFFFFF, dark ? 0.15 : 0.60);
}

BoxShadow FrostedGlassStyle::dropShadow(bool dark)
{
    return {dark ? argbWithOpacity(0xFF000000, 0.5) : argbWithOpacity(0xFF8A959E, 0.2), QPointF(0, 8), 30, 0};
}

BoxShadow FrostedGlassStyle::highlight(bool dark)
{
    return {argbWithOpacity(0xFFFFFFFF, dark ? 0.05 : 0.80), QPointF(0, -2), 10, 0};
}
