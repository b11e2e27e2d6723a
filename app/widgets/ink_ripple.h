#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The ink of a press: a circle of `color` growing from `center` until, at `spread` 1, it covers
// the whole item, cut to the item's rounded box (corner `radius`). Painted, so it looks the same
// on every renderer.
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

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void radiusChanged();
    void centerChanged();
    void spreadChanged();

private:
    QColor m_color = Qt::transparent;
    double m_radius = 0;
    QPointF m_center;
    double m_spread = 0;
};
