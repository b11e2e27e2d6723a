#pragma once

#include "app_background_style.h"
#include "app_card_style.h"
#include "frosted_glass_style.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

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
    Q_INVOKABLE QVariantList pageGradient(bool dark) const { return toList(AppBackgroundStyle::_buildModernGradient(dark)); }
    Q_INVOKABLE QColor pageScaffold(bool dark) const { return AppBackgroundStyle::scaffold(dark); }
    Q_INVOKABLE QColor pageVeil(bool dark) const { return AppBackgroundStyle::veil(dark); }
    Q_INVOKABLE int pictureFadeInMs() const { return AppBackgroundStyle::fadeInMs; }

    Q_INVOKABLE QVariantList cardFill(bool dark, bool useGradient) const;
    Q_INVOKABLE QColor cardBorder(bool dark) const { return AppCardStyle::border(dark); }
    Q_INVOKABLE QVariantList cardShadows(bool dark) const;
    Q_INVOKABLE double cardRadius() const { return AppCardStyle::radius; }
    Q_INVOKABLE double cardMargin() const { return AppCardStyle::defaultMargin; }

    Q_INVOKABLE QColor glassFill(bool dark) const { return FrostedGlassStyle::fill(dark); }
    Q_INVOKABLE QVariantList glassDiagonalFill(bool dark) const { return toList(FrostedGlassStyle::diagonalFill(dark)); }
    Q_INVOKABLE QColor glassBorder(bool dark) const { return FrostedGlassStyle::border(dark); }
    Q_INVOKABLE QVariantMap glassShadow(bool dark) const { return toMap(FrostedGlassStyle::dropShadow(dark)); }
    Q_INVOKABLE QVariantMap glassHighlight(bool dark) const { return toMap(FrostedGlassStyle::highlight(dark)); }
    Q_INVOKABLE double glassRadius() const { return FrostedGlassStyle::defaultRadius; }
    Q_INVOKABLE double glassBlur() const { return FrostedGlassStyle::blurSigma; }

    // The header clip as SVG path data, for a Shape's PathSvg.
    Q_INVOKABLE QString headerClipPath(double width, double height) const;
    // What a card with rounded corners draws over its top, cut to its inside within a border of
    // `inset`: the header clip of that width and height, and a circle of `diameter` at (x, y).
    Q_INVOKABLE QString cardHeaderPath(double width, double height, double cornerRadius, double inset) const;
    Q_INVOKABLE QString cardCirclePath(double x, double y, double diameter, double cardWidth, double cardHeight,
                                       double cornerRadius, double inset) const;

    static QVariantMap toMap(const BoxShadow &shadow);
    static QVariantList toList(const QList<QColor> &colors);
};
