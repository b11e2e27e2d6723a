#include "study_settings_controller.h"
#include "study_settings_readers.h"

#include "global/global.h"
#include "modules/feature_module.h"

#include "container.h"

// At start-up the other features' readers find the settings, and the deferred start-up list
// registers the store; 500 ms after a sign-in the store loads the new user's values; at sign-out
// the store goes (a permanent one stays and resets itself).
ZORKAMO_FEATURE_STEPS(study_settings)
{
    return {
        .startUp =
            [] {
                StudySettingsReaders::install();
                Global::studySettingsStarter() = [] { ensureStudySettings(); };
            },
        .reloadAfterSignIn =
            [] {
                StudySettingsController *store = StudySettingsController::registered();
                if (!store)
                    return false;
                store->reloadSettingsForNewUser();
                return true;
            },
        .closeSettings = FeatureSteps::remover<StudySettingsController>(),
    };
}
