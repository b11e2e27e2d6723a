/*
 * Sorts feature steps into running order and fetches the full list through a replaceable function
 * pointer.
 */
#include "feature_steps.h"

#include <algorithm>

namespace {

// Constant-initialized, so a source provided while the program loads is not overwritten.
std::vector<FeatureSteps> (*allModulesSource)() = nullptr;

} // namespace

std::vector<FeatureSteps> FeatureSteps::inOrder(std::vector<std::pair<QString, FeatureSteps>> named)
{
    // Modules b (0), a (0) and z (-1) become z, a, b.
    std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        return a.second.order != b.second.order ? a.second.order < b.second.order : a.first < b.first;
    });
    std::vector<FeatureSteps> steps;
    steps.reserve(named.size());
    for (auto &entry : named)
        steps.push_back(std::move(entry.second));
    return steps;
}

std::vector<FeatureSteps> FeatureSteps::ofAllModules()
{
    // The source is called afresh each time; nothing is cached here.
    return allModulesSource ? allModulesSource() : std::vector<FeatureSteps>{};
}

void FeatureSteps::provideForAll(std::vector<FeatureSteps> (*source)()) { allModulesSource = source; }
