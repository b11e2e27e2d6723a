#pragma once

#include "speech/tts_handlers/tts_handler_context.h"
#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class SherpaOnnxTtsService;
class TtsAudioPlayer;
class TtsCacheManager;
class TtsEngineFactory;
class TtsSettingsManager;

// The one entry point through which the application speaks Russian and Chinese text: picks the
// language, the voice and the engine, falls over to other engines when one fails and hands the
// audio to the speech player. Also stops, pauses and resumes speech, waits for the end of an
// utterance, fetches audio ahead of time and forwards the speech settings.
class HybridTtsService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto repeatWindow = std::chrono::milliseconds(500);
    static constexpr auto stopSettle = std::chrono::milliseconds(50);
    static constexpr auto defaultCompletionTimeout = std::chrono::seconds(120);

    HybridTtsService();

    static HybridTtsService &to() { return *zf::Container::instance().find<HybridTtsService>(); }

    void onInit() override;
    // Completes once start has run; rethrows its failure.
    QCoro::Task<void> ready() const;

    QCoro::Task<bool> speak(QString text, std::optional<QString> language = {}, std::optional<QString> voice = {},
                            std::optional<double> customRate = {});
    QCoro::Task<void> stop();
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds timeout = defaultCompletionTimeout);
    QCoro::Task<bool> preloadAudio(QString text, QString language, std::optional<QString> voice = {},
                                   std::optional<double> customRate = {});
    QCoro::Task<void> clearCache();
    // Offers the download of the offline voices when the Russian or the Chinese model is missing,
    // with at most one such dialog on screen at a time. Failures are swallowed.
    QCoro::Task<void> promptSherpaDownloadIfNeeded();
    QCoro::Task<bool> testEdgeTtsConnection();

    zf::ObservableBool &isPlaying();
    zf::Observable<TtsEngineType> &currentEngine();
    // Raised by the offline-voice download dialog while its downloads run.
    zf::ObservableBool &sherpaDownloading() { return _sherpaDownloading; }
    bool isSherpaDialogShowing() const { return _isSherpaDialogShowing; }
    zf::ObservableBool &isSystemTtsAvailable();
    // Whether start found the engine factory: `currentEngine` and `isSystemTtsAvailable` read it.
    bool hasEngineFactory() const { return _engineFactory != nullptr; }

    double rate() const;
    double pitch() const;
    double volume() const;
    double playbackSpeed() const;
    bool autoPlay() const;
    QString voice() const;
    QString language() const;

    QCoro::Task<bool> setRate(double value);
    QCoro::Task<bool> setPitch(double value);
    QCoro::Task<bool> setVolume(double value);
    QCoro::Task<bool> setPlaybackSpeed(double value);
    // The settings manager's defaults, applied here too.
    void resetToDefaultSettings();
    QCoro::Task<bool> setLanguage(QString value);
    QCoro::Task<bool> setAutoPlay(bool value);
    void setVoice(const QString &value);
    void setEngineType(TtsEngineType value);

    static QMap<QString, QStringList> getAvailableQwenTtsVoices();
    static QMap<QString, QStringList> getAvailableEdgeTtsVoices();

    // "zh" for Chinese characters only, "ru" for Cyrillic only, none for both or neither.
    static std::optional<QString> detectLanguage(const QString &text);

private:
    // One accepted request: its generation and the engines it has tried, each at most once.
    struct Request
    {
        qint64 generation = 0;
        qint64 startedMs = 0; // when speak accepted it, for the total time in the log
        std::shared_ptr<QSet<TtsEngineType>> tried = std::make_shared<QSet<TtsEngineType>>();
    };

    QCoro::Task<void> _initServices();
    QCoro::Task<void> _showSherpaDownloadDialog(SherpaOnnxTtsService *service);
    TtsHandlerContext _createHandlerContext(const Request &request) const;
    QCoro::Task<bool> _dispatch(QString text, QString language, QString voice, double rate, Request request);
    // The facade's fallback steps. Each runs once per request; a superseded request tries none.
    QCoro::Task<bool> _speakEdge(Request request, QString text, QString language, std::optional<QString> voice,
                                 std::optional<double> rate);
    QCoro::Task<bool> _speakQwen(Request request, QString text, QString language, std::optional<QString> voice,
                                 std::optional<double> rate);
    QCoro::Task<bool> _speakSherpa(Request request, QString text, QString language, std::optional<double> rate);
    bool _claim(const Request &request, TtsEngineType engine) const;
    // The services start bound; each throws std::logic_error naming its field while it is unset
    // (before start, or after a start that failed), so a call fails instead of reading nothing.
    TtsEngineFactory &_factory() const;
    TtsCacheManager &_cache() const;
    TtsAudioPlayer &_player() const;
    TtsSettingsManager &_settings() const;
    TtsFallback _edgeStep(const Request &request);
    TtsFallback _qwenStep(const Request &request);
    TtsFallback _sherpaStep(const Request &request);

    TtsEngineFactory *_engineFactory = nullptr;
    TtsCacheManager *_cacheManager = nullptr;
    TtsAudioPlayer *_audioPlayer = nullptr;
    TtsSettingsManager *_settingsManager = nullptr;
    SherpaOnnxTtsService *_sherpaService = nullptr;
    tts::TtsCompleter<bool> _initCompleter;
    std::optional<QDateTime> _lastSpeakTime;
    std::optional<QString> _lastSpeakText;
    zf::ObservableBool _sherpaDownloading{false};
    bool _isSherpaDialogShowing = false;
};
