/*
 * Ties the splash route to its page and controller binding.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/splash/splash_controller.h"
#include "splash_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(splash)
{
    // The lookup is optional because the hand-over deletes the controller.
    return {
        zf::RouteEntry{Routes::splash, SplashPages::SplashPage, {splashBinding()},
                       controllerOf<SplashController>(ControllerLookup::optional),
                       {}, true},
    };
}
