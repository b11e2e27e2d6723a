#pragma once

#include "design/design_tokens.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The page background: a themed gradient page, or the user's picture under a veil.
class AppBackgroundStyle
{
public:
    struct Choice
    {
        // No picture: the gradient page on its scaffold colour.
        bool picture = false;
        QUrl source;
    };
    using FileExists = std::function<bool(const QString &)>;

    // What the page shows for the theme's background settings. A "file" picture counts only
    // while its file exists (asked on every call).
    static Choice choose(bool useCustomBackground, const QString &path, const QString &type,
                         const FileExists &fileExists = {});
    // Where an asset path of the bundle is read from.
    static QUrl assetUrl(const QString &path);

    // Top left to bottom right, stops 0, 0.5 and 1.
    static QList<QColor> gradient(bool dark);
    static QColor scaffold(bool dark);
    static QColor veil(bool dark);
    // Fade-in of a picture that was not ready within the first frame.
    static constexpr int fadeInMs = 300;
};

// The rounded card surface of the check-in pages.
class AppCardStyle
{
public:
    static constexpr double radius = 20;
    static constexpr double defaultMargin = 16;
    static QColor cardColor(bool dark);
    // Top left to bottom right, stops 0, 0.5 and 1.
    static QList<QColor> cardGradient(bool dark);
    static QColor border(bool dark);
    // Outer shadow first, then the top highlight.
    static QList<BoxShadow> shadows(bool dark);
};

// The blurred, translucent panel.
class FrostedGlassStyle
{
public:
    static constexpr double defaultRadius = 24;
    static constexpr double blurSigma = 10;
    static QColor fill(bool dark);
    static QColor border(bool dark);
    static BoxShadow dropShadow(bool dark);
    static BoxShadow highlight(bool dark);
};

// The wave-bottomed clip of the update dialog's header.
class HeaderClipper
{
public:
    // Down the left side to 40 above the bottom, two quadratic curves through the bottom centre,
    // up the right side.
    static QPainterPath getClip(QSizeF size);
    static bool shouldReclip(const HeaderClipper &) { return false; }
};

// The rules above for QML. Shadows come as maps {color, x, y, blur, spread}.
class Surfaces : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Surfaces(QObject *parent = nullptr) : QObject(parent) {}
    static Surfaces *create(QQmlEngine *engine, QJSEngine *);

    // {picture: bool, source: url}
    Q_INVOKABLE QVariantMap background(bool useCustomBackground, const QString &path, const QString &type) const;
    Q_INVOKABLE QVariantList pageGradient(bool dark) const { return toList(AppBackgroundStyle::gradient(dark)); }
    Q_INVOKABLE QColor pageScaffold(bool dark) const { return AppBackgroundStyle::scaffold(dark); }
    Q_INVOKABLE QColor pageVeil(bool dark) const { return AppBackgroundStyle::veil(dark); }
    Q_INVOKABLE int pictureFadeInMs() const { return AppBackgroundStyle::fadeInMs; }

    Q_INVOKABLE QVariantList cardFill(bool dark, bool useGradient) const;
    Q_INVOKABLE QColor cardBorder(bool dark) const { return AppCardStyle::border(dark); }
    Q_INVOKABLE QVariantList cardShadows(bool dark) const;
    Q_INVOKABLE double cardRadius() const { return AppCardStyle::radius; }
    Q_INVOKABLE double cardMargin() const { return AppCardStyle::defaultMargin; }

    Q_INVOKABLE QColor glassFill(bool dark) const { return FrostedGlassStyle::fill(dark); }
    Q_INVOKABLE QColor glassBorder(bool dark) const { return FrostedGlassStyle::border(dark); }
    Q_INVOKABLE QVariantMap glassShadow(bool dark) const { return toMap(FrostedGlassStyle::dropShadow(dark)); }
    Q_INVOKABLE QVariantMap glassHighlight(bool dark) const { return toMap(FrostedGlassStyle::highlight(dark)); }
    Q_INVOKABLE double glassRadius() const { return FrostedGlassStyle::defaultRadius; }
    Q_INVOKABLE double glassBlur() const { return FrostedGlassStyle::blurSigma; }

    // The header clip as SVG path data, for a Shape's PathSvg.
    Q_INVOKABLE QString headerClipPath(double width, double height) const;

    static QVariantMap toMap(const BoxShadow &shadow);
    static QVariantList toList(const QList<QColor> &colors);
};
