/*
 * Registers three grammar routes; the pages differ, while each entry gets its own grammarBinding()
 * result.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "grammar_binding.h"
#include "grammar_controller.h"
#include "grammar_pages.h"
#include "modules/feature_module.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(grammar)
{
    // Fetched once so that the three entries below are given the same controller value.
    auto controller = controllerOf<GrammarController>();
    return {
        zf::RouteEntry{Routes::grammar, GrammarPages::GrammarPage, {grammarBinding()}, controller, {}},
        zf::RouteEntry{Routes::grammarDetail, GrammarPages::GrammarDetailPage, {grammarBinding()}, controller, {}},
        zf::RouteEntry{Routes::grammarTest, GrammarPages::GrammarTestPage, {grammarBinding()}, controller, {}},
    };
}
