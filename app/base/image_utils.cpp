/*
 * Makes smaller copies of pictures and fetches picture bytes by address. compressImg measures the
 * source, derives a width with targetWidth, hands the writing to a shared, replaceable compressor,
 * and then compares both files on disk to decide whether the copy is worth keeping.
 * getImageUint8ListFromUrl wraps _downloadImageDirectly, which turns a backend path into a full
 * address and splits it into base, path and query for the HTTP client. Both public coroutines log
 * a failure and answer false or nothing, so callers need no handler of their own.
 */
#include "base/image_utils.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "utils/asset_utils.h"
#include "utils/log_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("compressImg");

// Two decimals, for the log: 1572864 bytes give "1.50".
QString mebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2);
}

// The platform's compressor: decodes scaled to `width` and encodes by the target's extension.
// False when no copy could be written.
bool writeScaledCopy(const QString &source, const QString &target, int width)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // Height follows the width's ratio: 4000x3000 at width 720 gives 3000 * 720 / 4000 = 540. A
    // very flat picture would round to 0 (10000x5 gives 0.36), hence the minimum of 1. A source no
    // wider than `width` is not enlarged.
    if (original.isValid() && original.width() > 0 && width < original.width())
        reader.setScaledSize(QSize(width, std::max(1, int(std::lround(double(original.height()) * width / original.width())))));
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so each
    // earlier return leaves an existing target as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, QFileInfo(target).suffix().toLower().toLatin1());
    writer.setQuality(ImageUtils::compressQuality);
    // JPEG stores no transparency, so the alpha channel is dropped before encoding.
    if (!writer.write(image.hasAlphaChannel() && writer.format() == "jpg" ? image.convertToFormat(QImage::Format_RGB32) : image))
        return false;
    return file.commit();
}
// Answers a reference to the one shared function, which setCompressor assigns through. It is
// created on first use, so it does not depend on the initialization order of other statics.
ImageUtils::Compressor &compressor()
{
    static ImageUtils::Compressor current = writeScaledCopy;
    return current;
}
} // namespace

void ImageUtils::setCompressor(Compressor replacement)
{
    // Calling an empty std::function throws, so the stored one must always be callable.
    compressor() = replacement ? std::move(replacement) : Compressor(writeScaledCopy);
}

int ImageUtils::targetWidth(double sourceWidth)
{
    // The cast cuts off the fraction: 719.6 gives 719, while 1080 is capped to 720.
    const int width = int(sourceWidth);
    return width < maxCompressedWidth ? width : maxCompressedWidth;
}

// The strings are taken by value because the coroutine still uses them after it suspends, when a
// caller's temporaries may be gone.
QCoro::Task<bool> ImageUtils::compressImg(QString source, QString target)
{
    try {
        const QSizeF size = co_await AssetUtils::getImageSizeFromPath(source);
        const int width = targetWidth(size.width());
        LogUtils::printLog(kTag, QStringLiteral("开始压缩图片: %1, 原始尺寸: %2x%3, 目标宽度: %4")
                                     .arg(source)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(width));
        if (!compressor()(source, target, width)) {
            LogUtils::printLog(kTag, QStringLiteral("压缩失败：返回 null"));
            co_return false;
        }
        // A replacement compressor may report success without having written a file, and the size
        // comparison below needs one.
        if (!QFileInfo::exists(target)) {
            LogUtils::printLog(kTag, QStringLiteral("压缩失败：压缩文件不存在"));
            co_return false;
        }
        const qint64 sourceBytes = QFileInfo(source).size();
        const qint64 copyBytes = QFileInfo(target).size();
        LogUtils::printLog(kTag, QStringLiteral("压缩完成: %1MB -> %2MB").arg(mebibytes(sourceBytes), mebibytes(copyBytes)));
        // Strictly smaller: a copy of equal size gains nothing and is deleted like a larger one.
        if (copyBytes < sourceBytes)
            co_return true;
        LogUtils::printLog(kTag, QStringLiteral("压缩后文件更大，建议使用原图"));
        QFile::remove(target);
        co_return false;
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("图片压缩异常: ") + zf::errorText(std::current_exception()), QString(), kTag);
        co_return false;
    }
}

// --- picture bytes of an address ----------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> ImageUtils::getImageUint8ListFromUrl(QString url)
{
    // The desktop has no cached network-image service to ask first: its absence sends every
    // request straight to the direct download, as a missing service does on any platform.
    try {
        auto download = _downloadImageDirectly(url);
        // Awaited inside the try, so an exception raised during the download surfaces here and
        // turns into an empty answer.
        co_return co_await std::move(download);
    } catch (...) {
        LogUtils::printLog(QStringLiteral("ImageUtils"),
                           QStringLiteral("获取图片Uint8List失败：") + zf::errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> ImageUtils::_downloadImageDirectly(QString url)
{
    QString address = url.trimmed();
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://"))) {
        // A path on the backend: exactly one "/" between the base and the path, whether the path
        // came with one or not (joined as they are, "uploads/a.png" would fall into the host).
        QString base = Api::settings().defaultBaseUrl;
        while (base.endsWith(u'/'))
            base.chop(1);
        address = base + (address.startsWith(u'/') ? QString() : QStringLiteral("/")) + address;
    }
    const QUrl parsed(address);
    // With an empty default base, "uploads/a.png" becomes "/uploads/a.png", which has no host and
    // stops here before a request is made.
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        LogUtils::printLog(QStringLiteral("ImageUtils"), QStringLiteral("直接下载图片失败，状态码：null"));
        co_return std::nullopt;
    }
    QString base = parsed.scheme() + QStringLiteral("://") + parsed.host();
    // QUrl reports -1 when the address names no port.
    if (parsed.port() != -1)
        base += u':' + QString::number(parsed.port());
    const QString path = parsed.path().isEmpty() ? QStringLiteral("/") : parsed.path();
    QVariantMap query;
    // insert replaces an existing key, so a repeated name keeps its last value: "a=1&a=2" yields
    // a=2.
    for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded))
        query.insert(key, value);
    RequestOptions options;
    options.baseUrl = base;
    auto request = httpUtils().getBytes(path, options, query, std::chrono::seconds(10));
    const HttpResponse<QByteArray> response = co_await std::move(request);
    // An empty body counts as a failure even with status 200, so a returned array holds at least
    // one byte.
    if (response.statusCode == 200 && response.data && !response.data->isEmpty())
        co_return *response.data;
    LogUtils::printLog(QStringLiteral("ImageUtils"),
                       QStringLiteral("直接下载图片失败，状态码：")
                           + (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
    co_return std::nullopt;
}
