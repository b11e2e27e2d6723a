/*
 * Names an avatar after the user, uploads it and reduces the reply to success and address, with
 * exceptions logged and turned into a plain failure.
 */
#include "uploader.h"

#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "error_text.h"

QCoro::Task<UploaderResult> Uploader::uploadMobileFilesToBackEnd(CheckedPicture picture)
{
    std::exception_ptr failure;
    try {
        // User id "42" with a png gives "42_avatar.png".
        const QString fileName = UserManager::_instance().getUserid() + QStringLiteral("_avatar") + picture.extension;
        const HttpResponse<ApiResponse<QString>> response = co_await uploadApi.uploadFileToServer(
            std::move(picture.content), fileName, QStringLiteral("avatar"), picture.mimeType);
        // A 2000 reply without data still counts as success, with an empty address.
        if (response.data && response.data->hasCode(2000))
            co_return UploaderResult{true, response.data->data.value_or(QString())};
        co_return UploaderResult{};
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(QStringLiteral("Uploader"), QStringLiteral("上传失败: ") + zf::errorText(failure));
    co_return UploaderResult{};
}
