#pragma once

#include <QColor>

// The fixed palette and the colours that follow dark mode.
class AppColor
{
public:
    static const AppColor &colors();

    const QColor accent{QColor::fromRgba(0xFF6849DD)};
    const QColor accentAlt{QColor::fromRgba(0xFF6849DD)};
    const QColor shimmerFill{QColor::fromRgba(0xFFF7F7F7)};
    const QColor lavenderMist{QColor::fromRgba(0xFFEEEDFB)};
    const QColor silver{QColor::fromRgba(0xFFDBDCDD)};
    const QColor lilacGrey{QColor::fromRgba(0xFFCCCCDA)};
    const QColor charcoal{QColor::fromRgba(0xFF4C4C48)};
    const QColor smoke{QColor::fromRgba(0xFFF5F5F5)};
    const QColor translucentBlack{QColor::fromRgba(0x90000000)};
    const QColor darkText{QColor::fromRgba(0xFF363636)};
    const QColor lime{QColor::fromRgba(0xFF9BE34F)};
    const QColor white{QColor::fromRgba(0xFFFFFFFF)};

    // These read the theme service's dark-mode flag and need it registered (NotRegistered otherwise).
    static QColor getThemeTextColor();
    static QColor getThemeSecondaryTextColor();
    static QColor getThemeCardColor();
    static QColor getThemeBorderColor();

private:
    AppColor() = default;
};
