/*
 * Runs single speech attempts for four engines and holds the helpers that the attempts share. The
 * two online attempts follow one path: build a cache key, let the cache manager find or download
 * the file, play it through playFile(), and go to the fallback if any step fails. The platform
 * voice has no file and speaks through the player directly. The offline voice differs in its
 * failures: it uses the fallback only when its model is not ready. Errors are caught and logged
 * inside each attempt, but an exception from a fallback awaited after the try block reaches the
 * caller.
 */
#include "tts_handlers_manager.h"

#include "speech/sherpa_onnx_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <algorithm>

namespace {
const QString kTag = QStringLiteral("TtsHandlersManager");
using zf::nowMs;
// Without a registered preference service the given default is used, so speech works with no
// stored settings at all.
double handlerPreference(const QString &key, double fallback)
{
    SpService *sp = zf::Container::instance().tryFind<SpService>();
    return sp ? sp->getDouble(key, fallback) : fallback;
}
} // namespace

// A context without a player counts as superseded, so code that tests this first may use
// audioPlayer without its own null check.
bool TtsHandlerContext::isCurrent() const { return audioPlayer && audioPlayer->playGeneration() == generation; }

QString TtsHandlersManager::modelLanguage(const QString &language)
{
    // Lower-casing makes the prefix test ignore case: "ZH-tw" gives "zh". Any other language, such
    // as "en" or an empty string, gets the Russian model.
    const QString lower = language.toLower();
    if (lower.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    return QStringLiteral("ru");
}

double TtsHandlersManager::systemRate(double playbackSpeed, double rate)
{
    // The speed is a factor around 1 and the rate an offset around 0, so 1 is subtracted before
    // adding. Speed 0.75 with rate 0 gives -0.25; speed 1.5 with rate 0.2 gives 0.7, which is cut
    // to 0.5.
    return std::clamp(playbackSpeed - 1.0 + rate, -0.5, 0.5);
}

double TtsHandlersManager::effectiveRate(std::optional<double> rate)
{
    // Only an absent rate is replaced. An explicit 0.0 is a real request for normal speed and wins
    // over the preference.
    return rate ? *rate : handlerPreference(TtsSettingsManager::rateKey, 0.0);
}

QCoro::Task<bool> TtsHandlersManager::playFile(TtsHandlerContext context, QString path, QString logTag)
{
    // Synthesis or a download may have taken long enough for a newer request to start; playing now
    // would cut into it. The caller sees the same false as for a file that failed to play.
    if (!context.isCurrent()) {
        LogUtils::printLog(logTag, QStringLiteral("请求已被新的播放或停止取代，不再播放: ") + path);
        co_return false;
    }
    co_return co_await context.audioPlayer->playAudio(path);
}

QCoro::Task<bool> TtsHandlersManager::speakWithSherpa(QString text, QString language, std::optional<double> rate,
                                                      TtsHandlerContext context, TtsFallback fallback)
{
    std::exception_ptr failure;
    try {
        const QString model = modelLanguage(language);
        // Without the on-device service no model is ready.
        SherpaOnnxTtsService *sherpa = context.sherpaService;
        // The null test comes first, so a missing service ends as "not ready" without a call on
        // it.
        const bool ready = sherpa && co_await sherpa->isModelReady(sherpa->modelKeyFor(model));
        if (ready) {
            const double effective = effectiveRate(rate);
            const std::optional<QString> file = co_await sherpa->synthesizeToFile(model, text, effective);
            // Once the model is ready, a failed synthesis, a failed playback or an exception gives
            // false directly and the fallback is not asked.
            if (!file)
                co_return false;
            co_return co_await playFile(context, *file, kTag);
        }
        LogUtils::printLog(kTag, QStringLiteral("Sherpa 模型未就绪(") + model + QStringLiteral(")，静默回退到Edge TTS"));
        // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
        const QString settingsLanguage = context.settingsManager->language();
        // The next step speaks with the language and voice from the settings, not with the
        // language of this call. The rate goes on as received, so an absent one stays absent.
        const std::optional<QString> settingsVoice = context.settingsManager->voice();
        co_return co_await fallback(text, settingsLanguage, settingsVoice, rate);
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Sherpa TTS 播放失败: ") + zf::errorText(failure));
    co_return false;
}

QCoro::Task<bool> TtsHandlersManager::speakWithSystemTts(QString text, QString language, TtsHandlerContext context,
                                                         TtsFallback fallback, std::optional<double> rate)
{
    LogUtils::printLog(kTag, QStringLiteral("使用系统TTS播放: ") + text);
    QString reason;
    try {
        // Checked before platformVoice() is touched, because that call creates the voice at its
        // first use. A superseded request is treated like a failed one and goes to the fallback.
        if (context.isCurrent()) {
            TtsPlatformVoice::Utterance utterance;
            utterance.text = text;
            utterance.language = language;
            // With nothing stored and no rate given this is 1.0 - 1.0 + 0.0 = 0, the normal speed.
            // Pitch and volume stay factors around 1 here and are converted by the platform voice.
            utterance.rate = systemRate(handlerPreference(TtsSettingsManager::playbackSpeedKey, 1.0), effectiveRate(rate));
            utterance.pitch = handlerPreference(TtsSettingsManager::pitchKey, 1.0);
            utterance.volume = handlerPreference(TtsSettingsManager::volumeKey, 1.0);
            if (co_await context.audioPlayer->playWithPlatformVoice(&context.engineFactory->platformVoice(), utterance))
                co_return true;
            reason = QStringLiteral("系统语音未能开始播放");
        } else {
            reason = QStringLiteral("请求已被取代");
        }
    } catch (...) {
        reason = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kTag, QStringLiteral("系统TTS播放失败: ") + reason);
    const std::optional<QString> settingsVoice = context.settingsManager->voice();
    // An absent rate makes the next step read the preference instead of the rate this call
    // received.
    const std::optional<double> noRate;
    co_return co_await fallback(text, language, settingsVoice, noRate);
}

QCoro::Task<bool> TtsHandlersManager::speakWithEdgeTts(QString text, QString language, QString voice,
                                                       std::optional<double> rate, TtsHandlerContext context,
                                                       TtsFallback fallback)
{
    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speakWithEdgeTts() 开始 - 时间戳: ") + QString::number(nowMs()));
    QString error;
    try {
        TtsEngineFactory *factory = context.engineFactory;
        // Resolved once, so that the cache key and the download agree on the rate even if the
        // preference changes during the wait.
        const double effective = effectiveRate(rate);
        const QString key = TtsCacheManager::generateCacheKey(text, language, voice, effective);
        // The factory's download runs only for the current engine or with the preference flag
        // up: raised for this download, restored afterwards whatever happens.
        const bool raise = factory->currentEngine.value() != TtsEngineType::edgeTts;
        const bool previous = factory->preferEdgeTts.value();
        if (raise)
            factory->preferEdgeTts.setValue(true);
        std::optional<QString> path;
        std::exception_ptr downloadFailure;
        // The inner try holds an exception back until the flag has been restored; it is then
        // thrown again for the outer catch to log.
        try {
            const TtsCacheManager::Download download = [factory, text, language, voice, key, effective] {
                return factory->downloadAudioFromEdgeTts(text, language, voice, key, effective);
            };
            path = co_await context.cacheManager->getOrDownloadAudio(key, download);
        } catch (...) {
            downloadFailure = std::current_exception();
        }
        // Puts back the value found before, which may itself have been true, rather than simply
        // clearing the flag.
        if (raise)
            factory->preferEdgeTts.setValue(previous);
        if (downloadFailure)
            std::rethrow_exception(downloadFailure);
        if (path && co_await playFile(context, *path, kTag))
            co_return true;
    } catch (...) {
        error = zf::errorText(std::current_exception());
    }
    if (!error.isEmpty())
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS播放失败: ") + error);
    // The same voice name is passed on, and the rate as received rather than the resolved one, so
    // the next step can still tell an absent rate from a given one.
    const std::optional<QString> sameVoice = voice;
    co_return co_await fallback(text, language, sameVoice, rate);
}

QCoro::Task<bool> TtsHandlersManager::speakWithQwenTts(QString text, QString language, QString voice,
                                                       std::optional<double> rate, TtsHandlerContext context,
                                                       TtsFallback fallback)
{
    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speakWithQwenTts() 开始 - 时间戳: ") + QString::number(nowMs()));
    QString error;
    try {
        TtsEngineFactory *factory = context.engineFactory;
        // The preference is resolved for the key only; the download below takes no rate. No
        // preference flag has to be raised for this engine.
        const QString key = TtsCacheManager::generateCacheKey(text, language, voice, effectiveRate(rate));
        const TtsCacheManager::Download download = [factory, text, language, voice, key] {
            return factory->downloadAudioFromQwenTts(text, language, voice, key);
        };
        const std::optional<QString> path = co_await context.cacheManager->getOrDownloadAudio(key, download);
        if (path && co_await playFile(context, *path, kTag))
            co_return true;
    } catch (...) {
        error = zf::errorText(std::current_exception());
    }
    if (!error.isEmpty())
        LogUtils::printLog(kTag, QStringLiteral("Qwen TTS 播放失败: ") + error);
    // Unlike the first neural voice's attempt, this one withholds the voice name, so the next step
    // takes the settings voice.
    const std::optional<QString> noVoice;
    co_return co_await fallback(text, language, noVoice, rate);
}
