#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The curl painter of a moving page: its snapshot compressed to the width the curl leaves,
// shifted left as the page turns and bulged along a sine wave, over the page colour with a soft
// shadow, and the curl's edge bands. `value` is the page's position: 1 flat, 0 turned away.
// Repainted only when the image or the value changes.
class EnhancedPageFlipEffect : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)

public:
    static constexpr double maxCurl = 0.18;
    static constexpr double shadowStrength = 0.75;
    static constexpr double highlightStrength = 0.9;

    // The fractions of the page at `value`: b slid left, c curled, d = 1 - c, edge = d - b.
    struct Geometry
    {
        double slide = 0;
        double curl = 0;
        double width = 1;
        double edge = 1;
    };
    static Geometry geometry(double value);
    // Where strip `g` (one logical pixel of the W × H page, from an iw × ih image) is drawn.
    static QRectF stripTarget(int g, double pageWidth, double pageHeight, double imageWidth, double imageHeight, double value);
    // The whole drawing, for the item and for tests.
    static void paintCurl(QPainter *painter, const QSizeF &size, const QImage &image, double value, const QColor &background);
    static void paintCurlEdge(QPainter *painter, const QSizeF &size, double curl, double value, double edge);
    // Whether a painter holding `image` at `value` must repaint for `oldImage` at `oldValue`.
    static bool shouldRepaint(const QImage &image, double value, const QImage &oldImage, double oldValue);

    explicit EnhancedPageFlipEffect(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    double value() const { return m_value; }
    void setValue(double value);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void valueChanged();
    void backgroundColorChanged();

private:
    QImage m_image;
    double m_value = 1.0;
    QColor m_backgroundColor = Qt::white;
};
