#include "shape_clipping.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

ShapeClipping::ShapeClipping(QQuickItem *parent) : QQuickItem(parent) {}

void ShapeClipping::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemParentHasChanged)
        follow();
}

namespace {
QObject *layerOf(QQuickItem *item) { return item ? item->property("layer").value<QObject *>() : nullptr; }
} // namespace

void ShapeClipping::follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_shape = parentItem();
    QQuickWindow *shown = window();
    const bool software = shown && shown->rendererInterface()
                          && shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    QObject *layer = layerOf(m_shape);
    // A Shape with a layer of its own is cut by the renderer already.
    if (!software || !m_shape || !layer || (layer->property("enabled").toBool() && !m_outOfView))
        return;
    const auto recheck = [this] { check(); };
    for (QQuickItem *item = m_shape; item; item = item->parentItem())
        m_connections << connect(item, &QQuickItem::xChanged, this, recheck) << connect(item, &QQuickItem::yChanged, this, recheck)
                      << connect(item, &QQuickItem::widthChanged, this, recheck)
                      << connect(item, &QQuickItem::heightChanged, this, recheck)
                      << connect(item, &QQuickItem::clipChanged, this, recheck);
    check();
}

void ShapeClipping::check()
{
    if (!m_shape)
        return;
    // What the Shape covers: its box, or, for a Shape without a size whose paths are drawn in
    // its parent's coordinates, its parent's.
    QQuickItem *box = m_shape;
    if (box->width() <= 0 || box->height() <= 0)
        box = box->parentItem() ? box->parentItem() : box;
    const QRectF covered = box->mapRectToScene(box->boundingRect());
    QRectF shown;
    bool clipped = false;
    for (QQuickItem *item = m_shape->parentItem(); item; item = item->parentItem()) {
        if (!item->clip())
            continue;
        const QRectF cut = item->mapRectToScene(item->boundingRect());
        shown = clipped ? shown & cut : cut;
        clipped = true;
    }
    const bool outOfView = clipped && !shown.intersects(covered);
    if (outOfView == m_outOfView)
        return;
    m_outOfView = outOfView;
    if (QObject *layer = layerOf(m_shape))
        layer->setProperty("enabled", outOfView);
    emit outOfViewChanged();
}
