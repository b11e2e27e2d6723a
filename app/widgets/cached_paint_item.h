#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QPainter;

// An item that paints its content once for every look it takes and draws it as an image node;
// update() asks for the picture again when what pictureKey() depends on has changed.
// The pictures are kept for the process, keyed by what they are made of (pictureKey()) and their
// size, so the background of a page opened again, or twenty cards alike in a list, are painted
// once. Unlike a painted item it holds no pixmap of its own beyond the texture, and a hidden item
// paints when it shows, not before: Qt Quick updates the nodes of hidden items too.
class CachedPaintItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit CachedPaintItem(QQuickItem *parent = nullptr);

    // What the item draws now, at its size and `devicePixelRatio`.
    QImage toImage(double devicePixelRatio = 1.0);
    // The name the picture toImage() answers is kept under: two items of the same name draw the same.
    QByteArray keptName(double devicePixelRatio) const;

    // How often a picture of any item was painted rather than taken from the kept ones.
    static int paintCount();
    // The pixels a picture of `size` takes at `ratio`, rounded up (a hair of rounding error aside).
    static QSize pixelsOf(QSizeF size, double ratio);

    // Paints on a worker thread the picture that an item of class `className` whose pictureKey()
    // is `lookKey` shows at `size` and `devicePixelRatio`, so that such an item finds it made when
    // it first draws, or waits for the worker to finish it. `paint` runs on the worker: it must use
    // nothing but what it holds. Returns once the work is queued.
    static void paintAhead(const QByteArray &className, const QByteArray &lookKey, QSizeF size, double devicePixelRatio,
                           bool opaque, std::function<void(QPainter &, QSizeF)> paint);
    // Waits until the pictures queued by paintAhead() are made.
    static void waitForPaintsAhead();

signals:
    // What the picture depends on besides the size has changed.
    void lookChanged();

protected:
    // Asks for the picture again after its look changed.
    void changeLook();
    // Everything the picture depends on besides the item's size: two items with the same key and
    // size draw the same. Called with the user interface's thread blocked.
    virtual QByteArray pictureKey() const = 0;
    // Paints the picture on a transparent canvas of `size` (item coordinates).
    virtual void paintPicture(QPainter &painter, QSizeF size) const = 0;
    // A picture that covers its whole box with opaque colour is drawn without blending.
    virtual bool pictureIsOpaque() const { return false; }

    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // The picture of this look and size, kept or painted now.
    QImage picture(QSize pixels, double devicePixelRatio) const;

    qint64 m_nodeImage = 0; // cacheKey() of the image the node's texture was made from
    bool m_paintWhenShown = false;
};
