/*
 * Pushes both picture-cache limits, the count and the byte size, into the shared
 * OptimizedImageCache through one process-wide object.
 */
#include "global/performance_config.h"

#include "utils/optimized_image_cache.h"

PerformanceConfig &PerformanceConfig::instance()
{
    static PerformanceConfig config;
    return config;
}

void PerformanceConfig::configureForDevice()
{
    auto &cache = OptimizedImageCache::instance();
    cache.setMaximumSize(imageCacheMaximumSize);
    cache.setMaximumSizeBytes(imageCacheMaximumSizeBytes);
}
