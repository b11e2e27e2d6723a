#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace book_resources {

// The resource cards' decorative layer: diagonal stripes 10 wide every 20, leaning from the top
// towards the lower left, in one colour. (The e-book card's layer of the same name, in the reader's
// module, draws circles.)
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
    // The stripes of a W × H area: for x = -H, -H + 20, ... below W + H the quadrilateral
    // (x, 0), (x + 10, 0), (x + 10 - H, H), (x - H, H).
    static QPainterPath stripes(qreal width, qreal height);

signals:
    void colorChanged();

private:
    QColor m_color = QColor(255, 255, 255, 15);
};

} // namespace book_resources
