#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

class HapticFeedbackService;

// The celebration's haptic pattern: quickening selection clicks, then light impacts and clicks,
// then light and medium impacts, and two heavy impacts at the end. It goes to the platform's
// device directly (past the user's haptics switch) and runs to its end on the clock, whatever
// becomes of the screen that started it.
class CelebrationHaptics
{
public:
    enum class Pulse { selection, light, medium, heavy };

    // One step: an optional pulse, then a wait before the next step.
    struct Step
    {
        std::optional<Pulse> pulse;
        std::chrono::milliseconds waitAfter{0};
        bool operator==(const Step &) const = default;
    };

    // x rounded to the nearest integer, halves away from zero.
    static int nearest(double x);
    // The whole pattern, in order.
    static QList<Step> pattern();
    // The time from the first pulse to the last.
    static std::chrono::milliseconds length();

    // Plays the pattern on the device of the registered haptic service (nothing without one),
    // without waiting. Holds only a guarded pointer to the service; a pulse the device refuses
    // is skipped.
    static void play();
};
