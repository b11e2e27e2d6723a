/*
 * Ties the language page's route to the binding that registers LanguageController, so the
 * controller is available by the time the page looks it up.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/switch_language/language_controller.h"
#include "switch_language_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(switch_language)
{
    return {
        zf::RouteEntry{Routes::switchLanguage, SwitchLanguagePages::LanguagePage, {languageBinding()},
                       controllerOf<LanguageController>(),
                       {}},
    };
}
