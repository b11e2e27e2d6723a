#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The soft shadow of a rounded box. The item is larger than the box by `extent` on every side
// (place it at the box's position plus the shadow offset, minus `extent`); the box inside is grown
// by `spread` and blurred with the Gaussian that a blur radius of `blur` stands for
// (sigma = 0.57735 blur + 0.5).
class SurfaceShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(double spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(double extent READ extent NOTIFY extentChanged)
    // When set, only this rounded rectangle (item coordinates) is painted: a shadow cast inside
    // its own box.
    // (Its getter is not named clipRect(): that would override QQuickItem's visible-area query.)
    Q_PROPERTY(QRectF clipRect READ paintClipRect WRITE setClipRect NOTIFY clipRectChanged)

public:
    explicit SurfaceShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double spread() const { return m_spread; }
    void setSpread(double spread);
    double extent() const;
    QRectF paintClipRect() const { return m_clipRect; }
    void setClipRect(const QRectF &rect);

    static double sigmaFor(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }
    // The shadow of a `box` inside an image of `size`, as alpha 0..255.
    static QImage render(QSize size, QRectF box, double radius, double sigma);
    // render(), kept for the process: the masks of shadows alike (a list's cards, a page opened
    // again, every long side's corners) are blurred once.
    static QImage cachedRender(QSize size, QRectF box, double radius, double sigma);
    // What the item draws, as an image of its size in `color` (premultiplied): for tests.
    QImage toImage();

signals:
    void colorChanged();
    void radiusChanged();
    void blurChanged();
    void spreadChanged();
    void extentChanged();
    void clipRectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // The shadow is drawn by image nodes of one small texture (see m_cache), not painted into a
    // pixmap of the item's size. A hidden shadow (a closed dialog's card) makes its texture when
    // it shows, not before: Qt Quick updates the nodes of hidden items too.
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void invalidate();
    // Makes the tinted image the nodes draw from (m_tinted) where it is out of date; patches()
    // lays the nodes out of it.
    void prepare();
    QList<QPair<QRect, QRect>> patches() const;

    QColor m_color = Qt::transparent;
    double m_radius = 0;
    double m_blur = 0;
    double m_spread = 0;
    QRectF m_clipRect;
    // The shadow is painted from a mask no larger than its corners need: past them, along the
    // straight part of each side, every row (column) of the shadow is the same, so the middle row
    // and column of the mask are stretched over the rest. m_cache is that mask, m_stretch where
    // its middle row and column are (-1: the whole item was rendered).
    QImage m_cache;
    QPoint m_stretch;
    QImage m_tinted;       // the mask in m_color, clipped to m_clipRect when that is set
    bool m_tintedDirty = true;
    bool m_paintWhenShown = false;
};
