#include "app_pages.h"

#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "root_pages.h"
#include "widgets_pages.h"

const std::vector<zf::RouteEntry> &AppPages::pages()
{
    static const std::vector<zf::RouteEntry> table = [] {
        std::vector<zf::RouteEntry> routes;
        for (const FeatureModule &module : FeatureModule::all()) {
            if (!module.routes)
                continue;
            std::vector<zf::RouteEntry> own = module.routes();
            routes.insert(routes.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        }
        routes.push_back({Routes::completeInfo, RootPages::modules_app_pages_CompleteInfoPage,
                          {}, {}, {}, false});
        return routes;
    }();
    return table;
}

zf::RouteEntry AppPages::unknownRoute()
{
    return {Routes::notFound, WidgetsPages::widgets_NotFoundPage, {}, {}, {}, false};
}
