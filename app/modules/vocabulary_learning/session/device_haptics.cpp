/*
 * Turns a pulse kind into the matching impact call on the registered haptic service's device.
 */
#include "device_haptics.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

void devicePulse(DevicePulse kind)
{
    // No exception leaves this function, so a failing pulse can't interrupt the tap that asked for
    // it.
    try {
        auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>();
        if (!haptics)
            return;
        switch (kind) {
        case DevicePulse::light: haptics->device().lightImpact(); break;
        case DevicePulse::medium: haptics->device().mediumImpact(); break;
        case DevicePulse::heavy: haptics->device().heavyImpact(); break;
        }
    } catch (...) {
    }
}
