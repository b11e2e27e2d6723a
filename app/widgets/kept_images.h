#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <functional>
#include <initializer_list>

// Images kept for the process under a key of what they are made of, up to a budget of bytes; the
// least recently used go first. Safe to use from any thread: an image one thread is making is
// waited for by the others that ask for it, not made twice.
class KeptImages
{
public:
    explicit KeptImages(qsizetype maxBytes) : m_images(maxBytes) {}

    // The image kept under `key`, or the one `make` makes, kept from then on; while another thread
    // makes it, the one it makes.
    QImage get(const QByteArray &key, const std::function<QImage()> &make);
    // The image kept under `key`, or a null image when none is.
    QImage find(const QByteArray &key);
    // Keeps `image` under `key` (a null image is not kept).
    void keep(const QByteArray &key, const QImage &image);

    // A key of lengths and counts: each length in 1/64 px, so that two that round alike match.
    static QByteArray key(std::initializer_list<double> parts);

private:
    QMutex m_mutex;
    QWaitCondition m_made;
    QCache<QByteArray, QImage> m_images;
    // The keys some thread is making now.
    QSet<QByteArray> m_making;
};
