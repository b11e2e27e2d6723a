/*
 * Takes the card's colours by name from the palette for the light or dark look.
 */
#include "app_card_style.h"

#include "widgets_palette.h"

QColor AppCardStyle::_getCardColor(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("cardFill"), dark);
}

QList<QColor> AppCardStyle::_buildCardGradient(bool dark)
{
    // The order has to match the gradient's stops: start, middle, end.
    return {WidgetsPalette::color(QStringLiteral("cardGradientStart"), dark), WidgetsPalette::color(QStringLiteral("cardGradientMiddle"), dark),
            WidgetsPalette::color(QStringLiteral("cardGradientEnd"), dark)};
}

QColor AppCardStyle::border(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("cardBorder"), dark);
}

QList<BoxShadow> AppCardStyle::shadows(bool dark)
{
    // Just the colours depend on `dark`; the offsets and the other numbers are the same in both
    // looks.
    return {
        {WidgetsPalette::color(QStringLiteral("cardShadow"), dark), QPointF(0, 10), 25, 2},
        {WidgetsPalette::color(QStringLiteral("cardHighlight"), dark), QPointF(0, 1), 1, 0},
    };
}
