#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

// The backend's file store.
class UploadApi
{
public:
    static inline const QString uploadPath = QStringLiteral("/api/file/upload");

    explicit UploadApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // Posts `content` as the multipart form {"file", "fileDetail"}; the reply's data is the
    // stored file's address.
    QCoro::Task<HttpResponse<ApiResponse<QString>>> uploadFileToServer(QByteArray content, QString fileName,
                                                                       QString uploadCategory, QString mimeType);

    HttpUtils &httpUtils;
};
