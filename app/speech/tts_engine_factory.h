#pragma once

#include "speech/tts_platform_voice.h"
#include "base/model/base_model.h"
#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Where the two neural-voice proxies are: HTTPS origins of our own services. Tests point them at
// their stand-ins; a container reset restores the defaults.
struct TtsEndpoints
{
    QString edgeTtsBaseUrl = QStringLiteral("https://tts.zorkamo.com");
    QString edgeTtsV2BaseUrl = QStringLiteral("https://tts2.zorkamo.com/api/v1");

    static TtsEndpoints &settings() { return zf::Container::instance().service<TtsEndpoints>(); }
};

// Turns texts into audio files through the online engines (the two neural-voice proxies and the
// backend's cloud voice), holds the current engine and the voice tables, and converts rate,
// volume and pitch into the request formats. Owns the platform voice.
class TtsEngineFactory : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using PlatformVoiceMaker = std::function<std::unique_ptr<TtsPlatformVoice>()>;

    static constexpr TtsEngineType _defaultEngineType = TtsEngineType::edgeTtsV2;
    static constexpr auto requestTimeout = std::chrono::seconds(30);
    static constexpr auto qwenDownloadTimeout = std::chrono::seconds(60);
    static constexpr auto connectionTestTimeout = std::chrono::seconds(10);
    // Audio replies shorter than this are failures.
    static constexpr int minAudioBytes = 100;
    static inline const QString defaultQwenVoice = QStringLiteral("Katerina");

    // Without a maker the real platform voice is made at its first use.
    explicit TtsEngineFactory(PlatformVoiceMaker platformVoice = {});
    ~TtsEngineFactory() override;

    static TtsEngineFactory &to() { return *zf::Container::instance().find<TtsEngineFactory>(); }

    zf::Observable<TtsEngineType> currentEngine{TtsEngineType::system};
    zf::ObservableBool isSystemTtsAvailable{false};
    zf::ObservableBool preferEdgeTts{false};

    // Asks the platform voice whether it can speak and sets isSystemTtsAvailable.
    QCoro::Task<bool> probeSystemTts();
    TtsPlatformVoice &platformVoice();

    static std::optional<QString> getEdgeTtsVoice(const QString &language, const QString &voice);
    static QMap<QString, QStringList> getAvailableEdgeTtsVoices();
    static QString getQwenVoice(const QString &language, const QString &voice);
    static QMap<QString, QStringList> getAvailableQwenTtsVoices();

    QCoro::Task<std::optional<QString>> downloadAudioFromEdgeTts(QString text, QString language, QString voice,
                                                                 QString cacheKey, double rate);
    // The second neural voice, through its client with the current engine.
    QCoro::Task<std::optional<QString>> downloadAudioFromEdgeTtsV2(QString text, QString language, QString voice,
                                                                   QString cacheKey, double rate);
    QCoro::Task<std::optional<QByteArray>> getEdgeTtsV2AudioStream(QString text, QString language, QString voice,
                                                                   double rate);
    QCoro::Task<std::optional<QString>> downloadAudioFromQwenTts(QString text, QString language, QString voice,
                                                                 QString cacheKey);
    QCoro::Task<bool> testEdgeTtsConnection();

    // Request formats.
    static QString _convertVolumeToEdgeFormat(double volume);
    static QString _convertPitchToEdgeFormat(double pitch);
    static QString _convertRateToEdgeFormat(double rate);
    static QString _mapLangToQwenLanguageType(const QString &language);
    // Volume and pitch from the preferences, in the neural voices' formats.
    static QString _preferredVolumeText();
    static QString _preferredPitchText();

    // An audio address's scheme://host[:port], and its path ("/" when it has none).
    static QString _getBaseUrl(const QUrl &url);
    static QString _getPath(const QUrl &url);
    // The reply body as a map with text keys, or an empty object.
    static Json _decodeJsonMap(const std::optional<Json> &data, const QString &bodyText);

    struct AudioFetch
    {
        int status = 0; // 0: no status arrived
        std::optional<QByteArray> bytes;
        // An empty or short body that was already logged as such.
        bool refused = false;
    };
    // Fetches audio from an address a reply named: http(s) only; identity headers go along only
    // where the client's own-service rule allows. Bytes when the status is 200 and at least
    // minAudioBytes arrived; an empty or short body logs "<failurePrefix>: ..." and gives none.
    static QCoro::Task<AudioFetch> _fetchAudio(QString address, std::chrono::milliseconds timeout,
                                               QString failurePrefix, QString logTag);
    // Writes the bytes as <cache folder>/<key><suffix>, replacing any such file; throws on failure.
    static QString _writeCacheFile(const QString &cacheKey, const QString &suffix, const QByteArray &bytes);

private:
    PlatformVoiceMaker m_platformVoiceMaker;
    std::unique_ptr<TtsPlatformVoice> m_platformVoice;
};
