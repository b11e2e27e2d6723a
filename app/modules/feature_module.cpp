#include "feature_module.h"

namespace {

// Sign-in and sign-out, a layer below the modules, run their steps through FeatureSteps.
[[maybe_unused]] const bool stepsProvided = (FeatureSteps::provideForAll(&FeatureModule::orderedSteps), true);

} // namespace

const FeatureModule *FeatureModule::find(std::string_view name)
{
    for (const FeatureModule &module : all()) {
        if (name == module.name)
            return &module;
    }
    return nullptr;
}

std::vector<FeatureSteps> FeatureModule::orderedSteps()
{
    std::vector<std::pair<QString, FeatureSteps>> named;
    for (const FeatureModule &module : all()) {
        if (module.steps)
            named.emplace_back(QString::fromLatin1(module.name), module.steps());
    }
    return FeatureSteps::inOrder(std::move(named));
}
