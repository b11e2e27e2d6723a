#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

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
};
