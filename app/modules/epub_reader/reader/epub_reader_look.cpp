#include "epub_reader_look.h"

#include "design/design_tokens.h"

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
