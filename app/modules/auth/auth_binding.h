#pragma once

#include "router.h"

#include <memory>

// The binding the routes "/login", "/register" and "/retrievePw" share: it registers one
// LoginController, RegisterController and ForgotPasswordController (each with its own LoginApi),
// in that order, started at once. A controller already registered stays, so the pages opened
// from the sign-in page work with the controllers made for "/login" until that route closes.
class AuthBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> authBinding();
