#include "vocabulary_binding.h"

#include "global/services/auth_service.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"

#include "base/http_utils.h"
#include "container.h"

#include <QJSEngine>

VocabularyController *VocabularyBinding::registerController()
{
    auto &container = zf::Container::instance();
    if (auto *existing = container.tryFind<VocabularyController>())
        return existing;
    auto *controller = container.put<VocabularyController>(std::make_unique<VocabularyController>(), QString(), true);
    // Sign-in refreshes the tab's books, sign-out empties them, while the controller is there.
    AuthService::userStateHooks().refreshVocabulary = []() -> QCoro::Task<bool> {
        auto *registered = zf::Container::instance().tryFind<VocabularyController>();
        if (!registered)
            co_return false;
        auto refresh = registered->refreshData();
        co_await refresh;
        co_return true;
    };
    AuthService::userStateHooks().resetVocabulary = [] {
        auto *registered = zf::Container::instance().tryFind<VocabularyController>();
        if (!registered)
            return false;
        registered->resetForUserSwitch();
        return true;
    };
    return controller;
}

void VocabularyBinding::dependencies()
{
    auto &container = zf::Container::instance();
    registerController();
    if (!container.isRegistered<FavoriteWordApi>())
        container.lazyPut<FavoriteWordApi>([] { return std::make_unique<FavoriteWordApi>(httpUtils()); });
    if (!container.isRegistered<FavoriteWordService>()) {
        container.lazyPut<FavoriteWordService>([] {
            return std::make_unique<FavoriteWordService>(*zf::Container::instance().find<FavoriteWordApi>());
        });
    }
    // [seam: the custom word-book controller joins here, lazily and made again after removal]
}

std::shared_ptr<zf::Binding> vocabularyBinding() { return std::make_shared<VocabularyBinding>(); }

VocabularyController *VocabularyHome::controller() const
{
    auto *controller = VocabularyBinding::registerController();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
