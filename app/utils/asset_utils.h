#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <qcoro/qcorotask.h>

// Measures pictures in pixels. A path beginning with "assets/" names one of the application's
// bundled assets (a Qt resource, ":/assets/..."); any other path is a file.
class AssetUtils
{
public:
    // The first frame's width and height. Throws std::runtime_error when the bytes cannot be
    // read or are no picture.
    static QCoro::Task<QSizeF> getImageSizeFromPath(QString path);
    static QCoro::Task<QSizeF> getImageSizeFromBytes(QByteArray bytes);

    // ":/" + path for a bundled asset; the address QML loads it from is "qrc" + that.
    static QString assetResourcePath(const QString &path);
    // The resource of a path relative to the bundle's assets folder ("rupd/б/ba.mp3" gives
    // ":/lib/assets/rupd/б/ba.mp3"); empty for a path that would leave that folder.
    static QString bundledAssetPath(const QString &assetPath);

    static QByteArray _getImageSizeFromAsset(const QString &path);
    static QByteArray _getImageSizeFromFile(const QString &path);
    static QSizeF _decodeSize(const QByteArray &bytes);
};
