#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The account requests of the me tab, over the shared client.
class MineApi
{
public:
    static inline const QString updateInfoPath = QStringLiteral("/api/auth/updateInfo");

    explicit MineApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // Writes the editable profile fields: "avatar" and "phone" only when given and not empty,
    // "nickname" always, "gender" (a UserGender position) when given. The reply as it comes; the
    // caller judges it.
    QCoro::Task<HttpResponse<BaseModel>> updateUserInfo(std::optional<QString> avatar, std::optional<int> gender, QString nickname,
                                                        std::optional<QString> phone = std::nullopt);

    static Json updateInfoBody(const std::optional<QString> &avatar, const std::optional<int> &gender, const QString &nickname,
                               const std::optional<QString> &phone);

    HttpUtils &httpUtils;
};
