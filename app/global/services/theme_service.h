#pragma once

#include "container.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

class QQmlEngine;
class QJSEngine;
class SpService;

// A built-in page background picture.
struct BackgroundImageInfo
{
    QString id;
    QString name;
    QString assetPath;
};

// One text style of a theme: pixel size, weight (100..900), letter spacing in pixels, line
// height as a multiple of the size (0: the font's own), colour.
struct ThemeTextStyle
{
    int size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double lineHeight = 0;
    QColor color;
};

// Colours and metrics of one theme (light or dark), built from the current scheme each time.
// The kit's components draw with the design tokens; these are the theme's defaults for what has
// no component of its own.
struct ThemeData
{
    bool dark = false;
    QColor primary;
    QColor secondary;
    QColor surface;
    QColor onSurface;
    QColor error;
    QColor scaffoldBackground;
    QColor card;
    QColor divider;
    QColor appBarForeground;
    QColor text;
    QColor secondaryText;
    QColor cardBorder;
    QStringList fontFamilies;

    // The app bar: transparent, flat, its title centred.
    bool appBarTransparent = true;
    int appBarElevation = 0;
    bool appBarCenterTitle = true;
    ThemeTextStyle appBarTitle;
    // Raised buttons: the primary colour with white text, flat.
    QColor buttonBackground;
    QColor buttonForeground;
    int buttonElevation = 0;
    int buttonPaddingHorizontal = 24;
    int buttonPaddingVertical = 12;
    int buttonRadius = 16;
    ThemeTextStyle buttonText;
    // Cards: flat, rounded, a one-pixel border.
    int cardElevation = 0;
    int cardRadius = 24;
    int cardBorderWidth = 1;
    // The text styles.
    ThemeTextStyle displayLarge;
    ThemeTextStyle headlineMedium;
    ThemeTextStyle titleLarge;
    ThemeTextStyle bodyLarge;
    ThemeTextStyle bodyMedium;
    ThemeTextStyle labelLarge;
};

// Owns the look of the application: light or dark (chosen or following the desktop), the colour
// scheme, and the page background picture. Loaded from the preferences when registered.
class ThemeService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool followSystem READ followSystem WRITE setFollowSystem NOTIFY followSystemChanged)
    Q_PROPERTY(QString themeColorScheme READ themeColorScheme NOTIFY themeColorSchemeChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryColor READ tertiaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QString backgroundImageType READ backgroundImageType NOTIFY backgroundChanged)
    Q_PROPERTY(bool useCustomBackground READ useCustomBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QString customBackgroundImagePath READ customBackgroundImagePath NOTIFY backgroundChanged)

public:
    // Answers whether the desktop currently prefers a dark look.
    using BrightnessProbe = std::function<bool()>;

    // `probe` defaults to the desktop portal's colour-scheme setting, then the palette.
    explicit ThemeService(BrightnessProbe probe = {}, QObject *parent = nullptr);
    ~ThemeService() override;

    static ThemeService *to();
    static ThemeService *create(QQmlEngine *, QJSEngine *);

    // The scheme table, in order.
    struct Scheme
    {
        QString name;
        QRgb primary, secondary, tertiary;
    };
    static const QList<Scheme> &schemes();
    static QStringList colorSchemeNames();
    Q_INVOKABLE static QColor getColorSchemePrimary(const QString &name);
    static QList<BackgroundImageInfo> availableBackgroundImages();

    bool isDarkMode() const { return m_isDarkMode; }
    bool followSystem() const { return m_followSystem; }
    QString themeColorScheme() const { return m_themeColorScheme; }
    // A copy of the custom list; empty when none is set.
    QList<QColor> customColorScheme() const { return m_customColorScheme; }
    // Null when no picture is set.
    QString customBackgroundImagePath() const;
    bool useCustomBackground() const { return m_useCustomBackground; }
    QString backgroundImageType() const { return m_backgroundImageType; }

    QColor primaryColor() const;
    QColor secondaryColor() const;
    QColor tertiaryColor() const;

    Q_INVOKABLE void setFollowSystem(bool value);
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void setThemeColorScheme(const QString &name);
    void setCustomColorScheme(QList<QColor> colors);
    Q_INVOKABLE void setAssetBackgroundImage(const QString &path);
    Q_INVOKABLE void setCustomBackgroundImage(const QString &path);
    Q_INVOKABLE void clearCustomBackgroundImage();

    // The same work as setThemeColorScheme / setCustomColorScheme, answering once the theme has
    // been rebuilt and applied.
    QCoro::Task<void> applyThemeColorScheme(QString name);
    QCoro::Task<void> applyCustomColorScheme(QList<QColor> colors);

    ThemeData _buildLightTheme() const;
    ThemeData _buildDarkTheme() const;
    // The theme last applied (rebuilt after each scheme change).
    ThemeData currentTheme() const { return m_currentTheme; }

    static QColor _generateSecondaryColor(const QColor &color);
    static QColor _generateTertiaryColor(const QColor &color);

    void onInit() override;
    void onReady() override;

public slots:
    // The desktop switched between light and dark.
    void didChangePlatformBrightness();

signals:
    void isDarkModeChanged();
    void followSystemChanged();
    void themeColorSchemeChanged();
    void colorsChanged();
    void backgroundChanged();
    // Rebuilt theme data was applied after a scheme change.
    void themeApplied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SpService *sp() const;
    void setDark(bool dark);
    void applyThemeMode();
    void applyTheme();
    void setBackground(const QString &type, bool use, const QString &path);
    void loadCustomScheme();
    void watchDesktop();

    BrightnessProbe m_probe;
    bool m_isDarkMode = false;
    bool m_followSystem = true;
    QString m_themeColorScheme = QStringLiteral("purple");
    QList<QColor> m_customColorScheme;
    QString m_customBackgroundImagePath;
    bool m_useCustomBackground = false;
    QString m_backgroundImageType = QStringLiteral("none");
    ThemeData m_currentTheme;
};

// Reads the desktop portal's "color-scheme" setting over the session bus (1 = prefer dark,
// 2 = prefer light); with no portal, no bus or no preference, the application palette's window
// colour decides (dark when its lightness is below the middle).
bool desktopPrefersDark();
