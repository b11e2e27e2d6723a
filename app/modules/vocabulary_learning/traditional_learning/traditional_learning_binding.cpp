#include "traditional_learning_binding.h"

#include "traditional_learning_controller.h"

#include "global/services/learning_goal_service.h"
#include "modules/vocabulary/vocabulary_controller.h"

#include "container.h"

std::shared_ptr<zf::Binding> traditionalLearningBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        container.lazyPut<TraditionalLearningController>([] {
            auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>();
            std::optional<QList<LearningWordData>> prefetched;
            if (vocabulary) {
                prefetched = vocabulary->consumePrefetchedWords();
                vocabulary->sessionMatches = [](int kind, const QString &bookId, bool isReviewMode, bool) {
                    auto *session = zf::Container::instance().tryFind<TraditionalLearningController>();
                    return kind == 0 && session && session->bookId() == bookId && session->isReviewMode() == isReviewMode;
                };
            }
            return std::make_unique<TraditionalLearningController>(std::move(prefetched), LearningGoalService::getDailyGoal());
        });
    });
}
