#include "cached_paint_item.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

std::atomic_int g_paints{0};

QMutex g_picturesMutex;

// At most about 48 MB of pictures: a dozen full-window backgrounds and many cards.
QCache<QByteArray, QImage> &keptPictures()
{
    static QCache<QByteArray, QImage> pictures(48 << 20);
    return pictures;
}

// Lengths in 1/64 px, so that two sizes that round alike share a picture.
qint64 fixed(double v) { return qint64(std::llround(v * 64)); }

} // namespace

CachedPaintItem::CachedPaintItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

int CachedPaintItem::paintCount() { return g_paints.load(); }

void CachedPaintItem::repaint() { update(); }

QImage CachedPaintItem::picture(QSize pixels, double devicePixelRatio) const
{
    if (pixels.isEmpty())
        return {};
    const QSizeF size = boundingRect().size();
    const std::array<qint64, 5> dimensions{fixed(size.width()), fixed(size.height()), pixels.width(), pixels.height(),
                                           fixed(devicePixelRatio)};
    QByteArray key(metaObject()->className());
    key += '\0';
    key += pictureKey();
    key.append(reinterpret_cast<const char *>(dimensions.data()), qsizetype(sizeof(dimensions)));
    {
        const QMutexLocker lock(&g_picturesMutex);
        if (const QImage *known = keptPictures().object(key))
            return *known;
    }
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
    const QMutexLocker lock(&g_picturesMutex);
    keptPictures().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    return image;
}

QImage CachedPaintItem::toImage(double devicePixelRatio)
{
    const QSizeF size = boundingRect().size();
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio - 1e-6)), int(std::ceil(size.height() * devicePixelRatio - 1e-6)));
    return picture(pixels, devicePixelRatio);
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
    const QSize pixels(int(std::ceil(size.width() * ratio - 1e-6)), int(std::ceil(size.height() * ratio - 1e-6)));
    const QImage image = picture(pixels, ratio);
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
