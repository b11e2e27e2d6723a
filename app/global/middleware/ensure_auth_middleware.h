#pragma once

#include "router.h"

// Keeps signed-out users away from a route that needs an account: they are sent to "/login" with
// the location they asked for in the query key "then" ("/login?then=%2Ftranslate%3Ftext%3Dabc").
// Signed-in users pass.
class EnsureAuthMiddleware : public zf::Middleware
{
public:
    // The route to open instead of `location` (its path with its query), or none to open it.
    QCoro::Task<std::optional<QString>> redirectDelegate(const QString &location);
    QCoro::Task<std::optional<QString>> redirect(const QString &location) override { return redirectDelegate(location); }
};
