#include "dictionary_binding.h"

#include "config/app_routes.h"
#include "controllers/dictionary_result_controller.h"
#include "dictionary_controller.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/feature_module.h"

#include "base/controller/controller_of.h"
#include "base/http_utils.h"
#include "container.h"
#include "dictionary_pages.h"

void DictionaryBinding::dependencies()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<DictionaryController>())
        container.put<DictionaryController>(std::make_unique<DictionaryController>(), {}, true);
    if (!container.isRegistered<DictionaryResultController>())
        container.put<DictionaryResultController>(std::make_unique<DictionaryResultController>(), {}, true);
    FavoriteWordApi *api = container.tryFind<FavoriteWordApi>();
    if (!api)
        api = container.put<FavoriteWordApi>(std::make_unique<FavoriteWordApi>(httpUtils()));
    if (!container.isRegistered<FavoriteWordService>())
        container.put<FavoriteWordService>(std::make_unique<FavoriteWordService>(*api));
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
