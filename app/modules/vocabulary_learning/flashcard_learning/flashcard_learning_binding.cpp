/*
 * Registers how the flash-card services and the controller are made; nothing is built until it is
 * first asked for. Making the controller also puts a new check in front of the vocabulary
 * controller's sessionMatches, which passes other kinds of session on to the check that was there
 * before.
 */
#include "flashcard_learning_binding.h"

#include "flashcard_controller.h"

#include "modules/vocabulary/vocabulary_controller.h"

#include "container.h"

namespace {

constexpr int kFlashcardKind = 1;

} // namespace

void FlashcardLearningBinding::dependencies()
{
    auto &container = zf::Container::instance();
    container.lazyPut<FlashcardBrainwashService>([] { return std::make_unique<FlashcardBrainwashService>(); });
    container.lazyPut<FlashcardAudioService>([] { return std::make_unique<FlashcardAudioService>(); });
    container.lazyPut<FlashcardLearningStatsService>([] { return std::make_unique<FlashcardLearningStatsService>(); });
    container.lazyPut<FlashcardController>([] {
        if (auto *vocabulary = zf::Container::instance().tryFind<VocabularyController>()) {
            // The other sessions answer for their own kinds.
            auto others = vocabulary->sessionMatches;
            // The earlier handler is captured by value, so it survives the assignment that
            // replaces it. If there was none, other kinds get false.
            vocabulary->sessionMatches = [others](int kind, const QString &book, bool isReview, bool isSentence) {
                if (kind != kFlashcardKind)
                    return others ? others(kind, book, isReview, isSentence) : false;
                // Looked up at each call and not captured, so the handler holds no pointer to a
                // controller that may be gone by then.
                auto *session = zf::Container::instance().tryFind<FlashcardController>();
                // Book, review flag and sentence flag must all agree; the same book in another
                // mode is no match.
                return session && session->bookId() == book && session->isReviewMode() == isReview
                    && session->isSentenceMode() == isSentence;
            };
        }
        // The route's arguments reach it once the route is on the stack.
        return std::make_unique<FlashcardController>();
    });
}

std::shared_ptr<zf::Binding> flashcardLearningBinding() { return std::make_shared<FlashcardLearningBinding>(); }
