#pragma once

#include "router.h"

#include <vector>

// A feature module as the application sees it: its name and the routes it declares. The build
// generates the list of every module (`zorkamo_feature()` in CMake); `AppPages` gathers the
// routes from it, so adding a module needs no edit outside its folder.
struct FeatureModule
{
    const char *name;
    std::vector<zf::RouteEntry> (*routes)();

    static const std::vector<FeatureModule> &all();
};

// Defines the routes of the feature module `feature` (its folder name):
//   ZORKAMO_FEATURE_ROUTES(dictionary) { return {zf::RouteEntry{...}}; }
#define ZORKAMO_FEATURE_ROUTES(feature) std::vector<zf::RouteEntry> zorkamoFeatureRoutes_##feature()
