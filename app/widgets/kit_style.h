#pragma once

#include "widgets_palette.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Colours and sizes of the avatar, image, settings-card and home-bar components that the design
// tokens do not carry. Kept here, beside the components that use them, until the tokens do.
class KitStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitStyle(QObject *parent = nullptr) : QObject(parent) {}
    static KitStyle *create(QQmlEngine *engine, QJSEngine *) { return new KitStyle(engine); }

    // Avatars: the border of white at 30 %, 2 px; the letter at 0.35 of the diameter.
    Q_INVOKABLE static QColor avatarBorder() { return WidgetsPalette::color(QStringLiteral("avatarBorder")); }
    Q_INVOKABLE static double avatarBorderWidth() { return 2; }
    Q_INVOKABLE static double initialScale() { return 0.35; }
    // The pattern look's two translucent dots (white at 20 % and 15 %).
    Q_INVOKABLE static QColor patternDotLarge() { return WidgetsPalette::color(QStringLiteral("avatarDotLarge")); }
    Q_INVOKABLE static QColor patternDotSmall() { return WidgetsPalette::color(QStringLiteral("avatarDotSmall")); }

    // Framed picture: its hairline border and the failure icon.
    Q_INVOKABLE static QColor imageHairline() { return WidgetsPalette::color(QStringLiteral("imageHairline")); }
    Q_INVOKABLE static QColor imageFailureIcon() { return WidgetsPalette::color(QStringLiteral("imageFailureIcon")); }

    // Settings card, by theme.
    Q_INVOKABLE static QColor settingsCardFill(bool dark) { return WidgetsPalette::color(QStringLiteral("settingsCardFill"), dark); }
    Q_INVOKABLE static QColor settingsCardBorder(bool dark) { return WidgetsPalette::color(QStringLiteral("settingsCardBorder"), dark); }
    Q_INVOKABLE static QColor settingsCardShadow(bool dark) { return WidgetsPalette::color(QStringLiteral("settingsCardShadow"), dark); }
    Q_INVOKABLE static QColor settingsCardHighlight(bool dark) { return WidgetsPalette::color(QStringLiteral("settingsCardHighlight"), dark); }

    // Outline icons on a 24 x 24 grid, as SVG path data: "person", "globe", "brokenImage",
    // "wifiOff", "back", "volumeUp", "bolt"; empty for any other name.
    Q_INVOKABLE static QString iconPath(const QString &name);
    // A rounded rectangle of `width` x `height` with corner radius `radius`, as SVG path data
    // (for gradient fills, which Qt Quick rectangles draw only vertically or horizontally).
    Q_INVOKABLE static QString roundedRectPath(double width, double height, double radius);

    // The standard app bar's leading box: its shadow, the primary colour at 30 %, 4 below, blur 8.
    Q_INVOKABLE static QVariantMap leadingBoxShadow(const QColor &primary);
    // The standard dynamic shadow of the theme, as a {color, x, y, blur, spread} map.
    Q_INVOKABLE static QVariantMap standardShadow(bool dark);

    // Home app bar: the title colour and the logo's shadow (black at 10 %).
    Q_INVOKABLE static QColor homeTitle(bool dark) { return WidgetsPalette::color(QStringLiteral("homeTitle"), dark); }
    Q_INVOKABLE static QColor logoShadow() { return WidgetsPalette::color(QStringLiteral("logoShadow")); }
};
