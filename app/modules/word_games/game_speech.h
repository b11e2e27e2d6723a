#pragma once

#include <QString>

// Speaks `text` in `language` ("ru" or "zh") without waiting for it; a missing speech service
// or a failure only goes to the log under `tag`.
void speakWithoutWaiting(const QString &text, const QString &language, const QString &tag);
// Stops speech; failures only logged.
void stopSpeaking();
// The platform's heavy haptic impact, when a haptic device is there.
void heavyHapticImpact();
