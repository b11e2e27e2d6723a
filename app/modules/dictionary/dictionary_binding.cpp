#include "dictionary_binding.h"

#include "config/app_routes.h"
#include "controllers/dictionary_result_controller.h"
#include "dictionary_controller.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/feature_module.h"

#include "base/controller/controller_of.h"
#include "container.h"
#include "dictionary_pages.h"

void DictionaryBinding::dependencies()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<DictionaryController>())
        container.put<DictionaryController>(std::make_unique<DictionaryController>(), {}, true);
    if (!container.isRegistered<DictionaryResultController>())
        container.put<DictionaryResultController>(std::make_unique<DictionaryResultController>(), {}, true);
    // The favourite state serves the whole application: registered for the process, not for
    // this route.
    FavoriteWordService::registerOnce();
}

std::shared_ptr<zf::Binding> dictionaryBinding()
{
    return std::make_shared<DictionaryBinding>();
}

// The dictionary page; its binding registers the controller, which looks up the word the route
// carries.
ZORKAMO_FEATURE_ROUTES(dictionary)
{
    return {
        zf::RouteEntry{Routes::dictionary, DictionaryPages::views_page_DictionaryPage, {dictionaryBinding()},
                       controllerOf<DictionaryController>(),
                       {}},
    };
}
