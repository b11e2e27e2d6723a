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
    return *found;
}

void OptimizedImageCache::insert(const QString &key, const QImage &image)
{
    m_images.insert(key, image);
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
    m_loading.clear();
}
