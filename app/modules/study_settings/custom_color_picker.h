#pragma once

#include "base/controller/property_changes.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The custom colour sheet's three colours: they start from the stored custom colours (or the
// colours of the scheme in use) and are stored only by apply. A new primary colour brings the
// secondary and tertiary derived from it, as the theme completes a scheme.
class CustomColorPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor primary READ primary NOTIFY primaryChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY secondaryChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY tertiaryChanged)

public:
    explicit CustomColorPickerState(QObject *parent = nullptr);

    QColor primary() const { return m_primary; }
    QColor secondary() const { return m_secondary; }
    QColor tertiary() const { return m_tertiary; }

    Q_INVOKABLE void pickPrimary(const QColor &color);
    Q_INVOKABLE void pickSecondary(const QColor &color);
    Q_INVOKABLE void pickTertiary(const QColor &color);
    // Stores the three colours as the custom scheme, makes it the one in use and says so.
    Q_INVOKABLE void apply();

signals:
    void primaryChanged();
    void secondaryChanged();
    void tertiaryChanged();

private:
    QColor m_primary;
    QColor m_secondary;
    QColor m_tertiary;
    PropertyChanges m_changes{this};
};

// The single colour dialog's rules: the 23 presets, the colour text, and the hue, saturation and
// lightness form the sliders work on.
class ColorPickerRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Eighteen Material "500" shades and five colours of the application's own, in grid order
    // (the module palette's swatches).
    static QList<QRgb> presetValues();
    Q_INVOKABLE static QVariantList presets();
    // "#" and the red, green and blue bytes in upper-case hexadecimal (no alpha).
    Q_INVOKABLE static QString hexText(const QColor &color);
    // Hue 0 .. 360 (0 for a grey), saturation and lightness 0 .. 1.
    Q_INVOKABLE static double hue(const QColor &color);
    Q_INVOKABLE static double saturation(const QColor &color);
    Q_INVOKABLE static double lightness(const QColor &color);
    // The colour with one component replaced, keeping the other two and the alpha.
    Q_INVOKABLE static QColor withHue(const QColor &color, double hue);
    Q_INVOKABLE static QColor withSaturation(const QColor &color, double saturation);
    Q_INVOKABLE static QColor withLightness(const QColor &color, double lightness);
    // The same 32-bit ARGB value.
    Q_INVOKABLE static bool same(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
    static QColor fromHsl(double hue, double saturation, double lightness, double alpha = 1.0);
};
