#include "favorite_words_controller.h"

#include "modules/feature_module.h"

// Sign-out removes the favourites page's controllers, so the next visit starts afresh.
ZORKAMO_FEATURE_STEPS(favorites)
{
    return {.removeControllers = {{.rank = FeatureSteps::favoritesRemoval, .remove = FeatureSteps::remover<FavoriteCategoryController>()},
                                  {.rank = FeatureSteps::favoritesRemoval, .remove = FeatureSteps::remover<FavoriteWordsController>()}}};
}
