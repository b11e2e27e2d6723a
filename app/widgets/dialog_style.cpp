#include "dialog_style.h"

#include "design/design_tokens.h"
#include "surfaces.h"

QColor DialogStyle::cardColor(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF1E1E2E : 0xFFFFFFFF);
}

QVariantMap DialogStyle::cardShadow(bool dark)
{
    return Surfaces::toMap(BoxShadow{withOpacity(Qt::black, dark ? 0.4 : 0.1), QPointF(0, 10), 20, 0});
}

QColor DialogStyle::titleColor(bool dark)
{
    return QColor::fromRgba(dark ? 0xFFFFFFFF : 0xFF212121);
}

QColor DialogStyle::messageColor(bool dark)
{
    return QColor::fromRgba(dark ? 0xFFBDBDBD : 0xFF616161);
}

QColor DialogStyle::buttonFill(bool dark, bool primary, bool danger, const QColor &primaryColor)
{
    if (primary)
        return danger ? QColor::fromRgba(0xFFF44336) : primaryColor;
    return dark ? withOpacity(Qt::white, 0.05) : QColor::fromRgba(0xFFF5F5F5);
}

QColor DialogStyle::buttonLabel(bool dark, bool primary)
{
    if (primary)
        return Qt::white;
    return dark ? withOpacity(Qt::white, 0.7) : withOpacity(Qt::black, 0.54);
}

QColor DialogStyle::rippleColor(bool dark, bool primary)
{
    return primary || dark ? withOpacity(Qt::white, 0.25) : withOpacity(Qt::black, 0.1);
}
