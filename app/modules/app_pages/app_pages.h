#pragma once

#include "router.h"

#include <vector>

// The application's route table. Routes join it as their pages are built; a name that is not in
// it opens the not-found page.
class AppPages
{
public:
    static const std::vector<zf::RouteEntry> &pages();
    static zf::RouteEntry unknownRoute();
};
