#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/splash/splash_controller.h"
#include "splash_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(splash)
{
    return {
        zf::RouteEntry{Routes::splash, SplashPages::SplashPage, {splashBinding()},
                       [] { return static_cast<QObject *>(zf::Container::instance().tryFind<SplashController>()); },
                       {}},
    };
}
