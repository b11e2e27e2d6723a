/*
 * Supplies the feature's two route entries, the map and the lesson, each tying a route name to its
 * page, to one binding object made along with the entry, and to its controller's type.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "quest_bindings.h"
#include "quest_learning_controller.h"
#include "quest_map_controller.h"
#include "quest_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(quest)
{
    return {
        zf::RouteEntry{Routes::questMap, QuestPages::QuestMapPage, {std::make_shared<QuestMapBinding>()},
                       controllerOf<QuestMapController>(),
                       {}},
        zf::RouteEntry{Routes::questLearning, QuestPages::QuestLearningPage, {std::make_shared<QuestLearningBinding>()},
                       controllerOf<QuestLearningController>(),
                       {}},
    };
}
