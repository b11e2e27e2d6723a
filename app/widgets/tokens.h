#pragma once

#include "design/design_tokens.h"
#include "design/design_units.h"
#include "global/services/theme_service.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>


// The design tokens for QML. Colours change with the theme: every colour property is re-read when
// the theme's dark mode or colours (or the text scale) change. Sizes and durations are the
// constants of DesignUnits.
class Tokens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor standardShadow READ standardShadow NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The face for Russian (and mixed Russian and Chinese) text; see AppFonts::russianFamily.
    Q_PROPERTY(QString russianFontFamily READ russianFontFamily CONSTANT)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)

    Q_PROPERTY(int spacingTiny READ spacingTiny CONSTANT)
    Q_PROPERTY(int spacingSmall READ spacingSmall CONSTANT)
    Q_PROPERTY(int spacingMedium READ spacingMedium CONSTANT)
    Q_PROPERTY(int spacingLarge READ spacingLarge CONSTANT)
    Q_PROPERTY(int spacingXLarge READ spacingXLarge CONSTANT)
    Q_PROPERTY(int spacingXXLarge READ spacingXXLarge CONSTANT)
    Q_PROPERTY(int spacingHuge READ spacingHuge CONSTANT)
    Q_PROPERTY(int radiusTiny READ radiusTiny CONSTANT)
    Q_PROPERTY(int radiusSmall READ radiusSmall CONSTANT)
    Q_PROPERTY(int radiusMedium READ radiusMedium CONSTANT)
    Q_PROPERTY(int radiusLarge READ radiusLarge CONSTANT)
    Q_PROPERTY(int radiusXLarge READ radiusXLarge CONSTANT)
    Q_PROPERTY(int radiusXXLarge READ radiusXXLarge CONSTANT)
    Q_PROPERTY(int radiusPill READ radiusPill CONSTANT)
    Q_PROPERTY(int fontSizeCaption READ fontSizeCaption CONSTANT)
    Q_PROPERTY(int fontSizeSmall READ fontSizeSmall CONSTANT)
    Q_PROPERTY(int fontSizeBody READ fontSizeBody CONSTANT)
    Q_PROPERTY(int fontSizeMedium READ fontSizeMedium CONSTANT)
    Q_PROPERTY(int fontSizeTitle READ fontSizeTitle CONSTANT)
    Q_PROPERTY(int fontSizeHeadline READ fontSizeHeadline CONSTANT)
    Q_PROPERTY(int fontSizeDisplay READ fontSizeDisplay CONSTANT)
    Q_PROPERTY(int iconSizeSmall READ iconSizeSmall CONSTANT)
    Q_PROPERTY(int iconSizeMedium READ iconSizeMedium CONSTANT)
    Q_PROPERTY(int iconSizeLarge READ iconSizeLarge CONSTANT)
    Q_PROPERTY(int borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(int borderWidthThick READ borderWidthThick CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int controlSize READ controlSize CONSTANT)
    Q_PROPERTY(int actionButtonSize READ actionButtonSize CONSTANT)
    Q_PROPERTY(int appBarHeight READ appBarHeight CONSTANT)
    Q_PROPERTY(int contentWidthNarrow READ contentWidthNarrow CONSTANT)
    Q_PROPERTY(int contentWidthMedium READ contentWidthMedium CONSTANT)
    Q_PROPERTY(int contentWidthWide READ contentWidthWide CONSTANT)
    Q_PROPERTY(int durationFast READ durationFast CONSTANT)
    Q_PROPERTY(int durationShort READ durationShort CONSTANT)
    Q_PROPERTY(int durationMedium READ durationMedium CONSTANT)
    Q_PROPERTY(int durationPageSlide READ durationPageSlide CONSTANT)
    Q_PROPERTY(int durationLong READ durationLong CONSTANT)
    Q_PROPERTY(int durationVeryLong READ durationVeryLong CONSTANT)

public:
    explicit Tokens(QObject *parent = nullptr);
    static Tokens *create(QQmlEngine *, QJSEngine *);

    bool dark() const;
    QColor primary() const { return DesignTokens::primary(); }
    QColor secondary() const { return DesignTokens::secondary(); }
    QColor pageBackground() const;
    QColor card() const;
    QColor text() const;
    QColor secondaryText() const;
    QColor border() const { return DesignTokens::getThemeBorderColor(dark()); }
    QColor shadow() const { return DesignTokens::getThemeShadowColor(dark()); }
    QColor standardShadow() const { return DesignTokens::getDynamicShadow(dark())[0].color; }
    QString fontFamily() const;
    static QString russianFontFamily();
    double fontScale() const;

    static int spacingTiny() { return DesignUnits::spacingTiny; }
    static int spacingSmall() { return DesignUnits::spacingSmall; }
    static int spacingMedium() { return DesignUnits::spacingMedium; }
    static int spacingLarge() { return DesignUnits::spacingLarge; }
    static int spacingXLarge() { return DesignUnits::spacingXLarge; }
    static int spacingXXLarge() { return DesignUnits::spacingXXLarge; }
    static int spacingHuge() { return DesignUnits::spacingHuge; }
    static int radiusTiny() { return DesignUnits::radiusTiny; }
    static int radiusSmall() { return DesignUnits::radiusSmall; }
    static int radiusMedium() { return DesignUnits::radiusMedium; }
    static int radiusLarge() { return DesignUnits::radiusLarge; }
    static int radiusXLarge() { return DesignUnits::radiusXLarge; }
    static int radiusXXLarge() { return DesignUnits::radiusXXLarge; }
    static int radiusPill() { return DesignUnits::radiusPill; }
    static int fontSizeCaption() { return DesignUnits::fontSizeCaption; }
    static int fontSizeSmall() { return DesignUnits::fontSizeSmall; }
    static int fontSizeBody() { return DesignUnits::fontSizeBody; }
    static int fontSizeMedium() { return DesignUnits::fontSizeMedium; }
    static int fontSizeTitle() { return DesignUnits::fontSizeTitle; }
    static int fontSizeHeadline() { return DesignUnits::fontSizeHeadline; }
    static int fontSizeDisplay() { return DesignUnits::fontSizeDisplay; }
    static int iconSizeSmall() { return DesignUnits::iconSizeSmall; }
    static int iconSizeMedium() { return DesignUnits::iconSizeMedium; }
    static int iconSizeLarge() { return DesignUnits::iconSizeLarge; }
    static int borderWidth() { return DesignUnits::borderWidth; }
    static int borderWidthThick() { return DesignUnits::borderWidthThick; }
    static int buttonHeight() { return DesignUnits::buttonHeight; }
    static int controlSize() { return DesignUnits::controlSize; }
    static int actionButtonSize() { return DesignUnits::actionButtonSize; }
    static int appBarHeight() { return DesignUnits::appBarHeight; }
    static int contentWidthNarrow() { return DesignUnits::contentWidthNarrow; }
    static int contentWidthMedium() { return DesignUnits::contentWidthMedium; }
    static int contentWidthWide() { return DesignUnits::contentWidthWide; }
    static int durationFast() { return DesignUnits::durationFast; }
    static int durationShort() { return DesignUnits::durationShort; }
    static int durationMedium() { return DesignUnits::durationMedium; }
    static int durationPageSlide() { return DesignUnits::durationPageSlide; }
    static int durationLong() { return DesignUnits::durationLong; }
    static int durationVeryLong() { return DesignUnits::durationVeryLong; }

    // `color` with its opacity replaced.
    Q_INVOKABLE QColor alpha(const QColor &color, double opacity) const { return withOpacity(color, opacity); }
    Q_INVOKABLE QColor categoryColor(const QString &category) const { return mapThemeColor(category); }
    // The loading indicator's sizes for a LoadingSize (0 small, 1 medium, 2 large):
    // {indicatorSize, strokeWidth, labelSize}.
    Q_INVOKABLE QVariantMap loadingMetrics(int size) const;

signals:
    void changed();

private:
    ThemeData theme() const;
};
