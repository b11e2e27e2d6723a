/*
 * Registers a factory that builds the session's controller when it is asked for, handing it the
 * prefetched words and the daily goal, and on the way puts this session's own check in front of
 * the vocabulary controller's existing one.
 */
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
                // The other sessions answer for their own kinds.
                auto others = vocabulary->sessionMatches;
                // The previous function is captured by value because this assignment replaces it;
                // without one, kinds other than 0 get false.
                vocabulary->sessionMatches = [others](int kind, const QString &bookId, bool isReviewMode, bool isSentence) {
                    if (kind != 0)
                        return others ? others(kind, bookId, isReviewMode, isSentence) : false;
                    // Looked up on each call rather than captured, since this function is held by
                    // the vocabulary controller and may outlive the session.
                    auto *session = zf::Container::instance().tryFind<TraditionalLearningController>();
                    return session && session->bookId() == bookId && session->isReviewMode() == isReviewMode;
                };
            }
            return std::make_unique<TraditionalLearningController>(std::move(prefetched), LearningGoalService::getDailyGoal());
        });
    });
}
