#include "learning_statistics_controller.h"
#include "record/learning_record_controller.h"
#include "record/word_detail_controller.h"

#include "modules/feature_module.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Listens for the end of a learning session for the life of the process.
zf::Worker &learningListener()
{
    static zf::Worker worker;
    return worker;
}

} // namespace

// Learning that ends drops the statistics kept in memory, so the next look shows the new
// figures, and lowers the flag again half a second later (as the statistics page does while it is
// open): a flag left raised would make every later raise no change, and the me tab, the learning
// record and the statistics would never hear of the sessions that follow. Sign-out clears the leaving user's leaderboard page, rank history and day records by
// the id captured before the session ended, drops every memory cache and removes the pages'
// controllers (the statistics, the learning record and its word detail); sign-in starts from an empty memory cache too.
ZORKAMO_FEATURE_STEPS(learning_statistics)
{
    return {
        .startUp =
            [] {
                auto *flag = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
                if (!flag)
                    return;
                learningListener() = zf::ever<bool>(flag->bindable(), [](const bool &completed) {
                    if (!completed)
                        return;
                    LearningStatisticsService::instance().clearCache();
                    zf::Clock::instance().singleShot(500ms, [] {
                        if (auto *raised = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
                            raised->setValue(false);
                    });
                });
            },
        // Caches emptied, no word books loaded: nothing for sign-in's word-book line.
        .refreshAfterSignIn = []() -> QCoro::Task<bool> {
            LearningStatisticsService::instance().clearCache();
            InviteRankingService::instance().clearAllCache();
            co_return false;
        },
        .clearCaches =
            [](const QString &signedOutUserId) {
                LearningStatisticsService::instance().clearCache();
                InviteRankingService::instance().clearAllCache();
                LeaderboardService::instance().clearAllCache(signedOutUserId);
                LearningStatisticsService::instance().clearLocalStorage(signedOutUserId);
            },
        // The detail page leans on the record's controller: it goes first.
        .removeControllers = {{.rank = FeatureSteps::learningRecordRemoval, .remove = FeatureSteps::remover<WordDetailController>()},
                              {.rank = FeatureSteps::learningRecordRemoval, .remove = FeatureSteps::remover<LearningRecordController>()},
                              {.rank = FeatureSteps::statisticsRemoval, .remove = FeatureSteps::remover<LearningStatisticsController>()}},
    };
}
