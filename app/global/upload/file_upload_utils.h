#pragma once

#include "base/model/base_model.h"

#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;
struct CheckedPicture;

// A file as the platform's file picker gives it.
struct PickedFile
{
    QString name;
    QString path;
    std::optional<QString> mimeType{};
};

struct ImageStorageInfo
{
    QString backendStorageUrl;
    double width = 0;
    double height = 0;
    QString fileSize; // megabytes with exactly two decimals

    // {"backendStorageUrl", "width", "height", "fileSize"}, in this order.
    Json toJson() const;
};

// The outcome of an upload: status 0 "Upload Success" with the storage, or -1 "Upload Failed".
struct ImgUrlBean
{
    int status = -1;
    QString msg = QStringLiteral("Upload Failed");
    std::optional<ImageStorageInfo> storage{};

    // {"status", "msg", "storage"} in this order; "storage" null on failure.
    Json toJson() const;

    static ImgUrlBean failed() { return {}; }
};

// Uploads avatar pictures. Only a file below 3 MiB whose content decodes as a jpeg, png or webp
// picture is sent; the name and type sent come from the decoded content, not from the picked
// file's name, which the user chooses: a page or script named like a picture would otherwise be
// stored as the avatar under whatever extension and type its name gave it. Such a file is refused
// before anything is sent, with the upload's failure toast, and never throws to the caller.
class FileUploadUtils
{
public:
    static constexpr qint64 maxFileBytes = 3 * 1024 * 1024; // refused from this size on

    // `filePath` is the local file to send; `picked` is what the picker said about it. Never
    // throws: failures come back as status -1, after a toast ("文件太大了" or "上传失败").
    static QCoro::Task<ImgUrlBean> uploadFile(QString filePath, PickedFile picked);
    // The same through another client (tests).
    static QCoro::Task<ImgUrlBean> uploadFile(QString filePath, PickedFile picked, HttpUtils &client);

    // The picture in `content` when it decodes as jpeg, png or webp, with its pixel size.
    static std::optional<std::pair<CheckedPicture, QSize>> checkPicture(const QByteArray &content);
};
