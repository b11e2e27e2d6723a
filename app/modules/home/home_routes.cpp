#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "home_pages.h"
#include "modules/feature_module.h"
#include "modules/home/home_controller.h"
#include "modules/home/feeds/feeds_controller.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/reading/reading_controller.h"
#include "modules/vocabulary/vocabulary_binding.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(home)
{
    return {
        zf::RouteEntry{Routes::home, HomePages::HomePage, {homeBinding(), feedsBinding(), readingBinding(), vocabularyBinding(), dictionaryBinding()},
                       controllerOf<HomeController>(),
                       {}},
    };
}
