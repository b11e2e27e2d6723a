/*
 * Declares the settings feature's two routes, settings and about. Each entry joins a page to the
 * binding for its controller and to a controllerOf function that hands that controller back as a
 * QObject.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/settings/about/about_controller.h"
#include "modules/settings/settings_controller.h"
#include "settings_pages.h"

#include "container.h"

namespace {

template<typename T>
std::function<QObject *()> found()
{
    return controllerOf<T>();
}

} // namespace

ZORKAMO_FEATURE_ROUTES(settings)
{
    return {
        zf::RouteEntry{Routes::settings, SettingsPages::SettingsPage, {settingsBinding()}, controllerOf<SettingsController>(), {}},
        zf::RouteEntry{Routes::about, SettingsPages::about_AboutPage, {aboutBinding()}, controllerOf<AboutController>(), {}},
    };
}
