#include "dialect_map_controller.h"
#include "dialect_map_pages.h"
#include "modules/feature_module.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(dialect_map)
{
    return {
        zf::RouteEntry{Routes::dialectMap, DialectMapPages::DialectMapPage, {dialectMapBinding()},
                       controllerOf<DialectMapController>(), {}},
    };
}
