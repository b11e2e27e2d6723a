/*
 * Declares the home route and ties the shell to the me tab through the hook given to controllerOf.
 * Index changes reach the tab by a signal, and the tab's own requests come back through a
 * callback.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "home_pages.h"
#include "modules/feature_module.h"
#include "modules/home/home_controller.h"
#include "modules/home/feeds/feeds_controller.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/mine/bindings/mine_binding.h"
#include "modules/reading/reading_controller.h"
#include "modules/vocabulary/vocabulary_binding.h"

#include "container.h"

#include <QPointer>

#include <functional>
#include <stdexcept>

namespace {

// The me tab follows the shell's tab and selects itself through the shell.
void linkMeTab(HomeController &home)
{
    MineController *mine = zf::Container::instance().tryFind<MineController>();
    if (!mine)
        return;
    QPointer<HomeController> shell(&home);
    // With mine as its context, the connection ends when that controller is destroyed; its handle
    // is passed on together with the selector.
    mine->setHomeTabs(QObject::connect(&home, &HomeController::currentIndexChanged, mine,
                                       [mine, shell] {
                                           if (shell)
                                               mine->onHomeTabChanged(shell->currentIndex());
                                       }),
                      [shell](int index) {
                          // The me controller keeps this callback, so it may run after the shell
                          // is destroyed; the guarded pointer is null by then.
                          if (!shell)
                              throw std::runtime_error("the home shell is gone");
                          // The variant without the haptic.
                          shell->setCurrentTabIndex(index);
                      });
}

} // namespace

ZORKAMO_FEATURE_ROUTES(home)
{
    return {
        zf::RouteEntry{Routes::home, HomePages::HomePage,
                       {homeBinding(), feedsBinding(), readingBinding(), vocabularyBinding(), dictionaryBinding(), mineBinding()},
                       controllerOf<HomeController>(std::function<void(HomeController &)>(linkMeTab)),
                       {}, true},
    };
}
