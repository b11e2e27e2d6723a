#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QString>

// Strength of a box shadow; grows with the position.
enum class BoxShadowType { light, standard, emphasis, deep };
// The loading indicator shows the same animation for every type.
enum class LoadingType { circular, spinner, wave, gif };
enum class LoadingSize { small, medium, large };

QString toString(BoxShadowType type);
QString toString(LoadingType type);
QString toString(LoadingSize size);

struct BoxShadow
{
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
};

// Sizes of the loading indicator for one LoadingSize, in logical pixels.
struct LoadingMetrics
{
    int indicatorSize;
    int strokeWidth;
    int labelSize;
};
LoadingMetrics loadingMetrics(LoadingSize size);

// Theme colours that follow the user's colour scheme. Nothing is cached: every call asks the
// theme service, so a page that rebuilds after a theme change gets the new colours.
class DesignTokens
{
public:
    static QColor primary();
    static QColor secondary();
    static QColor tertiary();
    // Top left to bottom right, from primary to primary at 80 % opacity.
    static QLinearGradient primaryGradient();
    static QColor getThemeColor(bool isDark);
    static QColor getThemeBorderColor(bool isDark);
    static QColor getThemeShadowColor(bool isDark);
    static QList<BoxShadow> getDynamicShadow(bool isDark, BoxShadowType type = BoxShadowType::standard);
};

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

// The colour of a word-book category or title.
QColor mapThemeColor(const QString &category);

// Colour with its alpha set to `opacity` of full.
QColor withOpacity(QColor color, double opacity);
