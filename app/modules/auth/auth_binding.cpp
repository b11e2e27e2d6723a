/*
 * Fills the container with the three sign-in controllers, testing each type on its own, so one
 * that is missing is added without replacing the others.
 */
#include "auth_binding.h"

#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"

#include "container.h"

void AuthBinding::dependencies()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<LoginController>())
        container.put<LoginController>(std::make_unique<LoginController>());
    if (!container.isRegistered<RegisterController>())
        container.put<RegisterController>(std::make_unique<RegisterController>());
    if (!container.isRegistered<ForgotPasswordController>())
        container.put<ForgotPasswordController>(std::make_unique<ForgotPasswordController>());
}

// Makes a new binding object on each call; what routes share is the container's controllers.
std::shared_ptr<zf::Binding> authBinding() { return std::make_shared<AuthBinding>(); }
