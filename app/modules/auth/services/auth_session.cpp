#include "auth_session.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"

#include "router.h"

namespace AuthSession {

std::optional<UserInfoBean> acceptedUser(const std::optional<ApiResponse<UserInfoBean>> &reply)
{
    if (!reply || !reply->hasCode(2000) || !reply->data)
        return std::nullopt;
    const std::optional<QString> &token = reply->data->sessionToken;
    if (!token || token->isEmpty())
        return std::nullopt;
    return reply->data;
}

QCoro::Task<void> signIn(UserInfoBean user)
{
    AuthService::to()->login(*user.sessionToken);
    co_await UserManager::_instance().saveLoginUserInfo(user);
    zf::Router::instance().offAll(Routes::home);
}

} // namespace AuthSession
