/*
 * Opens a route when the registered AuthService reports a signed-in user; a missing service counts
 * as signed out.
 */
#include "ensure_auth_middleware.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"

QCoro::Task<std::optional<QString>> EnsureAuthMiddleware::redirectDelegate(const QString &location)
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    if (auth && auth->isLoggedIn.value())
        co_return std::nullopt;
    co_return Routes::loginThen(location);
}
