/*
 * Declares the three sign-in routes, each tying a page to the shared kind of binding and to the
 * lookup of its own controller.
 */
#include "auth_pages.h"
#include "base/controller/controller_of.h"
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
    return controllerOf<T>();
}

} // namespace

ZORKAMO_FEATURE_ROUTES(auth)
{
    // Each entry gets its own binding object, yet any of them registers all three controllers, so
    // it does not matter which route opens first.
    return {
        zf::RouteEntry{Routes::login, AuthPages::LoginPage, {authBinding()}, controllerOf<LoginController>(), {}},
        zf::RouteEntry{Routes::registerPage, AuthPages::widgets_register_RegisterPage, {authBinding()},
                       controllerOf<RegisterController>(), {}},
        zf::RouteEntry{Routes::retrievePw, AuthPages::ForgotPasswordPage, {authBinding()},
                       controllerOf<ForgotPasswordController>(), {}},
    };
}
