#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "learning_statistics_pages.h"
#include "modules/feature_module.h"
#include "modules/learning_statistics/learning_statistics_controller.h"

ZORKAMO_FEATURE_ROUTES(learning_statistics)
{
    return {
        zf::RouteEntry{Routes::learningStatistics, LearningStatisticsPages::LearningStatisticsPage, {learningStatisticsBinding()},
                       controllerOf<LearningStatisticsController>(),
                       {}},
    };
}
