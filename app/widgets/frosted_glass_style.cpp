#include "frosted_glass_style.h"

#include "widgets_palette.h"

QColor FrostedGlassStyle::fill(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("glassFill"), dark);
}

QList<QColor> FrostedGlassStyle::diagonalFill(bool dark)
{
    return {WidgetsPalette::color(QStringLiteral("glassDiagonalStart"), dark), WidgetsPalette::color(QStringLiteral("glassDiagonalEnd"), dark)};
}

QColor FrostedGlassStyle::border(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("glassBorder"), dark);
}

BoxShadow FrostedGlassStyle::dropShadow(bool dark)
{
    return {WidgetsPalette::color(QStringLiteral("glassShadow"), dark), QPointF(0, 8), 30, 0};
}

BoxShadow FrostedGlassStyle::highlight(bool dark)
{
    return {WidgetsPalette::color(QStringLiteral("glassHighlight"), dark), QPointF(0, -2), 10, 0};
}
