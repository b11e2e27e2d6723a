#include "tts_engine_factory.h"

#include "base/api/json_input.h"

#include "base/api/tts_api.h"
#include "base/http_utils.h"
#include "base/sp_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_downloaders/edge_tts_v2_downloader.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {
const QString kTag = QStringLiteral("TtsEngineFactory");

struct VoicePair
{
    const char *language;
    const char *female;
    const char *male;
};
constexpr VoicePair neuralVoices[] = {
    {"ru", "ru-RU-SvetlanaNeural", "ru-RU-DmitryNeural"},
    {"zh", "zh-CN-XiaoxiaoNeural", "zh-CN-YunxiNeural"},
};

const QStringList &qwenVoiceNames()
{
    static const QStringList names{
        QStringLiteral("Cherry"), QStringLiteral("Ethan"),  QStringLiteral("Nofish"), QStringLiteral("Jennifer"),
        QStringLiteral("Ryan"),   QStringLiteral("Katerina"), QStringLiteral("Elias"), QStringLiteral("Jada"),
        QStringLiteral("Dylan"),  QStringLiteral("Sunny"),  QStringLiteral("Li"),     QStringLiteral("Marcus"),
        QStringLiteral("Roy"),    QStringLiteral("Peter"),  QStringLiteral("Rocky"),  QStringLiteral("Kiki"),
        QStringLiteral("Eric")};
    return names;
}

SpService *prefs() { return zf::Container::instance().tryFind<SpService>(); }
double preference(const QString &key, double fallback)
{
    SpService *sp = prefs();
    return sp ? sp->getDouble(key, fallback) : fallback;
}

QString signedText(int n, const char *unit)
{
    return (n < 0 ? QString::number(n) : QStringLiteral("+") + QString::number(n)) + QLatin1String(unit);
}
} // namespace

QString TtsEngineFactory::_getBaseUrl(const QUrl &url)
{
    QString origin = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1)
        origin += u':' + QString::number(url.port());
    return origin;
}

QString TtsEngineFactory::_getPath(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyEncoded);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

TtsEngineFactory::TtsEngineFactory(PlatformVoiceMaker platformVoice) : m_platformVoiceMaker(std::move(platformVoice)) {}

TtsEngineFactory::~TtsEngineFactory() = default;

TtsPlatformVoice &TtsEngineFactory::platformVoice()
{
    if (!m_platformVoice)
        m_platformVoice = m_platformVoiceMaker ? m_platformVoiceMaker() : std::make_unique<QtPlatformVoice>();
    return *m_platformVoice;
}

QCoro::Task<bool> TtsEngineFactory::probeSystemTts()
{
    TtsPlatformVoice &voice = platformVoice();
    // Without a sound output the speech service is not started at all (see hasSoundOutput()).
    const bool output = voice.hasSoundOutput();
    if (!output)
        LogUtils::printLog(kTag, QStringLiteral("系统TTS不可用: 没有声音输出设备"));
    const bool available = output && co_await voice.prepare();
    isSystemTtsAvailable.setValue(available);
    co_return available;
}

std::optional<QString> TtsEngineFactory::getEdgeTtsVoice(const QString &language, const QString &voice)
{
    for (const VoicePair &pair : neuralVoices) {
        if (language != QLatin1String(pair.language))
            continue;
        const QString female = QString::fromLatin1(pair.female);
        const QString male = QString::fromLatin1(pair.male);
        if (!voice.isEmpty() && (voice == female || voice == male))
            return voice;
        const bool wantsMale = voice.contains(QLatin1String("Dmitry")) || voice.contains(QLatin1String("Yunxi"))
            || voice.contains(QStringLiteral("男声"));
        return wantsMale ? male : female;
    }
    return std::nullopt;
}

QMap<QString, QStringList> TtsEngineFactory::getAvailableEdgeTtsVoices()
{
    QMap<QString, QStringList> voices;
    for (const VoicePair &pair : neuralVoices)
        voices.insert(QString::fromLatin1(pair.language),
                      {QString::fromLatin1(pair.female), QString::fromLatin1(pair.male)});
    return voices;
}

QMap<QString, QStringList> TtsEngineFactory::getAvailableQwenTtsVoices()
{
    return {{QStringLiteral("ru"), qwenVoiceNames()}, {QStringLiteral("zh"), qwenVoiceNames()}};
}

QString TtsEngineFactory::getQwenVoice(const QString &language, const QString &voice)
{
    const QMap<QString, QStringList> lists = getAvailableQwenTtsVoices();
    const auto list = lists.constFind(language);
    if (list == lists.cend())
        return defaultQwenVoice;
    if (list->contains(voice))
        return voice;
    if (!list->isEmpty() && !list->contains(defaultQwenVoice))
        return list->first();
    return defaultQwenVoice;
}

QString TtsEngineFactory::_convertVolumeToEdgeFormat(double volume)
{
    return signedText(tts::roundHalfAway((volume - 1.0) * 100.0), "%");
}

QString TtsEngineFactory::_convertPitchToEdgeFormat(double pitch)
{
    return signedText(tts::roundHalfAway((pitch - 1.0) * 50.0), "Hz");
}

QString TtsEngineFactory::_convertRateToEdgeFormat(double rate)
{
    return signedText(tts::roundHalfAway(std::clamp(rate, -0.5, 0.5) * 200.0), "%");
}

QString TtsEngineFactory::_preferredVolumeText()
{
    return _convertVolumeToEdgeFormat(preference(QStringLiteral("hybrid_tts_volume"), 1.0));
}

QString TtsEngineFactory::_preferredPitchText()
{
    return _convertPitchToEdgeFormat(preference(QStringLiteral("hybrid_tts_pitch"), 1.0));
}

QString TtsEngineFactory::_mapLangToQwenLanguageType(const QString &language)
{
    static const QMap<QString, QString> types{
        {QStringLiteral("ru"), QStringLiteral("Russian")},    {QStringLiteral("zh"), QStringLiteral("Chinese")},
        {QStringLiteral("en"), QStringLiteral("English")},    {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("it"), QStringLiteral("Italian")},    {QStringLiteral("pt"), QStringLiteral("Portuguese")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},    {QStringLiteral("ja"), QStringLiteral("Japanese")},
        {QStringLiteral("ko"), QStringLiteral("Korean")},     {QStringLiteral("fr"), QStringLiteral("French")}};
    return types.value(language, QStringLiteral("Auto"));
}

Json TtsEngineFactory::_decodeJsonMap(const std::optional<Json> &data, const QString &bodyText)
{
    if (data && data->is_object())
        return *data;
    if (!bodyText.isEmpty()) {
        const std::optional<Json> parsed = JsonInput::parse(bodyText.toStdString());
        if (parsed && parsed->is_object())
            return *parsed;
    }
    return Json::object();
}

QCoro::Task<TtsEngineFactory::AudioFetch> TtsEngineFactory::_fetchAudio(QString address,
                                                                        std::chrono::milliseconds timeout,
                                                                        QString failurePrefix, QString logTag)
{
    AudioFetch fetch;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        LogUtils::printLog(logTag, failurePrefix + QStringLiteral(": 不支持的地址 (URL: ") + address + u')');
        co_return fetch;
    }
    RequestOptions options;
    options.baseUrl = _getBaseUrl(url);
    const QString path = _getPath(url);
    QVariantMap query;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    const HttpResponse<QByteArray> response = co_await httpUtils().getBytes(path, options, query, timeout);
    fetch.status = response.statusCode.value_or(0);
    if (fetch.status != 200 || !response.data)
        co_return fetch;
    const QByteArray &bytes = *response.data;
    if (bytes.isEmpty()) {
        LogUtils::printLog(logTag, failurePrefix + QStringLiteral(": 响应体为空 (URL: ") + address + u')');
        fetch.refused = true;
        co_return fetch;
    }
    if (bytes.size() < minAudioBytes) {
        LogUtils::printLog(logTag, failurePrefix + QStringLiteral(": 文件大小异常 (") + QString::number(bytes.size())
                                       + QStringLiteral(" 字节, URL: ") + address + u')');
        fetch.refused = true;
        co_return fetch;
    }
    fetch.bytes = bytes;
    co_return fetch;
}

QString TtsEngineFactory::_writeCacheFile(const QString &cacheKey, const QString &suffix, const QByteArray &bytes)
{
    const QString folder = TtsCacheManager::cacheFolderPath();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("无法创建缓存目录");
    const QString path = folder + u'/' + cacheKey + suffix;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
    return path;
}

QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromEdgeTts(QString text, QString language,
                                                                               QString voice, QString cacheKey,
                                                                               double rate)
{
    if (currentEngine.value() != TtsEngineType::edgeTts && !preferEdgeTts.value())
        co_return std::nullopt;
    std::exception_ptr failure;
    try {
        const std::optional<QString> voiceId = getEdgeTtsVoice(language, voice);
        if (!voiceId) {
            LogUtils::printLog(kTag, QStringLiteral("不支持的语言: ") + language);
            co_return std::nullopt;
        }
        Json body = Json::object();
        body["text"] = text.toStdString();
        body["voice"] = voiceId->toStdString();
        body["rate"] = _convertRateToEdgeFormat(rate).toStdString();
        body["volume"] = _preferredVolumeText().toStdString();
        body["pitch"] = _preferredPitchText().toStdString();
        body["quality"] = "fast";
        const QString base = TtsEndpoints::settings().edgeTtsBaseUrl;
        PostArgs<Json> args;
        args.contentType = QStringLiteral("application/json");
        args.options.baseUrl = base;
        // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
        const QString path = QStringLiteral("/api/tts");
        const PostBody postBody(body);
        QCoro::Task<HttpResponse<Json>> post = httpUtils().post<Json>(path, postBody, args);
        const std::optional<HttpResponse<Json>> response = co_await tts::withTimeout(std::move(post), requestTimeout);
        if (!response)
            throw HttpTimeoutError("Edge TTS 请求超时");
        const int postStatus = response->statusCode.value_or(0);
        if (postStatus == 200) {
            const Json reply = _decodeJsonMap(response->data, response->bodyText);
            if (reply.value("success", Json()) == Json(true)) {
                const Json *data = reply.contains("data") ? &reply["data"] : nullptr;
                const QString audioPath = data && data->is_object() && data->contains("audio_url")
                        && (*data)["audio_url"].is_string()
                    ? QString::fromStdString((*data)["audio_url"].get<std::string>())
                    : QString();
                // The address must stay on the proxy: a path that would name another host
                // ("@host/...") is refused.
                const QUrl address(base + audioPath);
                if (!audioPath.isEmpty() && _getBaseUrl(address) == _getBaseUrl(QUrl(base))) {
                    const QString addressText = address.toString();
                    const QString prefix = QStringLiteral("Edge TTS音频下载失败");
                    const AudioFetch fetch = co_await _fetchAudio(addressText, requestTimeout, prefix, kTag);
                    if (fetch.bytes) {
                        const QString path = _writeCacheFile(cacheKey, QStringLiteral(".mp3"), *fetch.bytes);
                        LogUtils::printLog(kTag, QStringLiteral("Edge TTS下载完成: ") + path + QStringLiteral(" (")
                                                    + QString::number(fetch.bytes->size()) + QStringLiteral(" 字节)"));
                        co_return path;
                    }
                    if (fetch.refused)
                        co_return std::nullopt; // empty or short body, logged
                }
            }
        }
        LogUtils::printLog(kTag, QStringLiteral("Edge TTS请求失败: ") + QString::number(postStatus));
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Edge TTS下载失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromEdgeTtsV2(QString text, QString language,
                                                                                 QString voice, QString cacheKey,
                                                                                 double rate)
{
    const TtsEngineType engine = currentEngine.value();
    co_return co_await EdgeTtsV2Downloader::downloadAudio(text, language, voice, cacheKey, engine, rate);
}

QCoro::Task<std::optional<QByteArray>> TtsEngineFactory::getEdgeTtsV2AudioStream(QString text, QString language,
                                                                                 QString voice, double rate)
{
    const TtsEngineType engine = currentEngine.value();
    co_return co_await EdgeTtsV2Downloader::getAudioStream(text, language, voice, engine, rate);
}

QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromQwenTts(QString text, QString language,
                                                                               QString voice, QString cacheKey)
{
    std::exception_ptr failure;
    try {
        const qint64 started = zf::Clock::instance().nowMs();
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] downloadAudioFromQwenTts() 开始 - 时间戳: ")
                                    + QString::number(started));
        TtsSynthesisRequest request;
        request.text = text;
        request.voice = getQwenVoice(language, voice);
        request.languageType = _mapLangToQwenLanguageType(language);
        LogUtils::printLog(kTag, QStringLiteral("🔊 [TTS请求] 调用 TtsApi.synthesize - 文本: \"") + text + QStringLiteral("\" (")
                                    + QString::number(text.size()) + QStringLiteral("字符), 语音: ") + request.voice);
        const std::optional<TtsSynthesisResponse> reply = co_await TtsApi::synthesize(request);
        const qint64 synthesized = zf::Clock::instance().nowMs();
        const QString fromCache = reply && reply->fromCache
            ? (*reply->fromCache ? QStringLiteral("true") : QStringLiteral("false"))
            : QStringLiteral("unknown");
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] Qwen TTS API合成请求耗时: ") + QString::number(synthesized - started)
                                    + QStringLiteral("ms, fromCache: ") + fromCache);
        if (!reply || !reply->audioUrl || reply->audioUrl->isEmpty()) {
            LogUtils::printLog(kTag, QStringLiteral("Qwen TTS 合成失败: 后端返回空结果"));
            co_return std::nullopt;
        }
        const QString address = *reply->audioUrl;
        const QString prefix = QStringLiteral("Qwen TTS音频下载失败");
        // An empty or short body is logged as such inside the fetch, before the timing line: the
        // logger keeps only the first of the lines one tag writes within its burst window, and
        // that should be the one saying why the audio was refused.
        const AudioFetch fetch = co_await _fetchAudio(address, qwenDownloadTimeout, prefix, kTag);
        const qint64 fetched = zf::Clock::instance().nowMs();
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] Qwen TTS 音频文件下载耗时: ") + QString::number(fetched - synthesized)
                                    + QStringLiteral("ms, HTTP状态码: ") + QString::number(fetch.status));
        if (fetch.bytes) {
            const QString path = _writeCacheFile(cacheKey, QStringLiteral(".wav"), *fetch.bytes);
            const qint64 written = zf::Clock::instance().nowMs();
            LogUtils::printLog(kTag, QStringLiteral("[性能追踪] Qwen TTS 文件写入耗时: ") + QString::number(written - fetched) + QStringLiteral("ms"));
            LogUtils::printLog(kTag, QStringLiteral("[性能追踪] downloadAudioFromQwenTts() 总耗时: ")
                                        + QString::number(written - started) + QStringLiteral("ms"));
            LogUtils::printLog(kTag, QStringLiteral("Qwen TTS下载完成: ") + path + QStringLiteral(" (")
                                        + QString::number(fetch.bytes->size()) + QStringLiteral(" 字节)"));
            co_return path;
        }
        if (!fetch.refused)
            LogUtils::printLog(kTag, QStringLiteral("Qwen TTS 音频下载失败: HTTP ") + QString::number(fetch.status)
                                        + QStringLiteral(" (URL: ") + address + u')');
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Qwen TTS 下载失败: ") + zf::errorText(failure));
    co_return std::nullopt;
}

QCoro::Task<bool> TtsEngineFactory::testEdgeTtsConnection()
{
    std::exception_ptr failure;
    try {
        GetArgs<Json> args;
        args.options.baseUrl = TtsEndpoints::settings().edgeTtsBaseUrl;
        const QString path = QStringLiteral("/api/test");
        QCoro::Task<HttpResponse<Json>> get = httpUtils().get<Json>(path, args);
        const std::optional<HttpResponse<Json>> response = co_await tts::withTimeout(std::move(get), connectionTestTimeout);
        if (!response)
            throw HttpTimeoutError("Edge TTS 连接测试超时");
        if (response->statusCode != 200)
            co_return false;
        co_return _decodeJsonMap(response->data, response->bodyText).value("success", Json()) == Json(true);
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("Edge TTS连接测试失败: ") + zf::errorText(failure));
    co_return false;
}
