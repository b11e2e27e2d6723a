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
            // The other sessions answer for their own kinds.
            auto others = vocabulary->sessionMatches;
            vocabulary->sessionMatches = [others](int kind, const QString &bookId, bool isReviewMode, bool isSentence) {
                if (kind != 2)
                    return others ? others(kind, bookId, isReviewMode, isSentence) : false;
                auto *session = zf::Container::instance().tryFind<ProgressiveLearningController>();
                return session && session->vocabularyBookId() == bookId && session->isReviewMode() == isReviewMode;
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
