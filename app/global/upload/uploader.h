#pragma once

#include "upload_api.h"

#include <QString>

#include <qcoro/qcorotask.h>

// A picture the user picked, checked and read: what goes to the file store.
struct CheckedPicture
{
    QByteArray content;
    QString extension; // ".jpg", ".png" or ".webp", from the decoded content
    QString mimeType;  // "image/jpeg", "image/png" or "image/webp"
};

struct UploaderResult
{
    bool success = false;
    QString url; // the stored file's address, on success
};

// Sends an avatar picture under the name "<user id>_avatar<extension>" (the installation id when
// nobody is signed in).
class Uploader
{
public:
    explicit Uploader(HttpUtils &client = ::httpUtils()) : uploadApi(client) {}

    // Successful exactly when the reply's envelope code is 2000; never throws.
    QCoro::Task<UploaderResult> uploadMobileFilesToBackEnd(CheckedPicture picture);

    UploadApi uploadApi;
};
