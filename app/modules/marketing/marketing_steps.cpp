#include "marketing_poster_service.h"

#include "modules/feature_module.h"
#include "modules/settings/marketing_poster_toggle.h"

#include "container.h"

namespace {
// The settings row reaches the poster service once it is registered.
void installPosterToggle()
{
    MarketingPosterToggle::lookup() = []() -> std::optional<MarketingPosterAccess> {
        if (!zf::Container::instance().isRegistered<MarketingPosterService>())
            return std::nullopt;
        return MarketingPosterAccess{
            [] {
                auto *service = zf::Container::instance().tryFind<MarketingPosterService>();
                return service && service->isPosterEnabled();
            },
            [](bool enabled) -> QCoro::Task<bool> {
                auto *service = zf::Container::instance().tryFind<MarketingPosterService>();
                if (!service)
                    co_return false;
                co_return co_await service->setPosterEnabled(enabled);
            }};
    };
}
} // namespace

// At start-up: the settings row finds the poster service.
ZORKAMO_FEATURE_STEPS(marketing) { return {.startUp = installPosterToggle}; }
