#include "app_card_style.h"

QColor AppCardStyle::cardColor(bool dark)
{
    return dark ? argbWithOpacity(0xFF2A2A3E, 0.9) : argbWithOpacity(0xFFFFFFFF, 0.95);
}

QList<QColor> AppCardStyle::cardGradient(bool dark)
{
    if (dark)
        return {argbWithOpacity(0xFF2A2A3E, 0.95), argbWithOpacity(0xFF1E1E2E, 0.90), argbWithOpacity(0xFF2D1B69, 0.85)};
    return {argbWithOpacity(0xFFFFFFFF, 0.95), argbWithOpacity(0xFFF8FAFF, 0.90), argbWithOpacity(0xFFF0F4FF, 0.85)};
}

QColor AppCardStyle::border(bool dark)
{
    return argbWithOpacity(0xFFFFFFFF, dark ? 0.08 : 0.60);
}

QList<BoxShadow> AppCardStyle::shadows(bool dark)
{
    return {
        {argbWithOpacity(0xFF000000, dark ? 0.40 : 0.08), QPointF(0, 10), 25, 2},
        {argbWithOpacity(0xFFFFFFFF, dark ? 0.05 : 0.80), QPointF(0, 1), 1, 0},
    };
}
