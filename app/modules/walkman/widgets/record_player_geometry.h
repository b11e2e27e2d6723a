#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The record player's drawing, worked out here and drawn by the view: the disc's thirteen layers,
// the disc well, the tonearm and the pulsing rings, for a player of 280 (phone) or 320 (large)
// logical pixels in the theme's colours. Every layer is a plain map the view's canvas paints:
//   {op: "fill", cx, cy, r, color} or with `gradient` {x0, y0, r0, x1, y1, r1, from, to}
//   {op: "stroke", cx, cy, r, width, color}
//   {op: "line", x1, y1, x2, y2, width, color}
//   {op: "arc", cx, cy, r, start, sweep, width, color}     (radians, clockwise on screen)
//   {op: "triangle", points: [x, y, x, y, x, y], color}
//   {op: "curve", x1, y1, cx, cy, x2, y2, width, color}    (quadratic, round caps)
// Colours are CSS rgba() texts. The sizes follow the layout alone (they notify with it), the
// wave's colours the one input each follows, and the layers every input.
class RecordPlayerGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool largeLayout READ largeLayout WRITE setLargeLayout NOTIFY largeLayoutChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY primaryChanged)
    Q_PROPERTY(QColor secondary READ secondary WRITE setSecondary NOTIFY secondaryChanged)

    Q_PROPERTY(double playerSize READ playerSize NOTIFY largeLayoutChanged)
    Q_PROPERTY(double boxWidth READ boxWidth NOTIFY largeLayoutChanged)
    Q_PROPERTY(double discSize READ discSize NOTIFY largeLayoutChanged)
    Q_PROPERTY(double centerButtonSize READ centerButtonSize NOTIFY largeLayoutChanged)
    Q_PROPERTY(double centerIconSize READ centerIconSize NOTIFY largeLayoutChanged)
    Q_PROPERTY(double tonearmWidth READ tonearmWidth NOTIFY largeLayoutChanged)
    Q_PROPERTY(double tonearmHeight READ tonearmHeight NOTIFY largeLayoutChanged)
    // The margin around the tonearm's box that its canvas adds, so the pivot is not cut.
    Q_PROPERTY(double tonearmMargin READ tonearmMargin CONSTANT)
    // What the tonearm's canvas covers at any angle of its swing, in whole pixels, from its pivot
    // (the box's top right corner).
    Q_PROPERTY(QRectF tonearmSweep READ tonearmSweep NOTIFY largeLayoutChanged)
    Q_PROPERTY(int grooveCount READ grooveCount NOTIFY largeLayoutChanged)
    Q_PROPERTY(QVariantList discLayers READ discLayers NOTIFY layersChanged)
    Q_PROPERTY(QVariantList wellLayers READ wellLayers NOTIFY layersChanged)
    Q_PROPERTY(QVariantList tonearmLayers READ tonearmLayers NOTIFY layersChanged)
    Q_PROPERTY(int tonearmSwingMs READ tonearmSwingMs CONSTANT)
    Q_PROPERTY(int wavePeriodMs READ wavePeriodMs CONSTANT)
    Q_PROPERTY(double waveDiameter READ waveDiameter NOTIFY largeLayoutChanged)

public:
    static constexpr double playingAngle = 18;
    static constexpr double restingAngle = 54;
    static constexpr int maxGrooves = 110;
    static constexpr int wavePeriod = 2400;

    using QObject::QObject;

    bool largeLayout() const { return m_large; }
    void setLargeLayout(bool value);
    bool dark() const { return m_dark; }
    void setDark(bool value);
    QColor primary() const { return m_primary; }
    void setPrimary(const QColor &value);
    QColor secondary() const { return m_secondary; }
    void setSecondary(const QColor &value);

    double playerSize() const { return m_large ? 320 : 280; }
    double boxWidth() const { return playerSize() + 100; }
    double discSize() const { return 0.9 * playerSize(); }
    double centerButtonSize() const { return 0.25 * playerSize(); }
    double centerIconSize() const { return 0.15 * playerSize(); }
    double tonearmWidth() const { return 0.45 * playerSize(); }
    double tonearmHeight() const { return 0.6 * playerSize(); }
    double tonearmMargin() const { return 10; }
    QRectF tonearmSweep() const;
    int tonearmSwingMs() const { return 300; }
    int wavePeriodMs() const { return wavePeriod; }
    double waveDiameter() const { return 0.98 * playerSize(); }

    // The radii of the grooves of a disc of radius `r`.
    static QList<double> grooveRadii(double r);
    int grooveCount() const { return int(grooveRadii(discSize() / 2).size()); }

    QVariantList discLayers() const;
    QVariantList wellLayers() const;
    QVariantList tonearmLayers() const;

    // 18 degrees while playing, 54 otherwise.
    Q_INVOKABLE static double tonearmAngle(bool playing) { return playing ? playingAngle : restingAngle; }
    // The three rings' phases at the animation's value `t` (0 to 1).
    Q_INVOKABLE static QVariantList wavePhases(double t);
    Q_INVOKABLE static double waveOpacity(double phase);
    Q_INVOKABLE static double waveScale(double phase);
    // The rings' animation value `ms` after `t`, starting again from 0 after 1.
    Q_INVOKABLE static double wavePhaseAfter(double t, double ms);

    static QString css(const QColor &color, double alpha = -1);
    // The colour of a css() text; an invalid colour for any other text.
    static QColor cssColor(const QString &text);
    // Paints `layers` in their order as the view's canvas does, in the layers' own pixels.
    static void paintLayers(QPainter &painter, const QVariantList &layers);

signals:
    void largeLayoutChanged();
    void darkChanged();
    void primaryChanged();
    void secondaryChanged();
    // Any input changed: the layers are drawn anew.
    void layersChanged();

private:
    bool m_large = false;
    bool m_dark = false;
    QColor m_primary = QColor(0xFF6366F1u);
    QColor m_secondary = QColor(0xFF8B5CF6u);
};
