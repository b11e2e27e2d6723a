#include "edge_tts_v2_downloader.h"

#include "base/http_utils.h"
#include "speech/tts_engine_factory.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
const QString kTag = QStringLiteral("EdgeTtsV2Downloader");
using zf::nowMs;
QString base() { return TtsEndpoints::settings().edgeTtsV2BaseUrl; }
} // namespace

std::optional<QString> EdgeTtsV2Downloader::getVoice(const QString &language, const QString &voice)
{
    const QString lang = language.toLower();
    if (!voice.isEmpty() && voice.contains(u'-')) {
        const QString lower = voice.toLower();
        if ((lang.startsWith(QLatin1String("ru")) && lower.contains(QLatin1String("ru-ru")))
            || (lang.startsWith(QLatin1String("zh")) && lower.contains(QLatin1String("zh-cn"))))
            return voice;
        LogUtils::printLog(kTag, QStringLiteral("语音 ") + voice + QStringLiteral(" 与语言 ") + language
                                    + QStringLiteral(" 不匹配，根据语言重新选择"));
    }
    const bool male = voice.contains(QLatin1String("male")) || voice.contains(QStringLiteral("男"));
    if (lang.startsWith(QLatin1String("ru")))
        return male ? QStringLiteral("ru-RU-DmitryNeural") : QStringLiteral("ru-RU-SvetlanaNeural");
    if (lang.startsWith(QLatin1String("zh")))
        return male ? QStringLiteral("zh-CN-YunxiNeural") : QStringLiteral("zh-CN-XiaoxiaoNeural");
    return std::nullopt;
}

QString EdgeTtsV2Downloader::_rateText(const QString &text, const QString &language, double rate)
{
    QString rateText = QStringLiteral("+0%");
    if (!std::isnan(rate) && std::abs(rate + 0.4) > 0.01) {
        const int n = tts::roundHalfAway(std::clamp(rate, -0.5, 0.5) * 100.0);
        if (n != 0)
            rateText = (n < 0 ? QString::number(n) : QStringLiteral("+") + QString::number(n)) + u'%';
    }
    if (language.toLower().startsWith(QLatin1String("ru")) && text.size() > longRussianText
        && rateText == QLatin1String("+0%")) {
        rateText = QStringLiteral("-30%");
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 俄语长文本自动降低语速至 -30%"));
    }
    return rateText;
}

std::optional<Json> EdgeTtsV2Downloader::_prepareRequest(const QString &text, const QString &language,
                                                         const QString &voice, double rate)
{
    if (text.size() > maxTextLength) {
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 文本长度超过5000字符限制"));
        return std::nullopt;
    }
    const std::optional<QString> voiceId = getVoice(language, voice);
    if (!voiceId) {
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 不支持的语言: ") + language);
        return std::nullopt;
    }
    Json body = Json::object();
    body["text"] = text.toStdString();
    body["voice"] = voiceId->toStdString();
    body["rate"] = _rateText(text, language, rate).toStdString();
    body["volume"] = TtsEngineFactory::_preferredVolumeText().toStdString();
    body["pitch"] = TtsEngineFactory::_preferredPitchText().toStdString();
    return body;
}

QCoro::Task<std::optional<QString>> EdgeTtsV2Downloader::getAudioUrl(QString text, QString language, QString voice,
                                                                     double rate)
{
    std::exception_ptr failure;
    try {
        const qint64 started = nowMs();
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] getAudioUrl() 开始 - 时间戳: ") + QString::number(started));
        const std::optional<Json> body = _prepareRequest(text, language, voice, rate);
        if (!body)
            co_return std::nullopt;
        PostArgs<Json> args;
        args.contentType = QStringLiteral("application/json");
        args.options.baseUrl = base();
        // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
        const QString path = QStringLiteral("/tts/generate");
        const PostBody postBody(*body);
        QCoro::Task<HttpResponse<Json>> post = httpUtils().post<Json>(path, postBody, args);
        const std::optional<HttpResponse<Json>> response =
            co_await tts::withTimeout(std::move(post), TtsEngineFactory::requestTimeout);
        if (!response)
            throw HttpTimeoutError("Edge TTS V2 请求超时");
        const int status = response->statusCode.value_or(0);
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 网络请求耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms, HTTP状态码: ") + QString::number(status));
        if (status != 200) {
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 请求失败: HTTP ") + QString::number(status));
            co_return std::nullopt;
        }
        const Json reply = TtsEngineFactory::_decodeJsonMap(response->data, response->bodyText);
        if (reply.value("code", Json()) != Json(200)) {
            const Json message = reply.value("message", Json());
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 生成失败: ")
                                        + (message.is_string() ? QString::fromStdString(message.get<std::string>())
                                                               : QString::fromStdString(message.dump())));
            co_return std::nullopt;
        }
        const Json data = reply.value("data", Json());
        const Json url = data.is_object() ? data.value("audio_url", Json()) : Json();
        if (!url.is_null() && !url.is_string())
            throw DecodeError("audio_url 不是文本");
        const QString audioUrl = url.is_string() ? QString::fromStdString(url.get<std::string>()) : QString();
        if (audioUrl.isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 返回的音频URL为空"));
            co_return std::nullopt;
        }
        QString address = audioUrl;
        if (!audioUrl.startsWith(QLatin1String("http"))) {
            address = base() + audioUrl;
            // A path stays on the proxy: one that would name another host ("@host/...") is refused.
            if (QUrl(address).host() != QUrl(base()).host())
                throw DecodeError("audio_url 不在服务地址下");
        }
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] getAudioUrl() 总耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms, URL: ") + address);
        co_return address;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 获取URL失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> EdgeTtsV2Downloader::downloadAudio(QString text, QString language, QString voice,
                                                                       QString cacheKey, TtsEngineType engineType,
                                                                       double rate)
{
    if (engineType != TtsEngineType::edgeTtsV2)
        co_return std::nullopt;
    std::exception_ptr failure;
    try {
        const std::optional<QString> address = co_await getAudioUrl(text, language, voice, rate);
        if (!address)
            co_return std::nullopt;
        const QString prefix = QStringLiteral("Edge TTS V2 音频下载失败");
        const TtsEngineFactory::AudioFetch fetch =
            co_await TtsEngineFactory::_fetchAudio(*address, TtsEngineFactory::requestTimeout, prefix, kTag);
        if (fetch.bytes)
            co_return TtsEngineFactory::_writeCacheFile(cacheKey, QStringLiteral(".mp3"), *fetch.bytes);
        if (!fetch.refused)
            LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 音频下载失败: HTTP ") + QString::number(fetch.status));
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 下载失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> EdgeTtsV2Downloader::getAudioStream(QString text, QString language,
                                                                           QString voice, TtsEngineType engineType,
                                                                           double rate)
{
    const qint64 started = nowMs();
    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] getAudioStream() 开始 - 时间戳: ") + QString::number(started));
    if (engineType != TtsEngineType::edgeTtsV2)
        co_return std::nullopt;
    std::exception_ptr failure;
    try {
        const std::optional<Json> body = _prepareRequest(text, language, voice, rate);
        if (!body)
            co_return std::nullopt;
        RequestOptions options;
        options.baseUrl = base();
        const HttpResponse<QByteArray> response = co_await httpUtils().postBytes(*body, options);
        const int status = response.statusCode.value_or(0);
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 流式接口网络请求耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms, HTTP状态码: ") + QString::number(status));
        if (status == 200 && response.data) {
            const QByteArray &bytes = *response.data;
            if (bytes.isEmpty()) {
                LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 返回的音频流为空"));
                co_return std::nullopt;
            }
            if (bytes.size() < TtsEngineFactory::minAudioBytes) {
                LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2: 音频流大小异常 (") + QString::number(bytes.size())
                                            + QStringLiteral(" 字节)"));
                co_return std::nullopt;
            }
            LogUtils::printLog(kTag, QStringLiteral("[性能追踪] getAudioStream() 总耗时: ") + QString::number(nowMs() - started)
                                        + QStringLiteral("ms, 音频大小: ") + QString::number(bytes.size())
                                        + QStringLiteral(" 字节"));
            co_return bytes;
        }
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 流式接口请求失败: HTTP ") + QString::number(status));
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Edge TTS V2 获取音频流失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}
