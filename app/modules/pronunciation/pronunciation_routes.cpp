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
        entry(Routes::pronunciationCombination, PronunciationPages::PronunciationCombinationPage),
        entry(Routes::pronunciationRules, PronunciationPages::PronunciationRulesPage),
        entry(Routes::pronunciationPractice, PronunciationPages::PronunciationPracticePage),
        entry(Routes::pronunciationRuleDetail, PronunciationPages::PronunciationRuleDetailPage),
    };
}
