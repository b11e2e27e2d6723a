/*
 * Contributes the alphabet feature's one route: its page, the binding that registers the
 * controller lazily, and the controller's lookup.
 */
#include "alphabet_controller.h"
#include "alphabet_pages.h"
#include "modules/feature_module.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(alphabet)
{
    return {
        zf::RouteEntry{Routes::alphabet, AlphabetPages::AlphabetPage, {alphabetBinding()},
                       controllerOf<AlphabetController>(), {}},
    };
}
