/*
 * Reads and writes the speech settings in SpService and keeps the chosen engine in
 * TtsEngineFactory in step with them. Getters supply a default when nothing is stored, and the
 * voice depends on the current engine and language. Saving the engine also writes a JSON snapshot
 * of the settings to the documents folder; loading only logs that snapshot, and the values in use
 * come from SpService. loadSettings() settles the engine at start: it runs the one-time migration,
 * replaces unknown names, and falls back when the system voice is unavailable.
 */
#include "tts_settings_manager.h"

#include "base/api/json_input.h"

#include "base/sp_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_engine_factory.h"
#include "utils/date_time_utils.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "folders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kTag = QStringLiteral("TtsSettingsManager");

QString jsonText(const Json &object, const char *key)
{
    const auto found = object.find(key);
    // A missing or null entry gives an empty text. Strings come back without quotes and other
    // values as their JSON form, so the number 1.5 gives "1.5".
    if (found == object.end() || found->is_null())
        return QString();
    return found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString::fromStdString(found->dump());
}
} // namespace

QString TtsSettingsManager::backupFilePath()
{
    const QString documents = zf::Folders::documents();
    // An empty path means there is no documents folder; saving treats that as a failure and
    // loading as a missing backup.
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/tts_settings_backup.json");
}

SpService &TtsSettingsManager::sp() const { return *zf::Container::instance().find<SpService>(); }

TtsEngineFactory &TtsSettingsManager::factory() const { return *zf::Container::instance().find<TtsEngineFactory>(); }

double TtsSettingsManager::rate() const { return sp().getDouble(rateKey, 0.0); }
double TtsSettingsManager::pitch() const { return sp().getDouble(pitchKey, 1.0); }
double TtsSettingsManager::volume() const { return sp().getDouble(volumeKey, 1.0); }
double TtsSettingsManager::playbackSpeed() const { return sp().getDouble(playbackSpeedKey, 1.0); }
bool TtsSettingsManager::autoPlay() const { return sp().getBool(autoPlayKey, true); }

QString TtsSettingsManager::language() const
{
    const QString stored = sp().getString(languageKey);
    return stored.isEmpty() ? QStringLiteral("ru") : stored;
}

// A stored voice wins, looked up under a separate key for the cloud engine. Without one, the cloud
// engine takes its default voice if the language has no list or the list contains it, and
// otherwise the first in the list. Other engines take the first Edge voice of the language, or an
// empty text if there is none.
QString TtsSettingsManager::voice() const
{
    const QString lang = language();
    if (factory().currentEngine.value() == TtsEngineType::qwenTts) {
        const QString stored = sp().getString(qwenVoiceKey);
        if (!stored.isEmpty())
            return stored;
        const QStringList list = TtsEngineFactory::getAvailableQwenTtsVoices().value(lang);
        if (list.isEmpty() || list.contains(TtsEngineFactory::defaultQwenVoice))
            return TtsEngineFactory::defaultQwenVoice;
        return list.first();
    }
    const QString stored = sp().getString(voiceKey);
    if (!stored.isEmpty())
        return stored;
    const QStringList ids = TtsEngineFactory::getAvailableEdgeTtsVoices().value(lang);
    return ids.isEmpty() ? QString() : ids.first();
}

// The setters store the value and answer with the store's result. They do not rewrite the backup
// file, which takes in the new values the next time the engine is saved.
QCoro::Task<bool> TtsSettingsManager::setRate(double value) { co_return co_await sp().setDouble(rateKey, value); }
QCoro::Task<bool> TtsSettingsManager::setPitch(double value) { co_return co_await sp().setDouble(pitchKey, value); }
QCoro::Task<bool> TtsSettingsManager::setVolume(double value) { co_return co_await sp().setDouble(volumeKey, value); }
QCoro::Task<bool> TtsSettingsManager::setPlaybackSpeed(double value)
{
    co_return co_await sp().setDouble(playbackSpeedKey, value);
}
QCoro::Task<bool> TtsSettingsManager::setLanguage(QString value) { co_return co_await sp().setString(languageKey, value); }
QCoro::Task<bool> TtsSettingsManager::setAutoPlay(bool value) { co_return co_await sp().setBool(autoPlayKey, value); }

void TtsSettingsManager::setVoice(const QString &voice)
{
    // Must choose the key the same way as voice(). Separate keys let each kind of engine keep its
    // own voice when the user switches back and forth.
    const bool cloud = factory().currentEngine.value() == TtsEngineType::qwenTts;
    sp().setString(cloud ? qwenVoiceKey : voiceKey, voice);
}

void TtsSettingsManager::setEngineType(TtsEngineType engine)
{
    // The factory is updated before saving, because the backup reads the engine, and through it
    // the voice, from the factory rather than from the argument.
    factory().currentEngine.setValue(engine);
    _saveEngineType(engine);
    LogUtils::printLog(kTag, QStringLiteral("切换TTS引擎: ") + tts::engineText(engine) + QStringLiteral("，已保存到本地"));
}

void TtsSettingsManager::saveEngineType() { _saveEngineType(factory().currentEngine.value()); }

void TtsSettingsManager::_saveEngineType(TtsEngineType engine)
{
    const QString name = tts::engineName(engine);
    sp().setString(engineTypeKey, name);
    LogUtils::printLog(kTag, QStringLiteral("保存引擎类型到本地: key=") + engineTypeKey + QStringLiteral(", value=") + name);
    // Comes after the engine's name is handed to the store. The file is an extra copy, and failing
    // to write it is logged without reaching the caller.
    _saveSettingsToFile();
}

// Contains no co_await, so the whole write is done before the call returns and callers need not
// await it.
QCoro::Task<void> TtsSettingsManager::_saveSettingsToFile()
{
    const QString path = backupFilePath();
    try {
        Json backup = Json::object();
        backup["timestamp"] = DateTimeUtils::formatYmdHms(zf::Clock::instance().now()).toStdString();
        backup["engineType"] = tts::engineName(factory().currentEngine.value()).toStdString();
        backup["language"] = language().toStdString();
        backup["voice"] = voice().toStdString();
        backup["rate"] = rate();
        backup["volume"] = volume();
        backup["pitch"] = pitch();
        backup["playbackSpeed"] = playbackSpeed();
        backup["autoPlay"] = autoPlay();
        backup["platform"] = "windows";
        const QByteArray text = QByteArray::fromStdString(backup.dump(2));
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed or short write leaves the previous backup as it was.
        QSaveFile file(path);
        // The checks run left to right and stop at the first failure: an empty path is never
        // opened, and a partly written file is never committed.
        if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            throw std::runtime_error(("cannot write " + path).toStdString());
        LogUtils::printLog(kTag, QStringLiteral("设置已备份到文件: ") + path);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存设置文件失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

// Reads the backup for the log only; no setting is changed from it. A missing file is normal, for
// example before the first save.
void TtsSettingsManager::_loadSettingsFromFile()
{
    try {
        const QString path = backupFilePath();
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            LogUtils::printLog(kTag, QStringLiteral("设置备份文件不存在"));
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        // Text that cannot be parsed becomes a null value, which fails the object check below and
        // is reported in the same way as JSON of the wrong kind.
        const Json backup = JsonInput::parse(file.readAll().toStdString()).value_or(Json());
        if (!backup.is_object())
            throw std::runtime_error("not a JSON object");
        LogUtils::printLog(kTag, QStringLiteral("从文件读取设置备份:\n  保存时间: ") + jsonText(backup, "timestamp")
                                    + QStringLiteral("\n  引擎类型: ") + jsonText(backup, "engineType")
                                    + QStringLiteral("\n  语言: ") + jsonText(backup, "language")
                                    + QStringLiteral("\n  语音: ") + jsonText(backup, "voice")
                                    + QStringLiteral("\n  平台: ") + jsonText(backup, "platform"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("读取设置文件失败: ") + zf::errorText(std::current_exception()));
    }
}

// Runs once, guarded by a stored version number. It removes the old voice key but leaves the
// engine alone; loadSettings() replaces an engine name it does not know.
QCoro::Task<void> TtsSettingsManager::_migrateLegacyTtsSettings(QString storedEngine)
{
    if (sp().getInt(migrationVersionKey, 0) >= 1)
        co_return;
    if (storedEngine.toLower().contains(QLatin1String("youdao")) || storedEngine == QLatin1String("wordsTtsApi")) {
        LogUtils::printLog(kTag, QStringLiteral("检测到老版本TTS引擎设置(\"") + storedEngine
                                    + QStringLiteral("\")，将自动迁移到当前可用引擎并清理遗留key"));
        co_await sp().remove(legacyWordsVoiceKey);
    }
    // Written last, so a migration interrupted earlier is repeated at the next start.
    co_await sp().setInt(migrationVersionKey, 1);
}

QCoro::Task<void> TtsSettingsManager::loadSettings()
{
    std::exception_ptr failure;
    try {
        _loadSettingsFromFile();
        // An empty value means no engine was ever saved and leads to the first-use branch below.
        const QString stored = sp().getString(engineTypeKey);
        LogUtils::printLog(kTag, QStringLiteral("读取引擎设置: key=") + engineTypeKey + QStringLiteral(", value=") + stored);
        co_await _migrateLegacyTtsSettings(stored);
        TtsEngineFactory &engines = factory();
        if (!stored.isEmpty()) {
            const std::optional<TtsEngineType> known = tts::engineFromName(stored);
            const TtsEngineType engine = known.value_or(TtsEngineFactory::_defaultEngineType);
            engines.currentEngine.setValue(engine);
            // An unknown name is overwritten with the default engine, so the next start finds a
            // name it can resolve. The factory already holds that engine, so the backup shows it
            // too.
            if (!known)
                _saveEngineType(engine);
            LogUtils::printLog(kTag, QStringLiteral("加载保存的引擎设置: ") + stored + QStringLiteral(" -> ") + tts::engineText(engine));
        } else {
            engines.currentEngine.setValue(TtsEngineType::edgeTtsV2);
            engines.isSystemTtsAvailable.setValue(false);
            LogUtils::printLog(kTag, QStringLiteral("首次使用，默认设置为: ") + tts::engineText(TtsEngineType::edgeTtsV2));
            _saveEngineType(TtsEngineType::edgeTtsV2);
        }
        // Must come before the fallback below, which sets this preference to true; reading it
        // later would undo that.
        engines.preferEdgeTts.setValue(sp().getBool(preferEdgeKey, false));
        // The platform voice is asked only when it is the chosen engine: connecting to the
        // speech service starts its daemon.
        if (engines.currentEngine.value() == TtsEngineType::system)
            co_await engines.probeSystemTts();
        // The chosen system voice turned out to be unavailable, so Edge takes over. Saving the
        // replacement means the next start begins with Edge and skips the probe.
        if (!engines.isSystemTtsAvailable.value() && engines.currentEngine.value() == TtsEngineType::system) {
            engines.currentEngine.setValue(TtsEngineType::edgeTts);
            engines.preferEdgeTts.setValue(true);
            _saveEngineType(TtsEngineType::edgeTts);
            LogUtils::printLog(kTag, QStringLiteral("系统TTS不可用，已切换到Edge TTS"));
        }
        LogUtils::printLog(kTag, QStringLiteral("最终加载的TTS引擎: ") + tts::engineText(engines.currentEngine.value()));
        co_return;
    } catch (...) {
        // Loading does not throw to its caller: the failure is logged, and the factory keeps
        // whatever engine was set before the error.
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("加载设置失败: ") + zf::errorText(failure));
}

// Resets rate, volume, pitch and playback speed only; engine, language, voice and autoplay stay.
// The values equal the getters' defaults, so a reset reads the same as a store without these keys.
void TtsSettingsManager::resetToDefaultSettings()
{
    try {
        sp().setDouble(rateKey, 0.0);
        sp().setDouble(volumeKey, 1.0);
        sp().setDouble(pitchKey, 1.0);
        sp().setDouble(playbackSpeedKey, 1.0);
        // Stored values alone would not change a service already in use, so they are also applied
        // to it. If there is none, only the store is reset.
        if (HybridTtsService *hybrid = zf::Container::instance().tryFind<HybridTtsService>()) {
            hybrid->setRate(0.0);
            hybrid->setVolume(1.0);
            hybrid->setPitch(1.0);
            hybrid->setPlaybackSpeed(1.0);
            LogUtils::printLog(kTag, QStringLiteral("TTS设置已应用到HybridTtsService"));
        }
        LogUtils::printLog(kTag, QStringLiteral("TTS设置已重置为默认值"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("重置TTS设置失败: ") + zf::errorText(std::current_exception()));
    }
}
