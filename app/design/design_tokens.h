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

// The colour of a word-book category or title.
QColor mapThemeColor(const QString &category);

// Colour with its alpha set to `opacity` of full.
QColor withOpacity(QColor color, double opacity);
// The colour of an ARGB value with its alpha set to `opacity` of full.
QColor argbWithOpacity(QRgb argb, double opacity);
