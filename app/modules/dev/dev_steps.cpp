#include "dev_controller.h"

#include "modules/feature_module.h"
#include "modules/settings/about/about_controller.h"

// The about page opens the developer page directly once its access code was accepted.
ZORKAMO_FEATURE_STEPS(dev)
{
    return {.startUp = [] { AboutController::developerPage() = [] { DevPageWithBinding::open(); }; }};
}
