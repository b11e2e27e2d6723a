#include "utils/optimized_image_cache.h"

#include "container.h"

OptimizedImageCache &OptimizedImageCache::instance()
{
    return zf::Container::instance().service<OptimizedImageCache>([] { return new OptimizedImageCache; });
}

std::optional<QImage> OptimizedImageCache::image(const QString &key) const
{
    const auto found = m_images.constFind(key);
    if (found == m_images.constEnd())
        return std::nullopt;
    touch(key);
    return *found;
}

void OptimizedImageCache::touch(const QString &key) const
{
    m_order.removeOne(key);
    m_order.append(key);
}

void OptimizedImageCache::insert(const QString &key, const QImage &image)
{
    if (const auto old = m_images.constFind(key); old != m_images.constEnd()) {
        m_bytes -= old->sizeInBytes();
        m_images.erase(old);
        m_order.removeOne(key);
    }
    if (m_maximumSizeBytes > 0 && image.sizeInBytes() > m_maximumSizeBytes)
        return;
    m_images.insert(key, image);
    m_order.append(key);
    m_bytes += image.sizeInBytes();
    evict();
}

void OptimizedImageCache::evict()
{
    while (!m_order.isEmpty()
           && ((m_maximumSize > 0 && m_images.size() > m_maximumSize) || (m_maximumSizeBytes > 0 && m_bytes > m_maximumSizeBytes))) {
        const QString oldest = m_order.takeFirst();
        m_bytes -= m_images.value(oldest).sizeInBytes();
        m_images.remove(oldest);
    }
}

void OptimizedImageCache::setMaximumSize(int count)
{
    m_maximumSize = count;
    evict();
}

void OptimizedImageCache::setMaximumSizeBytes(qint64 bytes)
{
    m_maximumSizeBytes = bytes;
    evict();
}

void OptimizedImageCache::setLoading(const QString &key, bool loading)
{
    if (loading)
        m_loading.insert(key);
    else
        m_loading.remove(key);
}

void OptimizedImageCache::clearCache()
{
    m_images.clear();
    m_order.clear();
    m_bytes = 0;
    m_loading.clear();
}
