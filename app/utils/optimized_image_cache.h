#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <optional>

// Decoded pictures of network addresses for the rest of the run, shared by every image view, and
// the addresses being fetched right now. Emptied by the cache clean-up.
class OptimizedImageCache
{
public:
    static OptimizedImageCache &instance();

    std::optional<QImage> image(const QString &key) const;
    void insert(const QString &key, const QImage &image);
    bool isLoading(const QString &key) const { return m_loading.contains(key); }
    void setLoading(const QString &key, bool loading);

    void clearCache();

private:
    OptimizedImageCache() = default;
    QHash<QString, QImage> m_images;
    QSet<QString> m_loading;
};
