/*
 * Puts lazy factories for the two quest controllers into the shared container, so opening a route
 * registers a controller without constructing it.
 */
#include "quest_bindings.h"

#include "quest_learning_controller.h"
#include "quest_map_controller.h"

#include "container.h"

void QuestMapBinding::dependencies()
{
    zf::Container::instance().lazyPut<QuestMapController>([] { return std::make_unique<QuestMapController>(); });
}

void QuestLearningBinding::dependencies()
{
    zf::Container::instance().lazyPut<QuestLearningController>(
        [] { return std::make_unique<QuestLearningController>(); });
}
