#include "delete_account_flow.h"
#include "study_settings_controller.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "global/middleware/ensure_auth_middleware.h"
#include "modules/feature_module.h"
#include "study_settings_pages.h"

#include "container.h"

namespace {

// The deletion flow's answers live as long as its page.
std::shared_ptr<zf::Binding> deleteAccountFlowBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<DeleteAccountFlowController>(
            [] { return std::make_unique<DeleteAccountFlowController>(); });
    });
}

} // namespace

// The study settings page, and the account deletion flow behind the sign-in middleware.
ZORKAMO_FEATURE_ROUTES(study_settings)
{
    return {
        zf::RouteEntry{Routes::studySettings, StudySettingsPages::StudySettingsPage, {studySettingsBinding()},
                       controllerOf<StudySettingsController>(), {}},
        zf::RouteEntry{Routes::deleteAccountFlow,
                       StudySettingsPages::DeleteAccountFlowPage,
                       {deleteAccountFlowBinding()},
                       controllerOf<DeleteAccountFlowController>(),
                       {std::make_shared<EnsureAuthMiddleware>()}},
    };
}
