#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The paper page's folded corner: in the square of side s = min(W, H), the triangle (s, s),
// (0, s), (s, 0) filled from black at 6 % (top left) to black at 12 % (bottom right) and outlined
// in white at 16 %, stroke 1.
class DogEarPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DogEarPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

// The paper page's inner shade over the whole page: a rounded rectangle (radius 16) filled with a
// radial gradient centred at (0.25, -0.25) of the area (alignment), radius 1.2 of its shorter side,
// transparent up to 0.6 and black at alpha 0x22 at 1.0.
class InnerShadowPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit InnerShadowPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
