#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <QByteArray>

#include <functional>
#include <optional>

class ImageUtils
{
public:
    // Widest compressed copy, in pixels.
    static constexpr int maxCompressedWidth = 720;
    // Encoder quality of the copy (0-100; formats without a quality setting ignore it).
    static constexpr int compressQuality = 85;

    // Writes a copy of `source` at most 720 pixels wide to `target` (encoded by the target's
    // extension). True when the copy exists and is smaller than the source; a copy that is not
    // smaller is deleted. Never throws.
    static QCoro::Task<bool> compressImg(QString source, QString target);

    // The width the copy is scaled to.
    static int targetWidth(double sourceWidth);

    // The platform's compressor: writes `source` scaled to at most `width` pixels to `target`;
    // false when it produced nothing. Replaceable for tests; an empty one restores Qt's.
    using Compressor = std::function<bool(const QString &source, const QString &target, int width)>;
    static void setCompressor(Compressor compressor);

    // The picture bytes at `url`. This desktop has no cached network-image service of the
    // platform, so the bytes come from a direct download; nothing when that fails. Never throws.
    static QCoro::Task<std::optional<QByteArray>> getImageUint8ListFromUrl(QString url);
    // Downloads `url` (a path without scheme is a path on the backend's default address) with a
    // 10-second time-out; the body of a 200 reply, else nothing.
    static QCoro::Task<std::optional<QByteArray>> _downloadImageDirectly(QString url);
};
