/*
 * Passes two haptic signals straight to the device of the registered HapticFeedbackService; while
 * no such service is registered, both calls do nothing.
 */
#include "reading_feedback.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

void ReadingFeedback::lightImpact()
{
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->device().lightImpact();
}

void ReadingFeedback::selectionClick()
{
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->device().selectionClick();
}
