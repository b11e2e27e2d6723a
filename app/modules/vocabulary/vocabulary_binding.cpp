#include "vocabulary_binding.h"

#include "modules/favorites/favorite_word_service.h"

#include "container.h"

#include <QJSEngine>

VocabularyController *VocabularyBinding::registerController()
{
    auto &container = zf::Container::instance();
    if (auto *existing = container.tryFind<VocabularyController>())
        return existing;
    return container.put<VocabularyController>(std::make_unique<VocabularyController>(), QString(), true);
}

void VocabularyBinding::dependencies()
{
    registerController();
    // The favourite state serves the whole application: registered for the process, not for
    // this route.
    FavoriteWordService::registerOnce();
    // The own word books' controller is registered by its module when one of its pages opens
    // (CustomWordbookController::registerOnce), and made again there after removal.
}

std::shared_ptr<zf::Binding> vocabularyBinding() { return std::make_shared<VocabularyBinding>(); }

VocabularyController *VocabularyHome::controller() const
{
    auto *controller = VocabularyBinding::registerController();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
