#pragma once

#include "cached_paint_item.h"

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

// Colours derived from the theme for the page decorations.
class ModernThemeColors
{
public:
    // The theme's secondary colour at 80 %.
    static QColor tertiary();
};

// The decorative pattern behind every themed page: three soft circles, a diamond, a small circle,
// three hairlines and a sparse grid of dots, in faint shades of the theme colours (fainter still
// in dark mode). The colours are read from the theme at each paint; only a change of the dark
// flag or of the size asks for a repaint. Every page's background of one size and theme shares
// one picture.
//
// Under the pattern it paints the page's base when one is set: the scaffold colour over the whole
// item, then the diagonal gradient of `gradient` as a GradientSurface paints it. With an opaque
// scaffold the picture is opaque: a page's background is then one opaque picture, which hides
// whatever lies under it, rather than three layers blended over each other at every frame.
class ModernBackgroundPainter : public CachedPaintItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDarkMode READ isDarkMode WRITE setIsDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QColor scaffold READ scaffold WRITE setScaffold NOTIFY baseChanged)
    Q_PROPERTY(QVariantList gradient READ gradient WRITE setGradient NOTIFY baseChanged)

public:
    // A circle filled with a radial gradient from its centre to its edge.
    struct Circle
    {
        QPointF center;
        double radius;
        QList<QColor> stops; // evenly spaced, the last held beyond the edge
    };
    struct Line
    {
        QPointF from, to;
    };
    // Everything the painter draws on a canvas of `size`, in drawing order.
    struct Pattern
    {
        QList<Circle> circles;
        QList<QPointF> diamond; // four corners
        QPointF diamondGradientFrom, diamondGradientTo;
        QList<QColor> diamondColors;
        Circle smallCircle;
        QList<Line> lines;
        QColor lineColor;
        double lineWidth = 1;
        QList<QPointF> dots;
        double dotRadius = 3;
        QColor dotColor;
    };

    explicit ModernBackgroundPainter(QQuickItem *parent = nullptr);

    // What lies under the pattern: none (transparent, no gradient) by default.
    struct Base
    {
        QColor scaffold = Qt::transparent;
        QVariantList gradient;

        bool isOpaque() const { return scaffold.alpha() == 255; }
        bool operator==(const Base &) const = default;
    };

    bool isDarkMode() const { return m_isDarkMode; }
    void setIsDarkMode(bool dark);
    QColor scaffold() const { return m_base.scaffold; }
    void setScaffold(const QColor &color);
    QVariantList gradient() const { return m_base.gradient; }
    void setGradient(const QVariantList &colors);

    static Pattern pattern(QSizeF size, bool dark);
    // Dot centres: x = 60, 120, ... below w - 60; y = 60, 180, ... below h - 60; where
    // x / 60 + y / 60 is a multiple of 3.
    static QList<QPointF> dots(QSizeF size);
    static void paintPattern(QPainter &painter, QSizeF size, bool dark);
    static void paintPattern(QPainter &painter, const Pattern &pattern);
    // Paints, on a worker thread, the pattern of a page of `size` in the theme's colours as they
    // are now, for a page that will show soon (see CachedPaintItem::paintAhead()).
    static void paintAhead(QSizeF size, double devicePixelRatio, bool dark, const Base &base);
    // Whether a painter with `next` must repaint what one with `previous` drew.
    static bool shouldRepaint(bool previous, bool next) { return previous != next; }

signals:
    void isDarkModeChanged();
    void baseChanged();

protected:
    QByteArray pictureKey() const override;
    void paintPicture(QPainter &painter, QSizeF size) const override;
    bool pictureIsOpaque() const override { return m_base.isOpaque(); }

private:
    static QByteArray lookKey(bool dark, const Base &base);
    static void paintBase(QPainter &painter, QSizeF size, const Base &base);
    void setBase(const Base &base);

    bool m_isDarkMode = false;
    Base m_base;
};
