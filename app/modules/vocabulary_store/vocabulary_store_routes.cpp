#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "store/vocabulary_store_controller.h"
#include "vocabulary_store_pages.h"

#include "container.h"
#include "router.h"

ZORKAMO_FEATURE_ROUTES(vocabulary_store)
{
    return {
        zf::RouteEntry{Routes::vocabularyStore, VocabularyStorePages::store_VocabularyStorePage,
                       {std::make_shared<VocabularyStoreBinding>()},
                       [] { return static_cast<QObject *>(zf::Container::instance().find<VocabularyStoreController>()); },
                       {}},
    };
}
