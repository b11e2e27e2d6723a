#include "epub_reader_look.h"

#include "design/design_tokens.h"
#include "widgets/surfaces.h"

#include <QVariantMap>

#include <cmath>

namespace {

QColor withAlpha(QColor colour, double share)
{
    colour.setAlphaF(share);
    return colour;
}

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QVariantMap EpubReaderLook::barShadow()
{
    return Surfaces::toMap(BoxShadow{QColor(0, 0, 0, 13), QPointF(0, -2), 10, 0});
}

QVariantMap EpubReaderLook::thumbShadow()
{
    return Surfaces::toMap(BoxShadow{QColor(0, 0, 0, 61), QPointF(0, 1), 3, 0});
}

int EpubReaderLook::keyPageStep(int key, int modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return 1;
    default:
        return 0;
    }
}

QColor EpubReaderLook::topBarFill(bool dark)
{
    return withAlpha(barFill(dark), dark ? 0.92 : 0.96);
}

QColor EpubReaderLook::barBorder(bool dark)
{
    QColor border = DesignTokens::getThemeBorderColor(dark);
    border.setAlphaF(border.alphaF() * 0.3);
    return border;
}

QColor EpubReaderLook::dividerColor(bool dark)
{
    QColor border = DesignTokens::getThemeBorderColor(dark);
    border.setAlphaF(border.alphaF() * 0.2);
    return border;
}

QColor EpubReaderLook::trackInactive(bool dark) { return DesignTokens::getThemeBorderColor(dark); }

QColor EpubReaderLook::footerColor(const QColor &text) { return withAlpha(text, 0.5); }

QColor EpubReaderLook::drawerAccent(bool dark) { return dark ? QColor(Qt::white) : DesignTokens::primary(); }

QColor EpubReaderLook::drawerHighlight(bool dark) { return withAlpha(drawerAccent(dark), 0.1); }

QVariantList EpubReaderLook::backgroundPresets()
{
    const auto preset = [](const QString &name, quint32 value) {
        return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("colour"), QColor::fromRgba(value)}};
    };
    return {preset(QStringLiteral("纯白"), 0xFFFFFFFF), preset(QStringLiteral("米黄"), 0xFFF5F5DC),
            preset(QStringLiteral("护眼"), 0xFFC7EDCC), preset(QStringLiteral("夜间"), 0xFF1E1E1E)};
}

double EpubReaderLook::relativeLuminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor EpubReaderLook::checkColor(const QColor &preset)
{
    return relativeLuminance(preset) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor EpubReaderLook::selectedGlow() { return withAlpha(DesignTokens::primary(), 0.3); }

QVariantList EpubReaderLook::noteColors()
{
    QVariantList colours;
    for (const quint32 argb : {0xFFFFEB3Bu, 0xFFFF9800u, 0xFFF44336u, 0xFFE91E63u, 0xFF9C27B0u, 0xFF2196F3u, 0xFF00BCD4u,
                               0xFF4CAF50u, 0xFFCDDC39u})
        colours << QVariantMap{{QStringLiteral("colour"), QColor::fromRgba(argb)}, {QStringLiteral("value"), argb}};
    return colours;
}

QVariantMap EpubReaderLook::sliderRanges()
{
    return {{QStringLiteral("fontMin"), 12.0},  {QStringLiteral("fontMax"), 32.0},  {QStringLiteral("fontStep"), 2.0},
            {QStringLiteral("lineMin"), 1.0},   {QStringLiteral("lineMax"), 2.5},   {QStringLiteral("lineStep"), 0.25}};
}
