/*
 * Ties the favourites route to its page, to the binding that registers its services and
 * controller, and to that controller's type.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "favorite_words_controller.h"
#include "favorites_pages.h"
#include "modules/feature_module.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(favorites)
{
    return {
        zf::RouteEntry{Routes::favorites, FavoritesPages::FavoriteWordsPage, {std::make_shared<FavoritesBinding>()},
                       controllerOf<FavoriteWordsController>(),
                       {}},
    };
}
