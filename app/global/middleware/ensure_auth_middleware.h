#pragma once

#include "router.h"

// Keeps signed-out users away from a route that needs an account: they are sent to "/login" with
// the location they asked for in the query key "then" ("/login?then=%2Ftranslate%3Ftext%3Dabc").
// Signed-in users pass.
class EnsureAuthMiddleware : public zf::Middleware
{
public:
    QCoro::Task<std::optional<QString>> redirect(const QString &location) override;
};
