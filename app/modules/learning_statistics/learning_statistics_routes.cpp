/*
 * Gives the app's router the feature's three pages, each entry tying a path to its page, the
 * bindings that register its controllers and the lookup that finds the page's own controller. The
 * record binding stands in both the list's and the detail page's entries, so the detail page finds
 * LearningRecordController registered as well as its own.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "learning_statistics_pages.h"
#include "modules/feature_module.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/record/learning_record_controller.h"
#include "modules/learning_statistics/record/word_detail_controller.h"

ZORKAMO_FEATURE_ROUTES(learning_statistics)
{
    return {
        zf::RouteEntry{Routes::learningStatistics, LearningStatisticsPages::LearningStatisticsPage, {learningStatisticsBinding()},
                       controllerOf<LearningStatisticsController>(),
                       {}},
        zf::RouteEntry{Routes::learningRecord, LearningStatisticsPages::record_LearningRecordPage, {learningRecordBinding()},
                       controllerOf<LearningRecordController>(),
                       {}},
        // The detail page shares the list's controller: its words, paging and current word.
        zf::RouteEntry{Routes::learningRecordDetail, LearningStatisticsPages::record_WordDetailPage,
                       {learningRecordBinding(), wordDetailBinding()}, controllerOf<WordDetailController>(),
                       {}},
    };
}
