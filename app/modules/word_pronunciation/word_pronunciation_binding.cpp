/*
 * Gives QML a way to one shared controller kept in the dependency container, registering it on
 * demand.
 */
#include "word_pronunciation_binding.h"

#include "container.h"

#include <QJSEngine>

void WordPronunciationBinding::dependencies()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<WordPronunciationController>())
        container.lazyPut<WordPronunciationController>([] { return std::make_unique<WordPronunciationController>(); },
                                                       QString(), true);
}

WordPronunciationController *WordPronunciationBinding::controller()
{
    auto &container = zf::Container::instance();
    // The container is asked at each call and no pointer is kept, so a controller removed in
    // between is registered again here.
    if (!container.isRegistered<WordPronunciationController>())
        WordPronunciationBinding().dependencies();
    return container.find<WordPronunciationController>();
}

WordPronunciationController *WordPronunciation::controller() const
{
    auto *controller = WordPronunciationBinding::controller();
    // Keeps the JavaScript garbage collector from deleting an object that the container holds.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
