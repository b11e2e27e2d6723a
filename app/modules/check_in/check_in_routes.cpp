#include "base/controller/controller_of.h"
#include "check_in_controller.h"
#include "check_in_pages.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "past_activity_records_controller.h"

// The check-in page and the history of challenges, each with its controller for the time its
// route is on the stack.
ZORKAMO_FEATURE_ROUTES(check_in)
{
    return {
        zf::RouteEntry{Routes::checkIn, CheckInPages::CheckInPage, {checkInBinding()}, controllerOf<CheckInController>(), {}},
        zf::RouteEntry{Routes::pastActivityRecords, CheckInPages::PastActivityRecordsPage, {pastActivityRecordsBinding()},
                       controllerOf<PastActivityRecordsController>(), {}},
    };
}
