#include "slash_reply.h"

#include "utils/toast_utils.h"

bool acceptSlashReply(const HttpResponse<BaseModel> &response)
{
    if (response.statusCode.value_or(0) != 200) {
        ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
        return false;
    }
    // The server answered: a body that is no envelope is a refusal without a message of its own.
    if (!response.data || !response.data->hasCode(2000)) {
        const QString message = response.data ? response.data->message.value_or(QString()) : QString();
        ToastUtils::showError(message.isEmpty() ? QStringLiteral("斩词失败") : message);
        return false;
    }
    return true;
}
