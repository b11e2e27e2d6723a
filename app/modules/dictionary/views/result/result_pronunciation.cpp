/*
 * Speaks dictionary text through the app's speech service and stops it again. Both entry points
 * skip blank text, give a haptic tick and await the shared speak helper; what is thrown from there
 * on ends in the log and a toast. A process-wide flag links speaking to stopping, so leaving the
 * page touches the service only after a request was made.
 */
#include "result_pronunciation.h"

#include "dictionary_result_rules.h"
#include "global/services/haptic_feedback_service.h"
#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <utility>

namespace {

void lightImpact()
{
    // Without a registered haptics service the tick is skipped and the speech still follows.
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->lightImpact();
}

// Whether the speech service was asked to speak since the last stopSpeaking.
bool &spokeSinceStop()
{
    static bool spoke = false;
    return spoke;
}

} // namespace

void ResultPronunciation::stopSpeaking()
{
    // Reads and clears the flag in one step, so a second stop in a row returns here without
    // looking up the service.
    if (!std::exchange(spokeSinceStop(), false))
        return;
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
        // Not awaited: the caller returns without waiting for the stop to finish.
        auto stopping = tts->stop();
        Q_UNUSED(stopping);
    }
}

QCoro::Task<bool> ResultPronunciation::speak(QString text, QString language)
{
    // This path leaves the flag alone, so a later stopSpeaking does not reach for the service.
    if (speakOverride) {
        auto spoken = speakOverride(text, language);
        co_return co_await spoken;
    }
    auto spoken = HybridTtsService::to().speak(text, language);
    // Set before the await, since stopSpeaking may run while this coroutine is suspended. The flag
    // stays set after the speech ends, until the next stop.
    spokeSinceStop() = true;
    co_return co_await spoken;
}

// The text is taken by value because play drops the task at once, and the coroutine needs its own
// copy across suspensions.
QCoro::Task<void> ResultPronunciation::playEntryText(QString text)
{
    static const QString tag = QStringLiteral("DictionaryResultWidget");
    if (text.trimmed().isEmpty())
        co_return;
    QElapsedTimer elapsed;
    elapsed.start();
    LogUtils::printLog(tag, QStringLiteral("[性能追踪] 用户点击播放按钮 - 时间戳: ") +
                                QString::number(QDateTime::currentMSecsSinceEpoch()));
    lightImpact();
    try {
        const QString language = DictionaryResultRules::speechLanguage(text);
        LogUtils::printLog(tag, QStringLiteral("[性能追踪] 准备调用 speak() - 点击到调用延迟: ") +
                                    QString::number(elapsed.elapsed()) + QStringLiteral("ms"));
        co_await speak(text, language);
        LogUtils::printLog(tag, QStringLiteral("[性能追踪] speak() 调用完成 - 总耗时: ") +
                                    QString::number(elapsed.elapsed()) + QStringLiteral("ms, 播放发音: ") + text +
                                    QStringLiteral(" (语言: ") + language + u')');
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("播放异常: ") + zf::errorText(std::current_exception()) +
                                      QStringLiteral(" (总耗时: ") + QString::number(elapsed.elapsed()) +
                                      QStringLiteral("ms)"),
                                  QString(), QStringLiteral("DictionaryResultWidget._playPronunciation"));
        ToastUtils::showError(DictionaryResultRules::playErrorMessage);
    }
}

QCoro::Task<void> ResultPronunciation::playRussian(QString text, bool simple)
{
    const QString tag = simple ? QStringLiteral("CaseRelationSimpleWidget") : QStringLiteral("CaseRelationWidget");
    if (text.trimmed().isEmpty())
        co_return;
    lightImpact();
    try {
        co_await speak(text, QStringLiteral("ru"));
        LogUtils::printLog(tag, QStringLiteral("播放发音: ") + text);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("播放异常: ") + zf::errorText(std::current_exception()), QString(),
                                  tag + QStringLiteral("._playPronunciation"));
        ToastUtils::showError(DictionaryResultRules::playErrorMessage);
    }
}
