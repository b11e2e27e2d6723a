/*
 * Looks the controller up in the container and runs the dictionary's binding only when none is
 * found, then looks once more.
 */
#include "dictionary_home.h"

#include "modules/dictionary/dictionary_binding.h"
#include "modules/dictionary/dictionary_controller.h"

#include "container.h"

DictionaryController *DictionaryHome::controller() const
{
    auto &container = zf::Container::instance();
    if (auto *controller = container.tryFind<DictionaryController>())
        return controller;
    DictionaryBinding().dependencies();
    return container.tryFind<DictionaryController>();
}
