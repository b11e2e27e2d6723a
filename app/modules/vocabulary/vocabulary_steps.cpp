/*
 * Supplies two steps that look the controller up in the container each time they run. Each reports
 * false, and does nothing, when none is registered.
 */
#include "vocabulary_controller.h"

#include "modules/feature_module.h"

#include "container.h"

// Sign-in refreshes the vocabulary tab's books, sign-out empties them, while its controller is
// registered.
ZORKAMO_FEATURE_STEPS(vocabulary)
{
    return {
        .refreshAfterSignIn = []() -> QCoro::Task<bool> {
            auto *registered = zf::Container::instance().tryFind<VocabularyController>();
            if (!registered)
                co_return false;
            auto refresh = registered->refreshData();
            co_await refresh;
            // refreshData() never fails, so true means the refresh ran, not that new books
            // arrived.
            co_return true;
        },
        .resetUserData =
            [] {
                auto *registered = zf::Container::instance().tryFind<VocabularyController>();
                if (!registered)
                    return false;
                registered->resetForUserSwitch();
                return true;
            },
    };
}
