#include "dev_controller.h"
#include "dev_pages.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"

// "/dev": the developer page with its controller, behind the gate of the about page's access code.
ZORKAMO_FEATURE_ROUTES(dev)
{
    return {zf::RouteEntry{Routes::dev, DevPages::DevPage, {devBinding()}, controllerOf<DevController>(), {developerGate()}}};
}
