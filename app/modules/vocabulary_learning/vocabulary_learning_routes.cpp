/*
 * Registers the routes of the learning feature, pairing each route name with its page, the binding
 * that sets up its dependencies and the type of its controller. Three routes use bindings defined
 * with their own learning mode. The preview route builds its page state here, from words the
 * vocabulary controller has already fetched, and hands the start of the session back to that
 * controller.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "preview/daily_learning_preview_page_state.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_binding.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_controller.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_learning_binding.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_binding.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "vocabulary_learning_pages.h"

#include "container.h"
#include "router.h"

#include <QPointer>

namespace {

// The preview of the words the vocabulary tab fetched for the session it is about to open; its
// start goes back to the tab's controller.
std::unique_ptr<DailyLearningPreviewPageState> previewOfPrefetchedWords()
{
    // The controller may not be registered. The preview is then still built, with an empty list,
    // and its start does nothing.
    auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>();
    QList<TodayWordDto> words;
    if (vocabulary) {
        if (const auto prefetched = vocabulary->prefetchedWords()) {
            words.reserve(prefetched->size());
            for (const LearningWordData &word : *prefetched)
                words.append(TodayWordDto::fromLearningWord(word));
        }
    }
    // The callback runs later, when the controller may already be destroyed, so it holds a
    // QPointer, which turns null with the object, instead of the raw pointer used above.
    QPointer<VocabularyController> guarded(vocabulary);
    return std::make_unique<DailyLearningPreviewPageState>(std::move(words), [guarded] {
        if (guarded)
            guarded->startFromPreview();
    });
}

} // namespace

ZORKAMO_FEATURE_ROUTES(vocabulary_learning)
{
    return {
        zf::RouteEntry{Routes::dailyLearningPreview, VocabularyLearningPages::preview_DailyLearningPreviewPage,
                       {zf::makeBinding([] {
                           // The function itself is handed over, not its result, so the prefetched
                           // words are read when the container calls it rather than when this list
                           // of routes is built.
                           zf::Container::instance().lazyPut<DailyLearningPreviewPageState>(previewOfPrefetchedWords);
                       })},
                       controllerOf<DailyLearningPreviewPageState>(),
                       {}},
        zf::RouteEntry{Routes::traditionalLearning, VocabularyLearningPages::traditional_learning_TraditionalLearningPage,
                       {traditionalLearningBinding()},
                       controllerOf<TraditionalLearningController>(),
                       {}},
        zf::RouteEntry{Routes::progressiveLearning, VocabularyLearningPages::progressive_learning_ProgressiveLearningPage,
                       {progressiveLearningBinding()},
                       controllerOf<ProgressiveLearningController>(),
                       {}},
        zf::RouteEntry{Routes::flashcardLearning, VocabularyLearningPages::flashcard_learning_FlashcardLearningPage,
                       {flashcardLearningBinding()},
                       controllerOf<FlashcardController>(),
                       {}},
    };
}
