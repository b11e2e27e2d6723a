#include "slash_reply.h"

#include "utils/toast_utils.h"

bool acceptSlashReply(const HttpResponse<BaseModel> &response)
{
    if (response.statusCode.value_or(0) != 200 || !response.data) {
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        return false;
    }
    if (!response.data->hasCode(2000)) {
        const QString message = response.data->message.value_or(QString());
        ToastUtils::showError(message.isEmpty() ? QStringLiteral("斩词失败") : message);
        return false;
    }
    return true;
}
