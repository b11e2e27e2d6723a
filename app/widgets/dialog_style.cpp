/*
 * Maps the dark flag and a button's role to the dialog's colours, taking some from the shared
 * palette and making the others from black or white at an opacity. It keeps no state between
 * calls.
 */
#include "dialog_style.h"

#include "widgets_palette.h"

#include "design/design_tokens.h"
#include "surfaces.h"

QColor DialogStyle::cardColor(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("dialogCard"), dark);
}

QVariantMap DialogStyle::cardShadow(bool dark)
{
    return Surfaces::toMap(BoxShadow{withOpacity(Qt::black, dark ? 0.4 : 0.1), QPointF(0, 10), 20, 0});
}

QColor DialogStyle::titleColor(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("dialogTitle"), dark);
}

QColor DialogStyle::messageColor(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("dialogMessage"), dark);
}

QColor DialogStyle::buttonFill(bool dark, bool primary, bool danger, const QColor &primaryColor)
{
    // Danger counts only on a primary button: any other gets the neutral fill even with `danger`
    // set.
    if (primary)
        return danger ? WidgetsPalette::color(QStringLiteral("dialogDanger")) : primaryColor;
    return WidgetsPalette::color(QStringLiteral("dialogButton"), dark);
}

QColor DialogStyle::buttonLabel(bool dark, bool primary)
{
    if (primary)
        return Qt::white;
    return dark ? withOpacity(Qt::white, 0.7) : withOpacity(Qt::black, 0.54);
}

QColor DialogStyle::rippleColor(bool dark, bool primary)
{
    // Groups as (primary || dark), so a primary button gets the light ripple in light mode too.
    return primary || dark ? withOpacity(Qt::white, 0.25) : withOpacity(Qt::black, 0.1);
}

QColor DialogStyle::gradientEnd() { return WidgetsPalette::color(QStringLiteral("dialogGradientEnd")); }

QColor DialogStyle::badgeGradientEnd() { return WidgetsPalette::color(QStringLiteral("dialogBadgeGradientEnd")); }
