#include "auth_pages.h"
#include "config/app_routes.h"
#include "modules/auth/auth_binding.h"
#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/feature_module.h"

#include "container.h"

namespace {

template<typename T>
std::function<QObject *()> found()
{
    return [] { return static_cast<QObject *>(zf::Container::instance().find<T>()); };
}

} // namespace

ZORKAMO_FEATURE_ROUTES(auth)
{
    return {
        zf::RouteEntry{Routes::login, AuthPages::LoginPage, {authBinding()}, found<LoginController>(), {}},
        zf::RouteEntry{Routes::registerPage, AuthPages::widgets_register_RegisterPage, {authBinding()},
                       found<RegisterController>(), {}},
        zf::RouteEntry{Routes::retrievePw, AuthPages::ForgotPasswordPage, {authBinding()},
                       found<ForgotPasswordController>(), {}},
    };
}
