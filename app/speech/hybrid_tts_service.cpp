/*
 * Speaks text with the selected engine and moves on to other engines when one fails; it also
 * preloads audio and forwards settings. speak filters the call and opens a Request with a new play
 * generation, _dispatch chooses the first engine, and the _speak methods give a handler the text
 * together with the next step to try. The player's generation and the request's set of tried
 * engines tie these together: _claim checks both before an attempt. The service pointers are
 * filled in by onInit, and ready() lets callers wait for the settings too.
 */
#include "hybrid_tts_service.h"

#include "speech/sherpa_download_dialogs.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_downloaders/edge_tts_v2_downloader.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_handlers/edge_tts_v2_handler.h"
#include "speech/tts_handlers/tts_handlers_manager.h"
#include "speech/tts_settings_manager.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>
#include <string>

namespace {
const QString kTag = QStringLiteral("HybridTtsService");
using zf::now;
using zf::nowMs;
SpService &prefs() { return *zf::Container::instance().find<SpService>(); }
// Turns the use of a service that was not found yet into an exception naming the field, for
// example "field '_cacheManager' has not been initialized", in place of a null dereference. The
// accessors below go through it, so callers with a try block can log the problem.
template<typename T>
T &boundField(T *service, const char *field)
{
    if (!service)
        throw std::logic_error(std::string("HybridTtsService: field '") + field + "' has not been initialized");
    return *service;
}
} // namespace

HybridTtsService::HybridTtsService() = default;

TtsEngineFactory &HybridTtsService::_factory() const { return boundField(_engineFactory, "_engineFactory"); }
TtsCacheManager &HybridTtsService::_cache() const { return boundField(_cacheManager, "_cacheManager"); }
TtsAudioPlayer &HybridTtsService::_player() const { return boundField(_audioPlayer, "_audioPlayer"); }
TtsSettingsManager &HybridTtsService::_settings() const { return boundField(_settingsManager, "_settingsManager"); }

// The task is not awaited: it runs at once up to its first suspension and continues on its own.
// Its outcome is reported through _initCompleter.
void HybridTtsService::onInit() { _initServices(); }

// Waits on the completer and not on the start-up task itself, so several callers can wait for the
// same start-up.
QCoro::Task<void> HybridTtsService::ready() const { co_await _initCompleter.future(); }

QCoro::Task<void> HybridTtsService::_initServices()
{
    try {
        auto &container = zf::Container::instance();
        // These lookups come before the first co_await, so the pointers are already set while the
        // settings are still loading. speak tests the pointers and does not wait for ready().
        _engineFactory = container.find<TtsEngineFactory>();
        _cacheManager = container.find<TtsCacheManager>();
        _audioPlayer = container.find<TtsAudioPlayer>();
        _settingsManager = container.find<TtsSettingsManager>();
        // Without the on-device service the offline engine counts as not ready.
        _sherpaService = container.tryFind<SherpaOnnxTtsService>();
        co_await _settingsManager->loadSettings();
        _initCompleter.complete(true);
    } catch (...) {
        // onInit drops the task, so an exception leaving it would go unseen; the completer keeps
        // it for those who await ready().
        _initCompleter.completeError(std::current_exception());
    }
}

// Answers only when one script is present: "你好" gives zh and "привет" gives ru. A text with both
// scripts, or with neither such as "hello 123", gives no answer, and speak then uses the language
// from the settings.
std::optional<QString> HybridTtsService::detectLanguage(const QString &text)
{
    // ё and Ё are listed separately because Unicode places them outside the ranges а-я and А-Я.
    // Being static, the pattern is built once.
    static const QRegularExpression cyrillic(QStringLiteral("[а-яёА-ЯЁ]"));
    bool chinese = false;
    // The range is the CJK Unified Ideographs block of Unicode. The loop sees UTF-16 units, so
    // rarer ideographs stored as surrogate pairs are not recognised.
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) {
            chinese = true;
            break;
        }
    const bool russian = cyrillic.match(text).hasMatch();
    if (chinese && !russian)
        return QStringLiteral("zh");
    if (russian && !chinese)
        return QStringLiteral("ru");
    return std::nullopt;
}

// Bundles the service pointers with the generation of the request, so a handler can compare it
// with the player's current one. sherpaService may be null here.
TtsHandlerContext HybridTtsService::_createHandlerContext(const Request &request) const
{
    TtsHandlerContext context;
    context.engineFactory = _engineFactory;
    context.cacheManager = _cacheManager;
    context.audioPlayer = _audioPlayer;
    context.settingsManager = _settingsManager;
    context.sherpaService = _sherpaService;
    context.generation = request.generation;
    return context;
}

// Has to be called right before an attempt, since it also marks the engine as tried. If a request
// holds generation 5 and a stop has moved the player on, the claim fails and so does each later
// step of that request. The set is reached through a pointer, so the copies of Request captured by
// the fallback steps mark the same one.
bool HybridTtsService::_claim(const Request &request, TtsEngineType engine) const
{
    // A request that a newer one or a stop superseded tries no further engine; each engine is
    // tried at most once per request, so the ring of fallbacks always ends.
    if (_player().playGeneration() != request.generation || request.tried->contains(engine))
        return false;
    request.tried->insert(engine);
    return true;
}

TtsFallback HybridTtsService::_edgeStep(const Request &request)
{
    // The lambda holds its own copy of the request because a handler may call it long after the
    // creating function has returned. It is no coroutine itself: it passes everything by value to
    // _speakEdge, so the returned task does not depend on the captured copy.
    return [this, request](QString text, QString language, std::optional<QString> voice, std::optional<double> rate) {
        return _speakEdge(request, text, language, voice, rate);
    };
}

TtsFallback HybridTtsService::_qwenStep(const Request &request)
{
    return [this, request](QString text, QString language, std::optional<QString> voice, std::optional<double> rate) {
        return _speakQwen(request, text, language, voice, rate);
    };
}

TtsFallback HybridTtsService::_sherpaStep(const Request &request)
{
    // The voice is dropped, since the on-device engine is called without one.
    return [this, request](QString text, QString language, std::optional<QString>, std::optional<double> rate) {
        return _speakSherpa(request, text, language, rate);
    };
}

// First link of the ring Edge, Qwen, Sherpa, Edge. Each link hands the next one to its handler as
// a callback, and the handler decides whether to use it.
QCoro::Task<bool> HybridTtsService::_speakEdge(Request request, QString text, QString language,
                                               std::optional<QString> voice, std::optional<double> rate)
{
    if (!_claim(request, TtsEngineType::edgeTts))
        co_return false;
    // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
    const QString chosenVoice = voice.value_or(_settings().voice());
    const TtsHandlerContext context = _createHandlerContext(request);
    const TtsFallback next = _qwenStep(request);
    co_return co_await TtsHandlersManager::speakWithEdgeTts(text, language, chosenVoice, rate, context, next);
}

QCoro::Task<bool> HybridTtsService::_speakQwen(Request request, QString text, QString language,
                                               std::optional<QString> voice, std::optional<double> rate)
{
    if (!_claim(request, TtsEngineType::qwenTts))
        co_return false;
    // value_or evaluates its argument even when a voice was given, so the settings manager has to
    // exist in both cases; speak checks that before a request starts.
    const QString chosenVoice = voice.value_or(_settings().voice());
    const TtsHandlerContext context = _createHandlerContext(request);
    const TtsFallback next = _sherpaStep(request);
    co_return co_await TtsHandlersManager::speakWithQwenTts(text, language, chosenVoice, rate, context, next);
}

// Closes the ring by offering Edge as its fallback. For a request that began with Edge, that step
// is refused by _claim and yields false; for one that began here, Edge is still untried and gets
// its turn, then Qwen.
QCoro::Task<bool> HybridTtsService::_speakSherpa(Request request, QString text, QString language,
                                                 std::optional<double> rate)
{
    if (!_claim(request, TtsEngineType::sherpaOnnx))
        co_return false;
    const TtsHandlerContext context = _createHandlerContext(request);
    const TtsFallback next = _edgeStep(request);
    co_return co_await TtsHandlersManager::speakWithSherpa(text, language, rate, context, next);
}

QCoro::Task<bool> HybridTtsService::speak(QString text, std::optional<QString> language, std::optional<QString> voice,
                                          std::optional<double> customRate)
{
    if (text.isEmpty())
        co_return false;
    // Callers of speak never see an error: without its services the request is refused here.
    if (!_audioPlayer || !_settingsManager) {
        LogUtils::printLog(kTag, QStringLiteral("播放失败: 语音服务尚未就绪"));
        co_return false;
    }
    LogUtils::printLog(kTag, QStringLiteral("🎵 [播放请求] 文本: \"") + text + QStringLiteral("\", 正在播放: ")
                                + (_player().isPlaying.value() ? QStringLiteral("true") : QStringLiteral("false")));
    // Runs before the repeat test, so a second tap on the text being spoken stops it, and the new
    // request may then be dropped as a repeat. The short delay lets the stop settle before
    // anything new starts.
    if (_player().isPlaying.value()) {
        LogUtils::printLog(kTag, QStringLiteral("🛑 检测到正在播放或处理中，立即停止并取消之前的请求"));
        co_await stop();
        co_await zf::delay(stopSettle);
    }
    // Taken after the stop and its delay, so that time counts towards the repeat window.
    const QDateTime started = now();
    // Only the same text is held back; a different one goes through at once. An ignored repeat
    // does not update the stored time, so the window runs from the last accepted request and
    // constant tapping cannot extend it.
    if (_lastSpeakTime && _lastSpeakText && *_lastSpeakText == text) {
        const qint64 since = _lastSpeakTime->msecsTo(started);
        if (since < repeatWindow.count()) {
            LogUtils::printLog(kTag, QStringLiteral("[防抖] 忽略快速重复点击 - 距离上次播放: ") + QString::number(since)
                                        + QStringLiteral("ms, 文本: ") + text);
            co_return false;
        }
    }
    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speak() 开始 - 时间戳: ") + QString::number(started.toMSecsSinceEpoch()));
    _lastSpeakTime = started;
    _lastSpeakText = text;
    Request request;
    // From here on older requests fail in _claim. This must come after stop(), which raises the
    // generation as well: called later, it would supersede the request being started.
    request.generation = _player().incrementGeneration();
    request.startedMs = started.toMSecsSinceEpoch();
    _player().setCurrentPlayingText(text);

    // The stored rate is read inside the guard too: a preference that does not hold a number
    // ends in the last fallback at the default rate instead of reaching the caller.
    double rate = customRate.value_or(0.0);
    QString error;
    try {
        // The preference is read only when the caller gave no rate, so a custom rate does not
        // depend on what is stored.
        if (!customRate)
            rate = prefs().getDouble(TtsSettingsManager::rateKey, 0.0);
        QString lang;
        // The caller's language comes first, then the script of the text, then the setting.
        if (language) {
            lang = *language;
        } else if (const std::optional<QString> detected = detectLanguage(text)) {
            lang = *detected;
            LogUtils::printLog(kTag, lang == QLatin1String("zh") ? QStringLiteral("自动检测到中文文本，使用中文TTS")
                                                                : QStringLiteral("自动检测到俄语文本，使用俄语TTS"));
        } else {
            lang = _settings().language();
        }
        const QString chosenVoice = voice ? *voice : _settings().voice();
        // The co_await has to be inside the try block: that is where an exception from the engine
        // chain is rethrown, and the handler below catches it there.
        co_return co_await _dispatch(text, lang, chosenVoice, rate, request);
    } catch (...) {
        // Only the text of the error is taken here, because co_await is not allowed in a catch
        // handler; the last fallback therefore runs after it. Only exceptions lead there: a plain
        // false from _dispatch has already been returned.
        error = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kTag, QStringLiteral("播放失败: ") + error);
    LogUtils::printLog(kTag, QStringLiteral("所有TTS引擎失败，尝试离线TTS作为最后回退"));
    const QString lastLanguage = language.value_or(_settings().language());
    // Still subject to _claim: if the offline engine was already tried, or a newer request has
    // taken over, this answers false without speaking.
    co_return co_await _speakSherpa(request, text, lastLanguage, rate);
}

// Starts with the selected engine and, if that gives false, makes one more explicit attempt. The
// handler may already have gone through the same fallback; the shared set of tried engines then
// makes the extra call return false at once.
QCoro::Task<bool> HybridTtsService::_dispatch(QString text, QString language, QString voice, double rate, Request request)
{
    const TtsEngineType engine = _factory().currentEngine.value();
    // Wrapped because the Edge and Qwen steps take an optional voice; here it is always set.
    const std::optional<QString> chosen = voice;
    LogUtils::printLog(kTag, QStringLiteral("准备播放 - 当前引擎: ") + tts::engineText(engine) + QStringLiteral(", 语言: ")
                                + language + QStringLiteral(", 文本: ") + text.left(20) + QStringLiteral("..."));
    const qint64 started = nowMs();
    switch (engine) {
    case TtsEngineType::edgeTtsV2: {
        LogUtils::printLog(kTag, QStringLiteral(" 使用 Edge TTS V2 播放（流式优化）"));
        bool ok = false;
        // No engine has been tried yet, so this claim fails only when the request was superseded.
        // In that case ok stays false and the offline attempt below is refused for the same
        // reason.
        if (_claim(request, TtsEngineType::edgeTtsV2)) {
            const TtsHandlerContext context = _createHandlerContext(request);
            const TtsFallback next = _sherpaStep(request);
            ok = co_await EdgeTtsV2Handler::speak(text, language, voice, context, next, rate);
        }
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] Edge TTS V2 播放流程耗时（流式优化）: ")
                                    + QString::number(nowMs() - started) + QStringLiteral("ms"));
        if (ok) {
            LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speak() 总耗时: ") + QString::number(nowMs() - request.startedMs)
                                        + QStringLiteral("ms"));
            co_return true;
        }
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 播放失败，尝试离线 TTS 回退"));
        co_return co_await _speakSherpa(request, text, language, rate);
    }
    case TtsEngineType::edgeTts:
        LogUtils::printLog(kTag, QStringLiteral("使用 Edge TTS 播放"));
        if (co_await _speakEdge(request, text, language, chosen, rate))
            co_return true;
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS 播放失败，尝试离线 TTS 回退"));
        co_return co_await _speakSherpa(request, text, language, rate);
    case TtsEngineType::qwenTts:
        LogUtils::printLog(kTag, QStringLiteral("使用 Qwen TTS 播放"));
        if (co_await _speakQwen(request, text, language, chosen, rate))
            co_return true;
        LogUtils::printLog(kTag, QStringLiteral("Qwen TTS 播放失败，尝试 Edge TTS 回退"));
        // The chain behind Qwen leads to Sherpa and then to Edge. This call matters when that
        // chain ended before reaching Edge.
        co_return co_await _speakEdge(request, text, language, chosen, rate);
    case TtsEngineType::sherpaOnnx:
        LogUtils::printLog(kTag, QStringLiteral("使用 Sherpa-ONNX 离线TTS 播放"));
        co_return co_await _speakSherpa(request, text, language, rate);
    case TtsEngineType::system:
        LogUtils::printLog(kTag, QStringLiteral("引擎类型为 system"));
        // Availability decides the route: if available, the system voice goes first and Edge
        // follows; if not, Qwen goes first and then Edge, and the system engine is never claimed.
        if (_factory().isSystemTtsAvailable.value()) {
            bool ok = false;
            if (_claim(request, TtsEngineType::system)) {
                const TtsHandlerContext context = _createHandlerContext(request);
                const TtsFallback next = _edgeStep(request);
                ok = co_await TtsHandlersManager::speakWithSystemTts(text, language, context, next, rate);
            }
            if (ok)
                co_return true;
            LogUtils::printLog(kTag, QStringLiteral("系统TTS播放失败，尝试 Edge TTS 回退"));
            co_return co_await _speakEdge(request, text, language, chosen, rate);
        }
        LogUtils::printLog(kTag, QStringLiteral("系统TTS不可用"));
        LogUtils::printLog(kTag, QStringLiteral("尝试 Qwen TTS"));
        if (co_await _speakQwen(request, text, language, chosen, rate))
            co_return true;
        LogUtils::printLog(kTag, QStringLiteral("回退到 Edge TTS"));
        co_return co_await _speakEdge(request, text, language, chosen, rate);
    }
    // Every case above returns, so this serves only a value outside the listed engines.
    co_return false;
}

// The generation is raised before the player is stopped: a request that resumes while the stop is
// being awaited finds itself outdated and starts no further engine. A failure is logged and not
// passed on, so speak can carry on after calling this.
QCoro::Task<void> HybridTtsService::stop()
{
    try {
        _player().incrementGeneration();
        _player().setCurrentPlayingText(std::nullopt);
        co_await _player().stop();
        LogUtils::printLog(kTag, QStringLiteral("显式停止：重置进度并完成等待"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("停止播放失败: ") + zf::errorText(std::current_exception()));
    }
}

// Leaves the generation as it is, so the paused request stays current and can still use its
// fallbacks after resume.
QCoro::Task<void> HybridTtsService::pause()
{
    try {
        co_await _player().pause();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("暂停播放失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> HybridTtsService::resume()
{
    try {
        co_await _player().resume();
        LogUtils::printLog(kTag, QStringLiteral("音频播放器已恢复"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("继续播放失败: ") + zf::errorText(std::current_exception()));
    }
}

// Has no guard of its own: a missing player or a playback error reaches the caller, unlike in
// pause and resume.
QCoro::Task<bool> HybridTtsService::waitForCompletion(std::chrono::milliseconds timeout)
{
    co_return co_await _player().waitForCompletion(timeout);
}

// Fills the cache without touching the player or the generation, so a running playback is not
// disturbed. True does not imply a download: it also covers audio already cached and engines that
// need no preloading.
QCoro::Task<bool> HybridTtsService::preloadAudio(QString text, QString language, std::optional<QString> voice,
                                                 std::optional<double> customRate)
{
    if (text.isEmpty())
        co_return false;
    QString error;
    try {
        const QString chosenVoice = voice ? *voice : _settings().voice();
        const double rate = customRate ? *customRate : prefs().getDouble(TtsSettingsManager::rateKey, 0.0);
        const TtsEngineType engine = _factory().currentEngine.value();
        LogUtils::printLog(kTag, QStringLiteral(" [预加载请求] 文本: \"") + text + QStringLiteral("\", 引擎: ")
                                    + tts::engineText(engine) + QStringLiteral(", 语言: ") + language);
        // For these two engines nothing is fetched, and the answer is true so that callers do not
        // treat it as a failure.
        if (engine == TtsEngineType::system || engine == TtsEngineType::sherpaOnnx)
            co_return true;
        // Text, language, voice and rate all enter the key, so changing one of them, for example
        // the rate from 0.0 to 0.5, leads to a separate entry.
        const QString key = TtsCacheManager::generateCacheKey(text, language, chosenVoice, rate);
        if (co_await _cache().isCached(key)) {
            LogUtils::printLog(kTag, QStringLiteral("✅ [缓存命中] 跳过预加载: ") + text);
            co_return true;
        }
        std::optional<QString> path;
        // The final else stands for Edge V2, since the system and offline engines have returned
        // above. An engine added to the enum would land there too.
        if (engine == TtsEngineType::qwenTts)
            path = co_await _factory().downloadAudioFromQwenTts(text, language, chosenVoice, key);
        else if (engine == TtsEngineType::edgeTts)
            path = co_await _factory().downloadAudioFromEdgeTts(text, language, chosenVoice, key, rate);
        else
            path = co_await _factory().downloadAudioFromEdgeTtsV2(text, language, chosenVoice, key, rate);
        // Nothing is cached without a path, so a later preload of the same text tries the download
        // again.
        if (!path)
            co_return false;
        co_await _cache().cacheAudio(key, *path);
        co_return true;
    } catch (...) {
        error = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kTag, QStringLiteral("预加载失败: ") + error);
    co_return false;
}

// The two caches are cleared independently: an error in the first is logged and the offline
// service's cache is still cleared.
QCoro::Task<void> HybridTtsService::clearCache()
{
    try {
        co_await _cache().clearCache();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("清理TTS缓存失败: ") + zf::errorText(std::current_exception()));
    }
    // Asks the container and not the member, so the offline cache can be cleared even before
    // start-up has set _sherpaService.
    if (auto *sherpa = zf::Container::instance().tryFind<SherpaOnnxTtsService>()) {
        try {
            co_await sherpa->clearCache();
            LogUtils::printLog(kTag, QStringLiteral("Sherpa TTS 缓存已清理"));
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("清理Sherpa TTS缓存失败: ") + zf::errorText(std::current_exception()));
        }
    }
}

QCoro::Task<void> HybridTtsService::promptSherpaDownloadIfNeeded()
{
    // A QPointer, because the service may be destroyed while a model check is awaited; the pointer
    // then reads as null. The container is asked when start-up has not set the member.
    QPointer<SherpaOnnxTtsService> sherpa(_sherpaService ? _sherpaService
                                                         : zf::Container::instance().tryFind<SherpaOnnxTtsService>());
    if (!sherpa)
        co_return;
    try {
        const QString ru = QStringLiteral("ru");
        const QString zh = QStringLiteral("zh");
        const bool ruReady = co_await sherpa->isModelReady(ru);
        // The pointer is tested again after the first wait. If the service is gone, true merely
        // skips the second query, and the next test returns. With Russian ready and Chinese
        // missing, the method goes on to offer the download.
        const bool zhReady = sherpa ? co_await sherpa->isModelReady(zh) : true;
        if ((ruReady && zhReady) || !sherpa)
            co_return;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("检查离线语音失败: ") + zf::errorText(std::current_exception()));
        // If the check fails, it is unknown whether a model is missing, so no dialog is offered.
        co_return;
    }
    // Not awaited: the dialog stays on screen long after this call.
    _showSherpaDownloadDialog(sherpa);
}

QCoro::Task<void> HybridTtsService::_showSherpaDownloadDialog(SherpaOnnxTtsService *service)
{
    // The flag is tested and set without a suspension in between, so a second prompt on the same
    // thread cannot open another dialog.
    if (_isSherpaDialogShowing)
        co_return;
    _isSherpaDialogShowing = true;
    // The dialog may call back after this service has been destroyed, so the callback checks a
    // QPointer before it writes the flag. A call with false lets a later prompt show the dialog
    // again.
    QPointer<HybridTtsService> self(this);
    std::function<void(bool)> onOpenState = [self](bool open) {
        if (self)
            self->_isSherpaDialogShowing = open;
    };
    // The function is installed from elsewhere and may be empty, for instance when there is no
    // user interface to show a dialog; calling an empty std::function would throw.
    const auto &show = SherpaDownloadDialogs::instance().showMain;
    if (!show) {
        // No window can show it: the facade may offer it again.
        onOpenState(false);
        co_return;
    }
    co_await show(_sherpaDownloading, std::move(onOpenState), *service);
}

QCoro::Task<bool> HybridTtsService::testEdgeTtsConnection() { co_return co_await _factory().testEdgeTtsConnection(); }

// These hand out the observables of the player and the factory themselves, not copies, so a
// subscriber sees the changes made there. Before the services are found they throw.
zf::ObservableBool &HybridTtsService::isPlaying() { return _player().isPlaying; }
zf::Observable<TtsEngineType> &HybridTtsService::currentEngine() { return _factory().currentEngine; }
zf::ObservableBool &HybridTtsService::isSystemTtsAvailable() { return _factory().isSystemTtsAvailable; }

// Read from the preferences on each call, so a stored change shows at once. The rate defaults to
// 0.0, as in speak and preloadAudio, while pitch, volume and playback speed default to 1.0.
double HybridTtsService::rate() const { return prefs().getDouble(TtsSettingsManager::rateKey, 0.0); }
double HybridTtsService::pitch() const { return prefs().getDouble(TtsSettingsManager::pitchKey, 1.0); }
double HybridTtsService::volume() const { return prefs().getDouble(TtsSettingsManager::volumeKey, 1.0); }
double HybridTtsService::playbackSpeed() const { return prefs().getDouble(TtsSettingsManager::playbackSpeedKey, 1.0); }
bool HybridTtsService::autoPlay() const { return prefs().getBool(TtsSettingsManager::autoPlayKey, true); }
// Voice and language come from the settings manager and not from the preferences, so these two
// need the start-up lookups to have succeeded.
QString HybridTtsService::voice() const { return _settings().voice(); }
QString HybridTtsService::language() const { return _settings().language(); }

// Returns quietly when there is no settings manager, whereas the setters below throw.
void HybridTtsService::resetToDefaultSettings()
{
    if (!_settingsManager)
        return;
    // The settings manager stores the defaults and applies them through this service.
    _settings().resetToDefaultSettings();
}

// The setters forward to the settings manager and pass on its answer. In the coroutine ones a
// missing manager shows up as an exception when the task is awaited.
QCoro::Task<bool> HybridTtsService::setRate(double value) { co_return co_await _settings().setRate(value); }
QCoro::Task<bool> HybridTtsService::setPitch(double value) { co_return co_await _settings().setPitch(value); }
QCoro::Task<bool> HybridTtsService::setVolume(double value) { co_return co_await _settings().setVolume(value); }
QCoro::Task<bool> HybridTtsService::setPlaybackSpeed(double value)
{
    co_return co_await _settings().setPlaybackSpeed(value);
}
QCoro::Task<bool> HybridTtsService::setLanguage(QString value) { co_return co_await _settings().setLanguage(value); }
QCoro::Task<bool> HybridTtsService::setAutoPlay(bool value) { co_return co_await _settings().setAutoPlay(value); }
// Not a coroutine: a missing manager throws directly at the call, and there is no result to check.
void HybridTtsService::setVoice(const QString &value) { _settings().setVoice(value); }
void HybridTtsService::setEngineType(TtsEngineType value) { _settings().setEngineType(value); }

// The voice lists come from static functions of the factory, so they are available before start-up
// has finished.
QMap<QString, QStringList> HybridTtsService::getAvailableQwenTtsVoices()
{
    return TtsEngineFactory::getAvailableQwenTtsVoices();
}

QMap<QString, QStringList> HybridTtsService::getAvailableEdgeTtsVoices()
{
    return TtsEngineFactory::getAvailableEdgeTtsVoices();
}
