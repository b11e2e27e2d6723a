#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The profile card's light sweep, painted: a linear gradient from (phase × width, 0) to
// ((phase + 1) × width, height), clear, `color` at its middle and clear again, filling a rounded
// rectangle of `radius` over the item. It paints what the card's Shape draws, for the software
// renderer: there a Shape that changes costs two frames (its polish asks for another one), this
// item one.
class LightSweep : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit LightSweep(QQuickItem *parent = nullptr);

    double phase() const { return m_phase; }
    void setPhase(double phase);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void phaseChanged();
    void radiusChanged();
    void colorChanged();

private:
    double m_phase = 0;
    double m_radius = 0;
    QColor m_color = Qt::transparent;
};
