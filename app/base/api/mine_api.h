#pragma once

#include "base/bean/user_beans.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The signed-in user's account requests, over the shared client: the user record, the change of
// e-mail, the inviter's code and the profile update. Replies go back unjudged.
class MineApi
{
public:
    static inline const QString userInfoPath = QStringLiteral("/api/auth/userInfo");
    static inline const QString changeEmailPath = QStringLiteral("/api/auth/changeEmail");
    static inline const QString bindInviteCodePath = QStringLiteral("/api/auth/bindInviteCode");
    static inline const QString updateInfoPath = QStringLiteral("/api/auth/updateInfo");

    explicit MineApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // Writes the editable profile fields: "avatar" and "phone" only when given and not empty,
    // "nickname" always, "gender" (a UserGender position) when given. The reply as it comes; the
    // caller judges it.
    QCoro::Task<HttpResponse<BaseModel>> updateUserInfo(std::optional<QString> avatar, std::optional<int> gender, QString nickname,
                                                        std::optional<QString> phone = std::nullopt);

    // GET with neither body nor query.
    QCoro::Task<HttpResponse<ApiResponse<UserInfoBean>>> queryUserInfo();
    // "newEmail" and "code" always; each password only when given and not empty (an account
    // signed in through another service has none).
    QCoro::Task<HttpResponse<ApiResponse<Json>>> changeEmail(int code, QString newEmail, std::optional<QString> newPassword = std::nullopt,
                                                           std::optional<QString> password = std::nullopt);
    // The code is sent trimmed of surrounding white space.
    QCoro::Task<HttpResponse<ApiResponse<Json>>> bindInviteCode(QString inviteCode);

    static Json changeEmailBody(int code, const QString &newEmail, const std::optional<QString> &newPassword,
                                const std::optional<QString> &password);
    static Json bindInviteCodeBody(const QString &inviteCode);
    static Json updateInfoBody(const std::optional<QString> &avatar, const std::optional<int> &gender, const QString &nickname,
                               const std::optional<QString> &phone);

    HttpUtils &httpUtils;
};
