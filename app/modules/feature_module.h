#pragma once

#include "base/feature_steps.h"

#include "router.h"

#include <string_view>
#include <vector>

// A feature module as the application sees it: its name, the routes it declares and its steps.
// The build generates the list of every module (`zorkamo_feature()` in CMake); `AppPages` gathers
// the routes from it, the root and `AuthService` (through `FeatureSteps::ofAllModules`) run the
// steps, so adding a module needs no edit outside its folder.
struct FeatureModule
{
    const char *name;
    // Null when the module has no pages.
    std::vector<zf::RouteEntry> (*routes)();
    // Null when the module has no steps.
    FeatureSteps (*steps)();

    static const std::vector<FeatureModule> &all();
    static const FeatureModule *find(std::string_view name);
    // Every module's steps in the order they run.
    static std::vector<FeatureSteps> orderedSteps();
};

// Defines the routes of the feature module `feature` (its folder name), whose route_names.txt
// names them:
//   ZORKAMO_FEATURE_ROUTES(dictionary) { return {zf::RouteEntry{...}}; }
#define ZORKAMO_FEATURE_ROUTES(feature)                                                                                \
    extern const char zorkamoFeatureRoutesListed_##feature;                                                            \
    [[gnu::used]] static const char *const zorkamoFeatureRoutesCheck_##feature = &zorkamoFeatureRoutesListed_##feature; \
    std::vector<zf::RouteEntry> zorkamoFeatureRoutes_##feature()

// Defines the steps of the feature module `feature`, in its file <feature>_steps.cpp:
//   ZORKAMO_FEATURE_STEPS(word_lookup) { return {.startUp = installWordLookup}; }
#define ZORKAMO_FEATURE_STEPS(feature)                                                                                 \
    extern const char zorkamoFeatureStepsListed_##feature;                                                             \
    [[gnu::used]] static const char *const zorkamoFeatureStepsCheck_##feature = &zorkamoFeatureStepsListed_##feature;   \
    FeatureSteps zorkamoFeatureSteps_##feature()
