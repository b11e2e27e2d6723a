#include "progressive_learning_binding.h"

#include "progressive_learning_controller.h"

#include "modules/vocabulary/vocabulary_controller.h"

#include "container.h"

std::shared_ptr<zf::Binding> progressiveLearningBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        std::optional<QList<LearningWordData>> prefetched;
        if (auto *vocabulary = container.tryFind<VocabularyController>()) {
            prefetched = vocabulary->consumePrefetchedWords();
            vocabulary->sessionMatches = [](int kind, const QString &bookId, bool isReviewMode, bool) {
                auto *session = zf::Container::instance().tryFind<ProgressiveLearningController>();
                return kind == 2 && session && session->vocabularyBookId() == bookId && session->isReviewMode() == isReviewMode;
            };
        }
        container.lazyPut<ProgressiveLearningController>([prefetched] {
            // The route is not on the stack yet while its bindings run: the controller reads its
            // book and kind from it once it is (before it starts).
            auto controller = std::make_unique<ProgressiveLearningController>(false, prefetched, QString());
            controller->takeSessionFromRoute();
            return controller;
        });
    });
}
