/*
 * Gets one utterance spoken by working through sources in order of cost, each stage starting only
 * when the one before it gave no playback. All stages share one cache key, so whatever a download
 * stores is what the next request for the same text, language, voice and rate looks up first.
 * Every wait may let a newer request take over, so the playback generation is checked again before
 * each costly stage. An exception skips the remaining stages. Whatever goes wrong, the request
 * ends in the fallback, and its answer becomes the result.
 */
#include "edge_tts_v2_handler.h"

#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_downloaders/edge_tts_v2_downloader.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_handlers/tts_handlers_manager.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QPointer>

namespace {
const QString kTag = QStringLiteral("EdgeTtsV2Handler");
using zf::nowMs;
// Elapsed time for the log: a start 250 milliseconds ago gives "250ms".
QString ms(qint64 since) { return QString::number(nowMs() - since) + QStringLiteral("ms"); }

// After a streamed playback the same audio is fetched into the cache, so the next request plays
// from a file.
QCoro::Task<void> cacheInBackground(QPointer<TtsEngineFactory> factory, QPointer<TtsCacheManager> cache, QString text,
                                    QString language, QString voice, QString key, double rate)
{
    try {
        // The caller drops the returned task, so nothing waits for this coroutine and nothing
        // receives its errors. That is why the strings are taken by value, the services are held
        // by QPointer, and every exception ends in the log below.
        if (!factory)
            co_return;
        const std::optional<QString> path = co_await factory->downloadAudioFromEdgeTtsV2(text, language, voice, key, rate);
        // The cache may have been destroyed while the download was awaited, so its pointer is
        // tested only now, right before use.
        if (path && cache) {
            co_await cache->cacheAudio(key, *path);
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 后台缓存完成: ") + *path);
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 后台缓存失败: ") + zf::errorText(std::current_exception()));
    }
}
} // namespace

QCoro::Task<bool> EdgeTtsV2Handler::speak(QString text, QString language, QString voice, TtsHandlerContext context,
                                          TtsFallback fallback, double rate)
{
    QString error;
    try {
        const qint64 started = nowMs();
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speak() 开始 - 时间戳: ") + QString::number(started)
                                    + QStringLiteral(", 文本: ") + text);
        TtsEngineFactory *factory = context.engineFactory;
        TtsCacheManager *cache = context.cacheManager;
        const QString key = TtsCacheManager::generateCacheKey(text, language, voice, rate);

        qint64 step = nowMs();
        const std::optional<QString> cached = co_await cache->getAudioFromCache(key);
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 缓存检查耗时: ") + ms(step));
        if (cached) {
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 使用缓存音频: ") + *cached);
            step = nowMs();
            // A false answer does not end the attempt: a file that would not play leads on to the
            // download stage, and a superseded request passes both checks below and goes to the
            // fallback.
            if (co_await TtsHandlersManager::playFile(context, *cached, kTag)) {
                LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 播放缓存文件耗时: ") + ms(step));
                co_return true;
            }
        }

        // The cache lookup and playback above were awaited, so the request may have been
        // superseded meanwhile; then no network traffic is started for it.
        if (context.isCurrent()) {
            LogUtils::printLog(kTag, QStringLiteral("优先下载音频到缓存（文本长度: ") + QString::number(text.size())
                                        + QStringLiteral(" 字符）"));
            step = nowMs();
            // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
            const TtsCacheManager::Download download = [factory, text, language, voice, key, rate] {
                return factory->downloadAudioFromEdgeTtsV2(text, language, voice, key, rate);
            };
            const std::optional<QString> downloaded = co_await cache->getOrDownloadAudio(key, download);
            LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 下载音频耗时: ") + ms(step));
            if (downloaded) {
                LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 下载完成，开始播放: ") + *downloaded);
                if (co_await TtsHandlersManager::playFile(context, *downloaded, kTag)) {
                    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speak() 总耗时（下载优化）: ") + ms(started));
                    co_return true;
                }
            }
        }

        if (context.isCurrent()) {
            LogUtils::printLog(kTag, QStringLiteral("下载失败，尝试流式接口回退（文本长度: ") + QString::number(text.size())
                                        + QStringLiteral(" 字符）"));
            // The length is counted in UTF-16 units, so a character outside the basic plane counts
            // as two. A longer text skips the stream and goes to the fallback.
            if (text.size() <= EdgeTtsV2Downloader::maxTextLength) {
                LogUtils::printLog(kTag, QStringLiteral("尝试流式接口（不推荐，很慢）"));
                step = nowMs();
                const std::optional<QByteArray> bytes =
                    co_await factory->getEdgeTtsV2AudioStream(text, language, voice, rate);
                LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 获取音频流耗时: ") + ms(step) + QStringLiteral(", 音频大小: ")
                                            + QString::number(bytes ? bytes->size() : 0) + QStringLiteral(" 字节"));
                bool played = false;
                if (bytes) {
                    step = nowMs();
                    // These bytes do not pass through playFile() and its check, so the generation
                    // is handed to the player along with them.
                    played = co_await context.audioPlayer->playAudioStream(*bytes, context.generation);
                    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] playAudioStream() 调用耗时: ") + ms(step));
                }
                if (played) {
                    // Started without co_await: the sound is already playing, and the caller gets
                    // its answer without waiting for the second fetch.
                    if (!co_await cache->isCached(key))
                        cacheInBackground(factory, cache, text, language, voice, key, rate);
                    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] speak() 总耗时（流式回退）: ") + ms(started));
                    co_return true;
                }
                LogUtils::printLog(kTag, QStringLiteral("流式接口也失败，回退到离线TTS"));
            }
        }
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 完全失败，尝试离线TTS回退"));
    } catch (...) {
        // Only the text is kept here, because co_await is not allowed inside a catch block; the
        // fallback is awaited after it.
        error = zf::errorText(std::current_exception());
    }
    if (!error.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral(" Edge TTS V2 播放异常: ") + error);
        LogUtils::printLog(kTag, QStringLiteral(" 回退策略3：Edge TTS V2 异常，尝试离线TTS回退"));
    }
    // The voice name is withheld, so the next step uses the settings voice, while the rate is
    // passed on explicitly and the preference does not replace it.
    const std::optional<QString> noVoice;
    const std::optional<double> sameRate = rate;
    co_return co_await fallback(text, language, noVoice, sameRate);
}
