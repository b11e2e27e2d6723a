/*
 * Checks a picked picture, sends it to the backend's file store and turns the outcome into an
 * ImgUrlBean. uploadFile reads the file, checkPicture decides by decoding whether it may go out
 * and supplies its extension, type and pixel size, and Uploader sends it. Refusals and failures
 * both show a toast and return the failed bean.
 */
#include "file_upload_utils.h"

#include "base/bean/bean_fields.h"

#include "uploader.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

const QString kTag = QStringLiteral("FileUploadUtils");

struct PictureKind
{
    const char *format; // as the image reader names it
    const char *extension;
    const char *mimeType;
};
// The accepted formats. The extension and type that are sent come from the matching row, so a new
// format needs all three values here.
constexpr PictureKind kAccepted[] = {
    {"jpeg", ".jpg", "image/jpeg"},
    {"png", ".png", "image/png"},
    {"webp", ".webp", "image/webp"},
};

using bean_json::field;

constexpr bean_json::BeanFields imageStorageFields{
    "ImageStorageInfo",
    field("backendStorageUrl", &ImageStorageInfo::backendStorageUrl),
    field("width", &ImageStorageInfo::width),
    field("height", &ImageStorageInfo::height),
    field("fileSize", &ImageStorageInfo::fileSize),
};

constexpr bean_json::BeanFields imgUrlFields{
    "ImgUrlBean",
    field("status", &ImgUrlBean::status),
    field("msg", &ImgUrlBean::msg),
    field("storage", &ImgUrlBean::storage),
};

} // namespace

Json ImageStorageInfo::toJson() const { return bean_json::encodeFields(*this, imageStorageFields); }

Json ImgUrlBean::toJson() const { return bean_json::encodeFields(*this, imgUrlFields); }

std::optional<std::pair<CheckedPicture, QSize>> FileUploadUtils::checkPicture(const QByteArray &content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Asked before read(), with detection by content switched on. Unrecognised content gives an
    // empty name, which matches no row and ends in nullopt.
    const QByteArray format = reader.format();
    for (const PictureKind &kind : kAccepted) {
        if (format != kind.format)
            continue;
        // A recognised format is not enough: the content must also decode to an image, which
        // supplies the pixel size as well.
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        return std::pair{CheckedPicture{content, QString::fromLatin1(kind.extension), QString::fromLatin1(kind.mimeType)},
                         image.size()};
    }
    return std::nullopt;
}

QCoro::Task<ImgUrlBean> FileUploadUtils::uploadFile(QString filePath, PickedFile picked)
{
    co_return co_await uploadFile(std::move(filePath), std::move(picked), httpUtils());
}

QCoro::Task<ImgUrlBean> FileUploadUtils::uploadFile(QString filePath, PickedFile picked, HttpUtils &client)
{
    std::exception_ptr failure;
    try {
        QFile file(filePath);
        const qint64 length = file.size();
        if (length >= maxFileBytes) {
            ToastUtils::showWarning(QStringLiteral("文件太大了"));
            co_return ImgUrlBean::failed();
        }
        // Read at most the limit, so a file that grew since its size was taken cannot slip past it.
        QByteArray content;
        // A file that cannot be opened leaves the content empty. checkPicture then finds no
        // picture in it, so this case ends in the ordinary failure toast.
        if (file.open(QIODevice::ReadOnly))
            content = file.read(maxFileBytes);
        // A read that returns the full 3145728 bytes means the file has reached the limit, so it
        // is refused without being decoded.
        auto picture = content.size() < maxFileBytes ? checkPicture(content) : std::nullopt;
        if (!picture) {
            LogUtils::printLog(kTag, QStringLiteral("不是可解码的图片: ") + picked.name);
            ToastUtils::showError(QStringLiteral("上传失败"));
            co_return ImgUrlBean::failed();
        }
        const QSize size = picture->second;
        // Taken before the content is moved into the upload. The result reports it in megabytes:
        // 1572864 bytes become "1.50".
        const qint64 sentBytes = picture->first.content.size();
        Uploader uploader(client);
        const UploaderResult result = co_await uploader.uploadMobileFilesToBackEnd(std::move(picture->first));
        if (result.success) {
            co_return ImgUrlBean{0, QStringLiteral("Upload Success"),
                                 ImageStorageInfo{result.url, double(size.width()), double(size.height()),
                                                  QString::number(double(sentBytes) / 1048576.0, 'f', 2)}};
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An upload that was answered without success also comes here, with no exception to log, and
    // shares the toast and the failed bean below.
    if (failure)
        LogUtils::printLog(kTag, QStringLiteral("上传失败: ") + zf::errorText(failure));
    ToastUtils::showError(QStringLiteral("上传失败"));
    co_return ImgUrlBean::failed();
}
