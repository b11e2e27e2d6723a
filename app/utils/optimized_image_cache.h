#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Decoded pictures of network addresses, shared by every image view, and the addresses being
// fetched right now. Emptied by the cache clean-up. Once limits are set it keeps at most that
// many pictures and bytes, dropping the least recently used first; a picture larger than the
// byte limit on its own is not kept.
class OptimizedImageCache
{
public:
    static OptimizedImageCache &instance();

    std::optional<QImage> image(const QString &key) const;
    void insert(const QString &key, const QImage &image);
    bool isLoading(const QString &key) const { return m_loading.contains(key); }
    void setLoading(const QString &key, bool loading);

    void clearCache();

    // 0 or less: no limit.
    void setMaximumSize(int count);
    void setMaximumSizeBytes(qint64 bytes);
    int maximumSize() const { return m_maximumSize; }
    qint64 maximumSizeBytes() const { return m_maximumSizeBytes; }
    int count() const { return int(m_images.size()); }
    qint64 currentSizeBytes() const { return m_bytes; }

private:
    OptimizedImageCache() = default;
    void evict();
    void touch(const QString &key) const;

    QHash<QString, QImage> m_images;
    // Least recently used first.
    mutable QStringList m_order;
    qint64 m_bytes = 0;
    int m_maximumSize = 0;
    qint64 m_maximumSizeBytes = 0;
    QSet<QString> m_loading;
};
