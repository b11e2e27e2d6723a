#include "cached_paint_item.h"

#include "kept_images.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <atomic>
#include <cmath>

namespace {

std::atomic_int g_paints{0};

// The pixels an item of `size` covers at `ratio`.
QSize pixelsOf(QSizeF size, double ratio)
{
    return QSize(int(std::ceil(size.width() * ratio - 1e-6)), int(std::ceil(size.height() * ratio - 1e-6)));
}

} // namespace

CachedPaintItem::CachedPaintItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

int CachedPaintItem::paintCount() { return g_paints.load(); }

QImage CachedPaintItem::picture(QSize pixels, double devicePixelRatio) const
{
    if (pixels.isEmpty())
        return {};
    const QSizeF size = boundingRect().size();
    QByteArray key(metaObject()->className());
    key += '\0';
    key += pictureKey();
    key += KeptImages::key({size.width(), size.height(), double(pixels.width()), double(pixels.height()), devicePixelRatio});
    // At most about 48 MB of pictures: a dozen full-window backgrounds and many cards.
    static KeptImages pictures(48 << 20);
    return pictures.get(key, [&] { return paintedPicture(pixels, devicePixelRatio); });
}

QImage CachedPaintItem::paintedPicture(QSize pixels, double devicePixelRatio) const
{
    const QSizeF size = boundingRect().size();
    // An opaque picture is drawn without blending only where it fills its pixels exactly.
    const bool opaque = pictureIsOpaque() && std::abs(size.width() * devicePixelRatio - pixels.width()) < 1e-6
                        && std::abs(size.height() * devicePixelRatio - pixels.height()) < 1e-6;
    QImage image(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::black : Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    {
        QPainter painter(&image);
        paintPicture(painter, size);
    }
    ++g_paints;
    return image;
}

QImage CachedPaintItem::toImage(double devicePixelRatio)
{
    return picture(pixelsOf(boundingRect().size(), devicePixelRatio), devicePixelRatio);
}

QSGNode *CachedPaintItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const QSizeF size = boundingRect().size();
    if (size.isEmpty() || !window()) {
        delete node;
        m_nodeImage = 0;
        return nullptr;
    }
    if (!isVisible()) {
        // What it showed stays until it shows again; a picture not made yet waits for that.
        m_paintWhenShown = true;
        return node;
    }
    m_paintWhenShown = false;
    const double ratio = window()->effectiveDevicePixelRatio();
    const QImage image = picture(pixelsOf(size, ratio), ratio);
    if (image.isNull()) {
        delete node;
        m_nodeImage = 0;
        return nullptr;
    }
    if (!node || image.cacheKey() != m_nodeImage) {
        // A new node for a new picture: the node owns its texture and deletes it with itself.
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        const bool opaque = image.format() == QImage::Format_RGB32;
        node->setTexture(window()->createTextureFromImage(image, opaque ? QQuickWindow::TextureIsOpaque : QQuickWindow::CreateTextureOptions()));
        m_nodeImage = image.cacheKey();
    }
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
    node->setRect(QRectF(QPointF(0, 0), QSizeF(image.size()) / ratio));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

void CachedPaintItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void CachedPaintItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if ((change == ItemVisibleHasChanged && value.boolValue && m_paintWhenShown) || change == ItemDevicePixelRatioHasChanged)
        update();
}
