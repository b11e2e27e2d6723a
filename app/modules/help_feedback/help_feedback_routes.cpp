#include "help_center_controller.h"
#include "help_feedback_pages.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"

// The help centre with its controller (and the feedback pages' controller) for the time its route
// is on the stack; the feedback pages are pushed from it.
ZORKAMO_FEATURE_ROUTES(help_feedback)
{
    return {zf::RouteEntry{Routes::help, HelpFeedbackPages::HelpCenterPage, {helpCenterBinding()},
                           controllerOf<HelpCenterController>(), {}}};
}
