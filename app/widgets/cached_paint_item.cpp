#include "cached_paint_item.h"

#include "kept_images.h"
#include "fatal_signal_record.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QThreadPool>

#include <atomic>
#include <cmath>

namespace {

std::atomic_int g_paints{0};

// The pixels an item of `size` covers at `ratio`.
KeptImages &pictures()
{
    // At most about 48 MB of pictures: a dozen full-window backgrounds and many cards. Never
    // destroyed: a painter ahead of time may still use it while the process ends.
    static auto *kept = new KeptImages(48 << 20);
    return *kept;
}

QByteArray pictureName(const QByteArray &className, const QByteArray &lookKey, QSizeF size, QSize pixels, double ratio)
{
    QByteArray key = className;
    key += '\0';
    key += lookKey;
    key += KeptImages::key({size.width(), size.height(), double(pixels.width()), double(pixels.height()), ratio});
    return key;
}

QImage paintedPicture(QSizeF size, QSize pixels, double ratio, bool opaqueLook, const std::function<void(QPainter &, QSizeF)> &paint)
{
    // An opaque picture is drawn without blending only where it fills its pixels exactly.
    const bool opaque = opaqueLook && std::abs(size.width() * ratio - pixels.width()) < 1e-6
                        && std::abs(size.height() * ratio - pixels.height()) < 1e-6;
    QImage image(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::black : Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        paint(painter, size);
    }
    ++g_paints;
    return image;
}

// The painter ahead of time: one thread, so that its pictures do not compete with each other for
// the cores the window's start needs. It ends with the application, once its work is done.
QThreadPool &aheadPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(2000);
    }
    return *pool;
}

} // namespace

CachedPaintItem::CachedPaintItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSize CachedPaintItem::pixelsOf(QSizeF size, double ratio)
{
    return QSize(int(std::ceil(size.width() * ratio - 1e-6)), int(std::ceil(size.height() * ratio - 1e-6)));
}

int CachedPaintItem::paintCount() { return g_paints.load(); }

void CachedPaintItem::paintAhead(const QByteArray &className, const QByteArray &lookKey, QSizeF size, double devicePixelRatio,
                                 bool opaque, std::function<void(QPainter &, QSizeF)> paint)
{
    const QSize pixels = pixelsOf(size, devicePixelRatio);
    if (pixels.isEmpty() || !paint)
        return;
    const QByteArray key = pictureName(className, lookKey, size, pixels, devicePixelRatio);
    aheadPool().start([key, size, pixels, devicePixelRatio, opaque, paint = std::move(paint)] {
        zf::FatalSignalRecord::coverThread();
        pictures().get(key, [&] { return paintedPicture(size, pixels, devicePixelRatio, opaque, paint); });
    });
}

void CachedPaintItem::waitForPaintsAhead() { aheadPool().waitForDone(); }

QImage CachedPaintItem::picture(QSize pixels, double devicePixelRatio) const
{
    if (pixels.isEmpty())
        return {};
    const QSizeF size = boundingRect().size();
    return pictures().get(pictureName(metaObject()->className(), pictureKey(), size, pixels, devicePixelRatio), [&] {
        return paintedPicture(size, pixels, devicePixelRatio, pictureIsOpaque(),
                              [this](QPainter &painter, QSizeF at) { paintPicture(painter, at); });
    });
}

QByteArray CachedPaintItem::keptName(double devicePixelRatio) const
{
    const QSizeF size = boundingRect().size();
    return pictureName(metaObject()->className(), pictureKey(), size, pixelsOf(size, devicePixelRatio), devicePixelRatio);
}

void CachedPaintItem::changeLook()
{
    update();
    emit lookChanged();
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
