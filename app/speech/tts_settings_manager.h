#pragma once

#include "speech/tts_types.h"

#include "container.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class SpService;
class TtsEngineFactory;

// The speech settings in the preferences store: engine, rate, pitch, volume, playback speed,
// language, voices and auto-play. Loads the engine into the factory at start, moves settings of
// old versions forward once, and writes a JSON backup of the settings on every engine change.
class TtsSettingsManager : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString engineTypeKey = QStringLiteral("hybrid_tts_engine_type");
    static inline const QString rateKey = QStringLiteral("hybrid_tts_rate");
    static inline const QString pitchKey = QStringLiteral("hybrid_tts_pitch");
    static inline const QString volumeKey = QStringLiteral("hybrid_tts_volume");
    static inline const QString playbackSpeedKey = QStringLiteral("hybrid_tts_playback_speed");
    static inline const QString languageKey = QStringLiteral("hybrid_tts_language");
    static inline const QString voiceKey = QStringLiteral("hybrid_tts_voice");
    static inline const QString qwenVoiceKey = QStringLiteral("hybrid_tts_qwen_voice");
    static inline const QString autoPlayKey = QStringLiteral("hybrid_tts_auto_play");
    static inline const QString preferEdgeKey = QStringLiteral("hybrid_tts_prefer_edge");
    static inline const QString migrationVersionKey = QStringLiteral("tts_settings_migration_version");
    static inline const QString legacyWordsVoiceKey = QStringLiteral("hybrid_tts_words_voice");

    TtsSettingsManager() = default;

    static TtsSettingsManager &to() { return *zf::Container::instance().find<TtsSettingsManager>(); }
    // The diagnosis record written on every engine change (documents folder,
    // "tts_settings_backup.json").
    static QString backupFilePath();

    QCoro::Task<void> loadSettings();
    void setEngineType(TtsEngineType engine);
    void saveEngineType();

    double rate() const;
    double pitch() const;
    double volume() const;
    double playbackSpeed() const;
    bool autoPlay() const;
    QString language() const;
    QString voice() const;

    QCoro::Task<bool> setRate(double value);
    QCoro::Task<bool> setPitch(double value);
    QCoro::Task<bool> setVolume(double value);
    QCoro::Task<bool> setPlaybackSpeed(double value);
    QCoro::Task<bool> setLanguage(QString value);
    QCoro::Task<bool> setAutoPlay(bool value);
    void setVoice(const QString &voice);
    void resetToDefaultSettings();

    QCoro::Task<void> _migrateLegacyTtsSettings(QString storedEngine);
    void _saveEngineType(TtsEngineType engine);
    void _loadSettingsFromFile();
    QCoro::Task<void> _saveSettingsToFile();

private:
    SpService &sp() const;
    TtsEngineFactory &factory() const;
};
