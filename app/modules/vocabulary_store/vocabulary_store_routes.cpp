/*
 * Returns the route entries of three pages, pairing each page with a way to find its controller.
 * The store and word list pages bring a binding and look their controller up by type.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "store/vocabulary_store_controller.h"
#include "word_list/wordbook_quick_review.h"
#include "word_list/wordbook_words_controller.h"
#include "vocabulary_store_pages.h"

#include "container.h"
#include "router.h"

ZORKAMO_FEATURE_ROUTES(vocabulary_store)
{
    // The quick review entry has no binding: shownController() gives the controller whose review
    // is open, or else the one the container holds.
    return {
        zf::RouteEntry{Routes::vocabularyStore, VocabularyStorePages::store_VocabularyStorePage,
                       {std::make_shared<VocabularyStoreBinding>()},
                       controllerOf<VocabularyStoreController>(),
                       {}},
        zf::RouteEntry{Routes::quickReview, VocabularyStorePages::quick_review_QuickReviewPage, {},
                       [] { return static_cast<QObject *>(WordbookQuickReview::shownController()); },
                       {}},
        zf::RouteEntry{Routes::wordbookWords, VocabularyStorePages::word_list_WordbookWordsPage,
                       {std::make_shared<WordbookWordsBinding>()},
                       controllerOf<WordbookWordsController>(),
                       {}},
    };
}
