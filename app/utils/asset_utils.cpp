/*
 * Loads a picture's bytes whole into memory and asks Qt's image reader for the size. The two
 * public coroutines differ only in where the bytes come from, and both end in _decodeSize. Neither
 * contains a co_await, so reading and decoding run on the calling thread. Failures reach the
 * caller as std::runtime_error through the task.
 */
#include "utils/asset_utils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <stdexcept>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + file.errorString()).toStdString());
    return file.readAll();
}
} // namespace

QString AssetUtils::assetResourcePath(const QString &path)
{
    return QStringLiteral(":/") + path;
}

QString AssetUtils::bundledAssetPath(const QString &assetPath)
{
    // Cleaning comes first because it folds inner steps: "a/../b" becomes "b" and is accepted,
    // while "a/../../b" becomes "../b" and is refused.
    const QString clean = QDir::cleanPath(assetPath);
    if (clean.isEmpty() || clean.startsWith(u'/') || clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return {};
    return QStringLiteral(":/lib/assets/") + clean;
}

QByteArray AssetUtils::_getImageSizeFromAsset(const QString &path)
{
    return readAll(assetResourcePath(path));
}

QByteArray AssetUtils::_getImageSizeFromFile(const QString &path)
{
    return readAll(path);
}

QSizeF AssetUtils::_decodeSize(const QByteArray &bytes)
{
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes go in before open().
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size where the format gives one; otherwise the first decoded frame's.
    QSize size = reader.size();
    if (!size.isValid()) {
        // Decoding a frame is the costly route, taken only when the reader reports no size
        // beforehand.
        const QImage frame = reader.read();
        if (frame.isNull())
            throw std::runtime_error(("not a picture: " + reader.errorString()).toStdString());
        size = frame.size();
    } else if (!reader.canRead()) {
        throw std::runtime_error(("not a picture: " + reader.errorString()).toStdString());
    }
    return QSizeF(size);
}

QCoro::Task<QSizeF> AssetUtils::getImageSizeFromBytes(QByteArray bytes)
{
    co_return _decodeSize(bytes);
}

QCoro::Task<QSizeF> AssetUtils::getImageSizeFromPath(QString path)
{
    const QByteArray bytes = path.startsWith(QStringLiteral("assets/")) ? _getImageSizeFromAsset(path)
                                                                         : _getImageSizeFromFile(path);
    co_return _decodeSize(bytes);
}
