/*
 * Builds the multipart upload request: the file itself plus a JSON text describing it, posted
 * through the shared HTTP client.
 */
#include "upload_api.h"

QCoro::Task<HttpResponse<ApiResponse<QString>>> UploadApi::uploadFileToServer(QByteArray content, QString fileName,
                                                                              QString uploadCategory, QString mimeType)
{
    // The name and type appear twice in the request, here and on the file part, and both come from
    // the same arguments so that they agree.
    Json detail = Json::object();
    detail["fileName"] = fileName.toStdString();
    detail["uploadCategory"] = uploadCategory.toStdString();
    detail["duration"] = 0;
    detail["aspectRatio"] = 0.0;
    detail["mime"] = mimeType.toStdString();

    FormData form;
    form.files.append(FormData::File{QStringLiteral("file"), fileName, std::move(content), mimeType});
    form.fields.append({QStringLiteral("fileDetail"), QString::fromStdString(detail.dump())});
    PostArgs<ApiResponse<QString>> args;
    // The reply's payload is a plain string, so the decoder reads it as one.
    args.decoder = [](const Json &json) { return StringModelFactory::fromJson(json); };
    const PostBody body(std::move(form));
    co_return co_await httpUtils.post(uploadPath, body, std::move(args));
}
