/*
 * Starts and stops speech as coroutines nobody waits for, and triggers a haptic impact. Each
 * public function looks its service up in the container at the time of the call and goes no
 * further when there is none. The two coroutines catch whatever the service throws, since no
 * caller is left to receive it.
 */
#include "game_speech.h"

#include "global/services/haptic_feedback_service.h"
#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>

namespace {

// The strings are taken by value: the caller may return while speech is still going on, and
// references to its arguments could then dangle.
QCoro::Task<void> speakTask(QPointer<HybridTtsService> tts, QString text, QString language, QString tag,
                           QString failedPrefix, QString errorPrefix)
{
    try {
        const bool spoken = co_await tts->speak(text, language);
        if (!spoken)
            LogUtils::printLog(tag, failedPrefix + text);
    } catch (...) {
        LogUtils::printLog(tag, errorPrefix + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> stopTask(QPointer<HybridTtsService> tts)
{
    try {
        co_await tts->stop();
    } catch (...) {
        LogUtils::printLog(QStringLiteral("WordGames"), QStringLiteral("停止播放失败"));
    }
}

} // namespace

void speakWithoutWaiting(const QString &text, const QString &language, const QString &tag,
                         const QString &failedPrefix, const QString &errorPrefix)
{
    if (text.isEmpty())
        return;
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        LogUtils::printLog(tag, QStringLiteral("语音服务不可用"));
        return;
    }
    // The task is dropped here; the coroutine runs on by itself and reports to the log alone.
    speakTask(QPointer<HybridTtsService>(tts), text, language, tag, failedPrefix, errorPrefix);
}

void stopSpeaking()
{
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>())
        stopTask(QPointer<HybridTtsService>(tts));
}

void heavyHapticImpact()
{
    if (auto *haptic = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptic->device().heavyImpact();
}
