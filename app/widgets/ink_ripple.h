#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The ink of a press: a circle of `color` growing from `center` until, at `spread` 1, it covers
// the whole item, cut to the item's rounded box (corner `radius`). Painted, so it looks the same
// on every renderer. At rest (transparent, not spread or colourless) it has no contents and
// holds no picture (holdContentsWhile()): every card of a list has a ripple.
class InkRipple : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(double spread READ spread WRITE setSpread NOTIFY spreadChanged)

public:
    explicit InkRipple(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QPointF center() const { return m_center; }
    void setCenter(const QPointF &center);
    double spread() const { return m_spread; }
    void setSpread(double spread);

    // The circle's radius at `spread` for a box of `size`: the distance from `center` to the
    // farthest corner, times `spread`.
    static double circleRadius(QSizeF size, QPointF center, double spread);

    // Whether it draws anything now: spread, coloured, not transparent and of some size.
    bool showsInk() const;

    void paint(QPainter *painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

signals:
    void colorChanged();
    void radiusChanged();
    void centerChanged();
    void spreadChanged();

private:
    // Takes contents (and a picture) while it shows ink, and gives them back at rest.
    void updateContents();

    QColor m_color = Qt::transparent;
    double m_radius = 0;
    QPointF m_center;
    double m_spread = 0;
};
