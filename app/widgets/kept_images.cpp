#include "kept_images.h"

#include <algorithm>
#include <cmath>

QImage KeptImages::get(const QByteArray &key, const std::function<QImage()> &make)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (const QImage *known = m_images.object(key))
            return *known;
    }
    // Made outside the lock: another item may make the same image meanwhile, and one of the two
    // is kept.
    QImage image = make();
    const QMutexLocker lock(&m_mutex);
    m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    return image;
}

QImage KeptImages::find(const QByteArray &key)
{
    const QMutexLocker lock(&m_mutex);
    const QImage *known = m_images.object(key);
    return known ? *known : QImage();
}

void KeptImages::keep(const QByteArray &key, const QImage &image)
{
    if (image.isNull())
        return;
    const QMutexLocker lock(&m_mutex);
    m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
}

QByteArray KeptImages::key(std::initializer_list<double> parts)
{
    QByteArray key;
    key.reserve(qsizetype(parts.size() * sizeof(qint64)));
    for (double part : parts) {
        const qint64 fixed = std::llround(part * 64);
        key.append(reinterpret_cast<const char *>(&fixed), qsizetype(sizeof(fixed)));
    }
    return key;
}
