#include "kept_images.h"

#include <algorithm>
#include <cmath>

QImage KeptImages::get(const QByteArray &key, const std::function<QImage()> &make)
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (const QImage *known = m_images.object(key))
            return *known;
        if (!m_making.contains(key))
            break;
        // Another thread makes it; an image it could not keep (larger than the budget) is made
        // here again.
        m_made.wait(&m_mutex);
    }
    m_making.insert(key);
    lock.unlock();
    // Made outside the lock, so that other images are found and made meanwhile.
    QImage image;
    try {
        image = make();
    } catch (...) {
        lock.relock();
        m_making.remove(key);
        m_made.wakeAll();
        throw;
    }
    lock.relock();
    m_making.remove(key);
    m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    m_made.wakeAll();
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
