#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "pronunciation_controller.h"
#include "pronunciation_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(pronunciation)
{
    auto controller = controllerOf<PronunciationController>();
    auto entry = [&](const QString &name, const QUrl &page) {
        return zf::RouteEntry{name, page, {std::make_shared<PronunciationBinding>()}, controller, {}};
    };
    return {
        entry(Routes::pronunciation, PronunciationPages::PronunciationPage),
        // Each of the course's views alone, under a bar with the way back.
        entry(Routes::pronunciationCombination, PronunciationPages::PronunciationSingleViewPage),
        entry(Routes::pronunciationRules, PronunciationPages::PronunciationSingleViewPage),
        entry(Routes::pronunciationPractice, PronunciationPages::PronunciationSingleViewPage),
        entry(Routes::pronunciationRuleDetail, PronunciationPages::PronunciationRuleDetailPage),
    };
}
