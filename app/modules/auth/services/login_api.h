#pragma once

#include "base/bean/user_beans.h"
#include "base/controller/base_controller.h"
#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The backend's account endpoints: sign-in, registration, verification codes and the password
// reset. Keeps no state; each controller that needs it makes its own over the shared client.
class LoginApi
{
public:
    using UserReply = HttpResponse<ApiResponse<UserInfoBean>>;
    using HintReply = HttpResponse<ApiResponse<Json>>;

    explicit LoginApi(HttpUtils &client = HttpUtils::_instance()) : m_client(client) {}

    QCoro::Task<UserReply> login(LoginType type, QString email, QString password);
    // ("register" is a C++ keyword.)
    QCoro::Task<UserReply> registerAccount(std::optional<QString> avatar, QString code, QString email,
                                           QString inviteCode, std::optional<QString> inviteMakeUpChallengeId,
                                           std::optional<QString> inviteMakeUpDate, QString nickname,
                                           QString password);
    QCoro::Task<HintReply> sendCode(QString email);
    // The code travels as an integer: its decimal value, or 0 for a text that is not one.
    QCoro::Task<HintReply> modifyPassword(QString code, QString email, QString password);

    // The request bodies, keys in the order the backend expects them.
    static Json loginBody(LoginType type, const QString &email, const QString &password);
    static Json registerBody(const std::optional<QString> &avatar, const QString &code, const QString &email,
                             const QString &inviteCode, const std::optional<QString> &inviteMakeUpChallengeId,
                             const std::optional<QString> &inviteMakeUpDate, const QString &nickname,
                             const QString &password);
    static Json modifyPasswordBody(const QString &code, const QString &email, const QString &password);

private:
    HttpUtils &m_client;
};
