#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The e-book card's decorative layer: three circle outlines around (0.5 W, 0.3 H) with radii 20,
// 35 and 50 (stroke 1.5), and a quadratic curve from (0.2 W, 0.8 H) over (0.5 W, 0.7 H) to
// (0.8 W, 0.85 H) (stroke 1.0), in one colour.
class BookPatternPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit BookPatternPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor m_color = QColor(255, 255, 255, 15);
};
