#pragma once

#include <QString>

// Speaks `text` in `language` ("ru" or "zh") without waiting for it; a missing speech service
// or a failure only goes to the log under `tag`, a failed result after `failedPrefix` and a thrown
// error after `errorPrefix`.
void speakWithoutWaiting(const QString &text, const QString &language, const QString &tag,
                         const QString &failedPrefix = QStringLiteral("播放失败: "),
                         const QString &errorPrefix = QStringLiteral("播放异常: "));
// Stops speech; failures only logged.
void stopSpeaking();
// The platform's heavy haptic impact, when a haptic device is there.
void heavyHapticImpact();
