#include "invite_controller.h"
#include "invite_pages.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"

// The invitation page with its controller for the time its route is on the stack.
ZORKAMO_FEATURE_ROUTES(invite)
{
    return {zf::RouteEntry{Routes::invite, InvitePages::InvitePage, {inviteBinding()}, controllerOf<InviteController>(), {}}};
}
